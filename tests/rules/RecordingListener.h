#pragma once
// A player listener for tests: keeps the update records of four players and
// records every acknowledgement in the order it arrived.

#include <array>
#include <utility>
#include <vector>

#include "rules/PlayerListener.h"
#include "rules/UpdateRecord.h"

namespace RulesTestSupport {

class RecordingListener : public Tavrel::PlayerListener {
public:
  typedef std::pair<short, Tavrel::PlayerID> Acknowledgement; // event ID, acknowledging player

  void acknowledgeEvent(ZTypes::ID<short> eventID, Tavrel::PlayerID player) override {
    mAcknowledgements.emplace_back(static_cast<short>(eventID.getZLong()), player);
  }
  Tavrel::UpdateRecord& checkUpdates(Tavrel::PlayerID player) override { return record(player); }
  void acknowledgeUpdates(Tavrel::PlayerID player) override {
    record(player).reset();
    ++mUpdateAcknowledgements.at(static_cast<std::size_t>(player()));
  }
  void addPendingEvent(Tavrel::PlayerID player) override { record(player).addPendingEvent(); }
  void removePendingEvent(Tavrel::PlayerID player) override { record(player).removePendingEvent(); }

  const std::vector<Acknowledgement>& acknowledgements() const { return mAcknowledgements; }
  int acknowledgementsOf(short eventID) const {
    int count = 0;
    for (const Acknowledgement& a : mAcknowledgements) {
      count += a.first == eventID ? 1 : 0;
    }
    return count;
  }
  int updateAcknowledgements(Tavrel::PlayerID player) const {
    return mUpdateAcknowledgements.at(static_cast<std::size_t>(player()));
  }
  long pendingEvents(Tavrel::PlayerID player) { return record(player).pendingEvents(); }

private:
  // A player outside the table is a fault of the code under test: at() throws.
  Tavrel::UpdateRecord& record(Tavrel::PlayerID player) {
    return mUpdates.at(static_cast<std::size_t>(player()));
  }

  std::array<Tavrel::UpdateRecord, Tavrel::MAX_PLAYERS> mUpdates;
  std::array<int, Tavrel::MAX_PLAYERS> mUpdateAcknowledgements{};
  std::vector<Acknowledgement> mAcknowledgements;
};

} // namespace RulesTestSupport
