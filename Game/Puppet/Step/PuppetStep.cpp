// The puppet's per-tick work. The order of the pieces is fixed here; the
// puppet kinds replace pieces, never the order.
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/Step/PuppetStepSwitches.h"
#include "Game/Puppet/States/PuppetThinkDelay.h"
#include "Game/Puppet/Damage/Damage.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/Effects/PuppetHealthRenderable.h"
#include "Game/LevelLogic/Spawning/SpawnerEntity.h"
#include "Game/Materials/JorrMaterial.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Math/Geometry/Geometry.h"
#include "Engine/Base/Math/Algebra/QuaternionAngles.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/World/Simulation/SimulationTime.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Physics/Mechanisms/MatchPhysicsToAnim.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Debug/Objects/DebugTexts.h"
#include "Debug/Objects/DebugValues.h"
#include "Network/NetworkState.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include <algorithm>
#include <cmath>

namespace {

constexpr FLOAT PUPPET_DAMAGE_WINDOW = 0.25f;  // seconds the accumulated damage lasts
// Seconds that must pass after a sight sound before the next: a foe lost and found again within
// them is met in silence.
constexpr FLOAT PUPPET_SIGHT_SOUND_GAP = 10.0f;
// How long the debug text of a sight sound stays up.
constexpr FLOAT PUPPET_SIGHT_TEXT_SECONDS = 2.0f;
constexpr FLOAT PUPPET_PI = 3.14159265358979f;

Time SecondsAfter(const Time &tm, FLOAT fSeconds) { return tm + simSecondsToTime(fSeconds); }
FLOAT SecondsBetween(const Time &tmFrom, const Time &tmTo) { return timToSeconds(tmTo - tmFrom); }

// Opens a profiler scope only while profiling; the name is interned once.
class CPuppetStepScope {
public:
  explicit CPuppetStepScope(const IDENT &idName) {
    if (prfIsProfilingActive()) pss_ps.Begin(idName);
  }
private:
  CProfileScope pss_ps;
};

// The main body of the puppet's mechanism: its root part's.
CBody *MainBody(CMechanism *pmch) {
  // A mechanism without parts gives null, and so may a root part without a body; callers test the
  // result.
  if (pmch == nullptr || pmch->mch_aptMechanismParts.Count() == 0) return nullptr;
  return pmch->mch_aptMechanismParts[0].mp_pboBody;
}

// One body that is not kinematic is enough. The mechanism itself is not tested for null: OnStep
// asks only after finding a main body, which implies a mechanism.
BOOL HasDynamicBody(CMechanism *pmch) {
  for (INDEX i = 0; i < pmch->mch_aptMechanismParts.Count(); i++) {
    const CBody *pbo = pmch->mch_aptMechanismParts[i].mp_pboBody;
    if (pbo != nullptr && (pbo->as_ulFlags & ASF_KINEMATIC) == 0) return TRUE;
  }
  return FALSE;
}

BOOL IsFinitePlacement(const QuatVect &qv) {
  return mthIsFiniteVector(qv.v) && std::isfinite(qv.q.x) && std::isfinite(qv.q.y) && std::isfinite(qv.q.z) &&
         std::isfinite(qv.q.w);
}

}  // namespace

