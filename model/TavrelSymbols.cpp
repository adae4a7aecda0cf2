/*
 * Turns the vocabulary list into a table of names indexed by word number, which serves both the
 * name lookup and the registration with the host. Registration creates the translator first and
 * then inserts the words in ascending order, starting with number 0.
 */
#include "model/TavrelSymbols.h"

#include "host/SymbolTranslator.h"
#include "host/ZMOAError.h"
#include "host/ZMOAGlobals.h"

namespace Tavrel {

namespace {

#define TAVREL_SYMBOL_NAME(word) #word,
// "error" fills slot 0, so the first listed word, "illegal", lands at index 1, its number.
const char* const SYMBOL_NAMES[] = {"error", TAVREL_VOCABULARY(TAVREL_SYMBOL_NAME)};
#undef TAVREL_SYMBOL_NAME

static_assert(sizeof(SYMBOL_NAMES) / sizeof(SYMBOL_NAMES[0]) == SymbolNumbers::LAST_TAVREL_SYMBOL + 1,
              "one name per vocabulary number");

} // namespace

const char* tavrelSymbolName(ZTypes::ZLong number) {
  if (number < 0 || number > SymbolNumbers::LAST_TAVREL_SYMBOL) {
    return nullptr;
  }
  return SYMBOL_NAMES[number];
}

void initTavrelSymbolsTranslator(IMoaMmValue* pMmValue) {
  if (pMmValue == nullptr) {
    Z_THROW(ZMOA::ZMOAError, "pMmValue is null", ZMOA::ERR_NULL_ARGUMENT);
  }
  // Published at once: a registration that fails keeps the words before it.
  ZMOA::Globals::gPSymTrans = new ZMOA::SymbolTranslator(pMmValue, SymbolNumbers::LAST_TAVREL_SYMBOL);
  for (ZTypes::ZLong number = 0; number <= SymbolNumbers::LAST_TAVREL_SYMBOL; ++number) {
    ZMOA::Globals::gPSymTrans->insertSymbol(ZTypes::Symbol(number), SYMBOL_NAMES[number]);
  }
}

} // namespace Tavrel
