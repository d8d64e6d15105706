#pragma once
// The world's visibility domain: the visibility data scene rendering keeps
// per world. Created once per world; a rebuild of the world's domains only
// clears it.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Object.h"

class CVisibilityDomain : public CObject {
public:
  // Bumped by every Reset and Clear, so users of older visibility data see
  // that it is gone.
  ULONG vd_ulGeneration = 0;

  CDataType *mdGetDataType(void) const override;
  // Prepares a new domain.
  void Reset(void);
  // Forgets all visibility data, keeping the domain.
  void Clear(void);
};
