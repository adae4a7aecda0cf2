#pragma once
// Custom maps for the rules tests: a store registered for the life of a test,
// and playable definitions for two, three and four players.

#include <string>
#include <vector>

#include "model/GameConfiguration.h"
#include "model/GameMapDefinition.h"
#include "model/MapConfiguration.h"
#include "rules/ApplicationState.h"

namespace RulesTestSupport {

// Registers its store as the engine's custom maps while it lives.
class ScopedCustomMapStore {
public:
  ScopedCustomMapStore() { Tavrel::setCustomMapStore(&mStore); }
  ~ScopedCustomMapStore() { Tavrel::setCustomMapStore(nullptr); }
  ScopedCustomMapStore(const ScopedCustomMapStore&) = delete;
  ScopedCustomMapStore& operator=(const ScopedCustomMapStore&) = delete;

  // Stores the definition at the slot of its player count, as the host does.
  void store(ZTypes::Symbol map, const Tavrel::GameMapDefinition& definition) {
    mStore[map][definition.getPlayerCount() - 2] = definition;
  }
  // An entry whose three definitions are all the default, invalid one.
  void storeEmpty(ZTypes::Symbol map) { mStore[map]; }
  void erase(ZTypes::Symbol map) { mStore.erase(map); }
  Tavrel::GameMapsHashMap& maps() { return mStore; }

private:
  Tavrel::GameMapsHashMap mStore;
};

// The hex lists of a map: its land, its water and its cities of one, two and
// three pieces.
struct MapHexLists {
  std::string land;
  std::string water;
  std::string city1;
  std::string city2;
  std::string city3;
};

// The map with its hex lists and their counts, signed.
inline Tavrel::GameMapDefinition signedDefinition(const std::string& mapID, ZTypes::ZUByte playerCount,
                                                  ZTypes::ZUByte piecesPerType, const MapHexLists& hexes) {
  using Tavrel::MapHexType;
  Tavrel::GameMapDefinition map;
  map.setMapID(mapID);
  map.setPlayerCount(playerCount);
  map.setPiecesPerType(piecesPerType);
  const struct {
    MapHexType::MapHexTypeEnum kind;
    const std::string& list;
  } lists[] = {{MapHexType::land, hexes.land},
               {MapHexType::water, hexes.water},
               {MapHexType::city1, hexes.city1},
               {MapHexType::city2, hexes.city2},
               {MapHexType::city3, hexes.city3}};
  for (const auto& l : lists) {
    map.setHexList(l.kind, l.list);
    map.setHexCount(l.kind, Tavrel::MapConfiguration::validateHexList(l.list));
  }
  map.calculateSignature();
  return map;
}

// The built-in boards' layouts under a map name of their own, one per player
// count: signed, valid and playable.
inline Tavrel::GameMapDefinition playableDefinition(ZTypes::ZUByte playerCount = 2) {
  struct Layout {
    ZTypes::ZUByte piecesPerType;
    const char* land;
    const char* water;
    const char* city1;
    const char* city2;
    const char* city3;
  };
  static const Layout LAYOUTS[3] = {
      {7,
       "11,3\n10,4\n11,5\n12,6\n11,7\n10,8\n11,9\n9,11\n11,11\n10,12\n7,13\n9,13\n11,13\n8,14\n12,14\n"
       "9,15\n11,15\n8,16\n10,16\n7,17\n4,18\n6,18\n8,18\n3,19\n5,19\n6,20\n1,21\n3,21\n7,21\n2,22\n",
       "10,0\n9,1\n11,1\n12,2\n9,3\n13,3\n9,5\n13,5\n9,7\n13,7\n9,9\n13,9\n8,10\n12,10\n7,11\n13,11\n"
       "6,12\n13,13\n6,14\n5,15\n13,15\n4,16\n6,16\n3,17\n11,17\n13,17\n2,18\n10,18\n12,18\n1,19\n"
       "9,19\n0,20\n8,20\n5,21\n0,22\n4,22\n8,22\n3,23\n5,23\n7,23\n0,24\n2,24\n6,24\n1,25\n",
       "10,2\n12,4\n12,8\n10,10\n8,12\n12,12\n7,15\n12,16\n5,17\n9,17\n2,20\n4,20\n6,22\n1,23\n",
       "10,6\n7,19\n", "10,14\n"},
      {10,
       "15,3\n14,4\n15,5\n16,6\n15,7\n14,8\n15,9\n13,11\n15,11\n14,12\n11,13\n13,13\n15,13\n12,14\n"
       "16,14\n13,15\n15,15\n12,16\n14,16\n11,17\n8,18\n10,18\n12,18\n7,19\n9,19\n10,20\n5,21\n7,21\n"
       "11,21\n6,22\n7,25\n9,25\n2,26\n4,26\n8,26\n3,27\n7,27\n2,28\n6,28\n8,28\n3,29\n4,30\n3,31\n",
       "14,0\n13,1\n15,1\n16,2\n13,3\n17,3\n13,5\n17,5\n13,7\n17,7\n13,9\n17,9\n12,10\n16,10\n11,11\n"
       "17,11\n10,12\n17,13\n10,14\n9,15\n17,15\n8,16\n10,16\n7,17\n15,17\n17,17\n6,18\n14,18\n16,18\n"
       "5,19\n13,19\n4,20\n12,20\n9,21\n4,22\n8,22\n12,22\n3,23\n7,23\n9,23\n11,23\n2,24\n4,24\n6,24\n"
       "10,24\n1,25\n5,25\n0,26\n10,26\n5,27\n0,28\n10,28\n1,29\n5,29\n9,29\n6,30\n8,30\n1,31\n5,31\n"
       "7,31\n2,32\n3,33\n5,33\n4,34\n",
       "14,2\n16,4\n16,8\n14,10\n12,12\n16,12\n11,15\n16,16\n9,17\n13,17\n6,20\n8,20\n10,22\n5,23\n8,24\n"
       "3,25\n6,26\n1,27\n9,27\n4,28\n7,29\n2,30\n4,32\n",
       "14,6\n11,19\n", "14,14\n"},
      {13,
       "15,15\n14,16\n15,17\n15,19\n16,18\n14,20\n15,21\n15,23\n15,25\n15,27\n14,24\n14,28\n13,23\n"
       "13,27\n13,25\n12,26\n12,28\n12,30\n11,25\n11,29\n11,33\n10,30\n10,32\n9,31\n8,30\n7,31\n7,33\n"
       "6,34\n5,33\n16,26\n2,38\n2,40\n3,41\n3,39\n3,43\n4,38\n4,42\n6,40\n7,37\n7,39\n8,38\n8,40\n"
       "9,37\n14,4\n14,6\n14,8\n14,10\n13,9\n15,3\n15,7\n15,11\n16,6\n16,8\n16,10\n17,5\n18,6\n",
       "13,13\n13,15\n13,17\n13,19\n13,21\n12,22\n11,23\n10,26\n10,24\n10,28\n9,27\n8,28\n7,29\n6,30\n"
       "5,31\n4,32\n4,34\n4,36\n5,37\n6,36\n7,35\n8,34\n9,33\n9,35\n10,36\n11,35\n12,34\n12,32\n13,31\n"
       "14,30\n15,29\n16,30\n17,29\n17,27\n17,25\n17,23\n16,22\n17,21\n17,19\n17,17\n16,14\n17,15\n"
       "15,13\n14,12\n3,35\n2,36\n1,37\n0,38\n0,40\n1,41\n1,43\n2,44\n3,45\n4,46\n5,45\n5,43\n5,41\n"
       "5,39\n6,42\n7,43\n8,42\n9,41\n10,40\n10,38\n13,1\n13,3\n13,5\n12,6\n12,8\n12,10\n12,12\n14,0\n"
       "15,1\n16,2\n16,4\n17,3\n18,2\n19,3\n19,5\n19,7\n18,8\n17,9\n17,11\n17,13\n",
       "14,14\n16,16\n14,22\n16,20\n16,24\n16,28\n12,24\n11,27\n9,29\n8,32\n6,32\n5,35\n10,34\n13,29\n"
       "1,39\n3,37\n4,40\n2,42\n4,44\n6,38\n7,41\n8,36\n9,39\n14,2\n15,5\n18,4\n17,7\n13,7\n13,11\n"
       "16,12\n",
       "14,18\n11,31\n15,9\n", "14,26\n"},
  };
  const Layout& layout = LAYOUTS[playerCount - 2];
  return signedDefinition("islands", playerCount, layout.piecesPerType,
                          {layout.land, layout.water, layout.city1, layout.city2, layout.city3});
}

// Valid and signed, so the host stores it, but one hex is both land and
// water: the board refuses to build it.
inline Tavrel::GameMapDefinition unbuildableDefinition(ZTypes::ZUByte playerCount) {
  using Tavrel::MapHexType;
  Tavrel::GameMapDefinition definition = playableDefinition(playerCount);
  const std::string water = definition.getHexList(MapHexType::water);
  const std::string land = definition.getHexList(MapHexType::land) + water.substr(0, water.find('\n') + 1);
  definition.setHexList(MapHexType::land, land);
  definition.setHexCount(MapHexType::land, Tavrel::MapConfiguration::validateHexList(land));
  definition.calculateSignature();
  return definition;
}

// A two-player map that stresses the rules: two columns of five cities, the
// three-piece city (CityID 0) at the top left and nine two-piece cities, 7
// pieces per kind; 18 land hexes, each between two cities as on the built-in
// boards; only two water hexes, beside the two top cities.
inline Tavrel::GameMapDefinition straitDefinition() {
  std::string land, water = "0,2\n4,2\n", city2, city3 = "1,1\n";
  const auto at = [](int column, int row) {
    return std::to_string(column) + "," + std::to_string(row) + "\n";
  };
  for (int k = 0; k < 5; ++k) {
    if (k > 0) {
      city2 += at(1, 4 * k + 1);
    }
    city2 += at(3, 4 * k + 1);
    land += at(2, 4 * k) + at(2, 4 * k + 2);
    if (k < 4) {
      land += at(1, 4 * k + 3) + at(3, 4 * k + 3);
    }
  }
  return signedDefinition("strait", 2, 7, {land, water, "", city2, city3});
}

// A generated map: the cities two abreast down a ladder, the three-piece city
// first, then the two-piece cities, then one-piece cities for the rest of the
// pieces its player count brings. Every land hex lies between two cities:
// first those that join the cities of each column, then extraLands of those
// between the two columns. The first water hexes lie beside the cities. Keep
// the counts within what the builder takes (39 cities, 100 land, 108 water).
struct GeneratedMapLayout {
  ZTypes::ZUByte playerCount = 2;
  int twoPieceCities = 0;
  int extraLands = 0;
  int waters = 4;
};

inline Tavrel::GameMapDefinition generatedMapDefinition(const GeneratedMapLayout& layout,
                                                        const std::string& mapID = "generated") {
  const int pieces = Tavrel::GameConfiguration::piecesPerTypeFor(layout.playerCount);
  const int oneCities = 3 * pieces - 3 - 2 * layout.twoPieceCities;
  const int cities = 1 + layout.twoPieceCities + oneCities;
  const int rows = 4 * ((cities + 1) / 2) + 2;
  auto line = [](int column, int row) { return std::to_string(column) + "," + std::to_string(row) + "\n"; };
  auto isCity = [cities](int column, int row) {
    if ((column != 1 && column != 3) || row < 1 || (row - 1) % 4 != 0) {
      return false;
    }
    return 2 * ((row - 1) / 4) + (column == 3 ? 1 : 0) < cities;
  };
  auto citiesBeside = [&isCity](int column, int row) {
    const int offsets[6][2] = {{0, -2}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}, {0, 2}};
    int count = 0;
    for (const auto& offset : offsets) {
      count += isCity(column + offset[0], row + offset[1]) ? 1 : 0;
    }
    return count;
  };

