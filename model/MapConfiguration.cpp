/*
 * Turns text lists of column and row pairs into a numbered hex board, with tables that link each
 * city to the land and water beside it. addHexList gathers positions in temporary data; finishInit
 * builds records, IDs and neighbour lists in a separate object, checks them and swaps them in.
 * mState guards the order: clear, then the lists, then finishInit, after which clear must come
 * before new lists. Records are numbered in position order, which lets getHexID find a hex by
 * binary search, and the consistency checks follow the links between records and tables in both
 * directions.
 */
#include "model/MapConfiguration.h"

#include <algorithm>
#include <boost/tokenizer.hpp>
#include <utility>

#include "model/TavrelGeometry.h"

namespace Tavrel {

namespace {

// The six neighbour positions, in the order every neighbour list keeps:
// above, upper left, upper right, lower left, lower right, below.
struct Offset {
  int column;
  int row;
};
// Column plus row changes by an even amount in each pair, so a step never leaves the positions
// whose sum has the same parity. From 4,6 the six are 4,4 then 3,5 then 5,5 then 3,7 then 5,7 and
// 4,8.
constexpr Offset NEIGHBOR_OFFSETS[MAX_HEX_NEIGHBORS] = {{0, -2}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}, {0, 2}};

// These are the six characters isspace accepts in the C locale; listed here, the answer does not
// depend on the locale in force.
bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// A decimal 16-bit number as a text stream reads it: blanks around it are
// accepted, anything else after it is not.
bool parseCoordinate(const std::string& field, short& result) {
  // Read in four steps: blanks, one optional sign, digits, blanks. " -12 " gives -12, while "12x"
  // and "- 5" are refused, the latter because a digit must follow the sign directly. The result is
  // written on success only.
  std::size_t i = 0;
  const std::size_t n = field.size();
  while (i < n && isBlank(field[i])) {
    ++i;
  }
  bool negative = false;
  if (i < n && (field[i] == '+' || field[i] == '-')) {
    negative = field[i] == '-';
    ++i;
  }
  const std::size_t firstDigit = i;
  long value = 0;
  while (i < n && field[i] >= '0' && field[i] <= '9') {
    // Held just above the range so a long run of digits cannot overflow.
    value = std::min(value * 10 + (field[i] - '0'), 32769L);
    ++i;
  }
  // An empty field, a blank one and a lone sign all end up here.
  if (i == firstDigit) {
    return false;
  }
  while (i < n && isBlank(field[i])) {
    ++i;
  }
  if (i != n) {
    return false;
  }
  if (negative) {
    value = -value;
  }
  // The cap of 32769 is out of range with either sign, so a number that was cut off is refused,
  // while -32768 still passes.
  if (value < -32768 || value > 32767) {
    return false;
  }
  result = static_cast<short>(value);
  return true;
}

bool isHexKind(ZTypes::Symbol type) {
  switch (type.getZLong()) {
  case SymbolNumbers::city1:
  case SymbolNumbers::city2:
  case SymbolNumbers::city3:
  case SymbolNumbers::land:
  case SymbolNumbers::water:
    return true;
  default:
    return false;
  }
}

// 1, 2 or 3 pieces by the city kind, 0 for any other kind.
int capacityOfKind(ZTypes::Symbol type) {
  switch (type.getZLong()) {
  case SymbolNumbers::city1:
    return 1;
  case SymbolNumbers::city2:
    return 2;
  case SymbolNumbers::city3:
    return 3;
  default:
    return 0;
  }
}

std::string positionText(int column, int row) {
  return std::to_string(column) + "," + std::to_string(row);
}

// Tests an ID before it is used as an index. Negative IDs are refused, such as the maximum ID of a
// kind with no hexes, which is -1.
template <typename Table, typename Id> bool inTable(const Table& table, Id id) {
  return id.getZLong() >= 0 && static_cast<std::size_t>(id.getZLong()) < table.size();
}

// A linear search is enough: a neighbour list is filled from six positions at most.
template <typename List, typename Id> bool holds(const List& list, Id id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

} // namespace

// ---------------------------------------------------------------------------

ZTypes::Symbol MapHexType::getSymbol() const {
  // Inside the class the plain names mean the enumerators, so the symbols of the same names need
  // the namespace in front.
  switch (mValue) {
  case land:
    return Tavrel::land;
  case water:
    return Tavrel::water;
  case city1:
    return Tavrel::city1;
  case city2:
    return Tavrel::city2;
  case city3:
    return Tavrel::city3;
  default:
    Z_THROW(ZTypes::ZBadParameterException, "bad MapHexType");
  }
}

// ---------------------------------------------------------------------------

HexRecord::HexRecord(short column, short row, ZTypes::Symbol type, CityID id)
    : Hex(column, row, type), mHexIDType(HexIDType::city), mIndex(id()) {}

// The type of the ID picks the constructor, and the constructor sets the kind, so the index and
// its kind agree. The index counts within the kind: the third land hex has index 2, whatever its
// HexID.
HexRecord::HexRecord(short column, short row, ZTypes::Symbol type, LandID id)
    : Hex(column, row, type), mHexIDType(HexIDType::land), mIndex(id()) {}

HexRecord::HexRecord(short column, short row, ZTypes::Symbol type, WaterID id)
    : Hex(column, row, type), mHexIDType(HexIDType::water), mIndex(id()) {}

// City 3 and land 3 are both stored as the number 3. The three getters check the kind first, so
// that an index cannot be used on the table of another kind.
CityID HexRecord::getCityID() const {
  if (mHexIDType != HexIDType(HexIDType::city)) {
    Z_THROW(ZTypes::ZException, "attempt to get CityID for non-city");
  }
  return CityID(mIndex);
}

LandID HexRecord::getLandID() const {
  if (mHexIDType != HexIDType(HexIDType::land)) {
    Z_THROW(ZTypes::ZException, "attempt to get LandID for non-land");
  }
  return LandID(mIndex);
}

WaterID HexRecord::getWaterID() const {
  if (mHexIDType != HexIDType(HexIDType::water)) {
    Z_THROW(ZTypes::ZException, "attempt to get WaterID for non-water");
  }
  return WaterID(mIndex);
}

// ---------------------------------------------------------------------------

void MapConfiguration::MapConfigurationTemporaryData::addColRow(short column, short row,
                                                                ZTypes::Symbol type) {
  // A repeated position is only noted here; initializeDataToEmpty refuses it when the lists are
  // finished.
  const ColRow position{column, row};
  const auto found = mHexKinds.find(position);
  if (found == mHexKinds.end()) {
    mHexKinds.emplace(position, type);
  } else {
    // Only the first repeat is kept, for the message. A position stored with a kind that the
    // switch below refuses was never counted, so adding it again is no repeat.
    if (!mRepeated && isHexKind(found->second)) {
      mRepeated = true;
      mRepeatedPosition = position;
    }
    found->second = type;
  }

  // The counts rise for a repeat too: 5,5 given as land and again as water is one entry in
  // mHexKinds but adds one to both counts. Tables sized by them would then not match the records,
  // which is why repeats are refused.
  switch (type.getZLong()) {
  case SymbolNumbers::city1:
  case SymbolNumbers::city2:
  case SymbolNumbers::city3:
    ++mCityCount;
    break;
  case SymbolNumbers::land:
    ++mLandCount;
    break;
  case SymbolNumbers::water:
    ++mWaterCount;
    break;
  default:
    Z_THROW(ZTypes::ZBadParameterException, "attempt to add hex that is neither city, land, nor water");
  }

  // The first position sets all four bounds. Starting from 0 instead would stretch the box of a
  // map that lies wholly in columns 5 to 9.
  if (mFirst) {
    mMinColumn = mMaxColumn = column;
    mMinRow = mMaxRow = row;
    mFirst = false;
  } else {
    mMinColumn = std::min(mMinColumn, static_cast<ZTypes::ZShort>(column));
    mMaxColumn = std::max(mMaxColumn, static_cast<ZTypes::ZShort>(column));
    mMinRow = std::min(mMinRow, static_cast<ZTypes::ZShort>(row));
    mMaxRow = std::max(mMaxRow, static_cast<ZTypes::ZShort>(row));
  }
}

// ---------------------------------------------------------------------------

MapConfiguration::MapConfiguration() {
  clear();
}

// The temporary data is copied as an object of its own, so a copy made between two addHexList
// calls can take further lists without touching the source. After finishInit there is none, and
// the copy gets a null pointer.
MapConfiguration::MapConfiguration(const MapConfiguration& other)
    : mHexRecords(other.mHexRecords), mCityHexes(other.mCityHexes), mLandHexes(other.mLandHexes),
      mWaterHexes(other.mWaterHexes), mHexNeighbors(other.mHexNeighbors),
      mLandNeighborCities(other.mLandNeighborCities), mWaterNeighborCities(other.mWaterNeighborCities),
      mCityNeighborLands(other.mCityNeighborLands), mCityNeighborWaters(other.mCityNeighborWaters),
      mMaxHexID(other.mMaxHexID), mMaxCityID(other.mMaxCityID), mMaxLandID(other.mMaxLandID),
      mMaxWaterID(other.mMaxWaterID), mMinColumn(other.mMinColumn), mMaxColumn(other.mMaxColumn),
      mMinRow(other.mMinRow), mMaxRow(other.mMaxRow), mState(other.mState),
      mThreePieceCity(other.mThreePieceCity), mTwoPieceCities(other.mTwoPieceCities),
      mConsistent(other.mConsistent),
      mTemporaryData(other.mTemporaryData ? new MapConfigurationTemporaryData(*other.mTemporaryData)
                                          : nullptr) {}

MapConfiguration& MapConfiguration::operator=(const MapConfiguration& other) {
  if (this != &other) {
    // Whatever can fail happens while the copy is built, so this object is unchanged if it throws.
    // swapTables leaves out the state and the temporary data, so both are exchanged here; the old
    // contents go away with the copy.
    MapConfiguration copy(other);
    swapTables(copy);
    std::swap(mState, copy.mState);
    std::swap(mTemporaryData, copy.mTemporaryData);
  }
  return *this;
}

MapConfiguration::~MapConfiguration() = default;

void MapConfiguration::clear() {
  if (mState == CLEARED) {
    return;
  }
  // finishInit releases the temporary data, and addHexList cannot work without it, so a new one is
  // made here.
  mTemporaryData.reset(new MapConfigurationTemporaryData());
  emptyTables();
  mState = CLEARED;
}

// Walks the text line by line and hands each pair to the callback in text order. addHexList and
// validateHexList share it, so both accept the same texts: "4,6", CR, LF, "5,7" gives 4,6 and 5,7,
// with the empty line between CR and LF dropped.
template <typename Callback>
void MapConfiguration::parseHexList(const std::string& text, Callback addPosition) {
  typedef boost::tokenizer<boost::char_separator<char>> Tokenizer;
  // Every CR and every LF ends a line by itself; empty lines and empty fields
  // are dropped by the tokenizer.
  const boost::char_separator<char> lineSeparator("\r\n");
  // Just the first two fields count and empty ones vanish, so "4,6,9" and ",4,,6" both read as
  // 4,6.
  const boost::char_separator<char> fieldSeparator(",");
  const Tokenizer lines(text, lineSeparator);
  for (Tokenizer::const_iterator line = lines.begin(); line != lines.end(); ++line) {
    const Tokenizer fields(*line, fieldSeparator);
    Tokenizer::const_iterator field = fields.begin();
    // A line of nothing but commas gets here, as all its fields are dropped.
    if (field == fields.end()) {
      Z_THROW(ZTypes::ZBadParameterException, "Error, two coorindates not found on (empty?) line");
    }
    short column = 0;
    if (!parseCoordinate(*field, column)) {
      Z_THROW(ZTypes::ZBadParameterException, "Error, coordinate is not a number");
    }
    ++field;
    if (field == fields.end()) {
      Z_THROW(ZTypes::ZBadParameterException, "Error, two coorindates not found on line");
    }
    short row = 0;
    if (!parseCoordinate(*field, row)) {
      Z_THROW(ZTypes::ZBadParameterException, "Error, coordinate is not a number");
    }
    addPosition(column, row);
  }
}

void MapConfiguration::addHexList(const std::string& text, ZTypes::Symbol hexType) {
  // The state is checked before mTemporaryData is dereferenced, since a finished configuration has
  // none.
  if (mState != CLEARED && mState != LISTS_ADDED) {
    Z_THROW(ZTypes::ZException, "bad state for adding a hex list; need to call clear()");
  }
  MapConfigurationTemporaryData& data = *mTemporaryData;
  parseHexList(text, [&data, hexType](short column, short row) { data.addColRow(column, row, hexType); });
  mState = LISTS_ADDED;
}

// Checks the form of the text and counts its positions without storing them. Repeats are not
// noticed: two lines of "4,6" count as 2, and only finishInit would refuse them.
ZTypes::ZUByte MapConfiguration::validateHexList(const std::string& text) {
  std::size_t count = 0;
  parseHexList(text, [&count](short, short) { ++count; });
  return static_cast<ZTypes::ZUByte>(count);
}

void MapConfiguration::finishInit() {
  // Finishing straight after clear is allowed and gives an empty board. internallyConsistent
  // answers false for it, because it has no three-piece city.
  if (mState != CLEARED && mState != LISTS_ADDED) {
    Z_THROW(ZTypes::ZException, "bad state for adding a hex list");
  }
  // Built apart and swapped in only when every check has passed.
  MapConfiguration built;
  // The four steps depend on each other: the first sizes the tables, the second fills in the
  // records, the third looks up neighbours among those records, and the last reads all of it.
  built.initializeDataToEmpty(*mTemporaryData);
  built.copyOverTempMapData(*mTemporaryData);
  built.buildLookupTables();
  built.validateConsistency();
  // A throw above leaves the tables, the temporary data and mState as they were; from here on
  // nothing is checked any more.
  swapTables(built);
  mTemporaryData.reset();
  mState = FINISHED;
}

void MapConfiguration::emptyTables() {
  // Data without positions passes every limit and leaves each table with size 0.
  initializeDataToEmpty(MapConfigurationTemporaryData());
}

// All checks stand before the first assignment, so refused data leaves the tables untouched. The
// records and neighbour links themselves are filled in later by copyOverTempMapData and
// buildLookupTables.
void MapConfiguration::initializeDataToEmpty(const MapConfigurationTemporaryData& data) {
  const std::size_t hexCount = data.mHexKinds.size();
  // Every addition must be a hex of its own: the counts size the board's tables.
  if (data.mRepeated) {
    Z_THROW(ZTypes::ZBadParameterException,
            "map lists repeat the hex position " +
                positionText(data.mRepeatedPosition.column, data.mRepeatedPosition.row));
  }
  if (data.mCityCount > MAX_CITIES) {
    Z_THROW(ZTypes::ZBadParameterException, "too many cities");
  }
  if (data.mLandCount > MAX_LAND_HEXES) {
    Z_THROW(ZTypes::ZBadParameterException, "too many land hexes");
  }
  if (data.mWaterCount > MAX_WATER_HEXES) {
    Z_THROW(ZTypes::ZBadParameterException, "too many water hexes");
  }
  if (hexCount > MAX_HEXES) {
    Z_THROW(ZTypes::ZBadParameterException, "too many hexes");
  }

  // IDs start at 0, so 40 hexes give a maximum of 39. No hexes give -1, and the loops that run
  // from 0 up to the maximum then do nothing.
  mMaxHexID = HexID(static_cast<int>(hexCount) - 1);
  mMaxCityID = CityID(static_cast<int>(data.mCityCount) - 1);
  mMaxLandID = LandID(static_cast<int>(data.mLandCount) - 1);
  mMaxWaterID = WaterID(static_cast<int>(data.mWaterCount) - 1);

  mMinColumn = data.mMinColumn;
  mMaxColumn = data.mMaxColumn;
  mMinRow = data.mMinRow;
  mMaxRow = data.mMaxRow;

  // The records and the per-kind lists only get their memory reserved, because they are filled by
  // appending. The neighbour tables below get their full size at once, because they are filled by
  // index.
  mHexRecords.clear();
  mHexRecords.reserve(hexCount);
  mCityHexes.clear();
  mCityHexes.reserve(data.mCityCount);
  mLandHexes.clear();
  mLandHexes.reserve(data.mLandCount);
  mWaterHexes.clear();
  mWaterHexes.reserve(data.mWaterCount);
  mHexNeighbors.assign(hexCount, HexNeighbors());
  mLandNeighborCities.assign(data.mLandCount, NeighborCities());
  mWaterNeighborCities.assign(data.mWaterCount, NeighborCities());
  mCityNeighborLands.assign(data.mCityCount, CityNeighborLands());
  mCityNeighborWaters.assign(data.mCityCount, CityNeighborWaters());

  mThreePieceCity = CityID();
  mTwoPieceCities = 0;
  // -1 stands for not examined yet; internallyConsistent replaces it with 0 or 1.
  mConsistent = -1;
}

// Hands out two numbers per hex: its HexID over the whole board and an ID within its kind. If the
// positions in order are land, city, land, the HexIDs are 0, 1, 2, the lands are 0 and 1, and the
// city is 0.
void MapConfiguration::copyOverTempMapData(const MapConfigurationTemporaryData& data) {
  for (const auto& entry : data.mHexKinds) {
    const short column = entry.first.column;
    const short row = entry.first.row;
    const ZTypes::Symbol kind = entry.second;
    switch (kind.getZLong()) {
    case SymbolNumbers::city1:
    case SymbolNumbers::city2:
    case SymbolNumbers::city3: {
      // The size before the append is the next free ID, so it must be read before the push_back
      // below.
      const CityID city(static_cast<int>(mCityHexes.size()));
      if (kind == Tavrel::city3) {
        // A second three-piece city is refused here. A map with none passes, and only
        // cityCapacitiesConsistent reports it.
        if (mThreePieceCity.isLegal()) {
          Z_THROW(ZTypes::ZBadParameterException, "detected at least two three-piece cities");
        }
        mThreePieceCity = city;
      } else if (kind == Tavrel::city2) {
        ++mTwoPieceCities;
      }
      // The record is not appended yet, so the size is the index it is about to get. With these
      // two lines exchanged, the city would point one hex too far.
      mCityHexes.push_back(HexID(static_cast<int>(mHexRecords.size())));
      mHexRecords.push_back(HexRecord(column, row, kind, city));
      break;
    }
    case SymbolNumbers::land: {
      const LandID land(static_cast<int>(mLandHexes.size()));
      mLandHexes.push_back(HexID(static_cast<int>(mHexRecords.size())));
      mHexRecords.push_back(HexRecord(column, row, kind, land));
      break;
    }
    case SymbolNumbers::water: {
      const WaterID water(static_cast<int>(mWaterHexes.size()));
      mWaterHexes.push_back(HexID(static_cast<int>(mHexRecords.size())));
      mHexRecords.push_back(HexRecord(column, row, kind, water));
      break;
    }
    default:
      Z_THROW(ZTypes::ZBadParameterException, "bad type assigned to hex");
    }
  }
}

HexID MapConfiguration::getHexID(short column, short row) const {
  // Outside the bounding box there can be no hex, so the search is skipped. An empty position is
  // no error: it gives an illegal HexID, which callers test with isLegal.
  if (column > mMaxColumn || row > mMaxRow || column < mMinColumn || row < mMinRow) {
    return HexID();
  }
  // The records are stored in map order, so the position is found by a binary
  // search: no table in proportion to the span of the coordinates.
  const ColRow wanted{column, row};
  // lower_bound stops at the first record not before the wanted position. That may be the next hex
  // on the board or the end, so the position is compared again afterwards.
  const auto found = std::lower_bound(mHexRecords.begin(), mHexRecords.end(), wanted,
                                      [](const HexRecord& record, const ColRow& position) {
                                        // This must be the same order in which mHexKinds was
                                        // walked when the records were appended; with another one
                                        // the search would miss hexes that exist.
                                        return ColRow{record.column(), record.row()} < position;
                                      });
  if (found == mHexRecords.end() || found->column() != column || found->row() != row) {
    return HexID();
  }
  return HexID(static_cast<int>(found - mHexRecords.begin()));
}

int MapConfiguration::getCityCapacity(CityID city) const {
  // The capacity is not stored but derived from the kind in the city's record, and 0 means that
  // the record is no city.
  const int capacity = capacityOfKind(getHex(getCityHexID(city)).type());
  if (capacity == 0) {
    Z_THROW(ZTypes::ZException, "City has a non-city hex type");
  }
  return capacity;
}

// ---------------------------------------------------------------------------
// Neighbour tables

void MapConfiguration::buildLookupTables() {
  // All records must be in place before this loop, since a hex also looks for neighbours with
  // higher IDs than its own. The general list is filled first, then the one for the hex's kind.
  for (HexID id(0); id <= mMaxHexID; ++id) {
    findHexNeighbors(id);
    switch (getHex(id).getHexIDType()()) {
    case HexIDType::city:
      findCityNeighbors(id);
      break;
    case HexIDType::land:
      findLandNeighbors(id);
      break;
    case HexIDType::water:
      findWaterNeighbors(id);
      break;
    default:
      break;
    }
  }
}

namespace {

// Calls visit(HexID) for every existing hex next to the record, in neighbour
// order. Positions beyond the 16-bit range hold no hex.
template <typename Map, typename Visit> void forEachNeighbor(const Map& map, const Hex& hex, Visit visit) {
  for (const Offset& offset : NEIGHBOR_OFFSETS) {
    // Added as int: 32767 + 1 gives 32768 and is skipped below, where a short could wrap to -32768
    // and find a hex on the far side of the map.
    const int column = hex.column() + offset.column;
    const int row = hex.row() + offset.row;
    if (column < -32768 || column > 32767 || row < -32768 || row > 32767) {
      continue;
    }
    const HexID neighbor = map.getHexID(static_cast<short>(column), static_cast<short>(row));
    if (neighbor.isLegal()) {
      visit(neighbor);
    }
  }
}

} // namespace

// Positions without a hex add nothing, so a hex at the edge has a shorter list and no gaps in it.
void MapConfiguration::findHexNeighbors(HexID id) {
  HexNeighbors& neighbors = mHexNeighbors[id];
  forEachNeighbor(*this, getHex(id), [&neighbors](HexID neighbor) { neighbors.push_back(neighbor); });
}

void MapConfiguration::findCityNeighbors(HexID id) {
  const HexRecord& cityHex = getHex(id);
  const CityID city = cityHex.getCityID();
  CityNeighborLands& lands = mCityNeighborLands[city];
  CityNeighborWaters& waters = mCityNeighborWaters[city];
  // Neighbouring cities fall to the default branch: they appear in the general neighbour list but
  // in neither of these two.
  forEachNeighbor(*this, cityHex, [this, &cityHex, &lands, &waters](HexID neighbor) {
    const HexRecord& record = getHex(neighbor);
    switch (record.getHexIDType()()) {
    case HexIDType::land:
      lands.push_back(record.getLandID());
      break;
    case HexIDType::water:
      // Tested before the append, so that a map with too much water around a city fails with a
      // message that names the city's position.
      if (waters.size() == waters.max_size()) {
        Z_THROW(ZTypes::ZBadParameterException, "city at " + positionText(cityHex.column(), cityHex.row()) +
                                                    " has more than 4 water neighbours");
      }
      waters.push_back(record.getWaterID());
      break;
    default:
      break;
    }
  });
}

// Fills the other side of the link that findCityNeighbors makes: each land hex lists the cities
// beside it. A third city makes the whole finishInit fail, and the half-built tables are dropped
// with the object under construction.
void MapConfiguration::findLandNeighbors(HexID id) {
  const HexRecord& landHex = getHex(id);
  NeighborCities& cities = mLandNeighborCities[landHex.getLandID()];
  forEachNeighbor(*this, landHex, [this, &landHex, &cities](HexID neighbor) {
    const HexRecord& record = getHex(neighbor);
    if (record.getHexIDType() == HexIDType(HexIDType::city)) {
      if (cities.size() == cities.max_size()) {
        Z_THROW(ZTypes::ZBadParameterException, "land hex at " +
                                                    positionText(landHex.column(), landHex.row()) +
                                                    " borders more than 2 cities");
      }
      cities.push_back(record.getCityID());
    }
  });
}

// Works as findLandNeighbors does, but into a table of its own, since water IDs and land IDs both
// count from 0.
void MapConfiguration::findWaterNeighbors(HexID id) {
  const HexRecord& waterHex = getHex(id);
  NeighborCities& cities = mWaterNeighborCities[waterHex.getWaterID()];
  forEachNeighbor(*this, waterHex, [this, &waterHex, &cities](HexID neighbor) {
    const HexRecord& record = getHex(neighbor);
    if (record.getHexIDType() == HexIDType(HexIDType::city)) {
      if (cities.size() == cities.max_size()) {
        Z_THROW(ZTypes::ZBadParameterException, "water hex at " +
                                                    positionText(waterHex.column(), waterHex.row()) +
                                                    " borders more than 2 cities");
      }
      cities.push_back(record.getCityID());
    }
  });
}

// ---------------------------------------------------------------------------
// Consistency

void MapConfiguration::validateConsistency() const {
  // Only the findings of findInconsistency stop finishInit. Neighbour symmetry and city capacities
  // are left to internallyConsistent, so a map can finish and still be reported as inconsistent.
  const char* const fault = findInconsistency();
  if (fault != nullptr) {
    Z_THROW(ZTypes::ZException, fault);
  }
}

// Returns the text of the first fault found, or null. Leaving the throw to validateConsistency
// lets internallyConsistent ask the same questions without an exception.
const char* MapConfiguration::findInconsistency() const {
  // Address lookup: every occupied position stands on an even address and
  // leads back to a record at that position.
  for (const HexRecord& record : mHexRecords) {
    const HexID id = getHexID(record.column(), record.row());
    if (id > mMaxHexID) {
      return "found HexId greater than the max id";
    }
    if (!HexAddress(record.column(), record.row()).isValid()) {
      return "found invalid hex with address";
    }
    // An illegal ID is passed over here; the next loop compares the lookup with the record's own
    // ID and reports it there.
    if (id.isLegal()) {
      if (getHex(id).column() != record.column()) {
        return "hex column does not match correctly";
      }
      if (getHex(id).row() != record.row()) {
        return "hex row does not match correctly";
      }
    }
  }

  // Records against the lookups.
  if (mHexRecords.size() != static_cast<std::size_t>(mMaxHexID() + 1)) {
    return "found hex record does not match hex in hex array";
  }
  for (HexID id(0); id <= mMaxHexID; ++id) {
    const HexRecord& record = mHexRecords[static_cast<std::size_t>(id())];
    if (!(record == getHex(id))) {
      return "found hex record does not match hex in hex array";
    }
    if (!(static_cast<const Hex&>(record) == static_cast<const Hex&>(getHex(id)))) {
      return "found hex object does not match hex in hex array";
    }
    if (getHexID(record.column(), record.row()) != id) {
      return "address lookup returned different hex id";
    }
    switch (record.getHexIDType()()) {
    case HexIDType::city:
      // The table entry has to point back: if hex 7 is city 2, then mCityHexes[2] must be 7.
      // inTable goes first, so a bad index yields a message and no read outside the table.
      if (!inTable(mCityHexes, record.getCityID()) || mCityHexes[record.getCityID()] != id) {
        return "city not for in type lookup";
      }
      break;
    case HexIDType::land:
      if (!inTable(mLandHexes, record.getLandID()) || mLandHexes[record.getLandID()] != id) {
        return "land not for in type lookup";
      }
      break;
    case HexIDType::water:
      if (!inTable(mWaterHexes, record.getWaterID()) || mWaterHexes[record.getWaterID()] != id) {
        return "water not for in type lookup";
      }
      break;
    default:
      return "impossible HexIDType";
    }
  }

  // Per-kind tables against the records.
  for (CityID city(0); city <= mMaxCityID; ++city) {
    const HexID id = inTable(mCityHexes, city) ? mCityHexes[city] : HexID();
    if (!inTable(mHexRecords, id) || getHex(id).getHexIDType() != HexIDType(HexIDType::city)) {
      return "hex record id type not returning city, for what should be a city";
    }
    if (getHex(id).getCityID() != city) {
      return "city id for hex is not mathcing properly";
    }
  }
  for (LandID land(0); land <= mMaxLandID; ++land) {
    const HexID id = inTable(mLandHexes, land) ? mLandHexes[land] : HexID();
    if (!inTable(mHexRecords, id) || getHex(id).getHexIDType() != HexIDType(HexIDType::land)) {
      return "hex record id type not returning land, for what should be a land";
    }
    if (getHex(id).getLandID() != land) {
      return "land id for hex is not mathcing properly";
    }
  }
  for (WaterID water(0); water <= mMaxWaterID; ++water) {
    const HexID id = inTable(mWaterHexes, water) ? mWaterHexes[water] : HexID();
    if (!inTable(mHexRecords, id) || getHex(id).getHexIDType() != HexIDType(HexIDType::water)) {
      return "hex record id type not returning water, for what should be a water";
    }
    if (getHex(id).getWaterID() != water) {
      return "water id for hex is not mathcing properly";
    }
  }
  return nullptr;
}

bool MapConfiguration::neighborListsSymmetric() const {
  // The sizes are compared first because the loops below index the neighbour tables by every ID up
  // to the maximum.
  if (mCityNeighborLands.size() != mCityHexes.size() || mCityNeighborWaters.size() != mCityHexes.size() ||
      mLandNeighborCities.size() != mLandHexes.size() || mWaterNeighborCities.size() != mWaterHexes.size()) {
    return false;
  }
  // If city 2 lists land 5, land 5 must list city 2. This pass starts from the cities and the two
  // below from the land and water side, as a link held on one side only is visible just from
  // there.
  for (CityID city(0); city <= mMaxCityID; ++city) {
    for (const LandID land : mCityNeighborLands[city]) {
      if (!inTable(mLandNeighborCities, land) || !holds(mLandNeighborCities[land], city)) {
        return false;
      }
    }
    for (const WaterID water : mCityNeighborWaters[city]) {
      if (!inTable(mWaterNeighborCities, water) || !holds(mWaterNeighborCities[water], city)) {
        return false;
      }
    }
  }
  for (LandID land(0); land <= mMaxLandID; ++land) {
    for (const CityID city : mLandNeighborCities[land]) {
      if (!inTable(mCityNeighborLands, city) || !holds(mCityNeighborLands[city], land)) {
        return false;
      }
    }
  }
  for (WaterID water(0); water <= mMaxWaterID; ++water) {
    for (const CityID city : mWaterNeighborCities[water]) {
      if (!inTable(mCityNeighborWaters, city) || !holds(mCityNeighborWaters[city], water)) {
        return false;
      }
    }
  }
  return true;
}

bool MapConfiguration::cityCapacitiesConsistent() const {
  // Also protects the last line of this method, which uses mThreePieceCity as an index.
  if (!inTable(mCityHexes, mThreePieceCity)) {
    return false;
  }
  int twoPieceCities = 0;
  for (CityID city(0); city <= mMaxCityID; ++city) {
    const int capacity = capacityOfKind(getHex(mCityHexes[city]).type());
    // Refuses a record that is no city, and a three-piece city other than the one noted.
    if (capacity == 0 || (capacity == 3 && city != mThreePieceCity)) {
      return false;
    }
    if (capacity == 2) {
      ++twoPieceCities;
    }
  }
  // The loop does not notice when the noted city holds fewer than 3 pieces, so its own capacity is
  // tested here, along with the count of two-piece cities.
  return capacityOfKind(getHex(mCityHexes[mThreePieceCity]).type()) == 3 && twoPieceCities == mTwoPieceCities;
}

bool MapConfiguration::internallyConsistent() const {
  if (mConsistent < 0) {
    // The order matters: cityCapacitiesConsistent indexes mCityHexes without a test, and
    // findInconsistency has checked those entries by then. The answer is kept and stays right
    // because new tables bring their own mConsistent with them.
    mConsistent = findInconsistency() == nullptr && neighborListsSymmetric() && cityCapacitiesConsistent();
  }
  return mConsistent != 0;
}

// Exchanges the tables and the values derived from them. A new member of that sort must be added
// here and in the copy constructor, or finishInit and assignment would leave its old value beside
// new tables. mState and mTemporaryData are left to the callers, which treat them differently.
void MapConfiguration::swapTables(MapConfiguration& other) {
  std::swap(mHexRecords, other.mHexRecords);
  std::swap(mCityHexes, other.mCityHexes);
  std::swap(mLandHexes, other.mLandHexes);
  std::swap(mWaterHexes, other.mWaterHexes);
  std::swap(mHexNeighbors, other.mHexNeighbors);
  std::swap(mLandNeighborCities, other.mLandNeighborCities);
  std::swap(mWaterNeighborCities, other.mWaterNeighborCities);
  std::swap(mCityNeighborLands, other.mCityNeighborLands);
  std::swap(mCityNeighborWaters, other.mCityNeighborWaters);
  std::swap(mMaxHexID, other.mMaxHexID);
  std::swap(mMaxCityID, other.mMaxCityID);
  std::swap(mMaxLandID, other.mMaxLandID);
  std::swap(mMaxWaterID, other.mMaxWaterID);
  std::swap(mMinColumn, other.mMinColumn);
  std::swap(mMaxColumn, other.mMaxColumn);
  std::swap(mMinRow, other.mMinRow);
  std::swap(mMaxRow, other.mMaxRow);
  std::swap(mThreePieceCity, other.mThreePieceCity);
  std::swap(mTwoPieceCities, other.mTwoPieceCities);
  std::swap(mConsistent, other.mConsistent);
}

} // namespace Tavrel
