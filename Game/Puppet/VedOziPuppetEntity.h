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
};
