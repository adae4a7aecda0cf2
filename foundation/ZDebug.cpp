/*
 * Formats a debug report into one shared text, writes it to the standard streams and can show it
 * in a host alert. Both Boost handlers build a message and pass it through ZDebugAssertionFailed
 * to report. The text and the break flag stay in file-wide variables, so callers must read them
 * before the next report replaces them.
 */
#include "foundation/ZDebug.h"

#include <cstdio>
#include <iostream>

#include "foundation/ZException.h"
#include "foundation/ZHostServices.h"
#include "foundation/ZIntegers.h"
#include "foundation/ZTimeStamp.h"

namespace ZDebug {

namespace {

ZTypes::ZString255 gReportText;
bool gBreakRequested = false;
// A count instead of a flag lets suppressors nest: reports resume when the last one is destroyed.
ZTypes::ZLong gSuppressionCount = 0;

const char* const ALERT_TITLE = "Debug Message";
const MoaLong ONE_BUTTON_SET = 1;
const MoaLong ONE_BUTTON_ICON = 1;
const MoaLong TWO_BUTTON_SET = 5;
const MoaLong TWO_BUTTON_ICON = 2;
const MoaLong BREAK_ANSWER = 1;

void writeLine(std::ostream& stream, const char* stamp, const char* text) {
  try {
    stream << stamp << text << '\n';
    // Flushed at once, so the line is out before a modal alert holds up the program.
    stream.flush();
  } catch (...) {
    // A report must not fail the code that made it.
  }
}

MoaLong modalAlert(const ZTypes::ZString255& text, MoaLong buttonSet, MoaLong icon) {
  // Stays 0 without an alert service and is reset to 0 if the call throws; 0 differs from
  // BREAK_ANSWER, so askBreak then answers false.
  MoaLong answer = 0;
  IMoaMuiAlert* alert = ZMOA::Globals::gPMuiAlert;
  if (alert != nullptr) {
    try {
      alert->MovableAlert(text.cString(), ALERT_TITLE, buttonSet, icon, 0, &answer);
    } catch (...) {
      answer = 0;
    }
  }
  return answer;
}

} // namespace

void report(const char* message, const char* file, const char* function, const char* lineText, bool toCout,
            bool toCerr, bool /*toDebugStream*/, bool alert, bool askBreakFlag, bool defaultBreak) {
  // The previous text is kept, but the flag is cleared so that breakRequested doesn't repeat an
  // older answer.
  if (gSuppressionCount > 0) {
    gBreakRequested = false;
    return;
  }
  gReportText.clear();
  gReportText.append(file);
  gReportText.append(" at ");
  gReportText.append(lineText);
  gReportText.append(" [");
  gReportText.append(function);
  gReportText.append("]: ");
  gReportText.append(message);

  const ZUtilities::ZTimeStamp stamp(true);
  if (toCout) {
    writeLine(std::cout, stamp, gReportText.cString());
  }
  if (toCerr) {
    writeLine(std::cerr, stamp, gReportText.cString());
  }

  // The two-button question comes only when the default is true, so asking can withdraw a break
  // but never add one. Without an alert service, a default of true with asking on still ends as
  // false.
  gBreakRequested = defaultBreak;
  if (alert) {
    if (askBreakFlag && defaultBreak) {
      gBreakRequested = askBreak(gReportText);
    } else {
      showAlert(gReportText);
    }
  }
}

const char* reportText() {
  return gReportText.cString();
}

bool breakRequested() {
  return gBreakRequested;
}

bool reportsSuppressed() {
  return gSuppressionCount > 0;
}

void showAlert(const ZTypes::ZString255& text) {
  modalAlert(text, ONE_BUTTON_SET, ONE_BUTTON_ICON);
}

bool askBreak(const ZTypes::ZString255& text) {
  return modalAlert(text, TWO_BUTTON_SET, TWO_BUTTON_ICON) == BREAK_ANSWER;
}

ReportSuppressor::ReportSuppressor() {
  ++gSuppressionCount;
}

ReportSuppressor::~ReportSuppressor() {
  --gSuppressionCount;
}

} // namespace ZDebug

bool ZDebugAssertionFailed(const char* message, const char* function, const char* file,
                           const char* lineText) {
  // Asking is on but the default is false, which selects the one-button alert and leaves the flag
  // false.
  ZDebug::report(message, file, function, lineText, true, true, false, true, true, false);
  return ZDebug::breakRequested();
}

namespace {

// The smart pointers' check before they are dereferenced.
bool isNullPointerCheck(const char* expr) {
  static const char NULL_CHECK[] = "px!=0";
  const char* wanted = NULL_CHECK;
  // Blanks in expr are skipped, so "px != 0" matches. "px != 0 && ok" fails at the first extra
  // character, and "px" fails because part of the pattern is left over.
  for (; expr != nullptr && *expr != '\0'; ++expr) {
    if (*expr == ' ') {
      continue;
    }
    if (*wanted == '\0' || *expr != *wanted) {
      return false;
    }
    ++wanted;
  }
  return expr != nullptr && *wanted == '\0';
}

void assertionFailed(const ZTypes::ZString255& message, const char* expr, const char* function,
                     const char* file, long line) {
  // Room for a sign, the 19 digits of a 64-bit long and the terminator, 21 characters in all.
  char lineText[24];
  std::snprintf(lineText, sizeof lineText, "%ld", line);
  ZDebugAssertionFailed(message.cString(), function, file, lineText);
  // Tested after the report and independently of it, so a null pointer access throws even while
  // reports are suppressed.
  if (isNullPointerCheck(expr)) {
    // Going on would dereference the null pointer.
    Z_THROW(ZTypes::ZException, message.cString());
  }
}

} // namespace

namespace boost {

void assertion_failed(char const* expr, char const* function, char const* file, long line) {
  ZTypes::ZString255 message;
  message.append("assertion failed: ");
  message.append(expr);
  // The bare expr goes along with the message because the null check must match the expression
  // alone.
  assertionFailed(message, expr, function, file, line);
}

void assertion_failed_msg(char const* expr, char const* msg, char const* function, char const* file,
                          long line) {
  ZTypes::ZString255 message;
  message.append("assertion failed: ");
  message.append(expr);
  message.append(" (");
  message.append(msg);
  message.append(")");
  assertionFailed(message, expr, function, file, line);
}

} // namespace boost
