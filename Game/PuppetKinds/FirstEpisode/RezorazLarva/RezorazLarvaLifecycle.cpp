// The larva's life: its arms and laser renderable, its links from the
// placed properties, the dormant brain, the trigger that wakes it, the
// arrival at its first grid marker that starts the fight, its timers in
// the step and how its body follows the desired motion.
#include "Game/PuppetKinds/FirstEpisode/RezorazLarva/RezorazLarvaPuppetEntity.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/AI/Navigation/Markers/NavigationMarkerEntity.h"
#include "Game/Effects/FirstEpisodeRenderables.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Game/WorldObjects/FirstEpisode/LarvaChargerEntity.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Algebra/QuaternionAngles.h"
#include "Engine/Core/Translation/Translation.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/World/Events/EntityEvents.h"
#include "Engine/World/Simulation/SimulationTime.h"
#include "Engine/World/Worlds/World.h"
#include "Network/NetworkState.h"
#include <cmath>

namespace {

// Takes the larva from dormant to fighting and then drives it step by step. CreateBrain leaves the
// brain without abilities, the trigger event lets it move and makes it invulnerable, and the first
// goal point reached ends that and adds the foe manager. From then on OnStep works through timers
// that the movement, firing, recharging and tail methods share, on the authority only.
// Invulnerability doubles as the mark of the walk to the first marker, and the two arm flags
// decide which arms the model carries.
const IDENT &LarvaLeftArm(void) {
  static const IDENT id("L_Arm");
  return id;
}
const IDENT &LarvaRightArm(void) {
  static const IDENT id("R_Arm");
  return id;
}

// An empty link and a record without an entity both give null.
CEntity *LarvaEntityOf(const Handle<CEntityProperties> &hep) {
  CEntityProperties *pep = hep.Get();
  return pep != nullptr ? pep->GetEntity() : nullptr;
}

// Radians of the angle brought into [-pi, pi).
FLOAT LarvaWrapAngle(FLOAT f) {
  constexpr DOUBLE dPi = 3.14159265358979323846;
  if (!std::isfinite(f)) return 0.0f;
  // fmod keeps the sign of its first operand, hence the added turn for negative results. For 4.0:
  // 7.1416 leaves 0.8584, less pi is -2.2832. For -4.0: -0.8584 becomes 5.4248, less pi is 2.2832.
  const DOUBLE d = std::fmod((DOUBLE)f + dPi, 2.0 * dPi);
  return (FLOAT)((d < 0.0 ? d + 2.0 * dPi : d) - dPi);
}

}  // namespace

void CVQ1RezorazLarvaPuppetEntity::OnCreate(CEntityProperties *pep) {
  CPuppetEntity::OnCreate(pep);
  CModelRenderable *pmr = GetModelRenderable();
  if (pmr == nullptr) return;
  pmr->AddDynamicChild(LarvaLeftArm());
  pmr->AddDynamicChild(LarvaRightArm());
  CVQ1RezorazLarvaLaserRenderable *plr =
    new (mdTypeOf<CVQ1RezorazLarvaLaserRenderable>()) CVQ1RezorazLarvaLaserRenderable;
  plr->SetAbsolutePlacement(pmr->GetAbsolutePlacement());
  plr->as_penOwner = this;
  plr->SetParent(pmr);
  plr->Activate();
}

// Every link is written anew, so a link that has become empty clears its handle. Properties of
// another class leave the handles as they are.
void CVQ1RezorazLarvaPuppetEntity::OnUpdateProperties(CEntityProperties *pep) {
  CPuppetEntity::OnUpdateProperties(pep);
  CVQ1RezorazLarvaPuppetProperties *plp = dynamic_cast<CVQ1RezorazLarvaPuppetProperties *>(pep);
  if (plp == nullptr) return;
  // Links of another class name nothing.
  en_henMarkerNew = dynamic_cast<CVQ1NavigationMarkerEntity *>(LarvaEntityOf(plp->ep_hepMarkerNew));
  en_henRecharger = dynamic_cast<CVQ1RezorazLarvaChargerEntity *>(LarvaEntityOf(plp->ep_hepRecharger));
  en_henLeftArmDestroyTarget = LarvaEntityOf(plp->ep_hepLeftArmDestroyTarget);
  en_henRightArmDestroyTarget = LarvaEntityOf(plp->ep_hepRightArmDestroyTarget);
  en_henDeathTarget = LarvaEntityOf(plp->ep_hepDeathTarget);
}

