#include "Engine/Rendering/Lights/LightList.h"
#include "Engine/Rendering/Lights/LightSource.h"
#include "Engine/Rendering/Lights/ObjectLightList.h"

void renGiveLightsToShader(const CLightList &ll) {
  renResetShaderLights();
  for (INDEX i = 0; i < ll.ll_aplsLights.Count(); i++) {
    CLightSource *pls = ll.ll_aplsLights[i];
    if (pls != nullptr) pls->GiveToShader();
  }
}
