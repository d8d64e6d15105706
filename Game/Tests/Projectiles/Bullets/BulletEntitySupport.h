#pragma once
// For the tests of flying bullets and bullet trails: a world whose thinks
// run as the test steps it, the two classes registered, the bullet model
// (a small box whose mechanism is "Default", or a model without one) in a
// file of its own that the bullet's path is mapped to, the test's own
// bullet parameters, and targets that note the damage they receive.

#include "Game/Tests/WorldObjects/EntityCommandsSupport.h"
#include "Game/Tests/Support/CoreFileTypesScope.h"
#include "Game/Projectiles/Bullets/BulletEntity.h"
#include "Game/Projectiles/Bullets/BulletTrailEntity.h"
#include "Game/Puppet/Damage/Damage.h"
#include "Engine/Rendering/Renderables/Effects/BulletTrailParams.h"
#include "Engine/World/Scripting/StateManager.h"
#include "Network/NetworkState.h"
#include <vector>

class CPrimitiveHull;

// An entity that notes the damage it receives.
class CBetTarget : public SBaseEntity {
public:
  std::vector<CDamage> bt_admgReceived;
  CDataType *mdGetDataType(void) const override;
  void OnReceiveDamage(CDamage &dmg) override { bt_admgReceived.push_back(dmg); }
};

class BulletEntityFixture : public EntityCommandsFixture {
protected:
  CCoreFileTypesScope bef_cft;
  CBulletParameters bef_bp;
  SNetworkState bef_nsSaved = netGetState();
  std::vector<CPrimitiveHull *> bef_aphu;
  Ptr<CResource> bef_presModel;
  BOOL bef_bDebugConfigStarted = FALSE;
  BOOL bef_bDebuggingAllowed = FALSE;
  BOOL bef_abCategories[2] = {FALSE, FALSE};

  void SetUp(void) override;
  void TearDown(void) override;

  // The bullet's path leads to a box model with the "Default" mechanism, or
  // to a model without mechanisms.
  void UseBulletModel(BOOL bWithMechanism);
  // A bullet made from its properties at the position, flying along -Z.
  CBulletEntity *Fire(FLOAT fMaxDistance, FLOAT fVelocity, const Vector3f &vPosition = Vector3f(0, 1, 0),
                      CEntity *penShooter = nullptr, FLOAT fDamage = 10.0f, FLOAT fMultiplier = 1.0f);
  // A trail from the origin along -Z.
  CBulletTrailEntity *Trail(EBulletTrailType btt, FLOAT fDistance, CEntity *penShooter = nullptr);
  CBetTarget *NewTarget(void);
  // A hull of the category owned by the entity (none: a world surface).
  CPrimitiveHull *NewHull(const char *strCategory, CEntity *penOwner);
  // The bullet touches the other hull at the point (its own side a hull of
  // the bullet's category).
  void Touch(CBulletEntity *pen, CPrimitiveHull *phuOther, const Vector3f &vPoint,
             CMaterialAttributes *pma = nullptr);
  void StepBy(FLOAT fSeconds);
  // The material effects shown as debug objects so far.
  static INDEX CountShownEffects(void);
};