// Several pieces react to a change of a net flag by comparing en_pnfNetFlags with
// en_pnfLastStepNetFlags, so they must stay ahead of piece 8, which stores the flags for the next
// step. An exploding corpse or an absent mechanism ends the step early, and the pieces after that
// point are skipped.
void CPuppetEntity::OnStep(void) {
  static const IDENT idStep("Puppet::OnStep()");
  CPuppetStepScope pssStep(idStep);
  // 1. Without parameters the puppet does nothing at all.
  // Held for the whole step: a piece may let the puppet's reference go.
  const Ptr<CPuppetParams> pppHeld = en_pppPuppetParams;
  CPuppetParams *ppp = pppHeld.Get();
  if (ppp == nullptr) return;
  const Time tmNow = prjGetCurrentTime();
  const CGlobalGameJorrParams *pggp = prjGetGlobalGameJorrParams();

  // 2. Damage window.
  if (SecondsBetween(en_tmLastDamage, tmNow) > PUPPET_DAMAGE_WINDOW) {
    // Sum, direction and positions are dropped together, so they always describe the same burst of
    // damage.
    en_slAccuDamage = 0;
    en_vAccuDamageDir = Vector3f(0, 0, 0);
    en_avAccuDamagePos.Clear();
  }
  // 3.
  UpdateDifficultyFade();
  // 4. Floor state.
  en_bTouchedFloor = FALSE;
  // The stored normal points into the floor, so its negated y is the cosine of the slope. With a
  // limit of 45 degrees (cosine 0.707), a slope of 30 degrees gives 0.866 and counts as floor,
  // while one of 60 degrees gives 0.5 and does not.
  if (-en_vFloorNormal.y >= std::cos(GetMaxFloorSlopeAngle())) {
    en_bTouchedFloor = TRUE;
    en_tmLastFloorTouch = tmNow;
  }

  // 5. The living puppet.
  if (en_pnfNetFlags & PNF_ALIVE) {
    // The two flags together tell a foe just gained or just lost from one that was there, or
    // absent, in the last step too.
    const BOOL bHasFoe = (en_pnfNetFlags & PNF_HAS_FOE) != 0;
    const BOOL bHadFoe = (en_pnfLastStepNetFlags & PNF_HAS_FOE) != 0;
    if (bHasFoe != bHadFoe) ScheduleNextIdleSound();
    if (!bHasFoe) {
      // The damage left until a wound is refilled once, in the step in which the foe is lost.
      if (bHadFoe) en_slDamageUntilWound = ppp->pp_phpHealth.php_slWoundedDamage;
      if (tmNow.value > en_tmNextIdleSound.value) {
        PlaySchemeSound(IDENT(en_psState == PS_SLEEPING ? "IdleSleeping" : "Idle"));
        ScheduleNextIdleSound();
      }
    } else if (!bHadFoe && SecondsBetween(en_tmLastSightSound, tmNow) > PUPPET_SIGHT_SOUND_GAP) {
      if (dbgIsDebugTextChannelOpen()) {
        const Vector3f vAbove = GetPlacement().v + Vector3f(0, 1, 0) * 3.0f;
        dbgDrawDebugText(CMetaHandle(this, mdGetDataType()), CString::PrintF("Sight sound (%1)", timToSeconds(tmNow)),
                         vAbove, tmNow, PUPPET_SIGHT_TEXT_SECONDS);
      }
      // Stored only when the sound plays, so sightings kept silent by the gap do not lengthen it.
      en_tmLastSightSound = tmNow;
      PlaySchemeSound(IDENT("Sight"));
    }
    // Flying bodies do without gravity.
    CBody *pboMain = MainBody(GetMechanism());
    // The gravity flag is touched only when the flying ability changes. Piece 12 clears the
    // abilities of a frozen puppet, so a flyer gets its gravity back in the step after it freezes,
    // and loses it again once Unfreeze has restored the ability.
    const BOOL bFlies = (en_maMoveAbilities & MA_FLY) != 0;
    const BOOL bFlew = (en_maLastMoveAbilities & MA_FLY) != 0;
    if (pboMain != nullptr && bFlies && !bFlew) pboMain->as_ulFlags |= ASF_NOGRAVITY;
    if (pboMain != nullptr && !bFlies && bFlew) pboMain->as_ulFlags &= ~(ULONG)ASF_NOGRAVITY;
    en_maLastMoveAbilities = en_maMoveAbilities;

    // CheckFallingDamage may kill the puppet, so the alive flag is read again before the rest of
    // the living puppet's work.
    BOOL bLives = TRUE;
    if (HasFallingDamage()) {
      CheckFallingDamage();
      bLives = (en_pnfNetFlags & PNF_ALIVE) != 0;
    }
    if (bLives) {
      StepRiders();
      if (en_ctSpawnSourceRequests >= 1 && en_psState == PS_DEFAULT) BeginSpawnSource();
      CBrainEntity *pbr = GetBrain();
      if (en_fDesiredIdlePeriod > 0.0f && en_psState == PS_DEFAULT && pbr != nullptr) {
        pbr->StartIdle(en_fDesiredIdlePeriod);
        // Cleared so that one request starts one idle period; a request made in another state
        // waits here until the puppet is back in PS_DEFAULT.
        en_fDesiredIdlePeriod = 0.0f;
      }
      // The brain is asked for again before each use, since the call before may have changed what
      // en_henBrain refers to.
      pbr = GetBrain();
      if ((en_plfLocalFlags & PLF_NOTIFY_IDLE) && en_psState == PS_DEFAULT && pbr != nullptr && pbr->IsIdle()) {
        // The flag stays set until state and brain are both idle enough, then it is cleared, so
        // one request posts one event.
        en_plfLocalFlags &= ~(ULONG)PLF_NOTIFY_IDLE;
        scrPostEntityEvent(this, IDENT("Idle"));
      }
      pbr = GetBrain();
      if ((en_plfLocalFlags & PLF_NOTIFY_AI_ENABLED) && pbr != nullptr && pbr->IsAIEnabled()) {
        scrPostEntityEvent(this, IDENT("AIEnabled"));
        en_plfLocalFlags &= ~(ULONG)PLF_NOTIFY_AI_ENABLED;
      }
      // An operator that no longer operates the puppet is let go here: the look direction keeps
      // its heading but loses pitch and banking, and the puppet stops instead of running on with
      // the last orders.
      if (CEntity *penOperator = en_henOperator.Get()) {
        if (IsOperatedBy(penOperator)) {
          if (UsesThirdPersonView()) GetThirdPersonViewPlacement();
          ApplyOperatorControl();
        } else {
          en_henOperator = nullptr;
          SetDesiredLookDirEul(Vector3f(GetDesiredHeading(), 0.0f, 0.0f));
          StopMoving();
        }
      }
      // Read again, because the branch above may just have cleared the operator.
      if (en_henOperator.Get() != nullptr && CanShootFromSeat()) HandleOperatorFireButtons();
      MeltClientPositionError();
      StepHealing();
      ApplySurfaceDamage();
      // Healing and surface damage come before this test and content damage before the next: a
      // puppet killed by either neither handles its carried object nor steers in this step.
      if (en_pnfNetFlags & PNF_ALIVE) {
        ApplyContentDamage();
        if (en_pnfNetFlags & PNF_ALIVE) {
          StepCarriedObject();
          CalculateDesiredTempoAndLookDir();
          if (gam_bPuppetFlocking) UpdateFlocking();
          ApplyFeelers();
        }
      }
    }
  }

  // 6. A corpse explodes once, in the step in which its period runs out.
  if (!(en_pnfNetFlags & PNF_ALIVE) && !netIsClient()) {
    const FLOAT fPeriod = ppp->pp_pdpDeath.pdp_fAutoExplodingPeriod;
    // A period of 0 or less turns the explosion off.
    if (fPeriod > 0.0f && !(en_plfLocalFlags & PLF_EXPLODED)) {
      const Time tmExplode = SecondsAfter(en_tmDeath, fPeriod);
      const Time tmStepStart = tmExplode - simSecondsToTime(prjGetTimeStep());
      // The window is one time step long, open at its start and closed at its end, so steps of
      // even length hit it once. With death at 10 s, a period of 3 s and steps of 0.05 s it runs
      // from 12.95 to 13: a step at 12.97 explodes the corpse, those at 12.92 and 13.02 do not.
      if (tmStepStart.value < tmNow.value && tmNow.value <= tmExplode.value) {
        // Set before Explode, so that the death already counts as one by explosion when it runs.
        en_dmtDeathDamageType = DMT_EXPLOSION;
        Explode();
        return;
      }
    }
  }
  // 7.
  if (netIsClient() && (en_pnfNetFlags & PNF_CREATE_SPAWN_EFFECT) &&
      !(en_pnfLastStepNetFlags & PNF_CREATE_SPAWN_EFFECT)) {
    // Starts in the step in which the flag appears, not in the later ones in which it stays set.
    StartSpawnEffect();
  }
  // 8.
  en_pnfLastStepNetFlags = en_pnfNetFlags;
  // 9. Visibility.
  CModelRenderable *pmr = GetModelRenderable();
  // Appearing and disappearing puppets are left out, so their visibility is not overruled here. In
  // other states a model hidden by other code is shown again in the next step while the switch is
  // off.
  if (pmr != nullptr && en_psState != PS_DISAPPEARING && en_psState != PS_APPEARING) {
    const BOOL bHidden = (pmr->as_ulFlags & ASF_INVISIBLE) != 0;
    if (gam_bHidePuppets && !bHidden) pmr->Hide();
    if (!gam_bHidePuppets && bHidden) pmr->Show();
  }
  // 10.
  if (en_mtMoveType == MT_NONE) en_vDesiredTempoAbs = Vector3f(0, 0, 0);
  // 11. Extra gravity of puppets.
  CMechanism *pmch = GetMechanism();
  CBody *pbo = MainBody(pmch);
  if (pbo != nullptr && pggp != nullptr && pmch->mch_idMechanismName != IDENT("Ragdoll") && HasDynamicBody(pmch)) {
    // Only the difference to the default gravity is added. With 20 for puppets, 9.81 by default
    // and a mass of 80, the force is 10.19 * 80 = 815.2 downwards; a puppet gravity below the
    // default turns it upwards. The mass is the whole mechanism's, though the force acts on the
    // root body.
    const Vector3f vForce = Vector3f(0, -1, 0) * (pggp->ggp_fPuppetGravity - pggp->ggp_fDefaultGravity);
    if (Length(vForce) > 0.00001f) pbo->AddForce(vForce * GetMechanismMass());
  }
  // 12.
  if (en_psState == PS_FROZEN) en_maMoveAbilities = 0;
  // 13.
  StepFastLight();
  // 14.
  if (dbgIsDebuggingAllowed()) UpdateDebugDisplay();
  // 15.
  if (ppp->pp_pbpBody.pbp_bBonesMoveHulls && pmch != nullptr) phyMatchPhysicsToAnim(pmch);
  // 16. Moving sound.
  if (en_plfLocalFlags & PLF_USES_MOVING_SOUNDS) {
    static const IDENT idSounds("Sounds");
    CPuppetStepScope pssSounds(idSounds);
    // The base class returns 0 here, so a puppet kind that does not replace GetMovingSoundRatio
    // counts as standing still.
    const FLOAT fRatio = GetMovingSoundRatio();
    const BOOL bMoving = fRatio > 0.01f;
    // Start and stop sounds are tied to the change between two steps; en_bLastFrameMoving holds 0
    // or 1 as a float and is stored after both tests.
    if (en_bLastFrameMoving != 0.0f && !bMoving) StartNotMovingSound();
    if (en_bLastFrameMoving == 0.0f && bMoving) StartMovingSound();
    if (CSoundSource *pss = en_pssMoving.Get()) {
      // While moving, the ratio scales the volume: 0.8 at a ratio of 0.5 gives 0.4, and at a ratio
      // of 2 the 1.6 is cut to 1. At rest the unscaled volume applies.
      pss->SetVolume(std::clamp(bMoving ? en_fMovingSoundVolume * fRatio : en_fMovingSoundVolume, 0.0f, 1.0f));
    }
    en_bLastFrameMoving = bMoving ? 1.0f : 0.0f;
  }
  // 17. The altitude limit lets the puppet down, never up.
  if (GetPlacement().v.y > en_fMaxAltitude) en_vDesiredTempoAbs.y = std::min(en_vDesiredTempoAbs.y, 0.0f);
  // 18.
  EvaluateAnimEvents();
  // 19. Animation events may have switched the mechanism: asked again.
  if (GetMechanism() == nullptr) return;
  static const IDENT idLerp("Lerp to velocity and look");
  CPuppetStepScope pssLerp(idLerp);
  // A placement entity takes precedence over the puppet's own movement. The floor touch marks
  // below are kept only on the path that moves the puppet by its desired velocity.
  if (en_henPlacementEntity.Get() != nullptr) {
    FollowPlacementEntity();
  } else if (en_ulPuppetExecutionAbilities & PEAF_LERP_TO_DESIRED) {
    LerpToDesiredVelocityAndLook();
    // Must be worked out before the next line sets en_bTouchedFloorOnce, or no touch would ever
    // count as the first.
    const BOOL bFirstTouch = !en_bTouchedFloorOnce && en_bTouchedFloor;
    en_bTouchedFloorOnce = en_bTouchedFloorOnce || en_bTouchedFloor;
    en_bLastTouchedFloor = en_bTouchedFloor;
    CBrainEntity *pbr = GetBrain();
    if (bFirstTouch && pbr != nullptr && !pbr->HasFirstTouchMark()) {
      pbr->MarkFirstTouch();
      pbr->OnFirstTouch();
    }
  }
  // Riders hear of the desired tempo, not of the real velocity, and only when it starts or stops.
  // A change made to it after this point is noticed in the next step.
  const BOOL bStarts = Length(en_vDesiredTempoAbs) > 0.00001f;
  const BOOL bWas = Length(en_vLastDesiredTempoAbs) > 0.00001f;
  en_vLastDesiredTempoAbs = en_vDesiredTempoAbs;
  if (bStarts && !bWas) NotifyRidersRideMoves(TRUE);
  if (bWas && !bStarts) NotifyRidersRideMoves(FALSE);
  if (en_psState == PS_AUTO_FIXING_RIDE && pggp != nullptr) {
    const Vector3f vHPB = mthQuaternionToAngles(GetPlacement().q);
    const FLOAT fDegToRad = PUPPET_PI / 180.0f;
    // Doubling the angle means the ride must come back to half of its fall-out limit: with a limit
    // of 60 degrees it counts as upright from 30 degrees on, in pitch and banking alike. Releasing
    // it right at the limit would leave it about to fall out again.
    if (std::fabs(2.0f * vHPB.y) <= pggp->ggp_fWheeledVehicleFallOutPitch * fDegToRad &&
        std::fabs(2.0f * vHPB.z) <= pggp->ggp_fWheeledVehicleFallOutBanking * fDegToRad) {
      DeleteCorrectionJoint();
      SetState(PS_DEFAULT);
    }
  }
  StepTools();
  UpdateToolActions();
  // Touch and wall data are cleared at the end, after the pieces above have used them, so the next
  // step starts from fresh contacts.
  ResetTouchState();
  en_henTouchedWall = nullptr;
  en_vWallContact = Vector3f(0, -3e38f, 0);
  en_bRealWallContact = TRUE;
  en_pmaWall = nullptr;
  if (gam_bCheckPuppetInfinity && !IsFinitePlacement(GetPlacement())) conWarning("Character in infinity detected!\n");
  if ((en_pnfNetFlags & PNF_MINI_BOSS) && !(en_plfLocalFlags & PLF_MINI_BOSS)) {
    // The local flag remembers that the bar was made, so it is created once however long the net
    // flag stays set.
    en_plfLocalFlags |= PLF_MINI_BOSS;
    CreateMiniBossHealthBar();
  }
  if (en_pnfNetFlags & PNF_BURNING_OUT) StepBurnOut();
}

