// The puppet operations a legged puppet answers in its own way: states
// left, hiding spots, sounds, local moves, orientation and the front.
#include "Game/PuppetKinds/Legged/LeggedPuppetEntity.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Math/Algebra/QuaternionAngles.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Hulls/CollisionCategory.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Physics/Joints/Kinds/MotionJoints.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Sound/Schemes/SchemeSounds.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include <cmath>

namespace {

// Answers the puppet operations in which a legged body differs, mostly by testing the state, the
// pose or the fluid ratio before handing on to CPuppetEntity. SetState is the hub: it runs the
// ending of the state being left, and ReleaseHidingSpot leans on that when it goes back to
// PS_DEFAULT. BeginLocalMove and EndLocalMove work as a pair around a saved copy of the move
// abilities. The three moving sound methods share one swimming test and have to agree on it.
constexpr FLOAT LEGGED_SUBMERGED_RATIO = 0.99f;
// Mechanism flags with which a puppet leaves a hiding spot: its velocity kept.
constexpr ULONG LEGGED_HIDING_SPOT_MECHANISM_FLAGS = 8;

}  // namespace

BOOL CLeggedPuppetEntity::DoBonesMoveParts(void) {
  // The ragdoll mechanism moves its parts by itself.
  if (en_plfLocalFlags & 0x4000UL) return FALSE;
  return CPuppetEntity::DoBonesMoveParts();
}

void CLeggedPuppetEntity::SetState(PuppetState ps) {
  // en_psState still holds the old state here, so its ending runs before the base takes the new
  // one. A new state that needs cleaning up gets its case here, otherwise leaving it by another
  // path skips the cleanup.
  switch (en_psState) {
    case LPS_KNOCK_OUT:
    case LPS_LETHAL_KNOCK_OUT: EndKnockOut(); break;
    case LPS_LEAP: EndSpecialAction(); break;
    case LPS_RIDING_IO: EndRidingIO(); break;
    case LPS_LAUNCHING_ONTO_HIDING_SPOT:
    case LPS_LAUNCHING_ONTO_FOE: EndLaunch(); break;
    case LPS_ON_HIDING_SPOT: LeaveHidingSpot(); break;
    default: break;
  }
  CPuppetEntity::SetState(ps);
}

void CLeggedPuppetEntity::ReleaseHidingSpot(void) {
  // A puppet that dies or goes away only gives the spot back.
  const BOOL bActs = IsLivingForScripts();
  // Both acting branches give the spot back before SetState. The state is still the old one at
  // that moment, so SetState runs LeaveHidingSpot or EndLaunch with the spot already released.
  if (bActs && en_psState == LPS_ON_HIDING_SPOT) {
    // The fly ability has to go as well, since GetAnimationPrefix would otherwise keep choosing
    // the "Fly_" animations on the ground.
    en_maMoveAbilities &= ~(ULONG)MA_FLY;
    SetCurrentMechanism(GetDefaultMechanismName(), GetCollisionCategoryName(), LEGGED_HIDING_SPOT_MECHANISM_FLAGS);
    CPuppetEntity::ReleaseHidingSpot();
    SetState(PS_DEFAULT);
    // The brain is told last, when the puppet is already back in its default mechanism and state.
    // A puppet without a brain just stays in PS_DEFAULT.
    if (CBrainEntity *pbr = GetBrain()) pbr->SetAIState(IDENT("RunAway"));
    return;
  }
  // Still on the way to the spot: the same return to the default mechanism, but the fly ability is
  // left alone and the brain gets no new state.
  if (bActs && en_psState == LPS_LAUNCHING_ONTO_HIDING_SPOT) {
    SetCurrentMechanism(GetDefaultMechanismName(), GetCollisionCategoryName(), LEGGED_HIDING_SPOT_MECHANISM_FLAGS);
    CPuppetEntity::ReleaseHidingSpot();
    SetState(PS_DEFAULT);
    return;
  }
  CPuppetEntity::ReleaseHidingSpot();
}

void CLeggedPuppetEntity::OnDamaged(SLONG slDamage) {
  CPuppetEntity::OnDamaged(slDamage);
  // The state is read after the base has dealt with the damage. If that damage ended the puppet's
  // life, ReleaseHidingSpot takes its last branch and only gives the spot back.
  if (en_psState == LPS_ON_HIDING_SPOT || en_psState == LPS_LAUNCHING_ONTO_HIDING_SPOT) ReleaseHidingSpot();
}

void CLeggedPuppetEntity::PlayDeathSound(void) {
  // The sound is tried last in the condition, so it starts only for a submerged puppet with a dive
  // time. If the scheme cannot play "DeathWater", the ordinary death sound follows.
  if (en_fFluidRatio > LEGGED_SUBMERGED_RATIO && en_tmDived.value > 0 &&
      sndPlaySchemeSound(GetSoundScheme(), IDENT("DeathWater"), en_pssMouth.Get())) {
    return;
  }
  CPuppetEntity::PlayDeathSound();
}

