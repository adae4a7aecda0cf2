#pragma once
// The foundation's value types and fixed-capacity containers.

#include "foundation/ID.h"
#include "foundation/IDIndexedContainer.h"
#include "foundation/LimitedRangeInt.h"
#include "foundation/ProtectedContainer.h"
#include "foundation/Symbol.h"
#include "foundation/ZArray.h"
#include "foundation/ZConversions.h"
#include "foundation/ZException.h"
#include "foundation/ZIntegers.h"
#include "foundation/ZMap.h"
#include "foundation/ZSet.h"
