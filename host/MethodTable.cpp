/*
 * Joins the table's lines into the one literal that is registered, and looks up handler names by
 * selector with a bounds check.
 */
#include "host/MethodTable.h"

namespace ZMOA {

namespace {

// One string literal, put together at compile time.
#define TAVREL_HEADING_LINE(text) "-- " text " --\n"
#define TAVREL_EMPTY_LINE() "\n"
// Adjacent literals merge: selector 5 has an empty rest and gives "* xGetMaxHexAddress" and a line
// feed.
#define TAVREL_HANDLER_LINE(selector, marker, name, rest) marker #name rest "\n"
constexpr char METHOD_TABLE_TEXT[] = "xtra TavrelMain\n"
                                     "new object me\n"
                                     "\n" TAVREL_METHOD_TABLE(TAVREL_HEADING_LINE, TAVREL_EMPTY_LINE,
                                                              TAVREL_HANDLER_LINE);
#undef TAVREL_HEADING_LINE
#undef TAVREL_EMPTY_LINE
#undef TAVREL_HANDLER_LINE

} // namespace

const char* methodTableText() {
  return METHOD_TABLE_TEXT;
}

const char* handlerName(MoaLong selector) {
  if (selector < 0 || selector >= details::HANDLER_COUNT) {
    return nullptr;
  }
  return details::HANDLER_NAMES[selector];
}

} // namespace ZMOA
