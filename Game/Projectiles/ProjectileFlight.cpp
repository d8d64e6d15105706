// A projectile's flight step: the minimum living speed, the trail's power
// over speed, the enforced horizontal velocity, the model's fake spin and
// the switch to the "Big" mechanism once it fits where the projectile is.
#include "Game/Projectiles/ProjectileEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Weapons/WeaponConstants.h"
#include "Debug/Config/DebugConfig.h"
#include "Debug/Objects/DebugValues.h"
#include "Engine/Base/Curves/Graph.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Hulls/CollisionCategory.h"
#include "Engine/Physics/Hulls/Hull.h"
#include "Engine/Physics/Hulls/ShapeTouch.h"
#include "Engine/Physics/Mechanisms/MechanismTemplate.h"
#include "Engine/Physics/Templates/HullTemplate.h"
#include "Engine/Rendering/Renderables/Effects/EffectRenderable.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include <algorithm>

namespace {
// Below this length (0.15 rad/s) a fading fake spin stops.
constexpr FLOAT PRJ_FAKE_SPIN_STOP_SQ = 0.0225f;
}  // namespace

// The order matters: the speed check comes first because it may explode the projectile, the
// steering then sets the body's velocity, the fake spin turns only the model, and the change of
// mechanism comes last because it replaces the body the earlier steps work on.
void CBaseProjectileEntity::OnStep(void) {
  SBaseEntity::OnStep();
  const CBaseProjectileParams *pbp = GetParams();
  if (pbp == nullptr) return;
  if (pbp->bp_bEnforceXZVelocity && en_preTrail != nullptr) en_preTrail->er_bOnGround = FALSE;
  if (dbgIsDebuggingAllowed() && dbgIsCategoryActive(dbg_idGuidedProjectile)) UpdateSeekingDebugInfo();

  if (pbp->bp_fMinimumLivingVelocity > 0.0f && en_pbo != nullptr) {
    // With a minimum of 5, a projectile slowed to 4.9 explodes; a minimum of 0 turns the check
    // off. The return is needed because the explosion normally leaves neither body nor model for
    // the rest of the step.
    if (Length(en_pbo->GetLinearVelocity()) < pbp->bp_fMinimumLivingVelocity) {
      Explode();
      return;
    }
  }
  if (pbp->ba_pgrTrailPowerOverVelocity != nullptr && en_pbo != nullptr && en_preTrail != nullptr) {
    en_preTrail->SetEffectPower(pbp->ba_pgrTrailPowerOverVelocity->Evaluate(Length(en_pbo->GetLinearVelocity())));
  }

  // Seeking steers the velocity itself, so the enforced horizontal velocity applies only to
  // projectiles that do not seek.
  if (pbp->bp_ulFlags & PF_SEEK_TARGET) {
    StepSeeking();
  } else if (pbp->bp_bEnforceXZVelocity && en_pbo != nullptr) {
    const Vector3f vNow = en_pbo->GetLinearVelocity();
    // Only X and Z are put back to the desired values. Y stays as the physics left it, so the
    // projectile can still fall or bounce.
    en_pbo->SetLinearVelocity(Vector3f(en_vLastDesiredVelocty.x, vNow.y, en_vLastDesiredVelocty.z));
  }

  if (en_pre != nullptr && !(en_vFakeRotationVelocity == Vector3f(0, 0, 0))) {
    const FLOAT fDt = prjGetTimeStep();
    // A turn about the model's own axes.
    QuatVect qvRel = en_pre->GetRelativePlacement();
    // The step's turn is multiplied on the right, which makes it a turn in the model's own frame.
    // Only the relative placement changes; the body does not rotate with it.
    qvRel.q = qvRel.q * mthAnglesToQuaternion(en_vFakeRotationVelocity * fDt);
    en_pre->SetRelativePlacement(qvRel);
    // With a deceleration of 2 and a step of 0.05 s the factor is 0.9, so 3 rad/s becomes 2.7. The
    // lower limit of 0 keeps a large deceleration or a long step from reversing the spin.
    en_vFakeRotationVelocity *= std::max(0.0f, 1.0f - pbp->bp_fFakeRotationDeceleration * fDt);
    // Scaling alone would only creep towards zero. Setting the exact zero vector is what lets the
    // test above skip the spin from then on.
    if (Dot(en_vFakeRotationVelocity, en_vFakeRotationVelocity) <= PRJ_FAKE_SPIN_STOP_SQ) {
      en_vFakeRotationVelocity = Vector3f(0, 0, 0);
    }
  }

  if (en_tmSwitchToBigMechanism != TIME_NEVER && tim_tmCurrentTime >= en_tmSwitchToBigMechanism) {
    SwitchToBigMechanism();
  }
}

