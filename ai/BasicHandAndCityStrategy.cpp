/*
 * Takes over both halves of an opening; the accessors dereference them unchecked, so neither may
 * be null.
 */
#include "ai/BasicHandAndCityStrategy.h"

namespace TavrelAI {

BasicHandAndCityStrategy::BasicHandAndCityStrategy(std::unique_ptr<BasicHandStrategy> hand,
                                                   std::unique_ptr<BasicCityStrategy> city)
    : mHandStrategy(std::move(hand)), mCityStrategy(std::move(city)) {}

BasicHandAndCityStrategy::~BasicHandAndCityStrategy() = default;

} // namespace TavrelAI
