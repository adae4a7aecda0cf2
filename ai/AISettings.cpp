/*
 * Reads both settings through borrowed pointers at each call; nothing is copied.
 */
#include "ai/AISettings.h"

namespace TavrelAI {

namespace {

const ZTypes::ZULong* gThinkSeconds = nullptr;
const bool* gDiagnostics = nullptr;

} // namespace

ZTypes::ZULong AISettings::thinkSeconds() {
  return gThinkSeconds != nullptr ? *gThinkSeconds : DEFAULT_THINK_SECONDS;
}

bool AISettings::diagnostics() {
  return gDiagnostics != nullptr && *gDiagnostics;
}

// The two are independent: a think time with a null second pointer leaves the diagnostics off.
void AISettings::bind(const ZTypes::ZULong* thinkSeconds, const bool* diagnostics) {
  gThinkSeconds = thinkSeconds;
  gDiagnostics = diagnostics;
}

} // namespace TavrelAI
