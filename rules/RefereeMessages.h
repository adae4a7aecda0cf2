#pragma once
// The referee's answers. Every rule decision ends in one of these one-byte
// messages: OK (allowed, nothing changed), update (carried out) or a refusal
// naming the broken rule. Message code i is the vocabulary word OK + i.

#include "foundation/ZTypes.h"
#include "model/TavrelSymbols.h"

namespace Tavrel {

class RefereeMessage {
public:
  static constexpr int NUMBER_OF_MESSAGES = 91;

  constexpr RefereeMessage() : mCode(0) {}
  constexpr explicit RefereeMessage(ZTypes::ZSByte code) : mCode(code) {}

  // The message of a code known at compile time; refuses codes outside the table.
  template <ZTypes::ZLong CODE> static constexpr RefereeMessage fromCode() {
    static_assert(CODE >= 0 && CODE < NUMBER_OF_MESSAGES, "not a referee message");
    return RefereeMessage(static_cast<ZTypes::ZSByte>(CODE));
  }

  constexpr ZTypes::ZSByte code() const { return mCode; }

  // OK + code; throws "bad RefereeMessage" for a code outside 0 to 90.
  ZTypes::Symbol getSymbol() const;
  // The English text shown to the player; refuses bad codes as getSymbol does.
  const char* getDescription() const;

  friend constexpr bool operator==(const RefereeMessage& a, const RefereeMessage& b) {
    return a.mCode == b.mCode;
  }
  friend constexpr bool operator!=(const RefereeMessage& a, const RefereeMessage& b) {
    return a.mCode != b.mCode;
  }

private:
  ZTypes::ZSByte mCode;
};

// The text of a message symbol, or "Unknown message" for any other symbol.
const char* describeRefereeMessage(ZTypes::Symbol symbol);

} // namespace Tavrel

// The message of a named word, e.g. REFEREE_MESSAGE(notPlayersTurn); a word
// outside the message stretch does not compile.
#define REFEREE_MESSAGE(name)                                                                                \
  (::Tavrel::RefereeMessage::fromCode<::Tavrel::SymbolNumbers::name - ::Tavrel::SymbolNumbers::OK>())

namespace Tavrel {

inline constexpr RefereeMessage IS_OK_MESSAGE = REFEREE_MESSAGE(OK);
inline constexpr RefereeMessage UPDATE_MESSAGE = REFEREE_MESSAGE(update);

} // namespace Tavrel
