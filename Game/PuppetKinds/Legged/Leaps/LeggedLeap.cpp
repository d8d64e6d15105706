// The leap attack: its start, its take-off and the clean-up when the puppet
// leaves LPS_LEAP. The locomotion turns the leap's tempo into the jump and
// the flight.
#include "Game/PuppetKinds/Legged/Leaps/LeapSupport.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Puppet/Params/PuppetAttackRecords.h"
#include "Game/Puppet/Sounds/PuppetSoundSources.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Numeric/Random.h"

namespace {
// Below this jump speed the leap's height is measured against it.
constexpr FLOAT LGD_MIN_JUMP_SPEED = 0.1f;
}  // namespace

const CLeapAttack *CLeggedPuppetEntity::FindLeapAttack(const IDENT &idLeapAttack) {
  CPuppetParams *ppp = en_pppPuppetParams.Get();
  if (ppp == nullptr) return nullptr;
  // Parameters that were reloaded answer through their successor.
  CSmartObject *pso = ppp->Resolve();
  const CPuppetParams *pppResolved = pso != nullptr ? static_cast<CPuppetParams *>(pso) : ppp;
  return pppResolved->pp_paPuppetAttack.FindLeapAttack(idLeapAttack);
}

void CLeggedPuppetEntity::Leap(const IDENT &idLeapAttack) {
  const CLeapAttack *pla = FindLeapAttack(idLeapAttack);
  if (pla != nullptr && !pla->la_idAnimation.IsEmpty()) {
    SetState(LPS_LEAP);
    en_idSynced = idLeapAttack;
    en_ulSynced = 0;
    Leap_imp();
    return;
  }
  conInfo("Leap attack \"%1\" for character \"%2\" doesn't exist or is not properly defined in character.\n",
          idLeapAttack, en_idPuppet);
  if (CBrainEntity *pbr = GetBrain()) pbr->OnPuppetActionFinished();
  SetState(PS_DEFAULT);
}

void CLeggedPuppetEntity::Leap_imp(void) {
  en_idCurrentAttackID = en_idSynced;
  const CLeapAttack *pla = FindLeapAttack(en_idCurrentAttackID);
  if (pla == nullptr) return;
  DisableAutoAnimations();
  en_ulPuppetExecutionAbilities &= ~(ULONG)PEAF_APPLY_OPERATOR_MOVE;
  en_fTurningVelocityMultiplier = 0.0f;
  en_bLookAhead = TRUE;
  en_bLeapFoeHit = TRUE;
  en_bLeapGroundTouched = FALSE;
  en_bAttackDamageApplied = FALSE;
  en_tmLeapAttackStarted = prjGetCurrentTime();

  // Towards the look target, else straight ahead.
  Vector3f vDir;
  if (CEntity *penTarget = en_henLookTarget.Get()) {
    vDir = lgdUnit(penTarget->GetPlacement().v - GetPlacement().v);
  } else {
    vDir = GetFrontDir();
  }
  if (pla->la_fHeadingRandomAngle > 0.0f) {
    const FLOAT fHeading = (mthRndF() - 0.5f) * 2.0f * pla->la_fHeadingRandomAngle * LGD_LEAP_DEGREES;
    vDir = mthAnglesToQuaternion(Vector3f(fHeading, 0.0f, 0.0f)).Rotate(vDir);
    // A spread leap may turn in flight.
    en_fTurningVelocityMultiplier = 1.0f;
  }
  // The height part of the tempo times the jump speed is the take-off
  // speed: the leap leaves at its own up speed.
  const FLOAT fForward = pla->la_fForwardVelocityMultiplier;
  const FLOAT fJumpSpeed = std::max(GetJumpSpeed(), LGD_MIN_JUMP_SPEED);
  const Vector3f vTempo(vDir.x * fForward, pla->la_fUpVelocityImpulse / fJumpSpeed, vDir.z * fForward);
  SetDesiredTempoAndLookDir(vTempo, mthDirectionToAngles(lgdUnit(vTempo)));
  pupStopSoundSource(en_pssMoving);

  const IDENT idAnimation = pla->la_idAnimation;
  const ULONG ulFlags = pla->la_bLoopAnimation ? (ULONG)PAF_LOOPING : 0UL;
  if (CModelInstance *pmi = lgdModelInstance(this)) {
    pmi->NewClearState(LGD_TAKE_OFF_FADE);
    lgdAddAnim(pmi, idAnimation, ulFlags, LGD_LEAP_CHANNEL);
  }
}

void CLeggedPuppetEntity::EndSpecialAction(void) {
  lgdClearActionChannel(lgdModelInstance(this), en_fAnimLerpTime);
  EnableAutoAnimations();
  en_ulPuppetExecutionAbilities |= (ULONG)PEAF_APPLY_OPERATOR_MOVE;
  en_fTurningVelocityMultiplier = 1.0f;
  en_bLookAhead = FALSE;
  if (CBrainEntity *pbr = GetBrain()) pbr->OnPuppetActionFinished();
  en_idCurrentAttackID = IDENT();
}