// Called in each step of a living puppet. With a delay of 2 s and a period of 0.5 s, a puppet
// entering at 100 s has its mark set to 102 s; the elapsed time is negative until then, and the
// first damage falls just after 102.5 s. Further damage follows whenever more than 0.5 s have
// passed.
void CPuppetEntity::ApplyContentDamage(void) {
  CJorrMaterial *pjm = dynamic_cast<CJorrMaterial *>(en_pmaDipContentMaterial.Get());
  if (pjm == nullptr || pjm->sm_slContentDamage == 0 || !AcceptsContentDamage(pjm)) return;
  const Time tmNow = prjGetCurrentTime();
  const FLOAT fSince = SecondsBetween(en_tmLastDamageAppliedByContent, tmNow);
  // Back in the content after a while out of it: the delay first.
  if (pjm->sm_fContentDamageDelay > 0.0f && fSince > pjm->sm_fContentDamageDelay) {
    // A mark in the future is what holds the damage back: it makes fSince negative in the
    // following steps.
    en_tmLastDamageAppliedByContent = SecondsAfter(tmNow, pjm->sm_fContentDamageDelay);
    return;
  }
  if (fSince > pjm->sm_fContentDamagePeriod) {
    CDamage dmg;
    dmg.dmg_slAmount = pjm->sm_slContentDamage;
    dmg.dmg_eType = pjm->sm_dtContentDamageType;
    dmg.dmg_vDirection = Vector3f(0, 0, 1);
    dmg.dmg_vHitPosition = Vector3f(0, 0, 0);
    ReceiveDamage(dmg);
    en_tmLastDamageAppliedByContent = tmNow;
  }
}

