/*
 * Checks the table that links referee message codes 0 to 90 with symbols and texts. A
 * RefereeMessage holds just a code and looks it up when asked, throwing for a code outside the
 * table. describeRefereeMessage starts from a symbol instead and answers "Unknown message" where
 * it finds none.
 */
#include "rules/RefereeMessages.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "model/TavrelSymbols.h"

namespace Tavrel {
namespace {

struct MessageCase {
  ZTypes::ZSByte code;
  ZTypes::Symbol symbol;
  const char* text;
};

// A sample that includes both ends of the table, 0 and 90. Texts are compared exactly, so a change
// of wording must be made here as well.
const MessageCase MESSAGE_CASES[] = {
    {0, OK, "Requested event is valid"},
    {1, update, "Event processed & resulted in Game State changes"},
    {24, cantSelectTile, "Can not select the tile"},
    {64, noOpenCities, "No open cities left on the board"},
    {86, pendingPlayerAcknowledgement, "Waiting for Player(s) acknoweldgement to last event"},
    {90, invalidMap, "Map file is invalid"},
};

TEST(RefereeMessages, CodeGivesSymbolAndText) {
  for (const MessageCase& c : MESSAGE_CASES) {
    const RefereeMessage message(c.code);
    EXPECT_EQ(message.getSymbol(), c.symbol) << int(c.code);
    EXPECT_STREQ(message.getDescription(), c.text) << int(c.code);
    EXPECT_STREQ(describeRefereeMessage(c.symbol), c.text) << int(c.code);
  }
}

TEST(RefereeMessages, CodesOutsideTheTableThrow) {
  for (ZTypes::ZSByte code : {ZTypes::ZSByte(91), ZTypes::ZSByte(-1), ZTypes::ZSByte(127)}) {
    // Building a message with a bad code succeeds; the error comes with the first lookup. 91 is
    // the first code past the end.
    const RefereeMessage message(code);
    try {
      message.getSymbol();
      FAIL() << "no throw for " << int(code);
    } catch (const ZTypes::ZBadParameterException& e) {
      EXPECT_STREQ(e.what(), "bad RefereeMessage");
      EXPECT_STREQ(e.mFile, "RefereeMessages");
    }
    EXPECT_THROW(message.getDescription(), ZTypes::ZBadParameterException);
  }
}

TEST(RefereeMessages, ByteFFReadsAsMinusOne) {
  const unsigned char raw = 0xFF;
  // As a signed byte 0xFF is -1, so the lookup must also guard against codes below zero.
  EXPECT_THROW(RefereeMessage(static_cast<ZTypes::ZSByte>(raw)).getSymbol(), ZTypes::ZBadParameterException);
}

TEST(RefereeMessages, NamedConstants) {
  EXPECT_EQ(IS_OK_MESSAGE, RefereeMessage(0));
  EXPECT_EQ(UPDATE_MESSAGE, RefereeMessage(1));
  EXPECT_EQ(REFEREE_MESSAGE(noOpenCities).code(), 64);
  EXPECT_EQ(REFEREE_MESSAGE(notPlayersTurn), RefereeMessage(2));
  EXPECT_NE(REFEREE_MESSAGE(notPlayersTurn), IS_OK_MESSAGE);
  EXPECT_EQ(RefereeMessage(), IS_OK_MESSAGE);
}

TEST(RefereeMessages, EverySymbolIsDistinctAndAMessageWord) {
  std::set<ZTypes::ZLong> seen;
  for (int code = 0; code < RefereeMessage::NUMBER_OF_MESSAGES; ++code) {
    const ZTypes::Symbol symbol = RefereeMessage(static_cast<ZTypes::ZSByte>(code)).getSymbol();
    // insert reports false in second when the symbol was already there, which exposes two codes
    // sharing one symbol.
    EXPECT_TRUE(seen.insert(symbol.getZLong()).second) << code;
    EXPECT_GE(symbol.getZLong(), SymbolNumbers::OK);
    EXPECT_LE(symbol.getZLong(), SymbolNumbers::invalidMap);
    // The symbol's host name round-trips through the description lookup.
    EXPECT_STRNE(describeRefereeMessage(symbol), "Unknown message") << tavrelSymbolName(symbol.getZLong());
  }
  // Codes 0 to 90 make 91 symbols.
  EXPECT_EQ(seen.size(), 91u);
}

TEST(RefereeMessages, FastTileTextsAreShared) {
  EXPECT_STREQ(describeRefereeMessage(noPlayableFastTilesInHand),
               describeRefereeMessage(noPlayableFastTileInHand));
}

TEST(RefereeMessages, OtherSymbolsAreUnknown) {
  // illegalMessage and invalidEvent sound like messages but have no entry, and numbers that are no
  // message symbol get the same answer without a throw.
  for (ZTypes::Symbol symbol :
       {buddha, illegalMessage, invalidEvent, ZTypes::Symbol(0), ZTypes::Symbol(-3)}) {
    EXPECT_STREQ(describeRefereeMessage(symbol), "Unknown message") << symbol.getZLong();
  }
}

} // namespace
} // namespace Tavrel
