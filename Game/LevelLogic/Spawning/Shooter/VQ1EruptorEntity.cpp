/*
 * Runs the eruptor: environment events switch the firing flag, and a think that schedules itself
 * again spawns one projectile per round. OnCreate copies the settings from the placed properties,
 * and the later steps read only those copies. Each spawn draws a speed and a direction, launches
 * the projectile and then resizes its model. Clients run the same rounds but launch nothing.
 */
#include "Game/LevelLogic/Spawning/Shooter/VQ1EruptorEntity.h"
#include "Game/LevelLogic/Spawning/SpawnerEntity.h"
#include "Game/LevelLogic/Spawning/Shooter/ProjectileLaunch.h"
#include "Game/Projectiles/Bullets/DamageInfo.h"
#include "Game/Projectiles/GenericProjectile.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include "Engine/Base/Math/Numeric/ScalarFunctions.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/World/Events/EntityEvents.h"
#include "Network/NetworkState.h"
#include <cmath>

void CVQ1EruptorEntity::OnCreate(CEntityProperties *pep) {
  CStaticModelEntity::OnCreate(pep);
  // Stands before the cast, so the eruptor starts idle even when the properties are of another
  // class.
  en_bFiring = FALSE;
  CVQ1EruptorProperties *perp = dynamic_cast<CVQ1EruptorProperties *>(pep);
  // Without matching properties the members keep the entity's own initial values, which are zeros
  // and not the defaults of the properties.
  if (perp == nullptr) return;
  en_pgppProjectileParams = perp->ep_pgppProjectileParams;
  en_fStretchAll = perp->ep_fStretchAll;
  en_fStretchX = perp->ep_fStretchX;
  en_fStretchY = perp->ep_fStretchY;
  en_fStretchZ = perp->ep_fStretchZ;
  en_bRandomStretch = perp->ep_bRandomStretch;
  en_fStretchHeight = perp->ep_fStretchHeight;
  en_fStretchWidth = perp->ep_fStretchWidth;
  en_fStretchDepth = perp->ep_fStretchDepth;
  en_fAngle = perp->ep_fAngle;
  en_fMaxSpeed = perp->ep_fMaxSpeed;
  en_fMinSpeed = perp->ep_fMinSpeed;
  en_fTime = perp->ep_fTime;
  en_fRandomWait = perp->ep_fRandomWait;
  en_bShootInArc = perp->ep_bShootInArc;
  en_fProjectileStretch = perp->ep_fProjectileStretch;
}

INDEX CVQ1EruptorEntity::HandleEvent(const CEntityEvent &ee) {
  if (ee.ee_iEventID == EEID_ENVIRONMENTSTART) {
    // A start that arrives while firing schedules nothing, so it does not add a second round of
    // thinks.
    if (!en_bFiring) {
      en_bFiring = TRUE;
      ScheduleThink(en_fTime, &mdMethodThunk<&CVQ1EruptorEntity::AutoSpawns>);
    }
  } else if (ee.ee_iEventID == EEID_ENVIRONMENTSTOP) {
    // The pending think is left in place; AutoSpawns finds the flag down and does not schedule
    // another.
    en_bFiring = FALSE;
  }
  return 0;
}

void CVQ1EruptorEntity::AutoSpawns(void) {
  if (!en_bFiring) return;
  SpawnProjectile();
  FLOAT fDelay = en_fTime;
  if (en_fRandomWait > 0.0f) fDelay += en_fRandomWait;
  // A spawn time of nothing would spawn again within the same pass of
  // thinks, without end: the next one waits at least for the next think.
  ScheduleThink(fDelay > SPAWNER_NEXT_THINK ? fDelay : SPAWNER_NEXT_THINK,
                &mdMethodThunk<&CVQ1EruptorEntity::AutoSpawns>);
}

CEntity *CVQ1EruptorEntity::SpawnProjectile(void) {
  if (netIsClient()) return nullptr;
  // With speeds of 10 and 20, a draw of 0.25 gives 12.5.
  const FLOAT fSpeed = en_fMinSpeed + (en_fMaxSpeed - en_fMinSpeed) * mthRndF();
  // A NaN angle would make the cosine NaN and spoil the direction; 0 narrows the cone to its axis.
  const FLOAT fAngle = std::isfinite(en_fAngle) ? en_fAngle : 0.0f;
  const Vector3f vDirection = mthRandomDirectionInCone(std::cos(mthDegToRad(fAngle)));
  const QuatVect qvEruptor = CEntity::GetPlacement();
  // The direction is drawn in the eruptor's own space, so the eruptor's rotation stands on the
  // left and turns the cone with the model.
  const QuatVect qvLaunch(qvEruptor.q * mthMatrixToQuaternion(mthMakeBasisFromAxisZ(vDirection)), qvEruptor.v);
  if (en_pgppProjectileParams == nullptr) return nullptr;
  CGenericProjectileProperties *pgpp = llNewProjectileLaunch(this, qvLaunch, en_pgppProjectileParams.Get(), FALSE);
  pgpp->bpp_fLaunchVelocity = fSpeed;
  pgpp->bpp_fStretch = en_fProjectileStretch;
  FillDamageInflictor(this, pgpp->bpp_diInflictor);
  pgpp->bpp_idDamageInflictorWeapon = IDENT();
  CEntity *penProjectile = llLaunchProjectile(pgpp);
  CBaseEntity *penBase = dynamic_cast<CBaseEntity *>(penProjectile);
  CModelRenderable *pmr = penBase != nullptr ? penBase->GetModelRenderable() : nullptr;
  // Also taken when the launch gave no projectile, in which case null is returned.
  if (pmr == nullptr) return penProjectile;
  Vector3f vStretch = pmr->GetStretch();
  if (en_bRandomStretch) {
    // Each axis has its own draw, so the proportions vary too: a width of 0.2 and a draw of 0.75
    // give a factor of 1.1.
    vStretch.x *= 1.0f + en_fStretchWidth * (2.0f * mthRndF() - 1.0f);
    vStretch.y *= 1.0f + en_fStretchHeight * (2.0f * mthRndF() - 1.0f);
    vStretch.z *= 1.0f + en_fStretchDepth * (2.0f * mthRndF() - 1.0f);
  }
  // The fixed factors apply with or without the random ones: StretchAll 2 and StretchX 1.5 make
  // the model three times as wide.
  vStretch.x *= en_fStretchAll * en_fStretchX;
  vStretch.y *= en_fStretchAll * en_fStretchY;
  vStretch.z *= en_fStretchAll * en_fStretchZ;
  pmr->SetStretch(vStretch);
  return penProjectile;
}
