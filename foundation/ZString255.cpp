/*
 * Builds the text in place: mLength is always the index of the terminating null, so append resumes
 * there and cuts overlong text at the capacity.
 */
#include "foundation/ZString255.h"

namespace ZTypes {

ZString255::ZString255() : mLength(0), mText() {}

std::size_t ZString255::append(const char* text) {
  std::size_t length = mLength;
  const std::size_t before = length;
  if (text != nullptr) {
    while (length < CAPACITY && *text != '\0') {
      mText[length++] = *text++;
    }
  }
  mText[length] = '\0';
  mLength = static_cast<ZUByte>(length);
  return length - before;
}

void ZString255::clear() {
  mLength = 0;
  mText[0] = '\0';
}

} // namespace ZTypes
