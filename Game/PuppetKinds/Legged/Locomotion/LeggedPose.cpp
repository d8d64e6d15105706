// The pose of a legged puppet: flying, diving, swimming, falling, crouching,
// standing and jumping from the floor and the water; what a landing and a
// pose change do with sounds, mechanisms and animations.
#include "Game/PuppetKinds/Legged/Locomotion/LeggedLocoSupport.h"
#include "Game/Puppet/Sounds/PuppetSoundSources.h"
#include "Game/Materials/JorrMaterial.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Physics/Rays/LOSRequest.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Sound/Schemes/SchemeSounds.h"
#include "Engine/Sound/Schemes/SoundScheme.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/Sound/Resources/BaseSound.h"

namespace {

// Settles the pose in two calls of the step. LocoPose chooses en_ppPuppetPose from abilities,
// fluid, floor contact and the height of the tempo; LocoPoseChange then compares it with
// en_ppOldPuppetPose, changes the mechanism and starts the transition. The step works out its
// speed between the two, because a crouch halves it and the transition needs it. A mechanism
// change that is refused puts the pose back to one the puppet can hold, so later code must read
// en_ppPuppetPose again.
BOOL IsWaterPose(EPuppetPose pp) { return pp == PP_SWIM || pp == PP_DIVE; }

FLOAT Since(const Time &tmNow, const Time &tm) { return timToSeconds(tmNow - tm); }

}  // namespace

BOOL CLeggedPuppetEntity::FloorAllowsJump(const CMaterialAttributes *pma, const Vector3f &vFloorNormal) const {
  const CJorrMaterial *pjm = pma != nullptr && mdIsDerivedFrom(pma->mdGetDataType(), mdTypeOf<CJorrMaterial>())
                               ? static_cast<const CJorrMaterial *>(pma)
                               : nullptr;
  return pjm == nullptr || pjm->sm_fJumpSlopeCos <= -vFloorNormal.y;
}

// Restarts the jump clock, which the pose, the landing sound and the stick-to-floor flag all
// measure from, and gives air control its default time and factor again.
void CLeggedPuppetEntity::TakeOff(const Time &tmNow, FLOAT fTempoY) {
  en_tmLastJump = tmNow;
  en_tmLastAirControlDesired = tmNow;
  en_fAirControlTime = GetDefaultAirControlTime();
  en_fAirControlFactor = GetDefaultAirControlFactor();
  Vector3f v = en_pbo->GetLinearVelocity();
  // Raises the upward speed but never lowers it. With a jump speed of 10 and a tempo of 0.5 the
  // goal is 5: a body falling at -3 gets 5, one already rising at 7 keeps 7.
  v.y = std::max(v.y, GetJumpSpeed() * fTempoY);
  en_pbo->SetLinearVelocity(v);
}

