#pragma once
// The Ved-Ozi's markers: path markers that each carry one action of the
// devil. Chained by their next-marker links they are its script for the
// city walk; its brain executes the current marker's action at every think
// point. A marker may also trigger an entity while it is current, name two
// entities an animation event destroys, and, when triggered itself, give
// the devil's brain a direct command.

#include "Game/AI/Navigation/Markers/PathMarkerEntity.h"

class CVQ1VedOziPuppetEntity;

enum DevilActionType : INDEX {
  DAT_NONE = 0,
  DAT_WALK = 1,
  DAT_RISE = 2,
  DAT_ROAR = 3,
  DAT_PUNCH_LEFT = 4,   // obsolete: nobody acts on it
  DAT_PUNCH_RIGHT = 5,  // obsolete
  DAT_HIT_GROUND = 6,
  DAT_JUMP = 7,         // nobody acts on it
  DAT_WAIT = 8,
  DAT_STOP_DESTROYING = 9,
  DAT_NEXT_ACTION = 10,
  DAT_GRAB_LOWER_WEAPONS = 11,
  DAT_STOP_MOVING = 12,
  DAT_JUMP_INTO_SPIRE = 13,
  DAT_SMASH_LEFT = 14,   // obsolete
  DAT_SMASH_RIGHT = 15,  // obsolete
  DAT_PUNCH = 16,
  DAT_SMASH = 17,
  DAT_FORCE_ATTACK_RADIUS = 18,
  DAT_TELEPORT_INTO_SPIRE = 19,
  DAT_DECREASE_ATTACK_RADIUS = 20,
};
#define DAT_LAST DAT_DECREASE_ATTACK_RADIUS

#define VEDOZI_MARKER_WAIT_IDLES 2
#define VEDOZI_MARKER_ATTACK_RADIUS 100.0f

class CVQ1VedOziMarkerProperties : public CPathMarkerProperties {
public:
  DevilActionType ep_datType = DAT_NONE;
  INDEX ep_iWaitIdles = VEDOZI_MARKER_WAIT_IDLES;
  Handle<CEntityProperties> ep_pepVedOzi;
  Handle<CEntityProperties> ep_pepTrigger;
  Handle<CEntityProperties> ep_pepToDestroy1;
  Handle<CEntityProperties> ep_pepToDestroy2;
  FLOAT ep_fAttackRadius = VEDOZI_MARKER_ATTACK_RADIUS;

  CDataType *mdGetDataType(void) const override;
  // An action outside its values is DAT_NONE; a radius that is not finite 0.
  void mdPostRead(void) override;
};

class CVQ1VedOziMarkerEntity : public CPathMarkerEntity {
public:
  DevilActionType en_datType = DAT_NONE;
  INDEX en_iWaitIdles = VEDOZI_MARKER_WAIT_IDLES;
  Handle<CVQ1VedOziPuppetEntity> en_penVedOzi;
  Handle<CEntity> en_penTrigger;     // triggered at every think point spent here
  Handle<CEntity> en_penToDestroy1;  // for the destroy event with "Target 1" set
  Handle<CEntity> en_penToDestroy2;  // ... and clear
  FLOAT en_fAttackRadius = VEDOZI_MARKER_ATTACK_RADIUS;
  // Where the properties put the marker: where the devil walks, jumps or
  // teleports to. (The path marker's own en_qvPlacement follows its visual.)
  QuatVect en_qvMarkerPlacement = QuatVect::Identity();

  CDataType *mdGetDataType(void) const override;
  void mdPostRead(void) override;
  // The path marker's creation, then the action and links of the properties.
  void OnCreate(CEntityProperties *pep) override;
  // The devil only when it is a Ved-Ozi; set links refreshed; then the
  // path marker's links.
  void OnUpdateProperties(CEntityProperties *pep) override;
  // The placement of the properties.
  void GetPlacement(QuatVect &qvPlacement) const override;
  using CPathMarkerEntity::GetPlacement;
  // On the server only: a trigger gives the devil's brain the command of
  // the marker's action.
  INDEX HandleEvent(const CEntityEvent &ee) override;
  // Two crossed bars in the marker's colour and a red cone that shows its
  // facing.
  void CreateVisual(const QuatVect &qvPlacement, COLOR col) override;

  // The devil, or null.
  CVQ1VedOziPuppetEntity *GetVedOzi(void) const;
  // The next marker when it is a Ved-Ozi marker, or null.
  CVQ1VedOziMarkerEntity *GetNextVedOziMarker(void) const;
};
