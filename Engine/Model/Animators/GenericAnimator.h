#pragma once
// A resource that animates one value over time. Lights, flares, haze,
// effects and shader modifiers that share an animator read its current
// value; the kinds of animator compute it.

#include "Engine/Base/Types.h"
#include "Engine/Files/Resources/Resource.h"

class CGenericAnimator : public CResource {
public:
  CDataType *mdGetDataType(void) const override;
  // The animated value at the current time.
  virtual FLOAT GetValue(void) = 0;
};
