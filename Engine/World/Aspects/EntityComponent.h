#pragma once
// Entity components: helper objects through which an entity gains a
// behaviour (following another entity, showing a model, playing an
// animation). The owner creates them, sets itself as their owner and passes
// them its properties; components that step are registered with the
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
