// The larva's double laser, once both arms are gone: a charge of three
// seconds, then one shot from each origin bone at the foe. Only what an
// entity stops is drawn to and burnt; world geometry stops it unseen.
#include "Game/PuppetKinds/FirstEpisode/RezorazLarva/RezorazLarvaPuppetEntity.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/AI/Brains/FoeManagerEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Puppet/Damage/Damage.h"
#include "Engine/Physics/Hulls/Hull.h"
#include "Engine/Physics/Rays/LOSRequest.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/World/Entities/BaseEntity.h"

namespace {

// Runs the double laser as a chain of thinks: StartLaserCharge waits 3 s for FireLaser, which
// waits 0.35 s for ExplodeLaser, which waits 0.75 s for StopLaser. The beams are thus flagged for
// 1.1 s, and the whole takes 4.1 s. FireLaserSide does one ray and its damage; its result and hit
// point go into the render flag and target of that side. The movement timer is unset at the start
// and set to the current time at either end of the chain.
constexpr SLONG LARVA_LASER_DAMAGE = 25;

// Without a model renderable the shot starts at the entity's own placement.
Vector3f LarvaBonePosition(const CVQ1RezorazLarvaPuppetEntity *pen, const char *strBone) {
  const CModelRenderable *pmr = pen->en_pre;
  if (pmr == nullptr) return pen->GetPlacement().v;
  return pmr->GetBoneAbsoluteMatrix(IDENT(strBone)).Translation();
}

}  // namespace

Vector3f CVQ1RezorazLarvaPuppetEntity::GetLeftLaserOrigin(void) const {
  return LarvaBonePosition(this, "LeftLaserOrigin");
}

Vector3f CVQ1RezorazLarvaPuppetEntity::GetRightLaserOrigin(void) const {
  return LarvaBonePosition(this, "RightLaserOrigin");
}

void CVQ1RezorazLarvaPuppetEntity::StartLaserCharge(void) {
  PlayWeaponSound(IDENT("LaserCharge"), 90.0f, 300.0f);
  ScheduleThink(3.0f, &mdMethodThunk<&CVQ1RezorazLarvaPuppetEntity::FireLaser>);
  StopMoving();
  en_tmMovementUpdate = LARVA_TIME_UNSET;
}

// Returns whether the ray ended on an entity, which decides whether the beam is drawn. On FALSE
// vTarget keeps its former value, so it means something only together with the flag. The two sides
// deal their damage separately: an entity hit by both is sent 25 twice.
BOOL CVQ1RezorazLarvaPuppetEntity::FireLaserSide(const Vector3f &vOrigin, const Vector3f &vAim, Vector3f &vTarget) {
  CLOSRequest lrq;
  lrq.lrq_henFromEntity = Handle<CBaseEntity>(this);
  lrq.lrq_fRayRadius = 0.1f;
  lrq.TestPoints(vOrigin, vAim, IDENT("bullet"), IDENT("bullet_no_solids"));
  CBaseEntity *penHit = lrq.lrq_henHitEntity.Get();
  if (penHit == nullptr) return FALSE;
  vTarget = lrq.lrq_vHitPoint;
  CDamage dmg;
  FillDamageSource(dmg);
  dmg.dmg_slAmount = LARVA_LASER_DAMAGE;
  dmg.dmg_eType = DMT_EXPLOSION;
  dmg.dmg_vHitPosition = lrq.lrq_vHitPoint;
  dmg.dmg_vDirection = lrq.lrq_vDirection;
  dmg.dmg_hasHitObject = Handle<CAspect>(lrq.lrq_phlHitHull.Get());
  penHit->ReceiveDamage(dmg);
  return TRUE;
}

void CVQ1RezorazLarvaPuppetEntity::FireLaser(void) {
  CPuppetEntity *penFoe = GetFoePuppet();
  // A foe lost during the charge ends the chain here: no further think is scheduled, so the
  // movement timer must be set now, as StopLaser will not run.
  if (penFoe == nullptr) {
    en_bRenderLeftLaser = FALSE;
    en_bRenderRightLaser = FALSE;
    en_tmMovementUpdate = prjGetCurrentTime();
    return;
  }
  ScheduleThink(0.35f, &mdMethodThunk<&CVQ1RezorazLarvaPuppetEntity::ExplodeLaser>);
  Vector3f vAim = penFoe->GetPlacement().v;
  // Out of sight, the shot goes to where the foe was last seen; without a foe manager it keeps the
  // foe's present position. Both rays share this one aim point.
  if (!SeesFoe(LRP_LOOK)) {
    CFoeManagerEntity *pfm = GetFoeManager();
    if (pfm != nullptr) vAim = pfm->en_vFoeLastSeenPos;
  }
  const Handle<CEntity> henThis(this);
  en_bRenderLeftLaser = FireLaserSide(GetLeftLaserOrigin(), vAim, en_vLeftLaserTarget);
  // The first hit may have ended the larva's world.
  if (henThis.Get() == nullptr) return;
  en_bRenderRightLaser = FireLaserSide(GetRightLaserOrigin(), vAim, en_vRightLaserTarget);
}

void CVQ1RezorazLarvaPuppetEntity::ExplodeLaser(void) {
  ScheduleThink(0.75f, &mdMethodThunk<&CVQ1RezorazLarvaPuppetEntity::StopLaser>);
}

void CVQ1RezorazLarvaPuppetEntity::StopLaser(void) {
  en_bRenderLeftLaser = FALSE;
  en_bRenderRightLaser = FALSE;
  en_tmMovementUpdate = prjGetCurrentTime();
}
