#pragma once
// The first-episode rotating cannon: a puppet that sweeps its barrel left
// and right about its own heading looking for a player, and when it sees
// one stops, raises the barrel to a lobbed elevation and fires a cannonball
// once the barrel is there. It rests half a second at each end of the sweep
// and after each shot, and aims again only after its waiting time. Its own
// step replaces the puppet's.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Time/Time.h"
#include "Game/Puppet/Entity/PuppetEntity.h"

class CPlayerPuppetEntity;
class CSpineAdjuster;

class CVQ1CannonRotatingEntity : public CPuppetEntity {
public:
  // Turns "GunLR" by the heading and "GunUD" by the pitch; owned, made at
  // creation and never saved.
  CSpineAdjuster *en_psaSpineAdjuster = nullptr;
  FLOAT en_fFiringRangeClose = 50.0f;     // metres
  FLOAT en_fFiringRangeFar = 150.0f;      // metres
  FLOAT en_fWaitAfterFire = 3.0f;         // seconds
  FLOAT en_fMaxPitch = 0.34906587f;       // radians (20 degrees)
  FLOAT en_fViewAngle = 0.043633234f;     // radians (2.5 degrees)
  FLOAT en_fScanAngle = 1.0471976f;       // radians (60 degrees)
  FLOAT en_fRotationSpeed = 0.34906587f;  // radians a second (20 degrees)
  BOOL en_bActive = TRUE;
  FLOAT en_fCurrentHeading = 0.0f;          // of the barrel, about the cannon's own heading
  FLOAT en_fCurrentPitch = 0.0f;
  FLOAT en_fHeadingAngularVelocity = 0.34906587f;  // signed sweep speed
  // When the sweep (re)starts; all bits set while the barrel aims.
  Time en_tmScaningStart{0};
  FLOAT en_fPitchAngularVelocity = 0.0f;    // signed; 0 while the barrel rests
  FLOAT en_fDesiredPitch = 0.0f;
  Vector3f en_vTarget = Vector3f(0, 0, 0);  // the point aimed at
  Time en_tmNextFire{0};                    // no aiming before then
  BOOL en_bScanning = FALSE;                // sweeping in this step

  ~CVQ1CannonRotatingEntity() override;
  CDataType *mdGetDataType(void) const override;
  // Saved values that are not finite take the defaults.
  void mdPostRead(void) override;

  // The puppet's creation, then the placed values (angles to radians) and
  // health, the barrel's adjuster, a brain without abilities, and the
  // barrel centred, ready to sweep and fire.
  void OnCreate(CEntityProperties *pep) override;
  // The puppet's boot; the brain it makes gets no abilities either.
  void OnBoot(void) override;
  void OnDelete(void) override;
  // Health comes from the placed record, not from the parameters.
  SLONG GetMaxHealthFromParams(void) override { return GetMaxHealth(); }
  // Only EActivate (while inactive) and EDeactivate (while active).
  INDEX HandleEvent(const CEntityEvent &ee) override;
  // Sweep, aim, elevate and fire; nothing of the puppet's step.
  void OnStep(void) override;
  // The barrel the ball leaves from: "Barrel01".
  IDENT GetCurrentBlastAttachment(void) override;
  // The cannon never moves itself.
  void LerpToDesiredVelocityAndLook(void) override {}

  // The first player of the game's slots that the cannon may aim at and
  // sees; null for none.
  CPlayerPuppetEntity *FindTarget(void);
  // Within the far range and the view cone of the barrel, and in sight.
  BOOL CanSeeTarget(CPuppetEntity *penPlayer);
  // The lobbed elevation at the player's shoot-at point, the barrel set
  // moving towards it and the sweep stopped. A point that gives no
  // elevation leaves the barrel as it is.
  void AimAt(CPuppetEntity *penPlayer);
  // A cannonball at the target (none on a client or when no lob reaches
  // it); the next aiming waits en_fWaitAfterFire in any case.
  void Fire(void);

private:
  // One step of the sweep: turns and, at an end, turns back after a rest.
  void StepSweep(FLOAT fDt);
};
