#pragma once
// The lights that reach the object being drawn. The scene renderer resets
// the list per object and gives it the lights whose influence touches the
// object; the shaders walk it to light the object.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticStackArray.h"

class CLightSource;

struct SObjectLight {
  CLightSource *ol_plsLight = nullptr;  // not owned
  FLOAT ol_fDiffuseFactor = 1.0f;
  FLOAT ol_fShadowFactor = 1.0f;
};

class CObjectLightList {
public:
  CStaticStackArray<SObjectLight> oll_aolLights;

  CObjectLightList() { oll_aolLights.SetAllocationStep(8); }
  void Reset(void) { oll_aolLights.PopAll(); }
  INDEX Count(void) const { return oll_aolLights.Count(); }
  const SObjectLight &operator[](INDEX i) const { return oll_aolLights[i]; }
  // Adds a light with its two strength factors. While the object drawn
  // carries the no-light flag, a light at full strength (both factors 1.0)
  // is refused: such objects take only the lights scaled for them.
  BOOL GiveLight(CLightSource *pls, FLOAT fDiffuseFactor, FLOAT fShadowFactor);
};

// The list of the object being drawn.
CObjectLightList &renGetObjectLightList(void);
