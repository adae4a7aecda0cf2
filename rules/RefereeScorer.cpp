/*
 * Ranks the players from the matrix of captured pieces and records each comparison made on the
 * way. calculateGameScore assesses the kinds first, gathers per-player counters from those
 * results, then feeds the counters through assessCategory in a fixed order. Between these passes
 * it zeroes the counters of players who fell behind, so the passes can't be reordered. Decisions
 * are filled for every category, while the evaluation sequence ends at the step that settles the
 * outcome.
 */
#include "rules/RefereeScorer.h"

#include "model/TavrelSymbols.h"

namespace Tavrel {

ZTypes::Symbol ScoreAssessmentType::getSymbol() const {
  // The value is unsigned, so the upper bound alone covers the range.
  if (mValue >= NUMBER_OF_ASSESSMENTS) {
    Z_THROW(ZTypes::ZBadParameterException, "bad score assessment type");
  }
  return stretchSymbol(Tavrel::notRelevant, mValue);
}

ZTypes::Symbol ScoreCategoryType::getSymbol() const {
  // The default category, none (255), is refused here too, so an unevaluated step has no symbol.
  if (mValue >= NUMBER_OF_CATEGORIES) {
    Z_THROW(ZTypes::ZBadParameterException, "bad score category type");
  }
  return stretchSymbol(Tavrel::buddhaScore, mValue);
}

namespace {

// A step over all players, none of them affected yet.
ScoreEvaluationStep makeStep(ScoreCategoryType category, ZTypes::ZUByte playerCount) {
  ScoreEvaluationStep step;
  step.mCategory = category;
  step.mAffectedPlayers.resize(playerCount);
  for (ZTypes::ZUByte p = 0; p < playerCount; ++p) {
    step.mAffectedPlayers[p] = false;
  }
  return step;
}

// Both tests are needed: a tied step also flags its top holders, and the flag alone would credit a
// shared kind to each of them.
bool isSoleWinner(const ScoreEvaluationStep& step, ZTypes::ZUByte player) {
  return step.mDecision.mAssessment == ScoreAssessmentType::won && step.mAffectedPlayers[player];
}

} // namespace

GameScore::GameScore(ZTypes::ZUByte playerCount)
    : mPlayerCount(playerCount), mOutcome(makeStep(ScoreCategoryType::none, playerCount)) {
  for (ScoreDecisions& decisions : mDecisions) {
    decisions.resize(playerCount);
    for (ZTypes::ZUByte p = 0; p < playerCount; ++p) {
      decisions[p] = ScoreDecision();
    }
  }
}

namespace RefereeScorer {

ZTypes::ZUByte maxValue(const ScoreValues& values) {
  ZTypes::ZUByte best = 0;
  for (ZTypes::ZUByte value : values) {
    if (value > best) {
      best = value;
    }
  }
  return best;
}

ZTypes::ZULong countAffectedPlayers(const ScorePlayerFlags& flags) {
  ZTypes::ZULong count = 0;
  for (bool flag : flags) {
    if (flag) {
      ++count;
    }
  }
  return count;
}

// values and decisions must hold an entry for each player in the step's flags. For values 3, 3, 1
// the top is 3, the first two players are flagged and tied, and the third has lost.
void assessCategory(const ScoreValues& values, ScoreEvaluationStep& step, ScoreDecisions& decisions) {
  const ZTypes::ZULong players = step.mAffectedPlayers.size();
  step.mDecision.mValue = maxValue(values);
  for (ZTypes::ZULong p = 0; p < players; ++p) {
    step.mAffectedPlayers[p] = values[p] == step.mDecision.mValue;
  }
  step.mDecision.mAssessment =
      countAffectedPlayers(step.mAffectedPlayers) == 1 ? ScoreAssessmentType::won : ScoreAssessmentType::tied;
  // Needs a second pass, because won or tied is known only once all the flags are counted.
  for (ZTypes::ZULong p = 0; p < players; ++p) {
    decisions[p].mAssessment =
        step.mAffectedPlayers[p] ? step.mDecision.mAssessment : ScoreAssessmentType::lost;
    decisions[p].mValue = values[p];
  }
}

void calculateGameScore(const ScoreMatrix& matrix, GameScore& score) {
  const ZTypes::ZUByte players = score.mPlayerCount;
  // Every row is checked before the score is touched, so a refused matrix leaves the old score
  // intact.
  for (const ScoreRow& row : matrix) {
    if (row.size() != players) {
      Z_THROW(ZTypes::ZBadParameterException, "score matrix does not match the player count");
    }
  }
  score = GameScore(players);

  // Per player: kinds won outright, pieces in the kinds not won, pieces in the
  // kinds won, all pieces.
  ScoreValues kindsWon, piecesLost, piecesWon, totals;
  for (ScoreValues* counter : {&kindsWon, &piecesLost, &piecesWon, &totals}) {
    counter->resize(players);
    for (ZTypes::ZUByte p = 0; p < players; ++p) {
      (*counter)[p] = 0;
    }
  }

  ScoreEvaluationStep kindSteps[NUMBER_OF_PIECE_TYPES];
  for (ZTypes::ZSByte kind = 0; kind < NUMBER_OF_PIECE_TYPES; ++kind) {
    // The piece kind's number doubles as its category number, so the two numberings must stay
    // aligned.
    const ScoreCategoryType category(static_cast<ZTypes::ZUByte>(kind));
    kindSteps[kind] = makeStep(category, players);
    assessCategory(matrix[Piece(kind)], kindSteps[kind], score.mDecisions[category()]);
  }

  // With two players and rows 3-1, 2-2 and 0-4, each wins one kind. The tied row counts as not won
  // for both, giving piecesLost 2 and 3, piecesWon 3 and 4, and totals 5 and 7. The second player
  // then wins on piecesLost.
  for (ZTypes::ZUByte p = 0; p < players; ++p) {
    for (ZTypes::ZSByte kind = 0; kind < NUMBER_OF_PIECE_TYPES; ++kind) {
      const ZTypes::ZUByte pieces = matrix[Piece(kind)][p];
      totals[p] += pieces;
      if (isSoleWinner(kindSteps[kind], p)) {
        kindsWon[p] += 1;
        piecesWon[p] += pieces;
      } else {
        piecesLost[p] += pieces;
      }
    }
  }

  // Players behind on a step take nothing into the later steps.
  ScoreEvaluationStep typesCaptured = makeStep(ScoreCategoryType::typesCapturedScore, players);
  assessCategory(kindsWon, typesCaptured, score.mDecisions[ScoreCategoryType::typesCapturedScore]);
  // The zeroed counters also show up as 0 in the later decisions of these players, in place of
  // their real piece counts.
  for (ZTypes::ZUByte p = 0; p < players; ++p) {
    if (!typesCaptured.mAffectedPlayers[p]) {
      piecesLost[p] = 0;
      piecesWon[p] = 0;
      totals[p] = 0;
    }
  }

  ScoreEvaluationStep typesLost = makeStep(ScoreCategoryType::typesLostScore, players);
  assessCategory(piecesLost, typesLost, score.mDecisions[ScoreCategoryType::typesLostScore]);
  for (ZTypes::ZUByte p = 0; p < players; ++p) {
    if (!typesLost.mAffectedPlayers[p]) {
      piecesWon[p] = 0;
      totals[p] = 0;
    }
  }

  // Only recorded: pieces in the kinds won never decide the game.
  ScoreEvaluationStep piecesCaptured = makeStep(ScoreCategoryType::piecesCapturedScore, players);
  assessCategory(piecesWon, piecesCaptured, score.mDecisions[ScoreCategoryType::piecesCapturedScore]);

  ScoreEvaluationStep totalPieces = makeStep(ScoreCategoryType::totalPiecesScore, players);
  assessCategory(totals, totalPieces, score.mDecisions[ScoreCategoryType::totalPiecesScore]);

  for (const ScoreEvaluationStep& step : kindSteps) {
    score.mEvaluationSequence.push_back(step);
  }
  // When nobody won a kind outright, piecesLost equals the totals, so both kind-based steps are
  // left out of the sequence and the totals decide.
  if (typesCaptured.mDecision.mValue != 0) {
    score.mEvaluationSequence.push_back(typesCaptured);
    if (typesCaptured.mDecision.mAssessment == ScoreAssessmentType::won) {
      score.mOutcome = typesCaptured;
      return;
    }
    score.mEvaluationSequence.push_back(typesLost);
    if (typesLost.mDecision.mAssessment == ScoreAssessmentType::won) {
      score.mOutcome = typesLost;
      return;
    }
  }
  // No further tie-break follows, so a tie here stands as the outcome, with the tied leaders
  // flagged.
  score.mEvaluationSequence.push_back(totalPieces);
  score.mOutcome = totalPieces;
}

} // namespace RefereeScorer

} // namespace Tavrel
