#pragma once
// The world's decal domain: the decal groups that the world step advances
// once per step, in array order.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Memory/Object.h"
#include "Engine/Rendering/Domains/DynamicDecals.h"

// One group of decals; the decal kinds of scene rendering derive from it.
class CDecalGroup : public CObject {
public:
  ~CDecalGroup() override = default;
  CDataType *mdGetDataType(void) const override;
  virtual void Step(void) {}
};

class CDecalDomain : public CObject {
public:
  CDynamicContainer<CDecalGroup> dd_cdgGroups;   // owned
  // The decals spawned during play, per decal group.
  CDynamicDecalHolder dd_ddhDecalHolder;

  CDecalDomain() { dd_cdgGroups.SetAllocationStep(16); }
  ~CDecalDomain() override;
  CDecalDomain(const CDecalDomain &) = delete;
  CDecalDomain &operator=(const CDecalDomain &) = delete;
  CDataType *mdGetDataType(void) const override;
  // Steps every group in array order.
  void Step(void);
  // Deletes every group.
  void Clear(void);
};