// Tests whether the first shape of the "Big" mechanism would touch anything solid at the model's
// place, and changes over only if not. Every early return leaves en_tmSwitchToBigMechanism as it
// is, so OnStep tries again on the next step.
void CBaseProjectileEntity::SwitchToBigMechanism(void) {
  if (CODEGUARD_CHECK(en_pbo == nullptr || en_pre == nullptr)) return;
  const CBaseProjectileParams *pbp = GetParams();
  CModelConfiguration *pmc = pbp != nullptr ? pbp->bp_pmcModel.Get() : nullptr;
  CMechanismTemplateHolder *pmth = pmc != nullptr ? pmc->mc_pmthMechanisms.Get() : nullptr;
  if (pmth == nullptr) return;
  const IDENT idBig("Big");
  const INDEX iBig = pmth->FindTemplate(idBig);
  if (iBig < 0) return;
  const CMechanismTemplate *pmt = pmth->mts_cmtMechanisms[iBig];
  if (pmt == nullptr) return;
  const CMechanismPartTemplate &mptRoot = pmt->mt_mptRoot;
  if (mptRoot.mpt_astShapes.Count() == 0) return;
  const CHullTemplate *pht = mptRoot.mpt_astShapes[0].mst_phtHull;
  // The type has to match exactly, since the cast below is unchecked and only a primitive hull has
  // the sizes that are scaled here.
  if (pht == nullptr || pht->mdGetDataType() != mdTypeOf<CPrimitiveHullTemplate>()) return;
  const CPrimitiveHullTemplate *ppht = static_cast<const CPrimitiveHullTemplate *>(pht);

  // The big shape where the model is, a little smaller so that resting
  // against a wall does not count.
  const Vector3f vStretch = en_pre->GetStretch();
  QuatVect qvPart = mptRoot.mpt_qvRelPlacement;
  // The part's offset grows with the model's stretch, axis by axis, before the model's world
  // placement is applied to it.
  qvPart.v = Vector3f(qvPart.v.x * vStretch.x, qvPart.v.y * vStretch.y, qvPart.v.z * vStretch.z);
  const QuatVect qvAt = en_pre->GetAbsolutePlacement() * qvPart;
  CPrimitiveDesc pd = ppht->pht_pdPrimitive;
  // A size of 2 with a stretch of 1.5 is tested as 2.85 instead of 3.
  pd.pd_fSizeX *= 0.95f * vStretch.x;
  pd.pd_fSizeY *= 0.95f * vStretch.y;
  pd.pd_fSizeZ *= 0.95f * vStretch.z;

  CDynamicContainer<CHull> chu;
  phyCollectHullsTouchingShape(qvAt, pd, CCollisionCategory(GetCollisionCategory()), chu);
  const CCollisionCategory caSolid("solid");
  for (INDEX i = 0; i < chu.Count(); i++) {
    // Only hulls of the "solid" category hold the change back; touching any other kind does not.
    if (chu[i]->hu_caCategory == caSolid) return;
  }
  // Cleared before the new mechanism is made, so the change is attempted only once after the space
  // was found free.
  en_tmSwitchToBigMechanism = TIME_NEVER;
  CreateMechanism(idBig);
}
