#pragma once
// The world's decal domain: the dynamic decals of the world, one list per
// decal group, and the last decal identifier given out. The world step
// trims every list by its group's limits, in the holder's order.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Object.h"
#include "Engine/Rendering/Domains/DynamicDecals.h"

class CDecalDomain : public CObject {
public:
  // The decals spawned during play, per decal group.
  CDynamicDecalHolder dd_ddhDecalHolder;
  INDEX dd_iDecalID = 0;  // the last identifier given out

  CDecalDomain() = default;
  CDecalDomain(const CDecalDomain &) = delete;
  CDecalDomain &operator=(const CDecalDomain &) = delete;
  CDataType *mdGetDataType(void) const override;
  // Lists read from a saved world that break their order are emptied.
  void mdPostRead(void);
  // Enforces the limits of every list in order.
  void Step(void);
  // Drops every list (the decals' geometry stays with the models).
  void Clear(void);
};
