/*
 * Checks how one seat's update record keeps its dirty flags and its count of pending events, and
 * how the indexed set of four such records behaves around them. Flags and count move independently
 * in a single record: raising adds flags, a reset lowers them and leaves the count alone. Setting
 * up the whole set clears both, and an index outside the four records throws.
 */
#include "rules/UpdateRecord.h"

#include <gtest/gtest.h>

namespace Tavrel {
namespace {

// Joins all seven flags, so a false answer proves each of them down. The pending count is not part
// of it and needs its own check.
bool anyFlag(const UpdateRecord& r) {
  return r.isInPlayDirty() || r.isHandDirty() || r.isScoresDirty() || r.isTurnDirty() || r.isGameDirty() ||
         r.isUndoDirty() || r.dirtyHexes();
}

TEST(UpdateRecord, NewRecordIsClean) {
  const UpdateRecord record;
  EXPECT_FALSE(anyFlag(record));
  EXPECT_EQ(record.pendingEvents(), 0);
}

TEST(UpdateRecord, RaiseSetsOnlyTheNamedFlagsAndResetKeepsTheCount) {
  UpdateRecord record;
  // Flags are bits, so one call can raise several joined with |.
  record.raise(UpdateRecord::HEXES | UpdateRecord::SCORES);
  EXPECT_TRUE(record.dirtyHexes());
  EXPECT_TRUE(record.isScoresDirty());
  EXPECT_FALSE(record.isInPlayDirty() || record.isHandDirty() || record.isTurnDirty() ||
               record.isGameDirty() || record.isUndoDirty());
  record.raise(UpdateRecord::TURN); // earlier flags stay up
  EXPECT_TRUE(record.dirtyHexes());
  EXPECT_TRUE(record.isTurnDirty());

  for (int i = 0; i < 3; ++i) {
    record.addPendingEvent();
  }
  record.reset();
  EXPECT_FALSE(anyFlag(record));
  EXPECT_EQ(record.pendingEvents(), 3);
}

TEST(UpdateRecord, PendingCountNeverGoesBelowZero) {
  UpdateRecord record;
  record.addPendingEvent();
  record.addPendingEvent();
  record.removePendingEvent();
  record.removePendingEvent();
  // Two events were added and this is the third removal. The count must stop at 0 without
  // remembering a debt, so that the next event brings it to 1.
  record.removePendingEvent();
  EXPECT_EQ(record.pendingEvents(), 0);
  record.addPendingEvent();
  EXPECT_EQ(record.pendingEvents(), 1);
  // The constructor holds the same lower bound: a count of -4 becomes 0.
  EXPECT_EQ(UpdateRecord(false, false, false, false, false, false, false, -4).pendingEvents(), 0);
}

TEST(UpdateRecord, SavedFormKeepsEveryField) {
  // The flags alternate, so two neighbouring arguments stored in each other's place would fail the
  // checks below.
  const UpdateRecord record(true, false, true, false, true, false, true, 7);
  EXPECT_TRUE(record.isInPlayDirty());
  EXPECT_FALSE(record.isHandDirty());
  EXPECT_TRUE(record.isScoresDirty());
  EXPECT_FALSE(record.isTurnDirty());
  EXPECT_TRUE(record.isGameDirty());
  EXPECT_FALSE(record.isUndoDirty());
  EXPECT_TRUE(record.dirtyHexes());
  EXPECT_EQ(record.pendingEvents(), 7);
  UpdateRecord copy;
  copy = record;
  EXPECT_EQ(copy, record);
}

TEST(UpdateRecords, IndexOutsideTheFourRecordsThrows) {
  UpdateRecords records;
  records.setup(2);
  records[PlayerID(1)].raise(UpdateRecord::HAND);
  EXPECT_TRUE(records[PlayerID(1)].isHandDirty());
  EXPECT_FALSE(records[PlayerID(0)].isHandDirty());
  // A seat beyond the game's players still has its record, as before any set-up.
  records[PlayerID(3)].raise(UpdateRecord::GAME);
  EXPECT_TRUE(records[PlayerID(3)].isGameDirty());
  EXPECT_THROW(records[PlayerID(4)], ZTypes::ZBadParameterException);
  EXPECT_THROW(records[SYSTEM_PLAYER], ZTypes::ZBadParameterException);
  // Reading through a const reference selects the const index operator, which must keep the same
  // bounds.
  const UpdateRecords& view = UpdateRecords();
  EXPECT_NO_THROW(view[PlayerID(0)]);
  EXPECT_THROW(view[PlayerID(4)], ZTypes::ZBadParameterException);
}

TEST(UpdateRecords, SetupClearsFlagsAndCounts) {
  UpdateRecords records;
  records.setup(4);
  records[PlayerID(3)].raise(UpdateRecord::GAME);
  records[PlayerID(3)].addPendingEvent();
  // Seat 3 lies outside a game of three. Its old flag and count must not come back when the set-up
  // grows to four again.
  records.setup(3);
  EXPECT_EQ(records.size(), 3u);
  EXPECT_EQ(records[PlayerID(2)], UpdateRecord());
  records.setup(4);
  EXPECT_EQ(records[PlayerID(3)], UpdateRecord());
}

} // namespace
} // namespace Tavrel
