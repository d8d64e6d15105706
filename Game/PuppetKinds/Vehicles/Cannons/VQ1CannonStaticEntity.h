#pragma once
// The first-episode static cannon: a puppet that keeps its heading and only
// raises or lowers its barrel. When a shot is due and it sees a player in
// front of it, it picks a lobbed elevation (following the player while the
// barrel moves), and fires a cannonball once the barrel is there. Its own
// step replaces the puppet's.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Time/Time.h"
#include "Game/Puppet/Entity/PuppetEntity.h"

class CPlayerPuppetEntity;
class CSpineAdjuster;

class CVQ1CannonStaticEntity : public CPuppetEntity {
public:
  // Turns "Cannon" by the pitch; owned, made at creation and never saved.
  CSpineAdjuster *en_psaSpineAdjuster = nullptr;
  FLOAT en_fFiringRangeClose = 50.0f;   // metres up to which no lift is added
  FLOAT en_fFiringRangeFar = 150.0f;    // metres at which the lift reaches en_fMaxPitch
  FLOAT en_fShootingPeriod = 5.0f;      // seconds between shots
  FLOAT en_fMaxPitch = 0.34906587f;     // radians (20 degrees)
  FLOAT en_fViewAngle = 0.043633234f;   // radians (2.5 degrees)
  BOOL en_bActive = TRUE;
  FLOAT en_fCurrentPitch = 0.0f;          // radians
  FLOAT en_fPitchAngularVelocity = 0.0f;  // signed, radians per second; 0 while not turning
  FLOAT en_fDesiredPitch = 0.0f;          // radians
  Vector3f en_vTarget = Vector3f(0, 0, 0);
  Time en_tmNextFire{0};

  ~CVQ1CannonStaticEntity() override;
  CDataType *mdGetDataType(void) const override;
  // Saved values that are not finite take the defaults.
  void mdPostRead(void) override;

  // The puppet's creation, then the placed values (angles to radians) and
  // health, the barrel's adjuster, a brain without abilities, and the
  // barrel level, ready to fire.
  void OnCreate(CEntityProperties *pep) override;
  // The puppet's boot; the brain it makes gets no abilities either.
  void OnBoot(void) override;
  void OnDelete(void) override;
  // Health comes from the placed record, not from the parameters.
  SLONG GetMaxHealthFromParams(void) override { return GetMaxHealth(); }
  // Only EActivate (while inactive) and EDeactivate (while active).
  INDEX HandleEvent(const CEntityEvent &ee) override;
  // Aim, elevate and fire; nothing of the puppet's step.
  void OnStep(void) override;
  // The barrel the ball leaves from: "Barrel01".
  IDENT GetCurrentBlastAttachment(void) override;

  // The first player of the game's slots that the cannon may aim at and
  // sees; null for none.
  CPlayerPuppetEntity *FindTarget(void);
  // Within the far range and the view cone of the cannon's heading, and in
  // sight.
  BOOL CanSeeTarget(CPuppetEntity *penPlayer);
  // Chooses the elevation of a lobbed shot at the player's shoot-at point
  // and the direction to turn the barrel in. A point that gives no
  // elevation leaves the barrel as it is.
  void AimAt(CPuppetEntity *penPlayer);
  // A cannonball at the target (none on a client or when no lob reaches
  // it); the next shot waits en_fShootingPeriod in any case.
  void Fire(void);
};