FLOAT CLeggedPuppetEntity::GetMovingSoundRatio(void) {
  // A fixed ratio of 1 for a submerged or swimming puppet; StartMovingSound and
  // StartNotMovingSound stay silent under the same test.
  if (en_fFluidRatio > LEGGED_SUBMERGED_RATIO || en_ppPuppetPose == PP_SWIM) return 1.0f;
  return CPuppetEntity::GetMovingSoundRatio();
}

void CLeggedPuppetEntity::StartMovingSound(void) {
  if (en_fFluidRatio > LEGGED_SUBMERGED_RATIO || en_ppPuppetPose == PP_SWIM) return;
  CPuppetEntity::StartMovingSound();
}

void CLeggedPuppetEntity::StartNotMovingSound(void) {
  if (en_fFluidRatio > LEGGED_SUBMERGED_RATIO || en_ppPuppetPose == PP_SWIM) return;
  CPuppetEntity::StartNotMovingSound();
}

FLOAT CLeggedPuppetEntity::GetMaxFloorSlopeAngle(void) {
  CPuppetParams *ppp = en_pppPuppetParams.Get();
  // The parameters may stand for others: Resolve gives those, and when it gives null the
  // parameters themselves are used.
  CSmartObject *pso = ppp != nullptr ? ppp->Resolve() : nullptr;
  CPuppetParams *pppResolved = pso != nullptr ? static_cast<CPuppetParams *>(pso) : ppp;
  const CLeggedPuppetParams *plpp = dynamic_cast<const CLeggedPuppetParams *>(pppResolved);
  if (plpp == nullptr) return CPuppetEntity::GetMaxFloorSlopeAngle();
  // The slope is kept in degrees and returned in radians: the default 60 gives about 1.047.
  return plpp->lpp_lpbBody.lpbp_fMaxValidSlopeForJump * (3.14159265358979f / 180.0f);
}

void CLeggedPuppetEntity::OnFoeAcquired(void) {
  CPuppetEntity::OnFoeAcquired();
  CBrainEntity *pbr = GetBrain();
  if (pbr == nullptr) return;
  // Just these two fly types raise an event; with the others the brain hears nothing from here.
  if (en_eftEnemyFlyType == EFT_FLY_GROUND_AIR) pbr->SendBrainEvent(IDENT("GroundToAir"));
  if (en_eftEnemyFlyType == EFT_FLY_AIR_GROUND) pbr->SendBrainEvent(IDENT("AirToGround"));
}

void CLeggedPuppetEntity::NotifyActionFinished(void) {
  // The pose and both animation names are cleared before the base is told, so whatever it starts
  // next finds no leftover of the finished action.
  en_mad.mad_mapPose = MAP_INVALID;
  en_idAllAnim = IDENT();
  en_idBodyAnim = IDENT();
  CPuppetEntity::NotifyActionFinished();
}

BOOL CLeggedPuppetEntity::ChecksThreatSounds(void) {
  if (en_psState == LPS_ON_HIDING_SPOT) return FALSE;
  return !en_bDisableThreatSoundCheck;
}

CString CLeggedPuppetEntity::GetAnimationPrefix(void) {
  const CString strPrefix = CPuppetEntity::GetAnimationPrefix();
  // With the fly ability a base prefix "Run" becomes "Fly_Run".
  return (en_maMoveAbilities & MA_FLY) ? CString("Fly_") + strPrefix : strPrefix;
}

BOOL CLeggedPuppetEntity::StartLocalMove(CBALocalMove *pbaLocalMove) {
  return CPuppetEntity::StartLocalMove(pbaLocalMove) ? TRUE : FALSE;
}

void CLeggedPuppetEntity::BeginLocalMove(void) {
  const CBALocalMove *pba = en_pbaLocalMove;
  if (pba == nullptr) return;
  // Pose and readiness change only when the move forces them, while looking ahead is taken from
  // every move.
  if (pba->balm_bForcePose) en_mapDesiredPose = pba->balm_mapPose;
  if (pba->balm_bForceReadiness) en_marDesiredReadiness = pba->balm_marReadiness;
  en_bLookAhead = pba->balm_bLookAhead;
  // The abilities come back at the end; without strafing the puppet turns
  // to where it goes.
  en_maMoveAbilitiesTemp = en_maMoveAbilities;
  if (pba->balm_bDisableStrafing) en_maMoveAbilities &= ~(ULONG)(MA_CANSTRAFEH | MA_CANMOVEBACKWARD);
}

