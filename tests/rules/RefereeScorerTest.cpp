/*
 * Checks how RefereeScorer turns a table of captured pieces into a GameScore, using small tables
 * worked out by hand. makeMatrix builds the input, score sizes a fresh GameScore to it and runs
 * the calculation, and two converters flatten parts of the result for comparison. The expected
 * evaluation starts with the three piece kinds, may go on to kinds won and to pieces of kinds not
 * won, and ends at the category that decides or at the total. Further tests cover a reused score,
 * a wrong player count, initial values, helpers and symbols.
 */
#include "rules/RefereeScorer.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "model/TavrelSymbols.h"

namespace Tavrel {
namespace {

typedef ScoreCategoryType C;
typedef ScoreAssessmentType A;

// Rows buddha, helmet, rice; one entry per player.
ScoreMatrix makeMatrix(std::initializer_list<int> buddha, std::initializer_list<int> helmet,
                       std::initializer_list<int> rice) {
  ScoreMatrix matrix;
  // The buddha row alone sets the player count, so the other two lists must be as long: the loop
  // below writes one entry per number without checking the width.
  matrix.initialize(static_cast<ZTypes::ZUByte>(buddha.size()));
  const std::initializer_list<int>* rows[] = {&buddha, &helmet, &rice};
  for (ZTypes::ZSByte kind = 0; kind < 3; ++kind) {
    ZTypes::ZUByte p = 0;
    for (int count : *rows[kind]) {
      matrix[Piece(kind)][p++] = static_cast<ZTypes::ZUByte>(count);
    }
  }
  return matrix;
}

GameScore score(const ScoreMatrix& matrix) {
  // The score is sized from the matrix it will be filled from, because calculateGameScore throws
  // when the two player counts differ.
  GameScore result(static_cast<ZTypes::ZUByte>(matrix[Piece(0)].size()));
  RefereeScorer::calculateGameScore(matrix, result);
  return result;
}

// Keeps the order of the steps, so a test can check which categories were consulted and where the
// evaluation stopped.
std::vector<int> categories(const GameScore& s) {
  std::vector<int> result;
  for (const ScoreEvaluationStep& step : s.mEvaluationSequence) {
    result.push_back(step.mCategory());
  }
  return result;
}

// Copies the flags into a std::vector<bool>, which EXPECT_EQ can compare with a literal list,
// indexed by player.
std::vector<bool> affected(const ScoreEvaluationStep& step) {
  return std::vector<bool>(step.mAffectedPlayers.begin(), step.mAffectedPlayers.end());
}

TEST(RefereeScorer, WorkedExampleIsDecidedByKindsWon) {
  // Player 0 wins buddha and helmet by 7 to 0 and rice is tied at 3, so it has two kinds against
  // none and the outcome carries the value 2.
  const GameScore s = score(makeMatrix({7, 0}, {7, 0}, {3, 3}));

  EXPECT_EQ(s.mPlayerCount, 2);
  EXPECT_EQ(s.mOutcome.mCategory, C::typesCapturedScore);
  EXPECT_EQ(s.mOutcome.mDecision.mAssessment, A::won);
  EXPECT_EQ(s.mOutcome.mDecision.mValue, 2);
  EXPECT_EQ(affected(s.mOutcome), (std::vector<bool>{true, false}));
  // The sequence ends with the deciding category, although the table below expects decisions for
  // the later categories as well.
  EXPECT_EQ(categories(s),
            (std::vector<int>{C::buddhaScore, C::helmetScore, C::riceScore, C::typesCapturedScore}));

  struct Expected {
    C category;
    A assessment0;
    int value0;
    A assessment1;
    int value1;
  };
  // For player 0 the pieces of won kinds are 7 + 7 = 14, those of kinds not won are the 3 rice,
  // and the total is 17. Player 1 also holds 3 rice but is expected at 0 in the last categories,
  // because it fell behind at kinds won and no longer competes.
  const Expected expected[] = {
      {C::buddhaScore, A::won, 7, A::lost, 0},       {C::helmetScore, A::won, 7, A::lost, 0},
      {C::riceScore, A::tied, 3, A::tied, 3},        {C::typesCapturedScore, A::won, 2, A::lost, 0},
      {C::typesLostScore, A::won, 3, A::lost, 0},    {C::piecesCapturedScore, A::won, 14, A::lost, 0},
      {C::totalPiecesScore, A::won, 17, A::lost, 0},
  };
  for (const Expected& e : expected) {
    const ScoreDecisions& d = s.mDecisions[e.category()];
    // The size must hold before entries 0 and 1 are read, so this stops the test instead of
    // letting it index past the end.
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0].mAssessment, e.assessment0) << int(e.category());
    EXPECT_EQ(d[0].mValue, e.value0) << int(e.category());
    EXPECT_EQ(d[1].mAssessment, e.assessment1) << int(e.category());
    EXPECT_EQ(d[1].mValue, e.value1) << int(e.category());
  }
}

