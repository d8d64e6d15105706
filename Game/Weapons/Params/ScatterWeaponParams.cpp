/*
 * Repairs and declares the bullet parameters shared by shooter weapons. After a read, mdPostRead
 * hands the record to RepairScatterParams with a defaults record built once; that call mends the
 * inherited members first, then the bullet type, then this class's own FLOATs. The declarations at
 * the end supply the reflected members from which the repair plan is built.
 */
#include "Game/Weapons/Params/ScatterWeaponParams.h"
#include "Game/Weapons/Params/WeaponParamsChecks.h"
#include "Game/Puppet/Params/PuppetParamsReadChecks.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CBaseScatterWeaponParams::mdGetDataType(void) const { return mdTypeOf<CBaseScatterWeaponParams>(); }

void CBaseScatterWeaponParams::RepairScatterParams(const CBaseScatterWeaponParams *pbswpDefaults) {
  // Built on first use and kept, since the class's member layout stays the same for every record.
  static const CReadRepairPlan *const _prpPlan =
    memNewObject<CReadRepairPlan>(mdTypeOf<CBaseScatterWeaponParams>());
  wpnRepairBaseWeaponParams(this, pbswpDefaults);
  // The replacement is not the constructor's default: a new record starts with BT_PHYSICAL, while
  // a value outside the range becomes BT_RAY_NO_TRAIL.
  if (bswp_btBulletType < BT_PHYSICAL || bswp_btBulletType > BT_ELECTRICITY) {
    bswp_btBulletType = BT_RAY_NO_TRAIL;
    wpnReportWeaponParamsRepair(this, "bswp_btBulletType", "BT_RAY_NO_TRAIL");
  }
  // The plan's offsets count from the start of this class's part, so both pointers take that type
  // before they turn into void pointers.
  wpnRepairWeaponParamsFloats(*_prpPlan, this, static_cast<CBaseScatterWeaponParams *>(this),
                              static_cast<const CBaseScatterWeaponParams *>(pbswpDefaults));
}

void CBaseScatterWeaponParams::mdPostRead(void) {
  static const CBaseScatterWeaponParams *const _pbswpDefaults = memNewObject<CBaseScatterWeaponParams>();
  RepairScatterParams(_pbswpDefaults);
  // Goes straight to CEntityParams, because RepairScatterParams has already done the
  // CBaseWeaponParams repairs.
  CEntityParams::mdPostRead();
}

void wpnRepairBulletCount(CResource *pres, SLONG &slCount, const char *strMember) {
  // A count of 0 is kept as it is; -3 becomes 0 and is reported.
  if (slCount >= 0) return;
  slCount = 0;
  wpnReportWeaponParamsRepair(pres, strMember, "0");
}

namespace {
constexpr SDeclMember _admBaseScatterWeaponParams[] = {
  MD_MEMBER(CBaseScatterWeaponParams, bswp_btBulletType, "EBulletType").Display("Bullet type"),
  MD_MEMBER(CBaseScatterWeaponParams, bswp_fScatterDistance, "FLOAT").Display("Scatter distance"),
  MD_MEMBER(CBaseScatterWeaponParams, bswp_fScatterRadiusMin, "FLOAT").Display("Scatter radius min"),
  MD_MEMBER(CBaseScatterWeaponParams, bswp_fScatterRadiusMax, "FLOAT").Display("Scatter radius max"),
  MD_MEMBER(CBaseScatterWeaponParams, bswp_vPatternStretch, "Vector2f").Display("Pattern stretch"),
  MD_MEMBER(CBaseScatterWeaponParams, bswp_fBulletVelocity, "FLOAT").Display("Bullet velocity"),
  MD_MEMBER(CBaseScatterWeaponParams, bswp_fBulletRange, "FLOAT").Display("Bullet range"),
  MD_MEMBER(CBaseScatterWeaponParams, bswp_fTracerProbability, "FLOAT").Display("Tracer probability"),
  MD_MEMBER(CBaseScatterWeaponParams, bswp_fBulletImpulse, "FLOAT").Display("Bullet force impulse override"),
  MD_MEMBER(CBaseScatterWeaponParams, bswp_fBulletImpulseUpRatio, "FLOAT").Display("Bullet force lift ratio override"),
  MD_MEMBER(CBaseScatterWeaponParams, bswp_fUpEnergyMultiplier, "FLOAT").Display("Bullet up energy multiplier"),
};
constexpr SDeclRecord _adrScatterWeaponParams[] = {
  mdStruct<CBaseScatterWeaponParams>("CBaseScatterWeaponParams").Base("CBaseWeaponParams")
    .Display("Scatter weapon params").Members(_admBaseScatterWeaponParams),
};
}  // namespace

MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Weapons/Params/ScatterWeaponParams", _adrScatterWeaponParams);
