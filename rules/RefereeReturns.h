#pragma once
// Early answers for the referee's checks and steps: an operation answers the
// first check that refuses, or the first step that does not carry out.

#include "rules/RefereeMessages.h"

// Answers the step's answer from the enclosing operation unless it is the
// expected one.
#define TAVREL_RETURN_UNLESS_ANSWER(step, expected)                                                          \
  do {                                                                                                       \
    const ::Tavrel::RefereeMessage zAnswer = (step);                                                         \
    if (zAnswer != (expected)) {                                                                             \
      return zAnswer;                                                                                        \
    }                                                                                                        \
  } while (false)

// Answers the check's refusal, if any, from the enclosing operation.
#define RETURN_ON_REFUSAL(check) TAVREL_RETURN_UNLESS_ANSWER(check, ::Tavrel::IS_OK_MESSAGE)

// Answers anything but update from the enclosing operation.
#define RETURN_UNLESS_UPDATE(step) TAVREL_RETURN_UNLESS_ANSWER(step, ::Tavrel::UPDATE_MESSAGE)
