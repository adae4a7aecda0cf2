/*
 * Wraps one host property list and keeps its reference count balanced. A constructor ends with one
 * reference held in mValue, which the destructor gives back unless release() has put gVoidValue
 * there. The setter and getter check that mValue is still a property list, turn the engine symbol
 * into a temporary host value, call the list and release that temporary before reporting the
 * outcome.
 */
#include "host/PropList.h"

#include <iostream>

#include "host/ZMOAError.h"
#include "host/ZMOAGlobals.h"
#include "host/ZMOAUtilities.h"

namespace ZMOA {

using ZTypes::Symbol;

PropList::PropList() : mValue(Globals::gVoidValue) {
  ZMOA_REQUIRE(Globals::gPMmList, "gPMmList");
  MoaMmValue value{0, 0};
  ZMOA_CHECK(Globals::gPMmList->newPropList(&value), "error creating property list");
  mValue = value;
}

PropList::PropList(const MoaMmValue& value) : mValue(Globals::gVoidValue) {
  if (!isValuePropList(value)) {
    Z_THROW(ZTypes::ZBadParameterException, "bad MoaMmValue");
  }
  valueAddRef(value);
  mValue = value;
}

PropList::PropList(const PropList& other) : mValue(other.mValue) {
  valueAddRef(mValue);
}

PropList::~PropList() {
  if (voided()) {
    return;
  }
  try {
    valueRelease(mValue);
  } catch (const ZMOAError& error) {
    // A destructor must not throw; the error stream still learns of it.
    std::cerr << "[PropList]: error #" << error.getCode() << ", " << error.what() << std::endl;
  } catch (...) {
    std::cerr << "[PropList]: error releasing property list" << std::endl;
  }
}

bool PropList::voided() const {
  return isVoid(mValue);
}

MoaMmValue PropList::release() {
  if (voided()) {
    Z_THROW(ZTypes::ZException, "attempt to manipulate voided list");
  }
  const MoaMmValue value = mValue;
  // From here the destructor sees a voided holder and skips valueRelease, so the reference is not
  // given back twice.
  mValue = Globals::gVoidValue;
  return value;
}

void PropList::setMoaMmValue(Symbol key, const MoaMmValue& value) {
  if (voided()) {
    Z_THROW(ZTypes::ZException, "attempt to manipulate voided list");
  }
  ZMOA_REQUIRE(Globals::gPMmList, "gPMmList");
  if (!isValuePropList(mValue)) {
    Z_THROW(ZTypes::ZBadParameterException, "bad value for list in PropList::setMoaMmValue");
  }
  const MoaMmValue keyValue = ZMOA::getMoaMmValue(key);
  // The in-place set fails for a key the list lacks; the key is then appended.
  MoaError code = Globals::gPMmList->setValueByProperty(mValue, keyValue, value);
  if (failed(code)) {
    // Whatever code the first call failed with is overwritten here, so callers only learn how the
    // append ended.
    code = Globals::gPMmList->AppendValueToPropList(mValue, keyValue, value);
  }
  try {
    valueRelease(keyValue);
  } catch (const ZMOAError&) {
    // When both the list call and the release fail, the list's code is the one reported; the
    // release error goes on only if the list call succeeded.
    if (failed(code)) {
      Z_THROW(ZMOAError, "error calling AppendValueToPropList", code);
    }
    throw;
  }
  if (failed(code)) {
    Z_THROW(ZMOAError, "error calling AppendValueToPropList", code);
  }
}

MoaMmValue PropList::getMoaMmValue(Symbol key) const {
  ZMOA_REQUIRE(Globals::gPMmList, "gPMmList");
  if (voided()) {
    Z_THROW(ZTypes::ZBadParameterException, "attempt to manipulate voided list");
  }
  if (!isValuePropList(mValue)) {
    Z_THROW(ZTypes::ZBadParameterException, "bad value for list in PropList::getMoaMmValue");
  }
  const MoaMmValue keyValue = ZMOA::getMoaMmValue(key);
  MoaMmValue value = Globals::gVoidValue;
  const MoaError code = Globals::gPMmList->GetValueByProperty(mValue, keyValue, &value);
  // The key is an owned host value, so it is given back before the look-up's result is judged;
  // throwing first would leak it.
  try {
    valueRelease(keyValue);
  } catch (const ZMOAError&) {
    if (failed(code)) {
      Z_THROW(ZMOAError, "error calling GetValueByProperty", code);
    }
    throw;
  }
  if (failed(code)) {
    Z_THROW(ZMOAError, "error calling GetValueByProperty", code);
  }
  return value;
}

} // namespace ZMOA