// One table with its expected outcome. The value is the winning or tied figure of the deciding
// category, affected has one flag per player, and sequence lists the consulted categories in
// order.
struct OutcomeCase {
  const char* name;
  ScoreMatrix matrix;
  C outcome;
  A assessment;
  int value;
  std::vector<bool> affected;
  std::vector<int> sequence;
};

TEST(RefereeScorer, OutcomeAndEvaluationSequence) {
  const std::vector<int> kinds = {C::buddhaScore, C::helmetScore, C::riceScore};
  // The three kinds open each expected sequence, so a case names just the categories that follow
  // them.
  auto then = [&kinds](std::initializer_list<int> more) {
    std::vector<int> result = kinds;
    result.insert(result.end(), more);
    return result;
  };
  // In the first case each player wins one kind; player 0 has 2 + 2 = 4 pieces in kinds it did not
  // win and player 1 has 1 + 2 = 3, so 4 decides. In the second these pieces are 2 for all three
  // players and the totals 7, 8 and 6 decide. Where every kind is tied nobody has won one, and the
  // sequence goes straight to the total.
  const OutcomeCase cases[] = {
      {"one kind each, kinds not won decide",
       makeMatrix({3, 1}, {2, 3}, {2, 2}),
       C::typesLostScore,
       A::won,
       4,
       {true, false},
       then({C::typesCapturedScore, C::typesLostScore})},
      {"one kind each, totals decide",
       makeMatrix({5, 1, 1}, {1, 6, 1}, {1, 1, 4}),
       C::totalPiecesScore,
       A::won,
       8,
       {false, true, false},
       then({C::typesCapturedScore, C::typesLostScore, C::totalPiecesScore})},
      {"one kind each, tied to the end",
       makeMatrix({5, 1, 1}, {1, 5, 1}, {1, 1, 5}),
       C::totalPiecesScore,
       A::tied,
       7,
       {true, true, true},
       then({C::typesCapturedScore, C::typesLostScore, C::totalPiecesScore})},
      {"every kind tied, total decides",
       makeMatrix({2, 2, 0}, {1, 0, 1}, {0, 3, 3}),
       C::totalPiecesScore,
       A::won,
       5,
       {false, true, false},
       then({C::totalPiecesScore})},
      {"identical captures",
       makeMatrix({2, 2}, {1, 1}, {3, 3}),
       C::totalPiecesScore,
       A::tied,
       6,
       {true, true},
       then({C::totalPiecesScore})},
      {"nothing captured",
       makeMatrix({0, 0}, {0, 0}, {0, 0}),
       C::totalPiecesScore,
       A::tied,
       0,
       {true, true},
       then({C::totalPiecesScore})},
      // Player 2 leads on pieces but won fewer kinds: it drops out before the totals.
      {"more kinds beat more pieces",
       makeMatrix({4, 0, 3}, {0, 4, 3}, {1, 0, 0}),
       C::typesCapturedScore,
       A::won,
       2,
       {true, false, false},
       then({C::typesCapturedScore})},
  };
  for (const OutcomeCase& c : cases) {
    // Adds the case name to the failures of this round, since all cases share the same checks.
    SCOPED_TRACE(c.name);
    const GameScore s = score(c.matrix);
    EXPECT_EQ(s.mOutcome.mCategory, c.outcome);
    EXPECT_EQ(s.mOutcome.mDecision.mAssessment, c.assessment);
    EXPECT_EQ(s.mOutcome.mDecision.mValue, c.value);
    EXPECT_EQ(affected(s.mOutcome), c.affected);
    EXPECT_EQ(categories(s), c.sequence);
  }
}

TEST(RefereeScorer, KindNobodyCapturedIsTiedAtZeroAndWinsNothing) {
  // Helmet goes to player 0 and rice to player 1, which leaves the uncaptured buddha as the single
  // tied kind.
  const GameScore s = score(makeMatrix({0, 0}, {2, 1}, {1, 2}));
  const ScoreDecisions& buddha = s.mDecisions[C::buddhaScore];
  for (ZTypes::ZUByte p = 0; p < 2; ++p) {
    EXPECT_EQ(buddha[p].mAssessment, A::tied);
    EXPECT_EQ(buddha[p].mValue, 0);
  }
  // A tie at zero still marks both players as affected.
  EXPECT_EQ(affected(s.mEvaluationSequence[0]), (std::vector<bool>{true, true}));
  // One kind each: the buddha gave nobody a second kind.
  EXPECT_EQ(s.mDecisions[C::typesCapturedScore][0].mValue, 1);
  EXPECT_EQ(s.mDecisions[C::typesCapturedScore][1].mValue, 1);
}

