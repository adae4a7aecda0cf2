/*
 * Converts small game values to host values and back, and cuts or joins the saved-game text.
 * Outgoing overloads build on one another: a tile or hex record fills a property list from the
 * simpler forms and releases it to the caller. Incoming numbers pass one width check before they
 * are narrowed to an identifier. The text functions work on plain strings, and only
 * getStringVector connects them to host lists.
 */
#include "handlers/TavrelUtilities.h"

#include <limits>

#include "foundation/ZException.h"
#include "host/PropList.h"
#include "model/TavrelSymbols.h"

namespace ZMOA {

using ZTypes::ZBadParameterException;
using ZTypes::ZLong;

namespace {

// The integer of a value, refused unless it fits the type's width.
template <typename Narrow> ZLong fittingInteger(const MoaMmValue& value, const char* refusal) {
  const ZLong number = getZLong(value);
  // The test runs on the wide number, before any narrowing. For a signed byte, -1 passes as no
  // player, while 255 is refused; its low eight bits alone would read as -1.
  if (number < std::numeric_limits<Narrow>::min() || number > std::numeric_limits<Narrow>::max()) {
    Z_THROW(ZBadParameterException, refusal);
  }
  return number;
}

} // namespace

// --- Players, hexes, pieces, tile types, tiles ------------------------------------

MoaMmValue getMoaMmValue(Tavrel::PlayerID player) {
  return getMoaMmValue(ZUtilities::asLong(player.getZLong()));
}

MoaMmValue getMoaMmValue(Tavrel::HexID hex) {
  return getMoaMmValue(ZUtilities::asLong(hex.getZLong()));
}

MoaMmValue getMoaMmValue(Tavrel::Piece piece) {
  return getMoaMmValue(piece.getSymbol());
}

MoaMmValue getMoaMmValue(Tavrel::TileType type) {
  return getMoaMmValue(type.getSymbol());
}

MoaMmValue getMoaMmValue(const Tavrel::Tile& tile) {
  PropList form;
  form.setMoaMmValue(Tavrel::player, tile.player());
  form.setMoaMmValue(Tavrel::type, tile.type());
  return form.release();
}

MoaMmValue getMoaMmValue(const Tavrel::TileTypeSet& tiles) {
  // The ascending order of the list is the set's own iteration order; nothing is sorted here.
  return details::listOf(tiles.begin(), tiles.end());
}

Tavrel::Tile translateTile(const PropList& tile) {
  const Tavrel::PlayerID owner = translatePlayerID(tile.getMoaMmValue(Tavrel::player));
  const Tavrel::TileType type(getSymbol(tile.getMoaMmValue(Tavrel::type)));
  return Tavrel::Tile(owner, type);
}

Tavrel::PlayerID translatePlayerID(const MoaMmValue& value) {
  return ZTypes::rangeCast<Tavrel::PlayerID>(
      fittingInteger<ZTypes::ZSByte>(value, "player number does not fit a PlayerID"));
}

Tavrel::HexID translateHexID(const MoaMmValue& value) {
  return ZTypes::rangeCast<Tavrel::HexID>(
      fittingInteger<ZTypes::ZShort>(value, "hex ID does not fit a HexID"));
}

// --- The saved-game text ------------------------------------------------------------

void getStringVector(const MoaMmValue& value, std::vector<std::string>& pieces) {
  if (!isValueList(value)) {
    // getString runs before splitString clears the vector, so if it throws, the caller's old
    // pieces are still there.
    Tavrel::splitString(getString(value), pieces);
    return;
  }
  pieces.clear();
  const MoaLong count = listSize(value);
  for (MoaLong index = 0; index < count; ++index) {
    // Entries are appended as they are read. If one throws, the vector keeps those before it, so
    // its contents are incomplete.
    pieces.push_back(getString(getValueFromListByIndex(value, static_cast<int>(index))));
  }
}

} // namespace ZMOA

namespace Tavrel {

void splitString(const std::string& text, std::vector<std::string>& pieces) {
  // The text must not be an element of pieces, because clearing destroys it before it is read.
  pieces.clear();
  for (std::size_t offset = 0; offset < text.size(); offset += SAVED_GAME_PIECE_LENGTH) {
    // substr stops at the end of the text: 2500 characters give pieces of 1024, 1024 and 452.
    pieces.push_back(text.substr(offset, SAVED_GAME_PIECE_LENGTH));
  }
}

std::string joinStrings(const std::vector<std::string>& pieces) {
  std::string text;
  std::size_t length = 0;
  for (const std::string& piece : pieces) {
    // Summing the sizes first lets one reserve cover all the appends below.
    length += piece.size();
  }
  text.reserve(length);
  for (const std::string& piece : pieces) {
    text += piece;
  }
  return text;
}

} // namespace Tavrel

// --- Hex addresses and hex records ------------------------------------------------

namespace ZMOA {

MoaMmValue getMoaMmValue(const Tavrel::HexAddress& address) {
  const std::vector<long> coordinates{address.column(), address.row()};
  return getMoaMmValue(coordinates);
}

MoaMmValue getMoaMmValue(const Tavrel::HexRecord& record) {
  PropList holder;
  holder.setMoaMmValue(Tavrel::type, record.type());
  holder.setMoaMmValue(Tavrel::address, Tavrel::HexAddress(record.column(), record.row()));
  // The key names the kind and refuses one that is none of the three.
  const ZTypes::Symbol key = record.getHexIDType().getSymbol();
  long index = -1;
  switch (record.getHexIDType()()) {
  case Tavrel::HexIDType::city:
    index = record.getCityID().getZLong();
    break;
  case Tavrel::HexIDType::land:
    index = record.getLandID().getZLong();
    break;
  // Only water is left here, since getSymbol has already refused an unknown kind; keep that call
  // ahead of the switch.
  default:
    index = record.getWaterID().getZLong();
    break;
  }
  holder.setMoaMmValue(key, index);
  return holder.release();
}

} // namespace ZMOA
