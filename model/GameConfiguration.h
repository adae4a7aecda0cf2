#pragma once
// What is fixed for one game before the first move: the players, who begins,
// the map (the built-in board for the player count, the test board or a custom
// map) with the built board itself, and the two rule options.

#include <iosfwd>

#include "foundation/ZTypes.h"
#include "model/GameMapDefinition.h"
#include "model/MapConfiguration.h"
#include "model/TavrelTypes.h"

namespace Tavrel {

// Where the map comes from.
enum class GameMapTypeEnum : ZTypes::ZSByte { original = 0, test = 1, custom = 2 };

class GameMapType : public ZTypes::ID<GameMapTypeEnum> {
public:
  constexpr GameMapType() = default;
  constexpr GameMapType(GameMapTypeEnum value) : ID(value) {}

  constexpr GameMapTypeEnum operator()() const { return mValue; }
};

class GameConfiguration;

namespace SerializationUtility {
void readSerialObjectData(std::istream& in, GameConfiguration& configuration);
} // namespace SerializationUtility

class GameConfiguration {
public:
  // Two players on the built-in two-player board, first player 0, both
  // options off.
  GameConfiguration();

  // The built maps are not compared.
  friend bool operator==(const GameConfiguration& a, const GameConfiguration& b);
  friend bool operator!=(const GameConfiguration& a, const GameConfiguration& b) { return !(a == b); }

  ZTypes::ZUByte getPlayerCount() const { return mPlayerCount; }
  ZTypes::ZUByte getFirstPlayer() const { return mFirstPlayer; }
  GameMapType getMapType() const { return mMapType; }
  bool getAdvancedGame() const { return mAdvancedGame; }
  bool getClassicRules() const { return mClassicRules; }
  ZTypes::Symbol getGameMap() const { return mGameMap; }
  const MapConfiguration& getMapConfiguration() const { return mMapConfiguration; }
  const GameMapDefinition& getCustomMapDefinition() const { return mCustomMapDefinition; }

  void setFirstPlayer(ZTypes::ZUByte firstPlayer) { mFirstPlayer = firstPlayer; }
  void setAdvancedGame(bool advancedGame) { mAdvancedGame = advancedGame; }
  void setClassicRules(bool classicRules) { mClassicRules = classicRules; }
  void setGameMap(ZTypes::Symbol gameMap) { mGameMap = gameMap; }

  // The count alone, without rebuilding the map; outside 2 to 4 throws "bad
  // value for playerCount" and nothing changes.
  void setNumPlayers(ZTypes::ZUByte playerCount);
  void lowLevelCheckAndSetNumPlayers(ZTypes::ZUByte playerCount);

  // The built-in board for the count.
  void setupOriginalMap(ZTypes::ZUByte playerCount);
  // The test board, for any count 2 to 4.
  void setupTestMap(ZTypes::ZUByte playerCount);
  // A board built from a copy of the definition, for the current player
  // count. The map, map type, game map and definition change only when the
  // build succeeds; a refused map leaves the configuration as it was.
  void setupCustomMap(ZTypes::Symbol gameMap, const GameMapDefinition& definition);

  // 2 on the test board, else 7, 10 or 13 by player count (custom maps too).
  ZTypes::ZUByte numPiecesPerType() const;
  // The 7, 10 or 13 pieces of each kind that a game of this many players brings.
  static ZTypes::ZUByte piecesPerTypeFor(ZTypes::ZUByte playerCount);
  // Whether a game on the definition's map can be played to its end: valid,
  // made for the pieces its player count brings, built without refusal, with
  // a three-piece city, every city next to land, and no more land hexes next
  // to a city than the players' land tiles and tile exchanges can fill (16 a
  // player).
  static bool isPlayableCustomMap(const GameMapDefinition& definition);
  // The land hexes of the map; the test board answers only for two players
  // and throws "bad number of players" otherwise.
  ZTypes::ZUByte numLands() const;

private:
  friend void SerializationUtility::readSerialObjectData(std::istream& in, GameConfiguration& configuration);

  MapConfiguration mMapConfiguration;
  ZTypes::ZUByte mPlayerCount;
  ZTypes::ZUByte mFirstPlayer;
  GameMapType mMapType;
  bool mAdvancedGame;
  bool mClassicRules;
  ZTypes::Symbol mGameMap;
  GameMapDefinition mCustomMapDefinition;
};

} // namespace Tavrel
