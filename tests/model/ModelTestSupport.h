#pragma once
// Small helpers shared by the model tests.

#include <string>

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

} // namespace ModelTestSupport