void CLeggedPuppetEntity::LocoPose(SLeggedStep &ls) {
  const Time tmNow = ls.ls_tmNow;
  // A reference: clearing t.y below changes the tempo for the rest of the step, not just for this
  // method.
  Vector3f &t = ls.ls_vTempo;
  EPuppetPose pp = en_ppPuppetPose;

  // 10. The new pose.
  const FLOAT fSwim = en_ppPuppetPose == PP_CROUCH ? 0.6f : 0.4f;
  const BOOL bCanSwim = (en_maMoveAbilities & MA_SWIM) != 0;
  // The order is the priority: flight beats water, and water beats the floor. A fluid below the
  // density limit, or a puppet without MA_SWIM, goes on to the floor tests.
  if (en_maMoveAbilities & MA_FLY) {
    pp = PP_FLY;
  } else if (en_fFluidRatio > 0.99f && en_fFluidDensity >= 1000.0f && bCanSwim) {
    pp = PP_DIVE;
    en_tmLastFloorTouch = tmNow;
    // Diving keeps restarting the jump clock, so a puppet that surfaces has to swim for a second
    // before it can leap out. The swimming branch leaves this clock alone, which lets that second
    // run out.
    en_tmLastJump = tmNow;
    en_tmLastAirControlDesired = tmNow;
  } else if (en_fFluidRatio > fSwim && en_fFluidDensity >= 1000.0f && bCanSwim) {
    pp = PP_SWIM;
    en_tmLastFloorTouch = tmNow;
    en_bTouchedFloorOnce = TRUE;
    if (t.y >= 0.01f) {
      if (Since(tmNow, en_tmLastJump) < 1.0f) {
        t.y = 0.0f;
      } else {
        // Out of the water.
        TakeOff(tmNow, t.y);
        pp = PP_FALL;
        t.y = 0.0f;
      }
    }
  } else if (!en_bTouchedFloor) {
    en_bInTheAirAfterJump = TRUE;
    if (en_bAddingThrust) en_tmLastAirControlDesired = tmNow;
    // An edge is not a fall for the first tenth of a second.
    if (Since(tmNow, en_tmLastFloorTouch) > 0.1f) pp = PP_FALL;
  } else if (en_ppPuppetPose == PP_CROUCH || t.y < 0.01f) {
    // A crouched puppet comes here whatever its tempo, so it has to stand up before it can jump. A
    // tempo of -0.6 crouches; -0.3 stands.
    if (t.y < -0.5f) {
      pp = PP_CROUCH;
    } else if (Since(tmNow, en_tmLastJump) > 0.25f) {
      // For a quarter of a second after a jump the pose stays as it was, so floor contact right
      // after take-off does not turn the fall into standing.
      pp = PP_STAND;
    }
  } else {
    CBody *pboFloor = en_hboFloor.Get();
    // A puppet standing on the very entity that carries it may not jump off it.
    const BOOL bCarried = pboFloor != nullptr && en_henCarrying.Get() != nullptr &&
                          pboFloor->GetOwner() == en_henCarrying.Get();
    if (en_bJumpButtonReleased && FloorAllowsJump(en_pmaMaterialTheirs.Get(), en_vFloorNormal) && !bCarried) {
      TakeOff(tmNow, t.y);
      // The step sets this again once the upward tempo drops below 0.01, so holding the jump gives
      // one jump and not one for each landing.
      en_bJumpButtonReleased = FALSE;
      en_bInTheAirAfterJump = FALSE;
      pp = PP_FALL;
      if (t.y >= 0.75f) PlaySchemeSound(IDENT("Jump"));
    } else if (en_bInTheAirAfterJump) {
      pp = PP_STAND;
      ResetAirControl();
    }
  }

  // 11. Landing.
  if (en_ppPuppetPose == PP_FALL && en_tmLastFloorTouch.value == tmNow.value) {
    static const IDENT idCrouch("Crouch");
    // en_ppPuppetPose still holds the pose of the step before, while pp is the new one; the
    // landing is the difference between them.
    if (en_idCurrentMechanism == idCrouch && pp != PP_CROUCH) ReSetMechanism();
    // Short hops and the first half second of life land without a sound.
    if (Since(tmNow, en_tmLastJump) > 0.4f && Since(tmNow, en_tmBorn) > 0.5f) PlayLandSound();
  }

  // 12. Standing up under a ceiling does not happen.
  if (en_ppPuppetPose == PP_CROUCH && pp == PP_STAND) {
    // The line runs from the crouched eye to a quarter above the standing eye. With eye heights of
    // 1.0 and 1.7 it tests 0.95 upwards, and a hit on a hull or an entity keeps the crouch.
    const Vector3f vCrouch = GetAbsoluteViewPlacement(PP_CROUCH).v;
    const Vector3f vStand = GetAbsoluteViewPlacement(PP_STAND).v + Vector3f(0.0f, 0.25f, 0.0f);
    if (Length(vStand - vCrouch) > 0.01f) {
      CLOSRequest lrq;
      lrq.lrq_henFromEntity = Handle<CBaseEntity>(this);
      lrq.TestPoints(vCrouch, vStand, IDENT(), IDENT());
      if (lrq.lrq_phlHitHull.Get() != nullptr || lrq.lrq_henHitEntity.Get() != nullptr) pp = PP_CROUCH;
    }
  }

  // 13.
  const EPuppetPose ppOld = en_ppPuppetPose;
  en_ppPuppetPose = pp;

  // 14. The swimming sound.
  if (pp == PP_SWIM && ppOld != PP_SWIM) {
    if (CSoundSource *pss = en_pssMoving.Get()) {
      pupStopSoundSource(en_pssMoving);
      CModelConfiguration *pmc = en_pre != nullptr ? en_pre->GetModelConfiguration() : nullptr;
      const BOOL bPlayed = sndPlaySchemeSound(pmc, IDENT("Swimming"), pss);
      en_fMovingSoundVolume = bPlayed ? pss->ss_pscChannel->sc_fVolume : 1.0f;
    }
  } else if (ppOld == PP_SWIM && pp != PP_SWIM) {
    pupStopSoundSource(en_pssMoving);
  }

  // 15.
  if (ppOld == PP_FALL && pp != PP_FALL) en_fAirControlVelocityMultiplier = 1.0f;

  // 16. Poses forced by a local move or by riders.
  if (en_bTouchedFloor && en_mapDesiredPose != MAP_INVALID) {
    const EPuppetPose ppForced = MovingAnimationPoseToPose(en_mapDesiredPose);
    // Forced poses come after the sound and air control were settled, so those follow the pose the
    // puppet would have had by itself.
    if (ppForced != PP_INVALID) en_ppPuppetPose = ppForced;
  }
  // Being last, riders win over the forced pose as well.
  if (en_eaRiders.Count() > 0) en_ppPuppetPose = PP_RIDDEN;
}

