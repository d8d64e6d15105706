#pragma once
// Where an effect (a muzzle flash, a shell) appears: weapons provide the
// placement of their effects through a provider of this kind.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Memory/MetaAllocated.h"

class CDataType;

class CEffectPlacementProvider : public CMetaAllocated {
public:
  virtual CDataType *mdGetDataType(void) const = 0;
  virtual ~CEffectPlacementProvider() = default;
  // The absolute placement of the named effect; FALSE when the provider has
  // no place for it.
  virtual BOOL GetEffectPlacement(const IDENT &idEffect, QuatVect &qvPlacement) = 0;
};
