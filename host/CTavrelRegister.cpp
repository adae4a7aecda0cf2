/*
 * Creation answers 0 for success, and neither function touches the object.
 */
#include "host/CTavrelRegister.h"

MoaError CTavrelRegister::create(void*) {
  return 0;
}

void CTavrelRegister::destroy(void*) {}
