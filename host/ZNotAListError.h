#pragma once
// A value that a form must hold as a list and that is none: a symbol, an
// integer or a string where the plays, events, drawn tiles, hand tiles or city
// entries belong. Its own type, so that the handlers whose bad parameters are
// answered as referee messages can answer it as #badParameter.

#include "foundation/ZException.h"

namespace ZMOA {

class ZNotAListError : public ZTypes::ZBadParameterException {
public:
  using ZBadParameterException::ZBadParameterException;
};

} // namespace ZMOA