void CLeggedPuppetEntity::LocoPoseChange(SLeggedStep &ls) {
  // 18.
  EPuppetPose pp = en_ppPuppetPose;
  const EPuppetPose ppOld = en_ppOldPuppetPose;
  if (pp == ppOld) return;
  static const IDENT idCrouch("Crouch"), idSwimming("Swimming"), idSwimmingSmall("SwimmingSmall");
  BOOL bSkipRest = FALSE;
  if (ppOld == PP_CROUCH && pp == PP_STAND) {
    ReSetMechanism();
  } else if (ppOld == PP_STAND && pp == PP_CROUCH) {
    // A model without a crouching shape crouches in its standing one.
    CModelConfiguration *pmc = en_pre != nullptr ? en_pre->GetModelConfiguration() : nullptr;
    if (pmc != nullptr && pmc->HasMechanism(idCrouch)) SetCurrentMechanism(idCrouch, GetCollisionCategoryName(), 7);
  }
  if (en_eftEnemyFlyType != EFT_IGNORE) ReSetMechanism();

  const BOOL bWater = IsWaterPose(pp), bWasWater = IsWaterPose(ppOld);
  if (bWater) {
    // Into the water, or between swimming and diving.
    if (en_idCurrentMechanism != idSwimmingSmall && en_idCurrentMechanism != idSwimming) {
      const BOOL bDiveToSwim = ppOld == PP_DIVE && pp == PP_SWIM;
      // Read before the mechanism changes and written to en_pmch afterwards, so the puppet enters
      // the water with the speed it had.
      Vector3f v = en_pmch != nullptr ? en_pmch->GetVelocity() : Vector3f(0, 0, 0);
      // Coming up to the surface drops the vertical speed, so the rise does not carry the puppet
      // on.
      if (bDiveToSwim) v.y = 0.0f;
      BOOL bChanged = TRUE;
      if (!bDiveToSwim) {
        CModelConfiguration *pmc = en_pre != nullptr ? en_pre->GetModelConfiguration() : nullptr;
        const IDENT idWater = pmc != nullptr && pmc->HasMechanism(idSwimmingSmall) ? idSwimmingSmall : idSwimming;
        bChanged = ChangeMechanism(idWater);
      }
      if (!bChanged) {
        // It does not fit into the water here.
        en_ppPuppetPose = pp = PP_STAND;
        // The old pose is left as it was and no transition plays, so the change is tried again if
        // the next step still finds water.
        bSkipRest = TRUE;
      } else if (en_pmch != nullptr) {
        en_pmch->SetLinearVelocity(v);
      }
    }
  } else if (bWasWater) {
    const Vector3f v = en_pmch != nullptr ? en_pmch->GetVelocity() : Vector3f(0, 0, 0);
    if (!ChangeMechanism(GetDefaultMechanismName())) {
      // The land shape does not fit: it stays a swimmer.
      en_ppPuppetPose = pp = ppOld;
    } else if (en_pmch != nullptr) {
      en_pmch->SetLinearVelocity(v);
    }
  }
  if (bSkipRest) return;
  if (pp != ppOld) {
    // The flag keeps the step from selecting a moving animation over the transition that has just
    // begun.
    ls.ls_bPoseChangeStarted = PlayPoseChangeAnimation(ls.ls_fSpeed, ppOld, pp, TRUE);
    en_ppOldPuppetPose = pp;
  }
}
