#pragma once
// Moving types of flying characters: strafing runs at the foe, and the
// first-episode take-off and landing that switch the puppet between its
// "Air" and "Ground" mechanisms. None of them navigates, and all need a
// foe.

#include "Game/AI/Movers/MoveCharacter.h"

// Runs at the foe at a height over the distance, passes over it, flies on
// along the heading it had when it passed, and turns back once it is
// farther than the fly-away distance (never with -1).
class CMCAirAttack : public SMoveCharacter {
public:
  CGraph *mc_pgrAltitude = nullptr;           // owned; metres over distance
  CGraph *mc_pgrMaxAltitude = nullptr;        // owned; the height is blended towards it by mc_fRnd
  CGraph *mc_pgrHorizontalOffset = nullptr;   // owned; sideways metres over distance
  FLOAT mc_fAltitudeCorrectingFactor = 0.8f;  // share of the height error corrected per step
  FLOAT mc_fFreezeDirectionDistance = 20.0f;
  FLOAT mc_fMaxFlyAwayDistanceDistance = -1.0f;
  // ---- The clone's own run ----
  BOOL mc_bTargetFrozen = FALSE;
  Vector3f mc_vFrozenFoe = Vector3f(0, 0, 0);
  BOOL mc_bFrontFrozen = FALSE;
  Vector3f mc_vFrozenFront = Vector3f(0, 0, 0);
  BOOL mc_bWeWereMostlyFront = FALSE;

  ~CMCAirAttack() override;
  CDataType *mdGetDataType(void) const override;
  // Numbers that are no finite value take their defaults.
  void mdPostRead(void);
  CString GetDisplayName(void) override { return "Air attack"; }
  CharacterMoverResult MoveStep(void) override;
  BOOL CanUseNavigation(void) override { return FALSE; }

private:
  // The curve at the distance; 0 without the curve or for no number.
  static FLOAT CurveAt(CGraph *pgr, FLOAT fDistance);
  // The height over the target at that distance.
  FLOAT AltitudeAt(FLOAT fDistance) const;
};

// Rises straight up for mc_fDuration seconds, then hands the brain back to
// its "Default" state.
class CMCVQ1GroundToAir : public SMoveCharacter {
public:
  FLOAT mc_fVelocityOverride = -1.0f;  // m/s; not above 0: the puppet's top speed
  FLOAT mc_fDuration = 1.0f;           // seconds

  CDataType *mdGetDataType(void) const override;
  void mdPostRead(void);
  CString GetDisplayName(void) override { return "VQ1 ground to air"; }
  // It steers every frame.
  FLOAT GetMovingPeriodOverride(FLOAT fDistance) override;
  // The puppet may fly and takes its "Air" mechanism.
  CharacterMoverResult FirstTimeExecuted(void) override;
  CharacterMoverResult MoveStep(void) override;
  BOOL CanUseNavigation(void) override { return FALSE; }
};

// Sinks straight down until the puppet touches the floor, which ends its
// flight.
class CMCVQ1AirToGround : public SMoveCharacter {
public:
  FLOAT mc_fVelocityOverride = -1.0f;  // m/s; not above 0: the puppet's top speed

  CDataType *mdGetDataType(void) const override;
  void mdPostRead(void);
  CString GetDisplayName(void) override { return "VQ1 air to ground"; }
  FLOAT GetMovingPeriodOverride(FLOAT fDistance) override;
  // The puppet takes its "Ground" mechanism.
  CharacterMoverResult FirstTimeExecuted(void) override;
  CharacterMoverResult MoveStep(void) override;
  BOOL CanUseNavigation(void) override { return FALSE; }
};

// The period of the take-off and landing movers.
#define VQ1_AIR_MOVER_PERIOD 0.001f
