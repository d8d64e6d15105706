#pragma once
// CFoeManagerEntity: what a brain's fight is about: its state and the foe
// it follows. A brain keeps its foe manager by handle; whether the brain
// has a foe is asked through aiBrainHasFoe.

#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"
#include "Engine/Base/Math/Vector.h"
#include "Engine/Base/Time/Time.h"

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

// Whether the manager works: inactive, active, or active with its "My foe"
// debug trace.
enum FoeManagerActivity : INDEX {
  FMA_INACTIVE = 0,
  FMA_ACTIVE = 1,
  FMA_ACTIVE_TRACED = 2,
};

// What a brain makes its foe manager from.
class CFoeManagerProperties : public SBaseProperties {
public:
  Handle<CEntity> ep_henBrain;
  CDataType *mdGetDataType(void) const override;
};

class CFoeManagerEntity : public SBaseEntity {
public:
  Handle<CEntity> en_henBrain;  // the brain served
  FoeManagerState en_fmsState = FMS_DISABLED;
  // The foe, as the handle of the foe's brain.
  Handle<CEntity> en_henFoe;
  Handle<CEntity> en_henToBeFoe;  // waits for the reflex delay
  FoeHostility en_fhFoeHostility = FH_NO_FOE;
  BOOL en_bHasFoeCandidates = FALSE;

  // ---- AI control ----
  FoeManagerActivity en_fmaActivity = FMA_INACTIVE;
  // The foe tracked beside the current one; lost with it.
  Handle<CEntity> en_henSecondFoe;
  // Why the foe was taken (higher wins) and for how long (-1: no limit).
  INDEX en_iFoeReason = 0;
  FLOAT en_fFoeReasonDuration = 0.0f;
  Time en_tmFoeReasonStarted{0};
  BOOL en_bCantAssignPlayerAsFoe = FALSE;
  BOOL en_bCantAssignNonPlayerAsFoe = FALSE;
  // The last sighting of the foe.
  Time en_tmFoeLastSeenTime{0};
  Vector3f en_vFoeLastSeenPos = Vector3f(0, 0, 0);
  BOOL en_bFoeSeenOnLastTest = FALSE;

  CDataType *mdGetDataType(void) const override;
  // Takes the brain of the properties.
  void OnCreate(CEntityProperties *pep) override;

  BOOL IsActive(void) const { return en_fmaActivity != FMA_INACTIVE; }
  void Activate(FoeManagerActivity fma = FMA_ACTIVE);
  void Deactivate(void) { en_fmaActivity = FMA_INACTIVE; }
  // Disabled while inactive, whatever the state says.
  BOOL IsDisabled(void) const { return !IsActive(); }
  // FMS_DISABLED deactivates the manager; another state activates an
  // inactive one.
  void SetFMState(FoeManagerState fms);
  // Forgets the foe and the one waiting to become it.
  void DropFoes(void) { LoseFoe(); }
  // Takes the foe (its brain) for the reason and duration. An inactive
  // manager ignores the order; the same foe only raises the reason.
  void ForceFoe(const Handle<CEntity> &henFoeBrain, INDEX iReason, FLOAT fDuration);
  // Forgets the foe and the second tracked one.
  void LoseFoe(void);
  virtual Handle<CEntity> GetFoe(void) { return en_henFoe; }
  // Takes the candidate brain as the foe for that reason; the period (-1:
  // none) loses it again.
  virtual void AssignFoe(const Handle<CEntity> &henCandidate, FoeHostility fh, FLOAT fAutoLosePeriod);
  virtual void OnDamaged(const Handle<CEntity> &henDamagerBrain, SLONG slAmount);
  virtual void OnTouched(const Handle<CEntity> &henToucherBrain);
  virtual void OnKilled(CEntity *penVictimBrain);
  // The foe was seen at its position now; the puppet looks at it.
  void RecordSighting(CPuppetEntity *penPuppet, CEntity *penFoePuppet);
  // The puppet's senses changed: an active manager (FMA_ACTIVE) thinks
  // ReEvaluateFoe 0.00001 s from now.
  void ReEvaluate(void);
  // The think of a re-evaluation. Without a foe choice of its own the
  // manager keeps its foe.
  virtual void ReEvaluateFoe(void);
  // A player's brain triggered the puppet: an active manager takes it as its
  // foe without a time limit. 1 when it is the foe then, else 0.
  virtual INDEX TakeFoeFromPlayerBrain(CEntity *penPlayerBrain);
};

// The brain's has-a-foe query: its foe manager resolves and so does the
// manager's foe.
BOOL aiBrainHasFoe(const Handle<CFoeManagerEntity> &henFoeManager);
