/*
 * Replaces the outer effects of a puppet and its brain with lists a test can read back. Many
 * overridden methods push their name instead of doing the work; a few push it and then go on to
 * the base class. Queries such as the mass, the velocity or the idle flag answer from public
 * fields that the test fills beforehand. Thinks go to a list of their own that RunThinks empties
 * on demand. Puppet and brain keep separate call lists, so the order between the two is not
 * recorded.
 */
#pragma once
// A puppet kind for tests of the step and of state switching: every piece
// it reaches is noted by name, in order; thinks are noted instead of
// scheduled; the model, mechanism, velocity and mass are the test's. A
// brain kind notes what the puppet asks of it.

#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/Damage/Damage.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include <string>
#include <vector>

struct SRecordedThink {
  FLOAT rt_fDelay;
  FFunctionThunk rt_pfThink;
};

class CRecordingBrain : public CBrainEntity {
public:
  std::vector<std::string> rb_astrCalls;
  BOOL rb_bIdle = FALSE;
  BOOL rb_bAIEnabled = FALSE;
  BOOL rb_bFirstTouchMark = FALSE;
  BOOL IsIdle(void) override { return rb_bIdle; }
  BOOL IsAIEnabled(void) override { return rb_bAIEnabled; }
  BOOL HasFirstTouchMark(void) override { return rb_bFirstTouchMark; }
  void MarkFirstTouch(void) override { rb_astrCalls.push_back("MarkFirstTouch"); }
  void OnFirstTouch(void) override { rb_astrCalls.push_back("OnFirstTouch"); }
  void OnPuppetActionFinished(void) override { rb_astrCalls.push_back("ActionFinished"); }
  void ReturnToDefaultState(void) override { rb_astrCalls.push_back("ReturnToDefaultState"); }
  // The event's bare name goes in without a prefix, so an event named like one of the calls above
  // would look the same in the list.
  void SendBrainEvent(const IDENT &idEvent) override { rb_astrCalls.push_back(idEvent.GetName()); }
  void OnToolPicked(void) override {
    // Noted before the base class runs, so whatever the base calls on this brain comes later in
    // the list.
    rb_astrCalls.push_back("ToolPicked");
    CBrainEntity::OnToolPicked();
  }
  // std::to_string writes six decimals: 2.5 seconds is noted as "StartIdle 2.500000".
  void StartIdle(FLOAT fSeconds) override { rb_astrCalls.push_back("StartIdle " + std::to_string(fSeconds)); }
};

class CRecordingPuppet : public CPuppetEntity {
public:
  std::vector<std::string> rp_astrCalls;
  std::vector<SRecordedThink> rp_artThinks;
  std::vector<CDamage> rp_admgReceived;
  INDEX rp_ctCancels = 0;
  CModelRenderable *rp_pmr = nullptr;
  // Not freed by this class. Whoever sets it must clear and delete it, as the step fixture does in
  // its TearDown before it deletes the puppet.
  CMechanism *rp_pmch = nullptr;
  FLOAT rp_fMass = 100.0f;
  Vector3f rp_vVelocity = Vector3f(0, 0, 0);
  FLOAT rp_fMaxDeceleration = 0.0f;
  QuatVect rp_qvPlacement = QuatVect::Identity();
  BOOL rp_bOperated = FALSE;

  void Note(const char *str) { rp_astrCalls.push_back(str); }
  // The calls noted, and forgotten.
  std::vector<std::string> TakeCalls(void) {
    std::vector<std::string> astr;
    // Swapping with an empty list leaves nothing behind, so the next check sees only the calls
    // made after this one.
    astr.swap(rp_astrCalls);
    return astr;
  }
  // Runs the thinks noted so far, as the world would once they are due.
  void RunThinks(void) {
    std::vector<SRecordedThink> art;
    // The list is taken out before the loop: a think scheduled or cancelled by a running one
    // changes rp_artThinks, not the list being walked, and new thinks wait for the next RunThinks.
    art.swap(rp_artThinks);
    for (const SRecordedThink &rt : art) {
      // Thinks are recognised by the address of their thunk. Only these two run; another think is
      // dropped from the list without a call, so a test that needs it must add a line here.
      if (rt.rt_pfThink == &mdMethodThunk<&CPuppetEntity::SetDefaultState>) SetDefaultState();
      if (rt.rt_pfThink == &mdMethodThunk<&CPuppetEntity::SpawnSourceStopped>) SpawnSourceStopped();
    }
  }

