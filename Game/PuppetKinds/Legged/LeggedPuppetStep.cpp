// A legged puppet's step: the puppet's step framed by the legged work, the
// states that end by time, the wound shading, the walking pace, and the y
// smoothing of the after-step.
#include "Game/PuppetKinds/Legged/LeggedPuppetEntity.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Base/Math/Numeric/ScalarFunctions.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Graphics/Shader/Args/ShaderArgValues.h"
#include "Engine/Graphics/Shader/Args/ShaderModifier.h"
#include "Engine/Graphics/Shader/Modifiers/ConstantShaderModifier.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Model/Animation/Adjusters/SpineAdjuster.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/World/Simulation/SimulationTime.h"
#include <algorithm>
#include <cmath>

namespace {

// The template of ggp_apsmModifiers the wound shading duplicates.
constexpr INDEX LEGGED_SHOOT_MEAT_TEMPLATE = 0;
// These five values steer OnPostPhysicsStep. The window has a second use there: a finished
// smoothing is marked by a start time one whole window in the past.
constexpr FLOAT LEGGED_Y_WINDOW = 1.0f;         // seconds the y smoothing lasts
constexpr FLOAT LEGGED_Y_RESTART_JUMP = 0.2f;   // metres that restart it
constexpr FLOAT LEGGED_Y_NO_HEIGHT = 1.5e38f;   // at or above: no previous height
constexpr FLOAT LEGGED_Y_EPSILON = 0.01f;
// The offset shrinks by exp(-10 × step): a step of 0.05 s leaves about 61 percent of it.
constexpr FLOAT LEGGED_Y_DECAY = 10.0f;         // per second

// The resolved legged parameters, or null.
const CLeggedPuppetParams *LeggedParams(CPuppetParams *ppp) {
  if (ppp == nullptr) return nullptr;
  CSmartObject *pso = ppp->Resolve();
  CPuppetParams *pppResolved = pso != nullptr ? static_cast<CPuppetParams *>(pso) : ppp;
  // The type is checked through the reflection first, and the static cast below depends on it.
  if (!mdIsDerivedFrom(pppResolved->mdGetDataType(), mdTypeOf<CLeggedPuppetParams>())) return nullptr;
  return static_cast<const CLeggedPuppetParams *>(pppResolved);
}

// Whether the time lies in (now - dt, now].
BOOL IsDueInStep(const Time &tm, const Time &tmNow, FLOAT fStep) {
  // The start is left out and the end counts, so steps that follow each other catch a time once.
  // At 10.0 with a step of 0.05, the times 9.96 and 10.0 are due, while 9.95 belonged to the step
  // before.
  const Time tmStart = tmNow - simSecondsToTime(fStep);
  return tmStart.value < tm.value && tm.value <= tmNow.value;
}

}  // namespace

void CLeggedPuppetEntity::OnStep(void) {
  // Held for the whole step: a piece may let the puppet's reference go.
  const Ptr<CPuppetParams> pppHeld = en_pppPuppetParams;
  // Without legged parameters the whole step is skipped, that of the base included.
  if (LeggedParams(pppHeld.Get()) == nullptr) return;
  // The rider is put on the seat before the base step, which then works from the new placement.
  if (en_psState == LPS_RIDING_IO && en_henRide.Get() != nullptr && en_bLerpRiderPlacement) PlaceRiderOnSeat();

  CPuppetEntity::OnStep();

  // Health is read after the base step, so a loss during that step shows in the shading at once.
  // While TestFlag16 is false the mask is refreshed every step, changed health or not.
  const SLONG slHealth = GetHealth();
  if (slHealth != en_slLastFrameHealth || !TestFlag16()) {
    UpdateShootMeatMask();
    en_slLastFrameHealth = slHealth;
  }

  static const IDENT idSwimming("Swimming"), idSwimmingSmall("SwimmingSmall");
  // Changing to the swimming shape takes more than one step: the small shape goes in first, and a
  // later step asks for the bigger one, again and again until the mechanism changes.
  if ((en_ppPuppetPose == PP_DIVE || en_ppPuppetPose == PP_SWIM) && en_pre != nullptr) {
    CModelConfiguration *pmc = en_pre->GetModelConfiguration();
    if (en_idCurrentMechanism == idSwimmingSmall) {
      // The bigger swimming shape once it fits.
      ChangeMechanism(idSwimming);
    } else if (en_idCurrentMechanism != idSwimming && pmc != nullptr) {
      // The small shape goes in first. A model without swimming shapes
      // swims in the one it has.
      const IDENT idShape = pmc->HasMechanism(idSwimmingSmall) ? idSwimmingSmall : idSwimming;
      if (pmc->HasMechanism(idShape)) SetCurrentMechanism(idShape, GetCollisionCategoryName(), en_ulCurrentMechanismFlags);
    }
  }

  if (en_psState == LPS_LAUNCHING_ONTO_HIDING_SPOT || en_psState == LPS_LAUNCHING_ONTO_FOE) StepLaunch();

  if (en_pbo != nullptr && en_pjo != nullptr) {
    if (en_bAutoStartKnockOut) {
      // The flag is cleared first, so one request starts one knock out. SetState comes before
      // StartKnockOut because it ends the old state, which may itself be a knock out.
      en_bAutoStartKnockOut = FALSE;
      SetState(TestFlag16() ? LPS_KNOCK_OUT : LPS_LETHAL_KNOCK_OUT);
      StartKnockOut();
    }
    ResetTimedStates(prjGetCurrentTime(), prjGetTimeStep());
    StepFluid();
    // Stored after StepFluid, so during it the last values are still those of the step before.
    en_fLastFluidRatio = en_fFluidRatio;
    en_fLastFluidDensity = en_fFluidDensity;
  }
  CPuppetEntity::ResetTouchState();
}

