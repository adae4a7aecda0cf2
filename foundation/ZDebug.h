#pragma once
// Debug reports: a timestamped line on the standard output and error streams
// and, on request, a modal host alert. Boost's failed assertions arrive here
// through the assertion hook.

#include "foundation/ZException.h"
#include "foundation/ZString255.h"

namespace ZDebug {

// Builds "file at lineText [function]: message" (cut at 255 characters) as
// the report text and sends it where the flags say. Never throws.
void report(const char* message, const char* file, const char* function, const char* lineText, bool toCout,
            bool toCerr, bool toDebugStream, bool alert, bool askBreak, bool defaultBreak);

const char* reportText(); // the text of the last report
bool breakRequested();    // the break flag left by the last report
bool reportsSuppressed(); // true while reports are switched off

// One-button alert; the answer is ignored.
void showAlert(const ZTypes::ZString255& text);
// Two-button alert; true exactly when the host answers 1. Without the host's
// alert service nothing is shown and the answer is false.
bool askBreak(const ZTypes::ZString255& text);

// Switches reports off for its lifetime (the engine itself never does).
class ReportSuppressor {
public:
  ReportSuppressor();
  ~ReportSuppressor();
  ReportSuppressor(const ReportSuppressor&) = delete;
  ReportSuppressor& operator=(const ReportSuppressor&) = delete;
};

} // namespace ZDebug

// The library's assertion hook: reports on both streams and in a one-button
// alert, and answers whether a break was requested (it never is).
bool ZDebugAssertionFailed(const char* message, const char* function, const char* file, const char* lineText);

// Reports a failed check of the calling code through the assertion hook, with
// the caller's unit, function and line; execution goes on afterwards.
#define Z_ASSERTION_FAILED(message)                                                                          \
  ::ZDebugAssertionFailed((message), __PRETTY_FUNCTION__, Z_UNIT_NAME, Z_DEBUG_LINE_TEXT(__LINE__))
#define Z_DEBUG_LINE_TEXT(line) Z_DEBUG_LINE_TEXT_(line)
#define Z_DEBUG_LINE_TEXT_(line) #line

// Boost's assertion handlers, defined by the foundation (the whole build
// compiles with BOOST_ENABLE_ASSERT_HANDLER). A null smart-pointer access
// throws ZTypes::ZException after its report instead of going on into the
// null pointer; every other failed assertion is reported and execution goes on.
namespace boost {
void assertion_failed(char const* expr, char const* function, char const* file, long line);
void assertion_failed_msg(char const* expr, char const* msg, char const* function, char const* file,
                          long line);
} // namespace boost