// Rolls whether the puppet halts to serve as a spawn source. With a stop chance of 0.25, a roll of
// 0.6 lets it go on and ends the matter at once, while a roll of 0.1 makes it brake first. Without
// a spawner the chance is 0.
void CPuppetEntity::BeginSpawnSource(void) {
  SetState(PS_BEING_SPAWN_SOURCE);
  FLOAT fStopChance = 0.0f;
  if (CSpawnerEntity *pspn = dynamic_cast<CSpawnerEntity *>(en_henSpawnerThatUsesUs.Get())) {
    fStopChance = pspn->GetSpawnEffectConfig().sfxc_fSpawnSourceStopChance;
  }
  const BOOL bNotStopping = mthRndF() > fStopChance;
  // The brain learns the outcome before SpawnSourceStopped can run, on either path.
  if (CBrainEntity *pbr = GetBrain()) pbr->OnSpawnSourceNotStopping(bNotStopping);
  if (bNotStopping) {
    SpawnSourceStopped();
    return;
  }
  StopMoving();
  Vector3f vVelocity(0, 0, 0);
  GetLinearVelocity(vVelocity);
  // Speed over deceleration is the braking time: 6 units per second at a deceleration of 3 take 2
  // seconds.
  const FLOAT fDeceleration = GetMaxDeceleration();
  // Without a deceleration the puppet never stops: as soon as possible.
  const FLOAT fDelay = fDeceleration > 0.0f ? Length(vVelocity) / fDeceleration : PUPPET_THINK_ASAP;
  // pupThinkDelay lets a delay of 0 pass, as for a puppet already standing, so the maximum raises
  // it to the shortest delay.
  ScheduleThink(std::max(pupThinkDelay(fDelay), PUPPET_THINK_ASAP), &mdMethodThunk<&CPuppetEntity::SpawnSourceStopped>);
}

void CPuppetEntity::CreateMiniBossHealthBar(void) {
  CPuppetParams *ppp = en_pppPuppetParams.Get();
  if (ppp == nullptr) return;
  Box3f box;
  GetBoundingBox(box);
  // The box is in the puppet's own space; its top plus the offset from the parameters is turned
  // into a world position by the placement below.
  const FLOAT fHeight = box.Max().y + ppp->pp_phpHealth.php_fHealthBarOffsetY;
  QuatVect qv = GetPlacement();
  qv.v = qv.TransformPoint(Vector3f(0, fHeight, 0));
  CPuppetHealthRenderable *pphr = new (mdTypeOf<CPuppetHealthRenderable>()) CPuppetHealthRenderable;
  pphr->as_penOwner = this;
  // The parent is set before the absolute placement, so the bar ends up at that place whatever the
  // parent's own placement is. Without a model it simply has no parent.
  if (CModelRenderable *pmr = GetModelRenderable()) pphr->SetParent(pmr);
  pphr->SetAbsolutePlacement(qv);
  pphr->Activate();
}
