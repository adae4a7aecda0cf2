#include "ai/AIPlayerMaker.h"

namespace {
// The tests make computer seats through the rules as the library does.
const bool gComputerPlayersSetUp = TavrelAI::AIPlayerMaker::setUp();
} // namespace