void CVQ1RezorazLarvaPuppetEntity::ShowArms(void) {
  CModelRenderable *pmr = GetModelRenderable();
  if (pmr == nullptr) return;
  if (en_bLeftArmActive) pmr->AddDynamicChild(LarvaLeftArm());
  else pmr->RemoveDynamicChild(LarvaLeftArm());
  if (en_bRightArmActive) pmr->AddDynamicChild(LarvaRightArm());
  else pmr->RemoveDynamicChild(LarvaRightArm());
}

// OnCreate hangs on both arms whatever the flags say; here the model is brought in line with them,
// so an arm already lost does not come back.
void CVQ1RezorazLarvaPuppetEntity::OnBoot(void) {
  CPuppetEntity::OnBoot();
  ShowArms();
}

// Both arms are taken off without asking the flags, and before the base class does its own
// deletion.
void CVQ1RezorazLarvaPuppetEntity::OnDelete(void) {
  if (CModelRenderable *pmr = GetModelRenderable()) {
    pmr->RemoveDynamicChild(LarvaLeftArm());
    pmr->RemoveDynamicChild(LarvaRightArm());
  }
  CPuppetEntity::OnDelete();
}

// The abilities are cleared on any brain present, even if the base reports FALSE. A call after the
// trigger would put the larva back to sleep.
BOOL CVQ1RezorazLarvaPuppetEntity::CreateBrain(void) {
  const BOOL bCreated = CPuppetEntity::CreateBrain();
  if (CBrainEntity *pbr = GetBrain()) pbr->SetExecutionAbilities(EAF_NONE);
  return bCreated;
}

INDEX CVQ1RezorazLarvaPuppetEntity::HandleEvent(const CEntityEvent &ee) {
  if (ee.ee_iEventID != EEID_TRIGGER) return 0;
  if (CBrainEntity *pbr = GetBrain()) pbr->SetExecutionAbilities(EAF_MOVER_ENABLED);
  en_bTouchedFloorOnce = TRUE;
  // Set before the goal point is given, since OnGoalPointReached recognises the first arrival by
  // it.
  SetInvulnerable(TRUE);
  // Without a first grid marker it waits where it is, and stays
  // invulnerable: it never reaches a goal point.
  if (CVQ1NavigationMarkerEntity *penMarker = en_henMarkerNew.Get()) SetGoalPointAndStop(penMarker->GetPlacement().v);
  return 1;
}

void CVQ1RezorazLarvaPuppetEntity::OnGoalPointReached(void) {
  CPuppetEntity::OnGoalPointReached();
  const Time tmNow = prjGetCurrentTime();
  // Clearing the flag inside keeps later arrivals out of this block, so the boss is not registered
  // again at each grid marker.
  if (IsInvulnerable()) {
    SetInvulnerable(FALSE);
    if (CBrainEntity *pbr = GetBrain()) pbr->SetExecutionAbilities(EAF_FOE_MANAGER | EAF_MOVER_ENABLED);
    if (CModelRenderable *pmr = GetModelRenderable()) {
      pmr->NewClonedAnimState(en_fAnimLerpTime);
      pmr->AddAnimation(IDENT("Idle"), 1, 1.0f, 1.0f, 1);
    }
    if (CWorldInfoEntity *pwie = wldGetWorldInfo()) {
      pwie->RegisterBoss(Handle<CPuppetEntity>(this), CString(strTranslate("RORUBossName.RezorazLarva=RezorazLarva")));
    }
    en_tmNextTailProjectileLaunch = tmNow + simSecondsToTime(0.5);
  }
  UpdateMovement();
  // Only an unset timer is started; a later arrival must not bring forward a shot already timed.
  if (en_tmNextFireTime == LARVA_TIME_UNSET) en_tmNextFireTime = tmNow;
}

