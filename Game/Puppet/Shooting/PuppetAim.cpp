// Where a puppet shoots from and at: its view and shoot origins (the shoot
// origin sits at the barrel of the blast being fired), the points others
// look and shoot at, and the point it aims at.
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/Animation/PuppetAnimEventEffects.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"

// Derives shooting and viewing geometry from the model's attachments, the offsets in the puppet's
// params and the current placement. For origins and target points alike, kind 1 means shooting and
// other values mean viewing. The barrel counts only while a blast is current; otherwise the shoot
// origin falls back on the view origin. GetAimPoint ties these together: it asks the foe for its
// target point, or looks ahead from the puppet's own view origin.
IDENT CPuppetEntity::GetCurrentBlastAttachment(void) {
  if (en_idCurrentBlast.IsEmpty()) return IDENT();
  const CShootingProcess *psp = FindCurrentShootingProcess();
  if (CODEGUARD_CHECK(psp == nullptr)) return IDENT();
  const CShootBlast *psb = psp->FindBlast(en_idCurrentBlast);
  return psb != nullptr ? psb->sb_idBarellAttachment : IDENT();
}

QuatVect CPuppetEntity::GetOriginPlacement(INDEX iKind) {
  const CPuppetParams *ppp = en_pppPuppetParams.Get();
  if (ppp == nullptr) return QuatVect::Identity();
  CModelRenderable *pmr = GetModelRenderable();
  if (iKind == 1 && pmr != nullptr) {
    const IDENT idBarrel = GetCurrentBlastAttachment();
    Matrix34f m;
    if (!idBarrel.IsEmpty() && pmr->GetAttachmentPlacement(idBarrel, m, TRUE)) {
      // An attachment's matrix can carry the model's stretch, which a rotation and a position
      // cannot hold, so it is orthonormalized first.
      return mthMatrixToPlacement(pfxOrthonormalized(m));
    }
  }
  const Vector3f vViewRel = GetViewOriginRel().v;
  const QuatVect qvPlacement = GetPlacement();
  // The rotation comes from the renderable when there is one, while the position is always worked
  // out from the entity's placement.
  const Quaternion q = pmr != nullptr ? pmr->as_qvAbsPlacement.q : qvPlacement.q;
  return QuatVect(q, qvPlacement.TransformPoint(vViewRel));
}

Vector3f CPuppetEntity::GetTargetPoint(INDEX iKind) {
  CModelRenderable *pmr = GetModelRenderable();
  const Vector3f vBase = pmr != nullptr ? pmr->as_qvAbsPlacement.v : GetPlacement().v;
  const CPuppetParams *ppp = en_pppPuppetParams.Get();
  if (ppp == nullptr) return vBase;
  // The offset grows with the puppet: (0, 1.5, 0) at a stretch of 2 becomes (0, 3, 0).
  const Vector3f vOffset =
    (iKind == 1 ? ppp->pp_pbpBody.pbp_vShootTarget : ppp->pp_pbpBody.pbp_vViewTarget) * GetEffectStretch();
  // Only the heading turns the offset, so looking up or down does not swing the point others aim
  // at.
  const Quaternion qHeading = mthAnglesToQuaternion(Vector3f(GetLookDirEul().x, 0.0f, 0.0f));
  return vBase + qHeading.Rotate(vOffset);
}

// An operator takes precedence: while there is one, the look target is not consulted. fDistance
// matters only in the last fallback.
Vector3f CPuppetEntity::GetAimPoint(FLOAT fDistance) {
  if (CEntity *penOperator = en_henOperator.Get()) {
    // The player's aim assistance picks whom an operated gun shoots at.
    CPlayerBrainEntity *pbr = dynamic_cast<CPlayerBrainEntity *>(penOperator);
    CEntity *penAimed = pbr != nullptr ? pbr->en_henAutoAimed.Get() : nullptr;
    if (CPuppetEntity *ppuAimed = dynamic_cast<CPuppetEntity *>(penAimed)) return ppuAimed->GetTargetPoint(1);
    // Outside third person, an operated puppet with no auto-aimed foe falls through to the point
    // straight ahead.
    if (UsesThirdPersonView()) return en_vOperatorAimPoint;
  } else if (CEntity *penTarget = en_henLookTarget.Get()) {
    if (CPuppetEntity *penFoe = dynamic_cast<CPuppetEntity *>(penTarget)) {
      // A rider is shot at through its ride.
      CPuppetEntity *penRide = dynamic_cast<CPuppetEntity *>(penFoe->en_henRide.Get());
      return penRide != nullptr && penFoe->en_rsRidingState == RS_RIDING ? penRide->GetTargetPoint(1)
                                                                         : penFoe->GetTargetPoint(1);
    }
    // A target that is no puppet has no target offsets, so its bare position is used.
    QuatVect qvTarget;
    penTarget->GetPlacement(qvTarget);
    return qvTarget.v;
  }
  return GetOriginPlacement(0).v + GetGunFrontDir() * fDistance;
}
