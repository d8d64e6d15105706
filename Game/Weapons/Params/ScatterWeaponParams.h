#pragma once
// The bullet parameters every shooter weapon hands to its shooter: how its
// bullets travel, scatter, reach and push what they hit.

#include "Game/Weapons/Params/WeaponParams.h"
#include "Game/Puppet/Params/PuppetAttackRecords.h"

class CBaseScatterWeaponParams : public CBaseWeaponParams {
public:
  EBulletType bswp_btBulletType = BT_PHYSICAL;
  FLOAT bswp_fScatterDistance = 1.0f;
  FLOAT bswp_fScatterRadiusMin = 0.0f;
  FLOAT bswp_fScatterRadiusMax = 0.0f;
  Vector2f bswp_vPatternStretch = Vector2f(1.0f, 1.0f);
  FLOAT bswp_fBulletVelocity = 30.0f;
  FLOAT bswp_fBulletRange = 100.0f;
  FLOAT bswp_fTracerProbability = 0.1f;
  FLOAT bswp_fBulletImpulse = -1.0f;         // -1: the bullet parameters' impulse
  FLOAT bswp_fBulletImpulseUpRatio = -1.0f;  // -1: theirs
  FLOAT bswp_fUpEnergyMultiplier = 1.0f;

  CDataType *mdGetDataType(void) const override;
  void mdPostRead(void);
  // Repairs what the file left that the weapon cannot act on, from a record
  // of the same class at its defaults: the base members, then these (a
  // bullet type outside the known ones counts as BT_RAY_NO_TRAIL).
  void RepairScatterParams(const CBaseScatterWeaponParams *pbswpDefaults);
};

// A bullet count below 0 (reported once per class and member) counts as 0.
void wpnRepairBulletCount(CResource *pres, SLONG &slCount, const char *strMember);
