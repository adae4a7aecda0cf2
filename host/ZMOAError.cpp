/*
 * Hands the throw site and message to the engine's exception base and keeps the host code beside
 * them, for both message types.
 */
#include "host/ZMOAError.h"

namespace ZMOA {

ZMOAError::ZMOAError(const char* file, int line, const char* function, const char* message, MoaError code)
    : ZTypes::ZException(file, line, function, message), mCode(code) {}

ZMOAError::ZMOAError(const char* file, int line, const char* function, const std::string& message,
                     MoaError code)
    : ZTypes::ZException(file, line, function, message), mCode(code) {}

ZMOAError::~ZMOAError() = default;

} // namespace ZMOA
