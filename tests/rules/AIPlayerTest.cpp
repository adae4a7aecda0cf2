/*
 * Checks which symbols name a computer player, what hand capacity each has and what the factory
 * builds from it. One parameterised test runs over the type table, and a capacity of 0 in a row
 * switches it from the successful path to the refusals. The remote AI words belong to the refused
 * ones.
 */
#include "ai/AIPlayer.h"

#include <gtest/gtest.h>

#include <memory>

#include "model/GameConfiguration.h"
#include "model/GameState.h"
#include "model/ModelTestSupport.h"
#include "model/TavrelSymbols.h"
#include "rules/RecordingListener.h"

namespace TavrelAI {
namespace {

using ModelTestSupport::thrownMessage;

struct TypeCase {
  const char* name;
  ZTypes::Symbol type;
  int handCapacity; // 0: not a computer player type
};

const TypeCase TYPES[] = {
    {"AI0", Tavrel::AI0, 5},
    {"AI1", Tavrel::AI1, 5},
    {"AI2", Tavrel::AI2, 5},
    {"AI3", Tavrel::AI3, 20},
    {"local", Tavrel::local, 0},
    {"remote_AI0", Tavrel::remote_AI0, 0},
    {"remote_AI3", Tavrel::remote_AI3, 0},
    {"host", Tavrel::host, 0},
    {"wordBeforeAI0", ZTypes::Symbol(Tavrel::SymbolNumbers::AI0 - 1), 0},
    {"error", ZTypes::nullSymbol, 0},
    {"hostSymbol", ZTypes::Symbol(-1), 0},
};

class AIPlayerTypes : public ::testing::TestWithParam<TypeCase> {
protected:
  Tavrel::GameConfiguration mConfiguration;
  // Built from mConfiguration, which therefore has to be declared before it.
  Tavrel::GameState mState{mConfiguration};
  RulesTestSupport::RecordingListener mListener;
};

TEST_P(AIPlayerTypes, TypeTestCapacityAndFactory) {
  const TypeCase& c = GetParam();
  const bool computer = c.handCapacity != 0;
  EXPECT_EQ(AIPlayer::isAIPlayerType(c.type), computer);
  if (computer) {
    EXPECT_EQ(AIPlayer::getHandCapacityForPlayerType(c.type).getZLong(), c.handCapacity);
    const std::unique_ptr<Tavrel::Player> made =
        AIPlayer::newAIPlayer(Tavrel::PlayerID(1), mState, mListener, c.type);
    ASSERT_TRUE(made);
    EXPECT_TRUE(made->isAI());
    EXPECT_EQ(made->playerID(), Tavrel::PlayerID(1));
    EXPECT_EQ(made->type(), c.type);
    EXPECT_EQ(made->status(), Tavrel::Player::idle);
    EXPECT_EQ(made->getHandCapacity().getZLong(), c.handCapacity);
    // A new player is idle and has not computed a turn, so asking for one throws.
    EXPECT_EQ(thrownMessage<ZTypes::ZException>([&] { made->getLastTurn(); }),
              "Request to get turn from AI player and Turn is not ready");
  } else {
    // Both entry points refuse the symbol themselves, each with its own message, so neither
    // depends on the caller having asked isAIPlayerType first.
    EXPECT_EQ(thrownMessage<ZTypes::ZBadParameterException>(
                  [&] { AIPlayer::getHandCapacityForPlayerType(c.type); }),
              "bad value");
    EXPECT_EQ(thrownMessage<ZTypes::ZBadParameterException>(
                  [&] { AIPlayer::newAIPlayer(Tavrel::PlayerID(1), mState, mListener, c.type); }),
              "invalid type Symbol for creating an AIPlayer");
  }
}

// GoogleTest needs names that are unique and made of letters, digits and underscores, so the table
// supplies them as plain words.
INSTANTIATE_TEST_SUITE_P(PlayerTypes, AIPlayerTypes, ::testing::ValuesIn(TYPES),
                         [](const ::testing::TestParamInfo<TypeCase>& info) { return info.param.name; });

} // namespace
} // namespace TavrelAI
