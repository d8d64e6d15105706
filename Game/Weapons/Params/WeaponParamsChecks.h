#pragma once
// What a weapon parameter file may hold that the weapon must not act on: a
// FLOAT that is not a finite number (the record's default replaces it) and
// a negative count of shots to reload (0). Each replacement is reported
// once per class and member.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"

class CBaseWeaponParams;
class CReadRepairPlan;
class CResource;

// Forgets which replacements were reported, so that the next one of each
// class and member is reported again.
void wpnForgetParamsRepairReports(void);

// The checks of the weapon kinds' own parameter classes, which repair a
// record from a record of its own class at its defaults.
// The members CBaseWeaponParams declares.
void wpnRepairBaseWeaponParams(CBaseWeaponParams *pbwp, const CBaseWeaponParams *pbwpDefaults);
// The FLOATs among the members of the plan's class (the record and the
// defaults point at that class's part).
void wpnRepairWeaponParamsFloats(const CReadRepairPlan &rp, CResource *pres, void *pvRecord, const void *pvDefault);
// Reports the replacement once per class of the resource and member.
void wpnReportWeaponParamsRepair(const CResource *pres, const CString &strMember, const char *strNewValue);
