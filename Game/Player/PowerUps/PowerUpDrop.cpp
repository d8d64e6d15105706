// A player dying in deathmatch throws out its running power-ups as items
// that others can pick up for the time that is left.

#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Items/Kinds/PowerUpItems.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Reflection/Calls/ObjectFactory.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/World/Properties/EntityProperties.h"
#include <cmath>

namespace {

// The item properties of each power-up, by index.
const char *const _astrPowerUpItemProperties[PI_POWERUP_COUNT] = {
  "CStrengthItemProperties",       "CSpeedPowerUpItemProperties",           "CBrovikJumpItemProperties",
  "CBrovikDamageItemProperties",   "CBrovikScoreItemProperties",            "CInvulnerabilityPowerUpItemProperties",
  "CInvisibilityPowerUpItemProperties",
};

// New properties of the power-up's item; null for another index or while
// the game has no such item.
CBaseProperties *CreatePowerUpItemProperties(PowerUpIndex pui) {
  if (pui < 0 || pui >= PI_POWERUP_COUNT) return nullptr;
  const char *strClass = _astrPowerUpItemProperties[pui];
  if (mdFindDataTypeByName(strClass) == nullptr) return nullptr;
  CObject *pob = mdCreateObjectByClassName(strClass).Get();
  if (pob == nullptr) return nullptr;
  CBaseProperties *pbp = dynamic_cast<CBaseProperties *>(pob);
  if (pbp == nullptr) mdDeleteObject(pob->mdGetDataType(), pob);
  return pbp;
}

}  // namespace

Vector3f CPlayerPuppetEntity::GetDropLaunchVelocity(void) {
  const Vector3f vLook = mthAnglesToDirection(GetDesiredLookDirEul());
  return (vLook + Vector3f(0, 0.5f, 0)) * (7.0f + 7.0f * mthRndF());
}

Handle<CPowerUpItemEntity> CPlayerPuppetEntity::CreatePowerUpItem(PowerUpIndex pui) {
  CBaseProperties *pbp = CreatePowerUpItemProperties(pui);
  if (pbp == nullptr) return Handle<CPowerUpItemEntity>();
  QuatVect qvPlayer;
  GetPlacement(qvPlayer);
  pbp->SetPlacement(qvPlayer);
  CEntity *pen = pbp->CreateEntity();
  mdDeleteObject(pbp->mdGetDataType(), pbp);
  CPowerUpItemEntity *penItem = dynamic_cast<CPowerUpItemEntity *>(pen);
  if (penItem == nullptr) {
    // Another class behind the properties would stay in the world for good.
    if (pen != nullptr) pen->Delete();
    return Handle<CPowerUpItemEntity>();
  }
  penItem->en_bDynamicallyCreated = TRUE;
  return Handle<CPowerUpItemEntity>(penItem);
}

void CPlayerPuppetEntity::DropPowerUp(PowerUpIndex pui) {
  CPowerUpItemEntity *penItem = CreatePowerUpItem(pui).Get();
  if (penItem == nullptr) return;
  const Vector3f vLaunch = GetDropLaunchVelocity();
  penItem->SetLinearVelocity(vLaunch.x, vLaunch.y, vLaunch.z);
  penItem->en_fWastedTime = timToSeconds(prjGetCurrentTime() - en_piPlayerInventory.pi_atmPowerUp[pui]);
  const CGlobalGameJorrParams *pggp = prjGetGlobalGameJorrParams();
  const FLOAT fStay = pggp != nullptr ? pggp->ggp_fPowerUpItemStayTimeAfterDrop : 10.0f;
  // A broken stay time would keep the item for ever.
  penItem->ScheduleThink(std::isfinite(fStay) && fStay > 0.0f ? fStay : 0.0f,
                         &mdMethodThunk<&SBaseEntity::ScriptDelete>);
}

void CPlayerPuppetEntity::DropPowerUpsAtDeath(void) {
  for (INDEX i = 0; i < PI_POWERUP_COUNT; i++) {
    if (IsPowerUpActive((PowerUpIndex)i)) DropPowerUp((PowerUpIndex)i);
  }
  ResetPowerUps();
}
