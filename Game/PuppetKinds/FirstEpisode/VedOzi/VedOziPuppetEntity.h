#pragma once
// The VedOzi: a puppet that goes from action marker to action marker and
// destroys what a marker names. What its animation events use of it: the
// marker of its current action and the two targets a marker names.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Game/Puppet/Entity/PuppetEntity.h"

class CVQ1VedOziMarkerEntity : public SBaseEntity {
public:
  // What the VedOzi destroys at this marker (either may be empty).
  Handle<CEntity> en_penToDestroy1;
  Handle<CEntity> en_penToDestroy2;

  CDataType *mdGetDataType(void) const override;
};

class CVQ1VedOziPuppetEntity : public CPuppetEntity {
public:
  // The marker of the current action (a CVQ1VedOziMarkerEntity), or empty.
  Handle<CEntity> en_penAction;

  CDataType *mdGetDataType(void) const override;
  // The current action's marker; null when there is none or the link names
  // an entity of another class.
  CVQ1VedOziMarkerEntity *GetActionMarker(void) const;

  // ---- Scripted states ----
  // Each loses the foe, goes numb (TS_DEADHORSE), sets its state and plays
  // it; the placed ones teleport there first.
  void StartLowPowerAttackState(void);
  void StartJumpIntoSpireState(const QuatVect &qvPlacement);
  void EnterSpireFightState(const QuatVect &qvPlacement);
  // Playing the states, also when a client re-enters them.
  void PlayGrabWeaponsAnimation(void);
  void StartClimb(void);
  void StartSpireFightState(void);
  // The end of the climb: the spire fight begins.
  virtual void OnClimbEnd(void);
  // The end of the first weapons grab: the second, then the default state.
  void AfterGrabingWeapons1(void);
};
