/*
 * Launches projectiles in random directions within a cone while it is switched on. The start event
 * sets a firing flag and schedules the first think; each think launches one projectile and
 * schedules the next, so the chain carries itself until a think finds the flag cleared. The shot's
 * settings are copied from the properties at creation and read anew for each launch.
 */
#include "Game/LevelLogic/Spawning/VQ1EruptorEntity.h"
#include "Game/LevelLogic/Spawning/SpawnerEntity.h"
#include "Game/LevelLogic/Spawning/Shooter/ProjectileLaunch.h"
#include "Game/Projectiles/Bullets/DamageInfo.h"
#include "Game/Projectiles/GenericProjectile.h"
#include "Game/PuppetKinds/FirstEpisode/LavaElemental/VQ1LavaElementalPuppetEntity.h"
#include "Engine/Base/Math/Random.h"
#include "Engine/Base/Math/Rotation.h"
#include "Engine/Base/Math/ScalarFunctions.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/World/Events/EntityEvents.h"
#include "Network/NetworkState.h"
#include <cmath>

void CVQ1EruptorEntity::OnCreate(CEntityProperties *pep) {
  CStaticModelEntity::OnCreate(pep);
  en_bFiring = FALSE;
  // Properties of another class leave the settings below as they were; the firing flag is already
  // set by then.
  CVQ1EruptorProperties *pep1 = dynamic_cast<CVQ1EruptorProperties *>(pep);
  if (pep1 == nullptr) return;
  en_pgppProjectileParams = pep1->ep_pgppProjectileParams;
  en_fStretchAll = pep1->ep_fStretchAll;
  en_fStretchX = pep1->ep_fStretchX;
  en_fStretchY = pep1->ep_fStretchY;
  en_fStretchZ = pep1->ep_fStretchZ;
  en_bRandomStretch = pep1->ep_bRandomStretch;
  en_fStretchHeight = pep1->ep_fStretchHeight;
  en_fStretchWidth = pep1->ep_fStretchWidth;
  en_fStretchDepth = pep1->ep_fStretchDepth;
  en_fAngle = pep1->ep_fAngle;
  en_fMaxSpeed = pep1->ep_fMaxSpeed;
  en_fMinSpeed = pep1->ep_fMinSpeed;
  en_fTime = pep1->ep_fTime;
  en_fRandomWait = pep1->ep_fRandomWait;
  en_bShootInArc = pep1->ep_bShootInArc;
  en_fProjectileStretch = pep1->ep_fProjectileStretch;
}

INDEX CVQ1EruptorEntity::HandleEvent(const CEntityEvent &ee) {
  if (ee.ee_iEventID == EEID_ENVIRONMENTSTART) {
    // A start while already firing is ignored, as it would begin a second chain of thinks beside
    // the first.
    if (!en_bFiring) {
      en_bFiring = TRUE;
      ScheduleThink(en_fTime, &mdMethodThunk<&CVQ1EruptorEntity::AutoSpawns>);
    }
  } else if (ee.ee_iEventID == EEID_ENVIRONMENTSTOP) {
    // The pending think is not cancelled here: it returns at its own check of the flag and
    // schedules nothing more.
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
  // On a client the thinks go on, but nothing is launched and no random number is drawn.
  if (netIsClient()) return nullptr;
  // Linear between the two speeds: with 10 and 30, a draw of 0.25 gives 15.
  const FLOAT fSpeed = en_fMinSpeed + (en_fMaxSpeed - en_fMinSpeed) * mthRndF();
  // The angle is in degrees. One that is not finite counts as 0, whose cosine of 1 leaves just the
  // cone's axis.
  const FLOAT fAngle = std::isfinite(en_fAngle) ? en_fAngle : 0.0f;
  const Vector3f vDirection = vq1RandomDirectionInCone(std::cos(mthDegToRad(fAngle)));
  const QuatVect qvEruptor = CEntity::GetPlacement();
  // The direction is chosen in the eruptor's own space and becomes the Z axis of the launch;
  // multiplying by the eruptor's rotation makes the cone turn with the entity.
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
  // A projectile without a model, or a launch that gave none, skips the stretching but is still
  // handed back as it is.
  if (pmr == nullptr) return penProjectile;
  Vector3f vStretch = pmr->GetStretch();
  if (en_bRandomStretch) {
    // Each axis has its own draw around 1: a width of 0.2 and a draw of 0.75 give 1 + 0.2 * 0.5 =
    // 1.1.
    vStretch.x *= 1.0f + en_fStretchWidth * (2.0f * mthRndF() - 1.0f);
    vStretch.y *= 1.0f + en_fStretchHeight * (2.0f * mthRndF() - 1.0f);
    vStretch.z *= 1.0f + en_fStretchDepth * (2.0f * mthRndF() - 1.0f);
  }
  // The fixed factors multiply the stretch read from the model, so what the launch has set there
  // stays in the product.
  vStretch.x *= en_fStretchAll * en_fStretchX;
  vStretch.y *= en_fStretchAll * en_fStretchY;
  vStretch.z *= en_fStretchAll * en_fStretchZ;
  pmr->SetStretch(vStretch);
  return penProjectile;
}