  std::string city1, city2, city3, land, water;
  for (int k = 0; k < cities; ++k) {
    std::string& list = k == 0 ? city3 : (k <= layout.twoPieceCities ? city2 : city1);
    list += line(k % 2 == 0 ? 1 : 3, 4 * (k / 2) + 1);
  }
  for (int column = 1; column <= 3; column += 2) {
    for (int row = 3; row < rows; row += 4) {
      if (isCity(column, row - 2) && isCity(column, row + 2)) {
        land += line(column, row);
      }
    }
  }
  int extra = 0;
  for (int row = 0; row < rows && extra < layout.extraLands; row += 2) {
    if (citiesBeside(2, row) == 2) {
      land += line(2, row);
      ++extra;
    }
  }
  std::vector<std::string> waterHexes;
  for (int column = 0; column <= 4; column += 4) {
    for (int row = 0; row < rows; row += 2) {
      waterHexes.push_back(line(column, row));
    }
  }
  for (int column = 5; column <= 7; ++column) {
    for (int row = column % 2; row < rows; row += 2) {
      waterHexes.push_back(line(column, row));
    }
  }
  for (int i = 0; i < layout.waters && i < static_cast<int>(waterHexes.size()); ++i) {
    water += waterHexes[static_cast<std::size_t>(i)];
  }

  return signedDefinition(mapID, layout.playerCount, static_cast<ZTypes::ZUByte>(pieces),
                          {land, water, city1, city2, city3});
}

// A two-player map of ten cities joined by 8 land hexes, and 23 land hexes
// apart from them beside no city: more land than two decks fill, but only
// the land beside the cities needs filling.
inline Tavrel::GameMapDefinition landBesideNoCityDefinition() {
  using Tavrel::MapHexType;
  GeneratedMapLayout layout;
  layout.twoPieceCities = 9;
  const Tavrel::GameMapDefinition cities = generatedMapDefinition(layout);
  std::string apart;
  for (int hex = 0; hex < 23; ++hex) {
    const int column = 12 + hex % 5;
    apart += std::to_string(column) + "," + std::to_string(column % 2 + 2 * (hex / 5)) + "\n";
  }
  return signedDefinition("apart", 2, 7,
                          {cities.getHexList(MapHexType::land) + apart, cities.getHexList(MapHexType::water),
                           cities.getHexList(MapHexType::city1), cities.getHexList(MapHexType::city2),
                           cities.getHexList(MapHexType::city3)});
}

} // namespace RulesTestSupport