void CVQ1RezorazLarvaPuppetEntity::OnStep(void) {
  const Handle<CEntity> henThis(this);
  CPuppetEntity::OnStep();
  if (henThis.Get() == nullptr) return;
  // Decisions, random draws, shots and damage are the authority's.
  if (!netHasAuthority()) return;
  const Time tmNow = prjGetCurrentTime();
  if (larvaTimerDue(en_tmMovementUpdate, tmNow)) {
    // Recharging is considered only below 70 % health: of 1000, 699 qualifies and 700 does not.
    // The two pose flags keep a transition from being started twice.
    if ((DOUBLE)GetHealth() < 0.7 * (DOUBLE)GetMaxHealth() && !en_bRechargePose && !en_bTransitioningToRechargePose) {
      en_bMovingTowardsCharger = ChargerHasCharge();
      if (en_bMovingTowardsCharger) {
        const CEntity *penCharger = en_henRecharger.Get();
        const Vector3f vToCharger = penCharger->GetPlacement().v - GetPlacement().v;
        // Compares squares, so the reach is 5 units, and leaves height out: an offset of (3, 10,
        // 4) gives 9 + 16 = 25 and still counts.
        if (vToCharger.x * vToCharger.x + vToCharger.z * vToCharger.z <= 25.0f) StartRechargeTransition();
      }
    }
    UpdateMovement();
  }
  if (larvaTimerDue(en_tmNextFireTime, tmNow)) DecideFiring();
  if (larvaTimerDue(en_tmStartRechargePose, tmNow)) EnterRechargePose();
  if (larvaTimerDue(en_tmStopRechargePose, tmNow)) LeaveRechargePose();
  UpdateRecharging();
  if (larvaTimerDue(en_tmNextTailProjectileLaunch, tmNow)) UpdateTailLaunch();
}

void CVQ1RezorazLarvaPuppetEntity::LerpToDesiredVelocityAndLook(void) {
  CBody *pbo = en_pbo;
  if (pbo == nullptr && en_pmch != nullptr) pbo = en_pmch->GetRootAspect();
  if (pbo == nullptr) return;
  pbo->SetLinearVelocity(en_vDesiredTempoAbs * 7.5f);
  const FLOAT fStep = prjGetTimeStep();
  // The angular velocity below is divided by the step, so a zero step must not get that far; the
  // negated test also catches a step that is not a number.
  if (!(fStep > 0.0f)) {
    pbo->SetAngularVelocity(Vector3f(0, 0, 0));
    return;
  }
  // Within one step: the heading turns towards the desired one as far as
  // the turning speed lets it, pitch and bank go back to level.
  const Quaternion qNow = GetPlacement().q;
  const Vector3f vNow = mthQuaternionToAngles(qNow);
  // About 100 degrees a second: a step of 0.05 s allows 0.0873 radians, or 5 degrees.
  const FLOAT fMaxTurn = 1.7453294f * fStep;
  // Wrapping the difference picks the shorter way round: from 3.0 to -3.0 it is -6.0, which
  // becomes 0.2832, a small turn across pi. A heading that is not finite gives no turn.
  const FLOAT fTurn = std::clamp(LarvaWrapAngle(en_vDesiredLookDirEul.x - vNow.x), -fMaxTurn, fMaxTurn);
  // Only the heading is limited by fMaxTurn; pitch and bank are asked to be level within this one
  // step.
  const Quaternion qWanted = mthAnglesToQuaternion(Vector3f(vNow.x + fTurn, 0.0f, 0.0f));
  Quaternion qDelta = qWanted * qNow.Conjugate();
  // A quaternion and its negative are the same rotation; a positive w selects the one of at most
  // half a turn.
  if (qDelta.w < 0.0f) qDelta = qDelta * -1.0f;
  const FLOAT fSin = std::sqrt(qDelta.x * qDelta.x + qDelta.y * qDelta.y + qDelta.z * qDelta.z);
  // Practically no rotation is left, and with it no axis to divide out below.
  if (fSin < 1e-9f) {
    pbo->SetAngularVelocity(Vector3f(0, 0, 0));
    return;
  }
  const FLOAT fAngle = 2.0f * std::atan2(fSin, std::min(qDelta.w, 1.0f));
  // The vector part divided by fSin is the unit axis; times the angle over the step it is the
  // velocity that covers the turn in one step. With 0.0873 radians in 0.05 s that is about 1.745
  // radians a second.
  pbo->SetAngularVelocity(Vector3f(qDelta.x, qDelta.y, qDelta.z) * (fAngle / (fSin * fStep)));
}
