#pragma once
// The final ranking of a finished game, worked out from the pieces each player
// captured: kind by kind, then by the number of kinds won outright, then by the
// pieces of the kinds not won, and last by all pieces. Every step taken is
// kept so that the movie can show how the result came about.

#include <boost/array.hpp>
#include <vector>

#include "foundation/ZTypes.h"
#include "model/TavrelTypes.h"

namespace Tavrel {

// How one player (or a whole step) came out of a category.
class ScoreAssessmentType : public ZTypes::ID<ZTypes::ZUByte> {
public:
  enum ScoreAssessmentTypeEnum : ZTypes::ZUByte { notRelevant = 0, lost = 1, tied = 2, won = 3 };
  static constexpr int NUMBER_OF_ASSESSMENTS = 4;

  constexpr ScoreAssessmentType() : ID(notRelevant) {}
  constexpr ScoreAssessmentType(ScoreAssessmentTypeEnum value) : ID(value) {}
  constexpr explicit ScoreAssessmentType(ZTypes::ZUByte value) : ID(value) {}
  constexpr ZTypes::ZUByte operator()() const { return mValue; }

  // notRelevant + value; a value outside 0 to 3 throws "bad score assessment type".
  ZTypes::Symbol getSymbol() const;
};

// What a step compares.
class ScoreCategoryType : public ZTypes::ID<ZTypes::ZUByte> {
public:
  enum ScoreCategoryTypeEnum : ZTypes::ZUByte {
    buddhaScore = 0,         // buddha pieces captured
    helmetScore = 1,         // helmet pieces captured
    riceScore = 2,           // rice pieces captured
    typesCapturedScore = 3,  // kinds won outright
    typesLostScore = 4,      // pieces held of the kinds not won outright
    piecesCapturedScore = 5, // pieces held of the kinds won outright
    totalPiecesScore = 6,    // all pieces captured
    none = 255               // a step not evaluated
  };
  static constexpr int NUMBER_OF_CATEGORIES = 7;

  constexpr ScoreCategoryType() : ID(none) {}
  constexpr ScoreCategoryType(ScoreCategoryTypeEnum value) : ID(value) {}
  constexpr explicit ScoreCategoryType(ZTypes::ZUByte value) : ID(value) {}
  constexpr ZTypes::ZUByte operator()() const { return mValue; }

  // buddhaScore + value; a value outside 0 to 6 (none included) throws
  // "bad score category type".
  ZTypes::Symbol getSymbol() const;
};

struct ScoreDecision {
  ScoreAssessmentType mAssessment;
  ZTypes::ZUByte mValue = 0;
};

typedef ZTypes::ZArray<ScoreDecision, MAX_PLAYERS> ScoreDecisions;
typedef ZTypes::ZArray<bool, MAX_PLAYERS> ScorePlayerFlags;
typedef ZTypes::ZArray<ZTypes::ZUByte, MAX_PLAYERS> ScoreValues;

// One category looked at: the players holding its top value, the category, and
// the step's assessment with that top value.
struct ScoreEvaluationStep {
  ScorePlayerFlags mAffectedPlayers;
  ScoreCategoryType mCategory;
  ScoreDecision mDecision;
};

class GameScore {
public:
  // Nothing evaluated yet: an outcome without category and without affected
  // players, every decision {notRelevant, 0}, no steps. More than four players
  // throws.
  explicit GameScore(ZTypes::ZUByte playerCount);

  ZTypes::ZUByte mPlayerCount;
  ScoreEvaluationStep mOutcome; // the step that decided the game
  // Every player's value and assessment, indexed by ScoreCategoryType.
  boost::array<ScoreDecisions, ScoreCategoryType::NUMBER_OF_CATEGORIES> mDecisions;
  std::vector<ScoreEvaluationStep> mEvaluationSequence; // the steps looked at, in order
};

namespace RefereeScorer {

// Fills score from the captured pieces (one row per kind, one entry per
// player). The matrix rows must hold exactly the score's player count, else
// ZTypes::ZBadParameterException; the score is evaluated afresh.
void calculateGameScore(const ScoreMatrix& matrix, GameScore& score);

// Assesses one category for a step whose category and player count are set:
// the top value, the players holding it (everybody when all are 0), won when
// one player holds it and tied otherwise, and each player's decision.
void assessCategory(const ScoreValues& values, ScoreEvaluationStep& step, ScoreDecisions& decisions);

// The largest entry, 0 for none.
ZTypes::ZUByte maxValue(const ScoreValues& values);
// The number of raised flags.
ZTypes::ZULong countAffectedPlayers(const ScorePlayerFlags& flags);

} // namespace RefereeScorer

} // namespace Tavrel