void CLeggedPuppetEntity::ResetTimedStates(const Time &tmNow, FLOAT fStep) {
  if (IsDueInStep(en_tmResetShieldState, tmNow, fStep)) en_cssShieldStatus = CSS_NOT_SHIELDED;
  if (IsDueInStep(en_tmResetEmotionState, tmNow, fStep)) en_ceCharacterEmotion = CE_NORMAL;
}

void CLeggedPuppetEntity::UpdateShootMeatMask(void) {
  const CPuppetParams *ppp = en_pppPuppetParams.Get();
  if (ppp == nullptr || ppp->pp_pdpDeath.pdp_bDisableRagdollShootMeatModifier) return;
  CModelInstance *pmi = en_pre != nullptr ? en_pre->GetModelInstance() : nullptr;
  const CGlobalGameJorrParams *pggp = prjGetGlobalGameJorrParams();
  // The two modifiers are added only while the handle is empty; later calls skip to the strength
  // below.
  if (en_hcsmShootMeat.Get() == nullptr && pmi != nullptr && pggp != nullptr &&
      LEGGED_SHOOT_MEAT_TEMPLATE < pggp->ggp_apsmModifiers.Count()) {
    const CShaderModifier *psmTemplate = pggp->ggp_apsmModifiers[LEGGED_SHOOT_MEAT_TEMPLATE];
    if (psmTemplate != nullptr) {
      CShaderModifierList *psml = pmi->ObtainModifierList();
      // The puppet gets a clone, so the template in the global parameters stays as it is for the
      // others.
      CShaderModifier *psm = psmTemplate->Clone();
      psml->Add(psm);
      en_hcsmShootMeat = psm;
      // The second modifier feeds "mask shade strength" from a value that starts at 0. Its handle
      // is kept so that later calls can change the number without touching the list.
      CConstantShaderModifier *pcsm = new (mdTypeOf<CConstantShaderModifier>()) CConstantShaderModifier;
      pcsm->csm_idDst = IDENT("mask shade strength");
      pcsm->csm_psav = memNewTypedObject<CShaderArgValFLOAT>(mdTypeOf<CShaderArgValFLOAT>(), 0.0f);
      psml->Add(pcsm);
      en_hcsmShootMeatPower = pcsm;
    }
  }
  CConstantShaderModifier *pcsm = en_hcsmShootMeatPower.Get();
  CShaderArgValFLOAT *psav = pcsm != nullptr ? dynamic_cast<CShaderArgValFLOAT *>(pcsm->csm_psav) : nullptr;
  if (psav == nullptr) return;
  // The strength is the share of health lost: 30 of 120 gives 1 - 0.25 = 0.75, and full health
  // gives 0.
  const SLONG slMax = GetMaxHealth();
  // Without a maximal health there is nothing to have lost.
  psav->value = slMax > 0 ? 1.0f - (FLOAT)GetHealth() / (FLOAT)slMax : 0.0f;
}

