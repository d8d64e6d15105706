#pragma once
// Moving types that bring the character to its foe along a shaped path
// rather than a straight line: a diamond (out to the side, along a parallel
// line, then in), a curve that straightens out, one leg of a V, a periodic
// weave, and the first-episode strafe and parallel run. All need a foe and
// send the puppet through their point without stopping.

#include "Game/AI/Movers/MoveCharacter.h"

// Which side a shaped path may bend to.
enum AllowedMovingDirections : INDEX {
  AMD_LEFT = 0,
  AMD_RIGHT = 1,
  AMD_LEFT_AND_RIGHT = 2,  // by the mover's own random number
};
#define AMD_LAST AMD_LEFT_AND_RIGHT

// Disperses sideways to a corner, runs along the line parallel to the
// start-to-foe line and focuses on the foe for the last stretch.
class CMCDiamond : public SMoveCharacter {
public:
  AllowedMovingDirections mc_amdAllovedMovingDirections = AMD_LEFT_AND_RIGHT;
  FLOAT mc_fMinOffset = 5.0f;  // metres to the side, by the puppet's random number
  FLOAT mc_fMaxOffset = 10.0f;
  FLOAT mc_fRandomOffset = 5.0f;            // the wandering share of the offset
  FLOAT mc_fRandomizeOffsetPeriod = -1.0f;  // seconds; not above 0: it never wanders
  FLOAT mc_fDispersionDistance = 5.0f;
  FLOAT mc_fFocusingDistance = 5.0f;
  // ---- The clone's own run ----
  FLOAT mc_fOffsetRnd = -1.0f;
  Time mc_tmLastOffsetRandomization{-100 * TIM_ONESECOND};

  CDataType *mdGetDataType(void) const override;
  // Directions outside the enumeration bend either way; distances and the
  // period that are no finite number are 0.
  void mdPostRead(void);
  CString GetDisplayName(void) override { return "Diamond"; }
  CharacterMoverResult MoveStep(void) override;
};

// Starts at an angle to the foe and straightens out as the mover's own
// auto-off time and distance run out.
class CMCMellon : public SMoveCharacter {
public:
  AllowedMovingDirections mc_amdAllovedMovingDirections = AMD_LEFT_AND_RIGHT;
  FLOAT mc_fMinAngle = 10.0f;  // degrees, by the mover's random number
  FLOAT mc_fMaxAngle = 60.0f;
  BOOL mc_bFadeOutOnTimer = TRUE;
  BOOL mc_bFadeOutOnDistance = TRUE;

  CDataType *mdGetDataType(void) const override;
  void mdPostRead(void);
  CString GetDisplayName(void) override { return "Mellon"; }
  CharacterMoverResult MoveStep(void) override;
};

// Runs at a fixed angle to the start-to-foe line for a while, then
// straight at the foe.
class CMCStaticRandomVDistance : public SMoveCharacter {
public:
  AllowedMovingDirections mc_amdAllovedMovingDirections = AMD_LEFT_AND_RIGHT;
  FLOAT mc_fMinAngle = 10.0f;  // degrees
  FLOAT mc_fMaxAngle = 60.0f;
  FLOAT mc_fMinDuration = 1.0f;  // seconds of the angled leg
  FLOAT mc_fMaxDuration = 5.0f;

  CDataType *mdGetDataType(void) const override;
  void mdPostRead(void);
  CString GetDisplayName(void) override { return "Static random V distance"; }
  CharacterMoverResult MoveStep(void) override;
};

// Weaves towards the foe: the angle to it follows curves over the phase of
// a period, scaled by a curve over the area ratio.
class CMCPatternMoving : public SMoveCharacter {
public:
  FLOAT pm_fPatternPeriodMin = 5.0f;  // seconds, by the puppet's random number
  FLOAT pm_fPatternPeriodMax = 10.0f;
  CGraph *pm_pgrHAngleMin = nullptr;          // owned; degrees over the phase [0, 1)
  CGraph *pm_pgrHAngleMax = nullptr;          // owned
  CGraph *pm_pgrPatternMultiplier = nullptr;  // owned; over the area ratio

  ~CMCPatternMoving() override;
  CDataType *mdGetDataType(void) const override;
  void mdPostRead(void);
  CString GetDisplayName(void) override { return "Patern moving"; }
  CharacterMoverResult MoveStep(void) override;
};

// The period of the first-episode approach kinds.
#define VQ1_APPROACH_MOVER_PERIOD 0.25f

// Strafes towards the foe at an angle that dies away with time and as the
// foe comes nearer.
class CMCVQ1DampAngleStrife : public SMoveCharacter {
public:
  FLOAT mc_fMinAngle = 0.0f;  // degrees
  FLOAT mc_fMaxAngle = 0.0f;
  FLOAT mc_fTimeDamp = 0.0f;    // seconds until the angle is gone; not above 0: never
  FLOAT mc_fDampFactor = 0.0f;  // share of the start distance where the angle is gone
  // ---- The clone's own run ----
  FLOAT mc_fInitialDistance = 0.0f;

  CDataType *mdGetDataType(void) const override;
  void mdPostRead(void);
  CString GetDisplayName(void) override { return "VQ1 damp angle strife"; }
  FLOAT GetMovingPeriodOverride(FLOAT) override { return VQ1_APPROACH_MOVER_PERIOD; }
  // Also notes the start distance to the foe.
  CharacterMoverResult FirstTimeExecuted(void) override;
  CharacterMoverResult MoveStep(void) override;
};

// Runs parallel to the start-to-foe line at a random side distance, then
// rushes in. Only legged puppets know the turning it needs.
class CMCVQ1ParallelRandomDistance : public SMoveCharacter {
public:
  FLOAT mc_fMinDistance = 0.0f;  // metres from the line
  FLOAT mc_fMaxDistance = 0.0f;
  FLOAT mc_fMinAngle = 0.0f;  // degrees of correction per metre off the line
  FLOAT mc_fMaxAngle = 0.0f;
  // ---- The clone's own run ----
  FLOAT mc_fInitialDistance = 0.0f;

  CDataType *mdGetDataType(void) const override;
  void mdPostRead(void);
  CString GetDisplayName(void) override { return "VQ1 parallel random distance"; }
  FLOAT GetMovingPeriodOverride(FLOAT) override { return VQ1_APPROACH_MOVER_PERIOD; }
  CharacterMoverResult FirstTimeExecuted(void) override;
  CharacterMoverResult MoveStep(void) override;
};
