#pragma once
// The lights found for one renderable, and their hand-over to the shader.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/DynamicContainer.h"

class CLightSource;
class CRenderable;

class CLightList {
public:
  CDynamicContainer<CLightSource> ll_aplsLights;  // not owned
  CRenderable *ll_prRenderable = nullptr;         // the list was made for it; may be null
  ULONG ll_ulFrameStamp = 0;                      // render frame of the last collection
  ULONG ll_ulLightHash = 0;                       // over the identities of the lights
};

// Resets the shader light state, then lets every light of the list give
// itself to the shader, in list order.
void renGiveLightsToShader(const CLightList &ll);