  CSMEntry *ScheduleThink(FLOAT fDelay, FFunctionThunk pfThink) override {
    rp_artThinks.push_back({fDelay, pfThink});
    // Callers get no schedule entry, so the code under test must not rely on the returned pointer.
    return nullptr;
  }
  void CancelThinks(void) override {
    // Counted even when no think was waiting, so a test can tell a cancel from a list that was
    // empty anyway.
    rp_ctCancels++;
    rp_artThinks.clear();
  }
  CModelRenderable *GetModelRenderable(void) override { return rp_pmr; }
  CMechanism *GetMechanism(void) override { return rp_pmch; }
  FLOAT GetMechanismMass(void) override { return rp_fMass; }
  void GetLinearVelocity(Vector3f &v) override { v = rp_vVelocity; }
  void GetPlacement(QuatVect &qv) const override { qv = rp_qvPlacement; }
  void SetPlacement(const QuatVect &qv) override { rp_qvPlacement = qv; }
  // Keeps a copy of the damage and stops there; the base class does not handle it.
  void ReceiveDamage(CDamage &dmg) override { rp_admgReceived.push_back(dmg); }

  // The leaving actions of other features.
  void EndLocalMove(void) override { Note("EndLocalMove"); }
  void EndShootingState(void) override { Note("EndShootingState"); }
  void EndMeleeState(void) override { Note("EndMeleeState"); }
  void EndGenericAnimation(void) override {
    Note("EndGenericAnimation");
    CPuppetEntity::EndGenericAnimation();
  }
  void OnUnfreeze(void) override { Note("OnUnfreeze"); }
  void OnActionAnimationEnd(void) override { Note("OnActionAnimationEnd"); }
  void StopMoving(void) override {
    Note("StopMoving");
    CPuppetEntity::StopMoving();
  }
  FLOAT GetMaxDeceleration(void) override { return rp_fMaxDeceleration; }
  void SpawnSourceStopped(void) override { Note("SpawnSourceStopped"); }

  // The pieces of the step.
  void UpdateDifficultyFade(void) override { Note("UpdateDifficultyFade"); }
  void CheckFallingDamage(void) override { Note("CheckFallingDamage"); }
  void StepRiders(void) override { Note("StepRiders"); }
  // The entity asked about is ignored: the flag gives the same answer for whoever is named.
  BOOL IsOperatedBy(CEntity *) override { return rp_bOperated; }
  void ApplyOperatorControl(void) override { Note("ApplyOperatorControl"); }
  void HandleOperatorFireButtons(void) override { Note("HandleOperatorFireButtons"); }
  void MeltClientPositionError(void) override { Note("MeltClientPositionError"); }
  void StepHealing(void) override { Note("StepHealing"); }
  void ApplySurfaceDamage(void) override { Note("ApplySurfaceDamage"); }
  void ApplyContentDamage(void) override {
    Note("ApplyContentDamage");
    CPuppetEntity::ApplyContentDamage();
  }
  void StepCarriedObject(void) override { Note("StepCarriedObject"); }
  void CalculateDesiredTempoAndLookDir(void) override { Note("CalculateDesiredTempoAndLookDir"); }
  void UpdateFlocking(void) override { Note("UpdateFlocking"); }
  void ApplyFeelers(void) override { Note("ApplyFeelers"); }
  void Explode(void) override {
    Note("Explode");
    // The base explosion does not run, but the flag is set so that later code that tests it finds
    // the puppet exploded.
    en_plfLocalFlags |= PLF_EXPLODED;
  }
  void StartSpawnEffect(void) override { Note("StartSpawnEffect"); }
  void StepFastLight(void) override { Note("StepFastLight"); }
  void UpdateDebugDisplay(void) override { Note("UpdateDebugDisplay"); }
  void FollowPlacementEntity(void) override { Note("FollowPlacementEntity"); }
  void LerpToDesiredVelocityAndLook(void) override { Note("LerpToDesiredVelocityAndLook"); }
  void NotifyRidersRideMoves(BOOL bMoves) override { Note(bMoves ? "RideMoves" : "RideStopped"); }
  void StepTools(void) override { Note("StepTools"); }
  void ResetTouchState(void) override { Note("ResetTouchState"); }
  void CreateMiniBossHealthBar(void) override { Note("CreateMiniBossHealthBar"); }
  void StepBurnOut(void) override { Note("StepBurnOut"); }
};