void CLeggedPuppetEntity::EndLocalMove(void) {
  // Once the move has ended (its wait after the move), leaving the state
  // gives nothing back a second time.
  if (en_pbaLocalMove == nullptr) return;
  en_mapDesiredPose = MAP_INVALID;
  en_marDesiredReadiness = MAR_INVALID;
  en_bLookAhead = FALSE;
  // The abilities saved by BeginLocalMove replace the current ones, so a change made to
  // en_maMoveAbilities during the move does not outlast it.
  en_maMoveAbilities = en_maMoveAbilitiesTemp;
  CPuppetEntity::EndLocalMove();
}

void CLeggedPuppetEntity::StopMotionAnimations(void) {
  // The cast also gives null when there is no joint, so one test covers a missing joint and a
  // joint of another kind.
  CLinearMotionJoint *pjo = dynamic_cast<CLinearMotionJoint *>(en_pjo);
  if (pjo == nullptr || en_pre == nullptr) return;
  pjo->jo_fVelocity = 0.0f;
  // The new animation state is made before anything is removed, with en_fAnimLerpTime as its time.
  // Empty names, as NotifyActionFinished leaves them, are skipped below.
  en_pre->NewClonedAnimState(en_fAnimLerpTime);
  for (const IDENT &idAnim : {en_idAllAnim, en_idBodyAnim}) {
    if (!idAnim.IsEmpty()) en_pre->RemoveAnimation(idAnim);
  }
}

void CLeggedPuppetEntity::UpdateCameraAim(void) {
  if (en_psState == LPS_RIDING_IO) return;
  CPuppetEntity::UpdateCameraAim();
}

void CLeggedPuppetEntity::SetOrientation(const QuatVect &qvPlacement, BOOL bAlsoLook) {
  if (en_pmch == nullptr) return;
  en_vDesiredTempoAbs = Vector3f(0, 0, 0);
  // The base is always told to leave the look alone; the look is set further down, from the
  // heading only.
  CPuppetEntity::SetOrientation(qvPlacement, FALSE);
  // Only the heading of the placement is used for front, body and look. Pitch and roll are
  // dropped, so a tilted placement does not tilt them.
  const FLOAT h = mthQuaternionToAngles(qvPlacement.q).x;
  en_vFrontEul = Vector3f(h, 0, 0);
  en_fBodyEulH = h;
  if (!bAlsoLook) return;
  en_vDesiredLookDirEul = Vector3f(h, 0, 0);
  en_vLookDirEul = Vector3f(h, 0, 0);
  en_fPitchAddedToDesiredLookDirEul = 0.0f;
  en_bForcingDesiredFront = FALSE;
  // A player brain keeps a look direction of its own. It gets the same heading, and the raised
  // counter marks the reset, so that the two directions agree.
  if (CPlayerBrainEntity *pbr = dynamic_cast<CPlayerBrainEntity *>(en_henOperator.Get())) {
    pbr->en_vOperatorLookDirEul = Vector3f(h, 0, 0);
    pbr->en_ubResetLookDir++;
  }
}

void CLeggedPuppetEntity::SetHeading(FLOAT fHeading) {
  // A puppet with an operator keeps its heading. Otherwise only the desired look is set, not the
  // current one as in SetOrientation.
  if (en_henOperator.Get() != nullptr) return;
  en_fBodyEulH = fHeading;
  en_vFrontEul.x = fHeading;
  en_vDesiredLookDirEul.x = fHeading;
}

CModelConfiguration *CLeggedPuppetEntity::GetSoundScheme(void) { return CPuppetEntity::GetSoundScheme(); }

CString CLeggedPuppetEntity::GetQuadrantName(INDEX iQuadrant) {
  // The right side is -1, not 3: quadrants run from -1 to 2, and a 3 gives an empty name.
  switch (iQuadrant) {
    case 0: return CString("Forward");
    case 1: return CString("Left");
    case 2: return CString("Back");
    case -1: return CString("Right");
    default: return CString();
  }
}

void CLeggedPuppetEntity::SetEmotionState(const CString &strEmotion) {
  static const struct {
    const char *str;
    CharacterEmotion ce;
  } aEmotions[] = {{"Frightened", CE_FRIGHTENED}, {"Brave", CE_BRAVE}, {"Enrage", CE_ENRAGE}, {"Charge", CE_CHARGE}};
  for (const auto &e : aEmotions) {
    if (strEmotion == CString(e.str)) {
      en_ceCharacterEmotion = e.ce;
      return;
    }
  }
  // A name outside the table, the empty one included, puts the puppet back to normal.
  en_ceCharacterEmotion = CE_NORMAL;
}

void CLeggedPuppetEntity::SetShieldState(const CString &strShieldState) {
  // Every text but "Shielded" lowers the shield.
  en_cssShieldStatus = strShieldState == CString("Shielded") ? CSS_SHIELDED : CSS_NOT_SHIELDED;
}
