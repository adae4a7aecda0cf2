/*
 * Times writing and reading a mixed record separately, both on the same fixed data from makeMix.
 * The write benchmark serializes into a new string stream on each pass, while the read benchmark
 * parses output produced once before its loop. The stream is consumed in sequence, so the record's
 * read must take the fields in exactly the order its write puts them.
 */
#include "foundation/ZSerialize.h"

#include <benchmark/benchmark.h>

#include <sstream>
#include <string>
#include <vector>

#include <boost/array.hpp>

#include "foundation/ZTypes.h"

namespace {

using ZTypes::ZArray;
using ZUtilities::readSerialObjectData;
using ZUtilities::writeSerialObjectData;

// Roughly what a saved game holds: a few hundred small numbers, some strings
// and a board-sized array.
struct Mix {
  boost::array<ZTypes::ZSByte, 100> owners;
  boost::array<ZTypes::ZShort, 100> hexes;
  std::vector<ZTypes::ZLong> counters;
  boost::array<bool, 40> flags;
  ZArray<ZTypes::ZShort, 108> water;
  std::vector<std::string> names;
  ZTypes::Symbol phase;

  void write(std::ostream& os) const {
    writeSerialObjectData(os, owners);
    writeSerialObjectData(os, hexes);
    writeSerialObjectData(os, counters);
    writeSerialObjectData(os, flags);
    writeSerialObjectData(os, water);
    writeSerialObjectData(os, names);
    writeSerialObjectData(os, phase);
  }
  void read(std::istream& is) {
    readSerialObjectData(is, owners);
    readSerialObjectData(is, hexes);
    readSerialObjectData(is, counters);
    readSerialObjectData(is, flags);
    readSerialObjectData(is, water);
    readSerialObjectData(is, names);
    readSerialObjectData(is, phase);
  }
};

Mix makeMix() {
  Mix mix;
  for (int i = 0; i < 100; ++i) {
    // Owners cycle through -1, 0, 1, 2, 3 and hexes run from -1 to 296, so negative values are
    // covered too.
    mix.owners[i] = static_cast<ZTypes::ZSByte>(i % 5 - 1);
    mix.hexes[i] = static_cast<ZTypes::ZShort>(i * 3 - 1);
    mix.counters.push_back(i * 1000 - 7);
  }
  for (int i = 0; i < 40; ++i) {
    mix.flags[i] = i % 3 == 0;
  }
  // Fills water exactly to its capacity, with 246 down to 139; a 109th push_back would throw.
  for (int i = 0; i < 108; ++i) {
    mix.water.push_back(static_cast<ZTypes::ZShort>(246 - i));
  }
  for (int i = 0; i < 20; ++i) {
    mix.names.push_back("player|" + std::to_string(i) + "|map");
  }
  mix.phase = ZTypes::Symbol(42);
  return mix;
}

std::string writtenMix() {
  std::ostringstream os;
  makeMix().write(os);
  return os.str();
}

void BM_WriteMix(benchmark::State& state) {
  const Mix mix = makeMix();
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::ostringstream os;
    mix.write(os);
    // str() copies the whole output, and that copy is timed along with the write.
    bytes += os.str().size();
    benchmark::DoNotOptimize(os);
  }
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_WriteMix);

void BM_ReadMix(benchmark::State& state) {
  const std::string text = writtenMix();
  for (auto _ : state) {
    std::istringstream is(text);
    // A new record on each pass keeps counters and names from carrying over, at the price of
    // timing its construction.
    Mix mix;
    mix.read(is);
    benchmark::DoNotOptimize(mix);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadMix);

} // namespace
