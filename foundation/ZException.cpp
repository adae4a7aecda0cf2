/*
 * Stores the throw site beside a message that std::runtime_error copies.
 */
#include "foundation/ZException.h"

namespace ZTypes {

// A null message becomes empty text, because building std::runtime_error from null is undefined.
ZException::ZException(const char* file, int line, const char* function, const char* message)
    : std::runtime_error(message ? message : ""), mFile(file), mLine(line), mFunction(function) {}

ZException::ZException(const char* file, int line, const char* function, const std::string& message)
    : std::runtime_error(message), mFile(file), mLine(line), mFunction(function) {}

ZException::~ZException() = default;

ZBadParameterException::~ZBadParameterException() = default;

} // namespace ZTypes