void CLeggedPuppetEntity::SetWalkingPace(void) {
  const CLPEnvironmentParams *pep = GetEnvironmentParams();
  if (pep == nullptr) return;
  // One random number serves all the ranges, so a puppet that runs near its top speed also walks
  // and turns near the top of those ranges.
  const FLOAT r = en_fRnd;
  const FLOAT fRun = pep->GetSpeed(r);
  const FLOAT fWalk = pep->pep_fWalkSpeedMin + (pep->pep_fWalkSpeedMax - pep->pep_fWalkSpeedMin) * r;
  // The pace is a factor on the running speed: the defaults of 3 and 6 give 0.5. A running speed
  // of 0 or less gives 1, which avoids the division.
  en_fSpeedMultiplier = fRun > 0.0f ? fWalk / fRun : 1.0f;
  const FLOAT fMoving = pep->pep_fMovingRotationMin + (pep->pep_fMovingRotationMax - pep->pep_fMovingRotationMin) * r;
  const FLOAT fStanding =
    pep->pep_fStandingRotationMin + (pep->pep_fStandingRotationMax - pep->pep_fStandingRotationMin) * r;
  // The same for turning: 180 standing and 360 moving give 0.5.
  en_fTurningVelocityMultiplier = fMoving > 0.0f ? fStanding / fMoving : 1.0f;
}

void CLeggedPuppetEntity::OnPostPhysicsStep(void) {
  CPuppetEntity::OnPostPhysicsStep();
  if (en_pbo == nullptr || en_pjo == nullptr || en_psaSpineAdjuster == nullptr) return;
  static const IDENT idScope("Legged puppet y smoothing");
  CProfileScope ps;
  if (prfIsProfilingActive()) ps.Begin(idScope);
  const Time tmNow = prjGetCurrentTime();
  const FLOAT fStep = prjGetTimeStep();
  const FLOAT fY = en_pbo->as_qvAbsPlacement.v.y;
  // A body lost in space gives no height to smooth.
  if (!std::isfinite(fY)) return;
  const FLOAT fPrevious = en_fLastPuppetYAbs;
  // A jump of more than 0.2 m opens the window again. A previous height that was never set differs
  // by far more, so it opens the window too.
  if (std::fabs(fPrevious - fY) > LEGGED_Y_RESTART_JUMP) en_tmSmoothoutYStart = tmNow;
  // Stored before the window test, so the height stays current while no smoothing runs and the
  // next jump is measured from the last step.
  en_fLastPuppetYAbs = fY;
  if (timToSeconds(tmNow - en_tmSmoothoutYStart) > LEGGED_Y_WINDOW) return;

  // Without a previous height there is no jump to hide.
  const FLOAT fJump = fPrevious >= LEGGED_Y_NO_HEIGHT ? 0.0f : fY - fPrevious;
  Vector3f vVelocity(0, 0, 0);
  GetLinearVelocity(vVelocity);
  // Only the part of the move that the velocity does not explain is smoothed: a rise of 0.3 m at 1
  // m/s over 0.05 s leaves 0.25 m.
  const FLOAT fError = fJump - vVelocity.y * fStep;
  FLOAT &fOffset = en_fRenderableOffsetY;
  // The negated test also leaves when the error is not a number and the offset is small, as
  // comparisons with such a value are false.
  if (!(std::fabs(fError) >= LEGGED_Y_EPSILON || std::fabs(fOffset) >= LEGGED_Y_EPSILON)) return;
  // The offset works against the jump: a sudden 0.25 m up gives -0.25, so the model is first drawn
  // near its old height and then catches up as the decay shrinks the offset.
  fOffset -= fError;
  fOffset *= std::exp(-LEGGED_Y_DECAY * fStep);
  // At most a metre either way, and a value that is not finite is dropped, so it cannot reach the
  // spine adjuster or the next step.
  fOffset = std::isfinite(fOffset) ? std::clamp(fOffset, -1.0f, 1.0f) : 0.0f;
  if (std::fabs(fOffset) < LEGGED_Y_EPSILON) fOffset = 0.0f;
  en_psaSpineAdjuster->sa_vRootOffset = Vector3f(0.0f, fOffset, 0.0f);
  // While an offset remains the window starts anew, so the smoothing runs until it is gone. At
  // zero the start goes back one window, and the next step returns early unless a new jump comes.
  en_tmSmoothoutYStart = fOffset == 0.0f ? tmNow - simSecondsToTime(LEGGED_Y_WINDOW) : tmNow;
}