TEST(RefereeScorer, ScoreIsEvaluatedAfresh) {
  GameScore s(2);
  RefereeScorer::calculateGameScore(makeMatrix({7, 0}, {7, 0}, {3, 3}), s);
  RefereeScorer::calculateGameScore(makeMatrix({2, 2}, {1, 1}, {3, 3}), s);
  // Both tables give four steps: the three kinds plus kinds won for the first, plus the total for
  // the second. Steps kept from the first call would make eight here.
  EXPECT_EQ(s.mEvaluationSequence.size(), 4u);
  EXPECT_EQ(s.mOutcome.mCategory, C::totalPiecesScore);
}

TEST(RefereeScorer, MatrixOfAnotherPlayerCountIsRefused) {
  // The score is built for three players and the matrix holds two.
  GameScore s(3);
  EXPECT_THROW(RefereeScorer::calculateGameScore(makeMatrix({1, 0}, {0, 1}, {0, 0}), s),
               ZTypes::ZBadParameterException);
}

TEST(RefereeScorer, NewScoreHoldsNothingEvaluated) {
  const GameScore s(3);
  // A new score must be told apart from an evaluated one, so it carries neutral values for all its
  // players instead of a tie at zero.
  EXPECT_EQ(s.mOutcome.mCategory, C::none);
  EXPECT_EQ(s.mOutcome.mDecision.mAssessment, A::notRelevant);
  EXPECT_EQ(s.mOutcome.mDecision.mValue, 0);
  EXPECT_EQ(affected(s.mOutcome), (std::vector<bool>{false, false, false}));
  for (const ScoreDecisions& d : s.mDecisions) {
    ASSERT_EQ(d.size(), 3u);
    for (const ScoreDecision& decision : d) {
      EXPECT_EQ(decision.mAssessment, A::notRelevant);
      EXPECT_EQ(decision.mValue, 0);
    }
  }
  EXPECT_TRUE(s.mEvaluationSequence.empty());
}

TEST(RefereeScorer, HelpersCountAndMaximise) {
  ScoreValues values;
  // An empty list has the maximum 0, so callers need no check of their own before asking.
  EXPECT_EQ(RefereeScorer::maxValue(values), 0);
  values.push_back(3);
  values.push_back(9);
  values.push_back(9);
  EXPECT_EQ(RefereeScorer::maxValue(values), 9);
  ScorePlayerFlags flags;
  flags.push_back(true);
  flags.push_back(false);
  flags.push_back(true);
  EXPECT_EQ(RefereeScorer::countAffectedPlayers(flags), 2u);
}

TEST(RefereeScorer, SymbolsFollowTheVocabulary) {
  EXPECT_EQ(ScoreAssessmentType(A::notRelevant).getSymbol(), notRelevant);
  EXPECT_EQ(ScoreAssessmentType(A::won).getSymbol(), won);
  EXPECT_EQ(ScoreCategoryType(C::buddhaScore).getSymbol(), buddhaScore);
  EXPECT_EQ(ScoreCategoryType(C::totalPiecesScore).getSymbol(), totalPiecesScore);

  for (ZTypes::ZUByte bad : {ZTypes::ZUByte(4), ZTypes::ZUByte(255)}) {
    try {
      ScoreAssessmentType(bad).getSymbol();
      // Reached just when no exception was thrown; FAIL then ends the test and reports the value
      // that was accepted.
      FAIL() << int(bad);
    } catch (const ZTypes::ZBadParameterException& e) {
      EXPECT_STREQ(e.what(), "bad score assessment type");
      EXPECT_STREQ(e.mFile, "RefereeScorer");
    }
  }
  for (ZTypes::ZUByte bad : {ZTypes::ZUByte(7), ZTypes::ZUByte(255)}) {
    try {
      ScoreCategoryType(bad).getSymbol();
      FAIL() << int(bad);
    } catch (const ZTypes::ZBadParameterException& e) {
      EXPECT_STREQ(e.what(), "bad score category type");
    }
  }
}

} // namespace
} // namespace Tavrel
