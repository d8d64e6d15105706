#pragma once
// The launch behaviours: a legged puppet thrown on a ballistic arc at its
// foe, with its flight steered, or onto a hiding spot that they choose.
// Both decide while they are created; the flight is the puppet's, and its
// end (landing, or the spot reached) ends the behaviour through the brain.

#include "Game/AI/GenericBehaviors/BaseGenericBehaviorEntity.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Time/Time.h"

class CHidingSpot;
class CLeggedPuppetEntity;

// The brain's AI states the launches read and set.
#define LAUNCH_STATE_RUN_AWAY "RunAway"
#define LAUNCH_STATE_WAIT_FOR_ATTACK "WaitForAttack"
// Seconds between the re-aimings of a flight at a foe.
#define LAUNCH_REAIM_PERIOD 0.1f
// How fast a flight at a foe is turned: 20 degrees per second.
#define LAUNCH_STEER_RATE 0.34906587f

class CGBALaunchOntoFoeBehaviorProperties : public CBaseGenericBehaviorProperties {
public:
  FLOAT ep_fLaunchVelocity = 30.0f;
  CDataType *mdGetDataType(void) const override;
};

class CGBALaunchOntoHidingSpotBehaviorProperties : public CBaseGenericBehaviorProperties {
public:
  FLOAT ep_fLaunchVelocity = 30.0f;
  CDataType *mdGetDataType(void) const override;
};

class CGBALaunchOntoFoeBehaviorEntity : public CBaseGenericBehaviorEntity {
public:
  FLOAT en_fLaunchVelocity = 0.0f;
  SLONG en_slAttackDamage = 0;      // kept for old data; the launch deals none
  ULONG en_ulSelectedLaunchFlags = 0;  // the request launched with
  Time en_tmNextVelocityUpdate{-1};    // all bits set: not yet
  Vector3f en_vDesiredVelocity = Vector3f(0, 0, 0);

  CDataType *mdGetDataType(void) const override;
  // Draws the chance, aims and launches; refuses when there is no launch,
  // and a puppet left standing runs away.
  void OnCreate(CEntityProperties *pep) override;
  void OnDelete(void) override;
  // Steers the flight towards the foe until it lands or loses the foe.
  void OnStep(void) override;
  BOOL IsAttack(void) override { return TRUE; }
};

class CGBALaunchOntoHidingSpotBehaviorEntity : public CBaseGenericBehaviorEntity {
public:
  FLOAT en_fLaunchVelocity = 0.0f;
  Vector3f en_vLaunchVelocity = Vector3f(0, 0, 0);
  Handle<CHidingSpot> en_hhsDesiredHidingSpot;

  CDataType *mdGetDataType(void) const override;
  // Chooses the spot and turns the puppet to it; the launch follows at
  // once or, when the puppet must turn first, 0.2 s later.
  void OnCreate(CEntityProperties *pep) override;
  // Script-callable: reserves the spot and launches; a spot taken or gone,
  // or a puppet dead, ends the behaviour instead.
  void StartLaunch(void);

private:
  // Whether the launch could start.
  BOOL Launch(void);
};

// A legged puppet whose pause after its last launch is over, or null.
CLeggedPuppetEntity *aiLaunchablePuppet(CPuppetEntity *pen);
