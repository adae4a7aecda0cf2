// The controller tests rely on this double keeping the computer player's
// contract; these cases pin it down.
#include "rules/PlayerDouble.h"

#include <gtest/gtest.h>

#include "model/GameConfiguration.h"
#include "model/GameState.h"
#include "model/ModelTestSupport.h"
#include "rules/RecordingListener.h"

namespace RulesTestSupport {
namespace {

using Tavrel::GameEvent;
using Tavrel::Player;
using Tavrel::PlayerID;

class PlayerDoubleTest : public ::testing::Test {
protected:
  // Delivers a turn event for seat as the player queue would, with the next ID.
  void deliver(Player& player, void (GameEvent::*init)(PlayerID), PlayerID seat) {
    GameEvent event;
    (event.*init)(seat);
    player.updatePlayer(Tavrel::TrackedGameEvent(event, ZTypes::ID<short>(mNextID++)), 0, 0);
  }

  // Every ID handed out so far was acknowledged exactly once, by the double's seat.
  void expectEachEventAcknowledgedOnce(PlayerID seat) {
    ASSERT_EQ(mListener.acknowledgements().size(), static_cast<std::size_t>(mNextID));
    for (short id = 0; id < mNextID; ++id) {
      EXPECT_EQ(mListener.acknowledgementsOf(id), 1) << id;
    }
    for (const RecordingListener::Acknowledgement& a : mListener.acknowledgements()) {
      EXPECT_EQ(a.second, seat);
    }
  }

  Tavrel::GameConfiguration mConfiguration;
  Tavrel::GameState mState{mConfiguration};
  RecordingListener mListener;
  short mNextID = 0;
};

TEST_F(PlayerDoubleTest, SetUpTurnIsCompleteAtOnceAndHandedOverOnce) {
  PlayerDouble player(PlayerID(1), mState, mListener);
  EXPECT_TRUE(player.isAI());
  EXPECT_EQ(player.getHandCapacity().getZLong(), 5);

  deliver(player, &GameEvent::initEnterTurn, PlayerID(0)); // another seat: updates read, nothing else
  EXPECT_EQ(player.status(), Player::idle);
  deliver(player, &GameEvent::initEnterTurn, PlayerID(1));
  EXPECT_EQ(player.status(), Player::turnComplete);
  EXPECT_EQ(mListener.updateAcknowledgements(PlayerID(1)), 2);

  const Tavrel::TurnPtr turn = player.getLastTurn();
  ASSERT_TRUE(turn);
  EXPECT_EQ(turn->playerID(), PlayerID(1));
  EXPECT_TRUE(turn->isSkipped());
  EXPECT_EQ(ModelTestSupport::thrownMessage<ZTypes::ZException>([&] { player.getLastTurn(); }),
            "Request to get turn from AI player and Turn is not ready");

  deliver(player, &GameEvent::initExitTurn, PlayerID(1));
  EXPECT_EQ(player.status(), Player::idle);
  expectEachEventAcknowledgedOnce(PlayerID(1));
}

TEST_F(PlayerDoubleTest, SearchLastsItsThinkSlicesAndExitDropsAnUnfetchedTurn) {
  PlayerDouble player(PlayerID(2), mState, mListener, Tavrel::AI3,
                      [](const Tavrel::GameState&, PlayerID seat) {
                        return PlayerDouble::Plan{Tavrel::Turn(seat), 2};
                      });
  EXPECT_EQ(player.getHandCapacity().getZLong(), 20);

  deliver(player, &GameEvent::initUpdateTurn, PlayerID(2)); // before its enterTurn: only acknowledged
  EXPECT_EQ(player.status(), Player::idle);
  deliver(player, &GameEvent::initEnterTurn, PlayerID(2));
  EXPECT_EQ(player.status(), Player::thinking);
  deliver(player, &GameEvent::initUpdateTurn, PlayerID(1)); // another seat's
  deliver(player, &GameEvent::initUpdateTurn, PlayerID(2));
  EXPECT_EQ(player.status(), Player::thinking);
  EXPECT_THROW(player.getLastTurn(), ZTypes::ZException);
  deliver(player, &GameEvent::initUpdateTurn, PlayerID(2));
  EXPECT_EQ(player.status(), Player::turnComplete);
  EXPECT_EQ(player.slicesWorked(), 3);
  deliver(player, &GameEvent::initUpdateTurn, PlayerID(2)); // finished: nothing more to do
  EXPECT_EQ(player.slicesWorked(), 3);

  deliver(player, &GameEvent::initExitTurn, PlayerID(1)); // another seat's exit keeps the turn
  EXPECT_EQ(player.status(), Player::turnComplete);
  deliver(player, &GameEvent::initExitTurn, PlayerID(2));
  EXPECT_EQ(player.status(), Player::idle);
  EXPECT_THROW(player.getLastTurn(), ZTypes::ZException);
  EXPECT_EQ(player.deliveredEvents().size(), static_cast<std::size_t>(mNextID));
  expectEachEventAcknowledgedOnce(PlayerID(2));
}

} // namespace
} // namespace RulesTestSupport
