#pragma once
// CFoeManagerEntity: what a brain's fight is about. An unplaced entity that
// looks for a foe for the brain's puppet one candidate at a time, assigns it
// with a hostility that says why, tracks it, switches to better foes and
// loses it. Foes are brains; their puppets are reached through them. Each
// state runs one think loop on the manager itself.

#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"
#include "Engine/World/Passes/EntityIterator.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Time/Time.h"
#include "Game/AI/Brains/ThreatSounds.h"

class CBrainEntity;
class CPuppetEntity;

enum FoeManagerState : INDEX {
  FMS_DISABLED = 0,
  FMS_LOOKING_FOR_FOE = 1,
  FMS_TRACKING_CURRENT_FOE = 2,
};

// Why the foe is the foe; a higher value is a stronger reason.
enum FoeHostility : INDEX {
  FH_NO_FOE = -1,
  FH_LIGHT = 0,
  FH_SEEN = 1,
  FH_SENSED = 2,
  FH_DAMAGED = 3,
  FH_NEAR = 4,
  FH_FORCED = 5,
  FH_TOUCHED = 6,
  FH_HUNTING = 7,
  FH_AUTO_CHANGED_FOE = 8,
};
#define FH_LAST FH_AUTO_CHANGED_FOE

// Whether the last assigned foe was a player.
enum LastAssignedFoe : INDEX {
  LAF_NONE = 0,
  LAF_NON_PLAYER = 1,
  LAF_PLAYER = 2,
};

// What a brain makes its foe manager from.
class CFoeManagerProperties : public SBaseProperties {
public:
  Handle<CEntity> en_henBrain;  // the brain that creates it
  CDataType *mdGetDataType(void) const override;
};

class CFoeManagerEntity : public SBaseEntity {
public:
  // ---- Reflected, in order ----
  Handle<CEntity> en_henBrain;    // the owning brain
  Handle<CEntity> en_henToBeFoe;  // chosen, assigned when the reflex delay is over
  Time en_tmAutoAssignFoe{(SQUAD)-100 << 32};
  FLOAT en_fAutoLoseFoePeriod = -1.0f;  // seconds after the assignment; -1: kept
  Handle<CEntity> en_henFoe;            // the foe's brain
  FoeHostility en_fhFoeHostility = FH_NO_FOE;
  Time en_tmFoeLastSeenTime{0};
  Vector3f en_vFoeLastSeenPos = Vector3f(0, 0, 0);
  BOOL en_bFoeSeenOnLastTest = FALSE;
  Handle<CEntity> en_henLastTestedFoe;  // the candidate of the previous look
  Time en_tmFoeAssigned{(SQUAD)-100 << 32};
  BOOL en_bScreamed = FALSE;  // the foe-assigned scream went out for this foe
  Time en_tmNearFoeAssigned{(SQUAD)-100 << 32};
  BOOL en_bCantAssignPlayerAsFoe = FALSE;
  BOOL en_bCantAssignNonPlayerAsFoe = FALSE;
  BOOL en_bHasFoeCandidates = FALSE;
  FoeManagerState en_fmsState = FMS_LOOKING_FOR_FOE;
  LastAssignedFoe en_lafLastAssignedFoe = LAF_NONE;
  BOOL en_bAutoChangesFoes = FALSE;
  // Metres, copied from the character behaviour at creation.
  FLOAT en_fActiveRange = 0.0f;
  FLOAT en_fSenseRange = 0.0f;
  FLOAT en_fThreatRange = 0.0f;

  CDataType *mdGetDataType(void) const override;
  // Takes the brain and the ranges, then looks for a foe; without a brain
  // it logs that and stays inert.
  void OnCreate(CEntityProperties *pep) override;
  // The brain leaves the brains without a foe.
  void OnDelete(void) override;

