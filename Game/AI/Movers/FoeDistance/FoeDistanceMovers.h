#pragma once
// Moving types that place the character by its distance to the foe alone:
// run at it, back off, orbit it, or keep a distance inside the current
// behaviour area. All four need a foe.

#include "Game/AI/Movers/MoveCharacter.h"

// Which way a circling mover starts.
enum InitialCirclingDirection : INDEX {
  ICD_RANDOM = 0,
  ICD_LEFT = 1,
  ICD_RIGHT = 2,
  ICD_NOT_ALTERED = 3,
};
#define ICD_LAST ICD_NOT_ALTERED

class CMCTowardsFoe : public SMoveCharacter {
public:
  CDataType *mdGetDataType(void) const override;
  CString GetDisplayName(void) override { return "Towards foe"; }
  CharacterMoverResult MoveStep(void) override;
};

class CMCAwayFromFoe : public SMoveCharacter {
public:
  CDataType *mdGetDataType(void) const override;
  CString GetDisplayName(void) override { return "Away from foe"; }
  CharacterMoverResult MoveStep(void) override;
};

class CMCCircleAroundFoe : public SMoveCharacter {
public:
  // Used only while the mover runs for a tactic.
  FLOAT mc_fInnerRange = 8.0f;
  FLOAT mc_fOuterRange = 16.0f;
  FLOAT en_fChangeDirectionTimeMin = 0.0f;  // seconds; both above 0 to turn on a timer
  FLOAT en_fChangeDirectionTimeMax = 0.0f;
  InitialCirclingDirection en_icdInitialDirection = ICD_RANDOM;
  BOOL mc_bCircleRight = TRUE;
  Time mc_tmLastDirectionChange{0};
  FLOAT mc_fCirclingRnd = 0.0f;
  Time mc_tmLastWallHitTime{0};

  CDataType *mdGetDataType(void) const override;
  // Directions outside the enumeration are random; ranges and times that
  // are no finite number are 0.
  void mdPostRead(void);
  CString GetDisplayName(void) override { return "Circle around foe"; }
  CharacterMoverResult FirstTimeExecuted(void) override;
  // Reverses at most once a second.
  BOOL OnWallHit(void) override;
  CharacterMoverResult MoveStep(void) override;
};

class CMCStayInArea : public SMoveCharacter {
public:
  // Used only while the mover runs for a tactic.
  FLOAT mc_fInnerRange = 8.0f;
  FLOAT mc_fOuterRange = 16.0f;

  CDataType *mdGetDataType(void) const override;
  void mdPostRead(void);
  CString GetDisplayName(void) override { return "Stays in area"; }
  // A blocked straight way is not passed on: the answer is always CMR_OK
  // once the prologue passed.
  CharacterMoverResult MoveStep(void) override;
};

// The inner and outer distance a circling or keeping mover works between:
// its own ranges for a tactic, else the current area's.
void aiMoverAreaRange(SMoveCharacter *pmc, FLOAT fTacticInner, FLOAT fTacticOuter, FLOAT &fInner, FLOAT &fOuter);
