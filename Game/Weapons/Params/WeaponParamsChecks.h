#pragma once
// What a weapon parameter file may hold that the weapon must not act on: a
// FLOAT that is not a finite number (the record's default replaces it) and
// a negative count of shots to reload (0). Each replacement is reported
// once per class and member.

#include "Engine/Base/Types.h"

// Forgets which replacements were reported, so that the next one of each
// class and member is reported again.
void wpnForgetParamsRepairReports(void);
