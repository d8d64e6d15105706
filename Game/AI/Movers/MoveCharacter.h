#pragma once
// Moving types: how a brain moves its puppet for a while. Behaviour data,
// actions and tactics hold templates; a brain never steps a template but a
// clone of its own, linked to it, which it deletes when the mover is done.
// A mover never moves the puppet itself: it hands goal points, tempo and
// look direction to the puppet's locomotion and answers with a result code.

#include "Engine/Base/Memory/Object.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Base/Text/String.h"

class CGraph;
class CBrainEntity;
class CPuppetEntity;
class CMetaPointer;

// What a mover's step tells the brain.
enum CharacterMoverResult : INDEX {
  CMR_OK = 0,                 // go on with the mover
  CMR_REPLACE_ME = 1,         // done: stop it and choose again
  CMR_NEED_NAVIGATION = 2,    // the straight way is blocked
  CMR_NAVIGATION_FAILED = 3,  // no path: stand still for a while
};

// The reflected root of all moving types.
class CMoveCharacter : public CObject {
public:
  ~CMoveCharacter() override = default;
  CDataType *mdGetDataType(void) const override;
};

class SMoveCharacter : public CMoveCharacter {
public:
  // ---- Edited in data ----
  FLOAT mc_fSpeedMultiplier = 1.0f;
  BOOL mc_bLookAtFoe = TRUE;
  CGraph *mc_pgrMovingPeriodOverride = nullptr;  // owned; seconds over foe distance
  // ---- The clone's own life ----
  FLOAT mc_fRnd = 0.0f;  // drawn at the first step
  Time mc_tmStarted{0};
  Vector3f mc_vStarted = Vector3f(0, 0, 0);
  FLOAT mc_fAutoOffTime = -1.0f;      // seconds after the start; -1 never
  FLOAT mc_fAutoOffDistance = -1.0f;  // foe distance below which it ends; -1 never
  BOOL mc_bStopTacticWhenHasFoe = FALSE;
  BOOL mc_bFirstTimeExecuted = TRUE;
  Handle<CBrainEntity> en_henBrain;

  SMoveCharacter() = default;
  // Copies go through the reflection's duplication (aiCloneMover), which
  // also copies what the kinds add.
  SMoveCharacter(const SMoveCharacter &other) = delete;
  SMoveCharacter &operator=(const SMoveCharacter &other) = delete;
  ~SMoveCharacter() override;
  CDataType *mdGetDataType(void) const override;
  // Numbers a file gives as no finite value take their defaults.
  void mdPostRead(void);

  // ---- Virtual operations, in slot order ----
  virtual Vector3f GetFoePosition(void);
  virtual BOOL CanWorkWithoutFoe(void) { return FALSE; }
  virtual CString GetDisplayName(void) { return "<invalid>"; }
  // Seconds, or a negative value for no override.
  virtual FLOAT GetMovingPeriodOverride(FLOAT fDistance);
  virtual CharacterMoverResult FirstTimeExecuted(void);
  virtual void OnGoalReached(void) {}
  // The puppet hit a wall; FALSE when the mover handled it.
  virtual BOOL OnWallHit(void) { return TRUE; }
  // The shared prologue; kinds call it first.
  virtual CharacterMoverResult MoveStep(void);
  virtual CharacterMoverResult MoveToPoint(Vector3f vPoint, BOOL bStepByPeriod, BOOL bPassThrough);
  virtual BOOL CanUseNavigation(void);

  // ---- Shared operations of the kinds ----
  void AdjustAltitude(Vector3f &vPoint);
  BOOL IsNavigationUsable(void);
  BOOL RestrictToAllowedRange(CPuppetEntity *penPuppet, Vector3f &vPoint, BOOL &bPassThrough);
  BOOL RestrictVedOziRange(CPuppetEntity *penPuppet);
  // The prologue, then the puppet stops where it stands.
  CharacterMoverResult StandStillStep(void);

  CBrainEntity *GetBrain(void) const { return en_henBrain.Get(); }
  CPuppetEntity *GetPuppet(void) const;
  // The foe's puppet of the brain's last moving step, or null.
  CPuppetEntity *GetFoePuppet(void) const;
};

// Deletes a moving type through its own kind; null is fine.
void aiDeleteMover(SMoveCharacter *pmc);
// A clone of the template through the reflection's duplication, or null
// for none or for a template that is not a moving type.
SMoveCharacter *aiCloneMover(const SMoveCharacter *pmc);
// The same for any reflected object: null (and nothing kept) unless the
// object's type derives from SMoveCharacter.
SMoveCharacter *aiCloneMoverObject(const CMetaPointer &mpTemplate);

// The unit vector along v; the zero vector stays zero (the reciprocal of
// the length is capped instead of testing for it).
Vector3f aiNormalizeCapped(const Vector3f &v);
