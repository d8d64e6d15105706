#pragma once
// Values read from world files and saved games that an entity must not act
// on (a FLOAT that is not finite, an enumeration value outside its range,
// a negative count) take safe ones; each replacement is logged once per
// class and member, as a warning that names both.
//
//   en_fDelay = gmSafeFloat(en_fDelay, 0.0f, "CSpawnerEntity", "en_fDelay");

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"

// Logs "Member %1 of %2 holds a value that cannot be used; it takes %3.\n"
// the first time for that class and member.
void gmReportValueRepair(const char *strClass, const char *strMember, const char *strNewValue);
// A finite value as it is; otherwise the default, reported.
FLOAT gmSafeFloat(FLOAT f, FLOAT fDefault, const char *strClass, const char *strMember);
// A value within [slMin, slMax] as it is; otherwise slSafe, reported.
SLONG gmSafeEnum(SLONG sl, SLONG slMin, SLONG slMax, SLONG slSafe, const char *strClass, const char *strMember);
// A count of 0 or more as it is; otherwise 0, reported.
INDEX gmSafeCount(INDEX ct, const char *strClass, const char *strMember);
// Forgets which replacements were reported (tests that count reports).
void gmForgetValueRepairReports(void);
// A placement with a unit rotation: a zero or broken rotation becomes the
// identity and a broken position the origin (silently: replicated and
// saved placements pass here every time).
QuatVect gmSafePlacement(const QuatVect &qv);
