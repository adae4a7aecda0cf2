/*
 * Holds the hex positions of four boards as text and turns them into map configurations. Each
 * public function names a board and passes the matching builder to BuiltInBoards::copyBoard,
 * together with the map to fill. The builders differ only in the lists they hand to one shared
 * routine, which empties the map, adds the hexes kind by kind and finishes the setup. A line such
 * as "7,15" is column 7, row 15, with rows counted in half-hexes, so column plus row has to be
 * even for a hex to stand there.
 */
#include "model/TavrelMaps.h"

#include "model/BuiltInBoards.h"

namespace Tavrel {

namespace {

// Each list holds one "column,row" line per hex, in the map text format.

// 14 positions
const char* const MAP_2P_CITY1 =
    "10,2\n12,4\n12,8\n10,10\n8,12\n12,12\n7,15\n12,16\n5,17\n9,17\n2,20\n4,20\n6,22\n1,23\n";

// 2 positions
const char* const MAP_2P_CITY2 = "10,6\n7,19\n";

// 1 position
const char* const MAP_2P_CITY3 = "10,14\n";

// 30 positions
const char* const MAP_2P_LAND =
    "11,3\n10,4\n11,5\n12,6\n11,7\n10,8\n11,9\n9,11\n11,11\n10,12\n7,13\n9,13\n11,13\n8,14\n"
    "12,14\n9,15\n11,15\n8,16\n10,16\n7,17\n4,18\n6,18\n8,18\n3,19\n5,19\n6,20\n1,21\n3,21\n"
    "7,21\n2,22\n";

// 44 positions
const char* const MAP_2P_WATER =
    "10,0\n9,1\n11,1\n12,2\n9,3\n13,3\n9,5\n13,5\n9,7\n13,7\n9,9\n13,9\n8,10\n12,10\n7,11\n"
    "13,11\n6,12\n13,13\n6,14\n5,15\n13,15\n4,16\n6,16\n3,17\n11,17\n13,17\n2,18\n10,18\n"
    "12,18\n1,19\n9,19\n0,20\n8,20\n5,21\n0,22\n4,22\n8,22\n3,23\n5,23\n7,23\n0,24\n2,24\n"
    "6,24\n1,25\n";

// 23 positions
const char* const MAP_3P_CITY1 =
    "14,2\n16,4\n16,8\n14,10\n12,12\n16,12\n11,15\n16,16\n9,17\n13,17\n6,20\n8,20\n10,22\n"
    "5,23\n8,24\n3,25\n6,26\n1,27\n9,27\n4,28\n7,29\n2,30\n4,32\n";

// 2 positions
const char* const MAP_3P_CITY2 = "14,6\n11,19\n";

// 1 position
const char* const MAP_3P_CITY3 = "14,14\n";

// 43 positions
const char* const MAP_3P_LAND =
    "15,3\n14,4\n15,5\n16,6\n15,7\n14,8\n15,9\n13,11\n15,11\n14,12\n11,13\n13,13\n15,13\n"
    "12,14\n16,14\n13,15\n15,15\n12,16\n14,16\n11,17\n8,18\n10,18\n12,18\n7,19\n9,19\n10,20\n"
    "5,21\n7,21\n11,21\n6,22\n7,25\n9,25\n2,26\n4,26\n8,26\n3,27\n7,27\n2,28\n6,28\n8,28\n"
    "3,29\n4,30\n3,31\n";

// 64 positions
const char* const MAP_3P_WATER =
    "14,0\n13,1\n15,1\n16,2\n13,3\n17,3\n13,5\n17,5\n13,7\n17,7\n13,9\n17,9\n12,10\n16,10\n"
    "11,11\n17,11\n10,12\n17,13\n10,14\n9,15\n17,15\n8,16\n10,16\n7,17\n15,17\n17,17\n6,18\n"
    "14,18\n16,18\n5,19\n13,19\n4,20\n12,20\n9,21\n4,22\n8,22\n12,22\n3,23\n7,23\n9,23\n11,23\n"
    "2,24\n4,24\n6,24\n10,24\n1,25\n5,25\n0,26\n10,26\n5,27\n0,28\n10,28\n1,29\n5,29\n9,29\n"
    "6,30\n8,30\n1,31\n5,31\n7,31\n2,32\n3,33\n5,33\n4,34\n";

// 30 positions
const char* const MAP_4P_CITY1 =
    "14,14\n16,16\n14,22\n16,20\n16,24\n16,28\n12,24\n11,27\n9,29\n8,32\n6,32\n5,35\n10,34\n"
    "13,29\n1,39\n3,37\n4,40\n2,42\n4,44\n6,38\n7,41\n8,36\n9,39\n14,2\n15,5\n18,4\n17,7\n"
    "13,7\n13,11\n16,12\n";

// 3 positions
const char* const MAP_4P_CITY2 = "14,18\n11,31\n15,9\n";

// 1 position
const char* const MAP_4P_CITY3 = "14,26\n";

// 56 positions
const char* const MAP_4P_LAND =
    "15,15\n14,16\n15,17\n15,19\n16,18\n14,20\n15,21\n15,23\n15,25\n15,27\n14,24\n14,28\n"
    "13,23\n13,27\n13,25\n12,26\n12,28\n12,30\n11,25\n11,29\n11,33\n10,30\n10,32\n9,31\n8,30\n"
    "7,31\n7,33\n6,34\n5,33\n16,26\n2,38\n2,40\n3,41\n3,39\n3,43\n4,38\n4,42\n6,40\n7,37\n"
    "7,39\n8,38\n8,40\n9,37\n14,4\n14,6\n14,8\n14,10\n13,9\n15,3\n15,7\n15,11\n16,6\n16,8\n"
    "16,10\n17,5\n18,6\n";

// 84 positions
const char* const MAP_4P_WATER =
    "13,13\n13,15\n13,17\n13,19\n13,21\n12,22\n11,23\n10,26\n10,24\n10,28\n9,27\n8,28\n7,29\n"
    "6,30\n5,31\n4,32\n4,34\n4,36\n5,37\n6,36\n7,35\n8,34\n9,33\n9,35\n10,36\n11,35\n12,34\n"
    "12,32\n13,31\n14,30\n15,29\n16,30\n17,29\n17,27\n17,25\n17,23\n16,22\n17,21\n17,19\n"
    "17,17\n16,14\n17,15\n15,13\n14,12\n3,35\n2,36\n1,37\n0,38\n0,40\n1,41\n1,43\n2,44\n3,45\n"
    "4,46\n5,45\n5,43\n5,41\n5,39\n6,42\n7,43\n8,42\n9,41\n10,40\n10,38\n13,1\n13,3\n13,5\n"
    "12,6\n12,8\n12,10\n12,12\n14,0\n15,1\n16,2\n16,4\n17,3\n18,2\n19,3\n19,5\n19,7\n18,8\n"
    "17,9\n17,11\n17,13\n";

// 3 positions
const char* const TEST_MAP_CITY1 = "2,4\n4,6\n4,10\n";

// 1 position
const char* const TEST_MAP_CITY3 = "2,8\n";

// 5 positions
const char* const TEST_MAP_LAND = "2,6\n3,5\n3,7\n3,9\n4,8\n";

// 20 positions
const char* const TEST_MAP_WATER =
    "1,1\n1,3\n1,5\n1,7\n1,9\n2,2\n2,10\n2,12\n3,1\n3,3\n3,11\n4,2\n4,4\n4,12\n5,1\n5,3\n5,5\n"
    "5,7\n5,9\n5,11\n";

// The five lists share one type, so the compiler does not notice two of them swapped; the hexes
// would simply get the wrong kind. Only the second city list may be null, for a board without such
// cities.
void buildMap(MapConfiguration& map, const char* city1List, const char* city2List, const char* city3List,
              const char* landList, const char* waterList) {
  // Clearing comes first because addHexList is called once per kind and the lists add up; hexes
  // left from an earlier board would otherwise mix with the new ones.
  map.clear();
  map.addHexList(city1List, Tavrel::city1);
  // The test board takes this way out: it has no city2 hexes and passes null instead of an empty
  // list.
  if (city2List != nullptr) {
    map.addHexList(city2List, Tavrel::city2);
  }
  map.addHexList(city3List, Tavrel::city3);
  map.addHexList(landList, Tavrel::land);
  map.addHexList(waterList, Tavrel::water);
  // Has to stay last, after the final list, since it closes the setup for the hexes added above.
  map.finishInit();
}

// Adds 17 city, 30 land and 44 water hexes, 91 in all. The lists run by row and then by column.
void buildMap2p(MapConfiguration& map) {
  buildMap(map, MAP_2P_CITY1, MAP_2P_CITY2, MAP_2P_CITY3, MAP_2P_LAND, MAP_2P_WATER);
}

// Adds 26 city, 43 land and 64 water hexes, 133 in all, in the same list order as the board for
// two.
void buildMap3p(MapConfiguration& map) {
  buildMap(map, MAP_3P_CITY1, MAP_3P_CITY2, MAP_3P_CITY3, MAP_3P_LAND, MAP_3P_WATER);
}

// Adds 34 city, 56 land and 84 water hexes, 174 in all. Unlike the smaller boards, these lists are
// not sorted by row, so a position has to be searched for through the whole list.
void buildMap4p(MapConfiguration& map) {
  buildMap(map, MAP_4P_CITY1, MAP_4P_CITY2, MAP_4P_CITY3, MAP_4P_LAND, MAP_4P_WATER);
}

// Adds 4 city, 5 land and 20 water hexes, 29 in all, each list sorted by column and then by row.
void buildTestMap(MapConfiguration& map) {
  buildMap(map, TEST_MAP_CITY1, nullptr, TEST_MAP_CITY3, TEST_MAP_LAND, TEST_MAP_WATER);
}

} // namespace

// The board name and the builder have to belong together: nothing in the types ties them, and a
// mismatched pair compiles but would file one board's hexes under another's name.
void initMap2p(MapConfiguration& map) {
  BuiltInBoards::copyBoard(BuiltInBoards::twoPlayers, buildMap2p, map);
}

void initMap3p(MapConfiguration& map) {
  BuiltInBoards::copyBoard(BuiltInBoards::threePlayers, buildMap3p, map);
}

void initMap4p(MapConfiguration& map) {
  BuiltInBoards::copyBoard(BuiltInBoards::fourPlayers, buildMap4p, map);
}

namespace TavrelTestUtility {

// Goes through the same store as the game boards, so tests exercise the same copying path as a
// real game.
void initTestMap(MapConfiguration& map) {
  BuiltInBoards::copyBoard(BuiltInBoards::testBoard, buildTestMap, map);
}

} // namespace TavrelTestUtility

} // namespace Tavrel
