#pragma once
// The error boundary's report: one line to the message window (the standard
// output stream) and the same line to the error stream, and an entry appended
// to the Lingo global gErrorList.

#include <exception>
#include <string>

#include "HostInterfaces.h"
#include "foundation/Symbol.h"
#include "foundation/ZException.h"
#include "host/ZMOAError.h"

namespace ZMOA {

// "[" name "]: error #" code ", " message. Never throws for a failure to append
// to the error list.
void reportError(MoaError code, const char* handlerName, const char* message);

// The exception's description, reported with its host code (ZMOAError) or 0.
void reportException(const ZMOAError& error, const char* handlerName);
void reportException(const ZTypes::ZException& exception, const char* handlerName);
void reportException(const std::exception& exception, const char* handlerName);

// The class name, where it was caught, the message and, for the engine's own
// exceptions, where it was thrown; lines separated by line feeds.
std::string describeException(const ZMOAError& error, const char* handlerName);
std::string describeException(const ZTypes::ZException& exception, const char* handlerName);
std::string describeException(const std::exception& exception, const char* handlerName);

// Appends [#errorCode: code, #handler: #name, #message: "message"] to gErrorList,
// which becomes a new list first when it is not a linear list. Answers 0 or the
// host code of the failure.
MoaError addGlobalError(MoaError code, const char* handlerName, const char* message);
MoaError addGlobalError(MoaError code, ZTypes::Symbol handler, const char* message);

// Looks up the four symbols of the error list once; ERR_NOT_INITIALIZED without
// a symbol translator.
MoaError initGlobalErrorSymbols();
// Forgets them: a new translator hands out new numbers for the same names.
void resetGlobalErrorSymbols();

} // namespace ZMOA
