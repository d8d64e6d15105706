#pragma once
// Moving types that walk the character along path markers: in order along
// the chain, hopping between random markers of it, or to the marker nearest
// the foe. They start from the puppet's current path marker, need no foe,
// and learn of arrivals through OnGoalReached; without a current path
// marker they are done.

#include "Game/AI/Movers/MoveCharacter.h"
#include "Game/AI/Navigation/Markers/PathMarkerEntity.h"

// Which way an ordered walk starts along the chain.
enum InitialMarkersDirection : INDEX {
  IMD_FORWARD = 0,
  IMD_BACKWARD = 1,
  IMD_RANDOM = 2,
};
#define IMD_LAST IMD_RANDOM

// What an ordered walk does at the end of the chain.
enum BehaviorOnLastMarker : INDEX {
  BOLM_GO_BACK = 0,
  BOLM_DESTROY_MOVER = 1,
  BOLM_STAY_FOREVER = 2,
  BOLM_DISAPPEAR = 3,
  BOLM_DIE = 4,
};
#define BOLM_LAST BOLM_DIE

class CMCMarkersMovingOrdered : public SMoveCharacter {
public:
  InitialMarkersDirection mm_imdInitMarkersDir = IMD_FORWARD;
  FLOAT mm_fChangeDirectionPeriod = -1.0f;  // seconds; not above 0 never
  FLOAT mm_fWaitOnMarkerMin = 0.0f;
  FLOAT mm_fWaitOnMarkerMax = 0.0f;
  BehaviorOnLastMarker mm_bolmBehaviorOnLastMarker = BOLM_STAY_FOREVER;
  BOOL mm_bMovingTowardNextMarker = TRUE;
  Time mm_tmLastDirectionChange{0};
  Time mm_tmMarkerReached{0};
  BOOL mm_bMarkerReached = FALSE;
  BOOL mm_bLastMarkerReached = FALSE;
  FLOAT mm_fWaitOnMarker = 0.0f;

  CDataType *mdGetDataType(void) const override;
  // Enumerations outside their values take their defaults; periods and
  // waits that are no finite number are 0.
  void mdPostRead(void);
  CString GetDisplayName(void) override { return "Ordered moving using markers"; }
  BOOL CanWorkWithoutFoe(void) override { return TRUE; }
  CharacterMoverResult FirstTimeExecuted(void) override;
  void OnGoalReached(void) override;
  CharacterMoverResult MoveStep(void) override;

  virtual void GoToCurrentMarker(void);
  virtual void AdvanceMarker(void);
  virtual void ReverseDirection(void);
  // TRUE when the chain ends after the marker in the current direction.
  virtual BOOL IsLastMarker(CPathMarkerEntity *penMarker);
  virtual void GoToMarker(CPathMarkerEntity *penMarker);

  // The marker after the given one in the current direction, or null.
  CPathMarkerEntity *MarkerAfter(CPathMarkerEntity *penMarker) const;
};

class CMCMarkersMovingRandom : public SMoveCharacter {
public:
  FLOAT mmr_fWaitOnMarkerMin = 1.0f;
  FLOAT mmr_fWaitOnMarkerMax = 2.0f;
  FLOAT mmr_fWaitOnMarker = 0.0f;
  Time mmr_tmMarkerReached{0};
  BOOL mmr_bMarkerReached = FALSE;

  CDataType *mdGetDataType(void) const override;
  void mdPostRead(void);
  CString GetDisplayName(void) override { return "Move on random marker"; }
  BOOL CanWorkWithoutFoe(void) override { return TRUE; }
  CharacterMoverResult FirstTimeExecuted(void) override;
  void OnGoalReached(void) override;
  CharacterMoverResult MoveStep(void) override;

  virtual void GoToCurrentMarker(void);
  virtual void PickNextMarker(void);
  virtual void GoToMarker(CPathMarkerEntity *penMarker);
};

class CMCMarkersMovingClosestToFoe : public SMoveCharacter {
public:
  BOOL mmctf_bTestLOS = FALSE;
  BOOL mmctf_bMustFollowPath = FALSE;
  FLOAT mmctf_fBestMarkerCheckPeriod = 2.0f;
  Time mmctf_tmLastCheckTime{0};
  Handle<CPathMarkerEntity> mmctf_henCurrentBestMarker;
  Handle<CPathMarkerEntity> mmctf_henLastReachedMarker;
  BOOL mmctf_bMovingForwardAlongPath = FALSE;

  CDataType *mdGetDataType(void) const override;
  void mdPostRead(void);
  CString GetDisplayName(void) override { return "Move on marker closest to foe"; }
  BOOL CanWorkWithoutFoe(void) override { return TRUE; }
  CharacterMoverResult FirstTimeExecuted(void) override;
  void OnGoalReached(void) override;
  CharacterMoverResult MoveStep(void) override;

  // The listed path marker nearest to the point; the first of equals wins.
  virtual CPathMarkerEntity *FindClosestMarker(const Vector3f &vPoint, const CPathMarkerRoute &aMarkers);
  // Sets mmctf_henCurrentBestMarker: the marker nearest the foe, with the
  // line-of-sight test the nearest one that sees it; null when none does.
  virtual void FindBestMarker(void);
  // Metres along the chain, or -1 when the way does not lead there.
  virtual FLOAT GetPathLength(CPathMarkerEntity *penFrom, CPathMarkerEntity *penTo, BOOL bForward);
  virtual void ChooseMarkerAlongPath(void);
  virtual void GoToCurrentMarker(void);
  virtual void GoToMarker(CPathMarkerEntity *penMarker);
};

// The puppet's current path marker when it is a path marker, else null.
CPathMarkerEntity *aiCurrentPathMarker(SMoveCharacter *pmc);
