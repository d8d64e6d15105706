#pragma once
// What the fast-light entity does with its light: it holds a fast-light
// renderable, and when it starts (or is re-triggered) it gives the light its
// parameters scaled by its own size, the start of the colour animation and
// whether the light stays on without dynamic fast lights.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Time/Time.h"

class CFastLightParams;
class CFastLightRenderable;

class CFastLightEntity {
public:
  CFastLightRenderable *fle_pflreLight = nullptr;  // not owned
  Ptr<CFastLightParams> fle_pflpParams;             // "Parameters"
  FLOAT fle_fScale = 1.0f;                          // "Scale"
  BOOL fle_bPersistent = FALSE;                     // "Persistent"

  virtual ~CFastLightEntity() = default;
  // Starts the light's animation at the time: start time, persistence,
  // then the parameters at the entity's scale. Nothing without a light.
  void StartLight(const Time &tmStart);
};