  // ---- Operations, in slot order ----
  // Cancels the thinks, then starts the state's loop.
  virtual void SetFMState(FoeManagerState fms);
  virtual Handle<CEntity> GetFoe(void) { return en_henFoe; }
  // Takes the candidate brain as the foe for that reason, or as the pending
  // foe when it was only seen; the period (-1: none) loses it again.
  virtual void AssignFoe(const Handle<CEntity> &henCandidate, FoeHostility fh, FLOAT fAutoLosePeriod);
  virtual void OnDamaged(const Handle<CEntity> &henDamagerBrain, SLONG slAmount);
  virtual void ForceFoe(const Handle<CEntity> &henFoeBrain, FLOAT fAutoLosePeriod);
  // Hunts the brain when its puppet is hostile to the own one.
  virtual void HuntFoe(const Handle<CEntity> &henFoeBrain);
  virtual void LoseFoeToo(void) { LoseFoe(); }
  virtual void DisablePlayerFoes(void) { en_bCantAssignPlayerAsFoe = TRUE; }
  virtual void EnableNonPlayerFoes(void) { en_bCantAssignNonPlayerAsFoe = FALSE; }
  virtual void DisableNonPlayerFoes(void) { en_bCantAssignNonPlayerAsFoe = TRUE; }
  virtual void EnablePlayerFoes(void) { en_bCantAssignPlayerAsFoe = FALSE; }
  virtual void OnTouched(const Handle<CEntity> &henToucherBrain);
  // Forgets the foe and the pending one, then looks for a foe.
  virtual void LoseFoe(void);
  // Seconds to the next look or track: 0.1 with the nearest hostile within
  // the threat range up to 5.0 at the active range; 3 to 5 without one.
  virtual FLOAT CalculateSleepTime(void);
  virtual void StartLooking(void);
  // The think of FMS_LOOKING_FOR_FOE: tests at most one candidate.
  virtual void LookForFoe(void);
  // The think of FMS_TRACKING_CURRENT_FOE.
  virtual void TrackCurrentFoe(void);
  // A heard threat sound: the source becomes the foe when it is seen, else
  // the brain may go to look at where the sound came from.
  virtual void OnThreatSound(ThreatSoundType tst, CEntity *penSource, CEntity *penEmitter);
  // The own puppet killed the victim brain's puppet.
  virtual void OnKilled(CEntity *penVictimBrain);

  // ---- Not in the slot table ----
  BOOL IsDisabled(void) const { return en_fmsState == FMS_DISABLED; }
  // Clears the foe and the pending foe and stops all thinking.
  void Disable(void);
  // The brain becomes the foe at once.
  void SetFoe(CBrainEntity *pbrFoe);
  // The foe was perceived now, where it stands; the puppet looks at it.
  void FoeSeenUpdate(void);
  // The nearest hostile player becomes the foe; FALSE when refused or none.
  BOOL ChangeToNearestPlayer(void);
  // After an attack: the nearest hostile puppet in sight within 1.5 times
  // the foe's distance becomes the foe; FALSE when none is seen.
  BOOL AutoChangeFoe(void);
  // Something the foes depend on changed: the current state's think runs
  // again in the next step.
  void ThinkAgainNextStep(void);

  CBrainEntity *GetBrain(void) const;
  CPuppetEntity *GetPuppet(void) const;

  // The outcomes of the line-of-sight tests this manager starts; the test
  // tells them before it returns.
  void OnFoeSeen(CLOSRequest &lrq);
  void OnFoeNotSeen(CLOSRequest &lrq);
  void OnLOSClear(CLOSRequest &lrq) override { OnFoeSeen(lrq); }
  void OnLOSBlocked(CLOSRequest &lrq) override { OnFoeNotSeen(lrq); }

protected:
  // Perception while looking: the candidate brain within the active range
  // is sensed, or seen by a line-of-sight test, as the sensitivity allows.
  virtual void TestCandidate(CBrainEntity *pbrCandidate);
  // Perception while tracking: infinite sense, the sense range or a line of
  // sight, then a nearer hostile within the threat range.
  virtual void TestTrackedFoe(CPuppetEntity *penFoe);
  // Starts a line-of-sight test from the own puppet to the puppet, told to
  // this manager.
  void TestSightOf(CPuppetEntity *penTarget);
  // The trace of the line-of-sight tests: the own character's name, then
  // the text; only while the foe-manager trace channel is on.
  void TraceLOS(const char *strText, const CPuppetEntity *penOther = nullptr);
  // The reflex delay of a seen first foe, in seconds (never negative).
  FLOAT GetReflexDelay(void);
  // Schedules the think after the delay; one that is not a usable number
  // of seconds runs in the next step.
  void ScheduleFoeThink(FLOAT fDelay, FFunctionThunk pfThink);
};

// Makes every brain whose foe manager fights the foe brain lose it.
class CLoseFoeIterator : public CEntityIterator {
public:
  Handle<CEntity> lfi_henFoeToLose;
  CDataType *mdGetDataType(void) const override;
  void Visit(CEntity *pen) override;
};

// The brain's has-a-foe query: its foe manager resolves and so does the
// manager's foe.
BOOL aiBrainHasFoe(const Handle<CFoeManagerEntity> &henFoeManager);
