#pragma once
// Checks run after a puppet record is read: a file may hold any 32-bit
// value in an enumeration and any bit pattern in a FLOAT. A value outside
// its enumeration, or a FLOAT that is not finite, takes its default and
// leaves one warning naming the member and the file being read.

#include "Engine/Base/Types.h"

// Fixes one enumeration member read as a 32-bit value in [slMin, slMax].
// strOwner is the reading function's name ("CPuppetProperties::mdPostRead()").
// TRUE when the value was replaced.
template<class E>
BOOL rvcFixEnum(E &eValue, SLONG slMin, SLONG slMax, E eDefault, const char *strOwner, const char *strMember);
BOOL rvcFixEnumValue(SLONG &slValue, SLONG slMin, SLONG slMax, SLONG slDefault, const char *strOwner,
                     const char *strMember);
// Fixes one FLOAT member that is not finite.
BOOL rvcFixFloat(FLOAT &fValue, FLOAT fDefault, const char *strOwner, const char *strMember);
// The file being read, as the warnings name it; "" outside a read.
const char *rvcReadFileName(void);

template<class E>
BOOL rvcFixEnum(E &eValue, SLONG slMin, SLONG slMax, E eDefault, const char *strOwner, const char *strMember) {
  static_assert(sizeof(E) == sizeof(SLONG), "enumerations are read as 32-bit values");
  SLONG sl = (SLONG)eValue;
  if (!rvcFixEnumValue(sl, slMin, slMax, (SLONG)eDefault, strOwner, strMember)) return FALSE;
  eValue = eDefault;
  return TRUE;
}
