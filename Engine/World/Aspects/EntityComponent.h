#pragma once
// Entity components: objects an entity owns that each do one job for it,
// such as following another entity, showing a model or playing an
// animation. The entity makes them, names itself their owner and hands them
// its properties; those that step every tick are registered with the
// scripting domain's component steppers.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/MetaAllocated.h"

class CBaseProperties;
class CDataType;
class CEntity;

class IEntityComponent : public CMetaAllocated {
public:
  virtual CDataType *mdGetDataType(void) const = 0;
  virtual ~IEntityComponent() = default;
};

class CEntityComponent : public IEntityComponent {
public:
  CEntity *eco_penOwner = nullptr;

  // Set up from the owner's properties when the owner is created; nothing
  // here.
  virtual void InitializeFromProperties(CBaseProperties *pbpOwner);
  // The owner's properties changed; nothing here.
  virtual void UpdateFromProperties(CBaseProperties *pbpOwner);
  // One step of a component stepper; nothing here.
  virtual void Step(void);

  void SetOwner(CEntity *penOwner) { eco_penOwner = penOwner; }
};
