#pragma once
// Small helpers shared by the model tests.

#include <string>

#include "model/TavrelTypes.h"

namespace ModelTestSupport {

// The message of the Exception that fn throws, "(no exception)" when it
// returns, "(other exception)" when it throws something else.
template <typename Exception, typename Fn> std::string thrownMessage(Fn fn) {
  try {
    fn();
  } catch (const Exception& e) {
    return e.what();
  } catch (...) {
    return "(other exception)";
  }
  return "(no exception)";
}

// A piece of each kind, as a player's supply holds them.
const Tavrel::Piece BUDDHA(Tavrel::InfluenceType::buddhaType);
const Tavrel::Piece HELMET(Tavrel::InfluenceType::helmetType);
const Tavrel::Piece RICE(Tavrel::InfluenceType::riceType);

inline Tavrel::PlayerID seat(int id) {
  return Tavrel::PlayerID(id);
}

} // namespace ModelTestSupport
