#pragma once
// The larva boss of the first episode: it floats over a grid of navigation
// markers towards its foe, fires plasma from its arms and a tail shot, and
// once both arms are gone a double laser from the bones "LeftLaserOrigin"
// and "RightLaserOrigin". Low on health it flies to its charger and refills
// from the charger's batteries. Its own timers in OnStep drive it; the
// brain only supplies the foe and the moves.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Time/Time.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/Entity/PuppetProperties.h"

class CVQ1NavigationMarkerEntity;
class CVQ1RezorazLarvaChargerEntity;

enum LarvaPlasmaFiringState : INDEX {
  LPFS_NONE = 0,
  LPFS_FIRE_LEFT = 1,
  LPFS_FIRE_RIGHT = 2,
};

// A timer that is not running.
constexpr Time LARVA_TIME_UNSET{-1};

class CVQ1RezorazLarvaPuppetProperties : public CPuppetProperties {
public:
  Handle<CEntityProperties> ep_hepMarkerNew;
  Handle<CEntityProperties> ep_hepRecharger;
  Handle<CEntityProperties> ep_hepLeftArmDestroyTarget;
  Handle<CEntityProperties> ep_hepRightArmDestroyTarget;
  // The larva's own death target; it replaces the puppet's.
  Handle<CEntityProperties> ep_hepDeathTarget;

  CDataType *mdGetDataType(void) const override;
};

class CVQ1RezorazLarvaPuppetEntity : public CPuppetEntity {
public:
  Handle<CVQ1NavigationMarkerEntity> en_henMarkerNew;  // the grid marker it is at or heading to
  Handle<CVQ1RezorazLarvaChargerEntity> en_henRecharger;
  Handle<CEntity> en_henLeftArmDestroyTarget;
  Handle<CEntity> en_henRightArmDestroyTarget;
  Time en_tmMovementUpdate = LARVA_TIME_UNSET;
  Time en_tmNextFireTime = LARVA_TIME_UNSET;
  LarvaPlasmaFiringState en_lpfsPlasmaFiringState = LPFS_NONE;
  INDEX en_iRemainingPlasmaFiringIterations = 0;
  BOOL en_bLeftArmActive = TRUE;
  BOOL en_bRightArmActive = TRUE;
  BOOL en_bRechargePose = FALSE;
  Time en_tmDontFireLaserBefore{0};
  // Read by the laser renderable.
  BOOL en_bRenderLeftLaser = FALSE;
  BOOL en_bRenderRightLaser = FALSE;
  Vector3f en_vLeftLaserTarget = Vector3f(0, 0, 0);
  Vector3f en_vRightLaserTarget = Vector3f(0, 0, 0);
  BOOL en_bMovingTowardsCharger = FALSE;
  Time en_tmLastRechargeStart{0};  // health is credited up to this time
  BOOL en_bTransitioningToRechargePose = FALSE;
  Time en_tmStartRechargePose = LARVA_TIME_UNSET;  // end of "ToRecharging"
  Time en_tmStopRechargePose = LARVA_TIME_UNSET;   // end of "FromRecharging"
  Time en_tmNextTailProjectileLaunch = LARVA_TIME_UNSET;

  CDataType *mdGetDataType(void) const override;
  // A firing state outside its values is LPFS_NONE.
  void mdPostRead(void) override;

  // ---- Lifecycle (RezorazLarvaLifecycle.cpp) ----
  // The arms as dynamic children and the laser renderable under the model.
  void OnCreate(CEntityProperties *pep) override;
  void OnUpdateProperties(CEntityProperties *pep) override;
  // The arm children as the arms stand (a loaded game shows the right ones).
  void OnBoot(void) override;
  void OnDelete(void) override;
  // Dormant: the brain does nothing until the trigger.
  BOOL CreateBrain(void) override;
  // Only ETrigger: the larva wakes and flies to its first grid marker,
  // invulnerable until it gets there.
  INDEX HandleEvent(const CEntityEvent &ee) override;
  void OnGoalPointReached(void) override;
  void OnStep(void) override;
  // It turns and stops at once.
  FLOAT GetMaxDeceleration(void) override { return 3e38f; }
  FLOAT GetMaxAcceleration(void) override { return 3e38f; }
  void LerpToDesiredVelocityAndLook(void) override;

  // ---- Movement over the grid (RezorazLarvaMovement.cpp) ----
  void UpdateMovement(void);
  // The charger while heading for it, else the foe's puppet; null for none.
  CEntity *GetMovementTarget(void);
  // The first step from the marker towards the point; null when the
  // marker is the goal or no path leads there.
  CVQ1NavigationMarkerEntity *FindNextGridMarker(CVQ1NavigationMarkerEntity *penStart, const Vector3f &vTarget);
  // The foe manager's foe puppet, or null.
  CPuppetEntity *GetFoePuppet(void);

  // ---- Recharging (RezorazLarvaRecharging.cpp) ----
  void StartRechargeTransition(void);
  void EnterRechargePose(void);
  // Credits whole points at 100 a second while the pose lasts.
  void UpdateRecharging(void);
  void StopRecharging(void);
  void LeaveRechargePose(void);
  // Whether the charger exists and one of its batteries holds charge.
  BOOL ChargerHasCharge(void);

  // ---- Arms (RezorazLarvaArms.cpp) ----
  // Arms break off at two thirds (right) and one third (left) of the health.
  void OnDamageReceived(const Handle<CEntity> &henSourceBrain, SLONG slDamage) override;
  // Each arm child shown while its arm is active.
  void ShowArms(void);

  // ---- Weapons (RezorazLarvaWeapons.cpp, RezorazLarvaLaser.cpp) ----
  void DecideFiring(void);
  // Script-callable steps of the plasma sequence and the laser.
  void FirePlasma(void);
  void DelayAfterPlasmaFiringFinished(void);
  void FireLaser(void);
  void ExplodeLaser(void);
  void StopLaser(void);
  void FireLeftPlasma(void);
  void FireRightPlasma(void);
  void FireTail(void);
  void UpdateTailLaunch(void);
  void StartLaserCharge(void);
  Vector3f GetLeftLaserOrigin(void) const;
  Vector3f GetRightLaserOrigin(void) const;
  // The weapon range on the next sound source, then the sound.
  void PlayWeaponSound(const IDENT &idSound, FLOAT fHotSpot, FLOAT fFallOff);
  // One side of the laser: the line of sight from the origin to the aim;
  // an entity hit is drawn to and takes the laser's damage.
  BOOL FireLaserSide(const Vector3f &vOrigin, const Vector3f &vAim, Vector3f &vTarget);
};

// A larva's timer is due: running and reached.
inline BOOL larvaTimerDue(const Time &tm, const Time &tmNow) { return tm != LARVA_TIME_UNSET && tmNow >= tm; }
