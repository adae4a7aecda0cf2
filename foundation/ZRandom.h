#pragma once
// The engine's one random source: a Mersenne twister (mt19937 parameters)
// seeded with 4357 at start-up and reseeded once from the tick clock when the
// host brings the engine up. Every draw of the engine goes through here.

#include <cstddef>
#include <vector>

#include <boost/random/mersenne_twister.hpp>

#include "foundation/ZIntegers.h"

namespace ZUtilities {

// A uniformly distributed value in [min, max], both ends included. min equal to
// max answers min without touching the generator; min above max is a caller
// error that is reported through the assertion hook and answers min.
template <class T> T getNextValue(T min, T max);
// The same with min 0.
template <class T> T getNextValue(T max);

template <> ZTypes::ZULong getNextValue<ZTypes::ZULong>(ZTypes::ZULong min, ZTypes::ZULong max);
template <> ZTypes::ZULong getNextValue<ZTypes::ZULong>(ZTypes::ZULong max);
template <> unsigned char getNextValue<unsigned char>(unsigned char max);

// One generator output x as x / 2^32 rounded to single precision: a value in
// [0, 1], where the largest outputs round to exactly 1.
float getNextUniformReal();

// Reseeds from the tick clock. A tick count of 0 would leave the generator's
// state all zero, so 4357 is used then.
void reseedRandomGenerator();

// Fills the state from the congruential sequence x <- 69069 x mod 2^32 started
// at seed (word i is seed * 69069^(i+1)); the first draw then regenerates the
// whole state. Current Boost seeds differently from an integer, so the fill is
// done here.
void seedRandomGenerator(ZTypes::ZULong seed);

// The generator itself, for code that must compare or save its state.
boost::random::mt19937& randomGenerator();

// Deterministic mode, for tests: while programmed values remain, each draw
// takes the next one (in the order given) instead of using the generator. A
// value outside the requested range throws ZTypes::ZException. A uniform real
// takes its value as the generator output it stands for. Draws that need no
// generator (min equal to max) take nothing.
void programRandomValues(const std::vector<ZTypes::ZULong>& valuesInDrawOrder);
std::size_t programmedRandomValuesLeft();

} // namespace ZUtilities
