#include "tools/SampleLevel/Lights/SampleFastLights.h"
#include "tools/SampleLevel/Core/SamplePlacing.h"
#include "Game/Environment/Lights/BoxLightEntities.h"
#include "Game/Environment/Lights/FastLightEntity.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Rendering/FastLights/FastLightParams.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"

ULONG smpAddFastLights(CWorld *pwo, ULONG ulFirstID) {
  // A warm glow beside the crate that flickers over a looping 0.6 s.
  Ptr<CFastLightParams> pflp = new (mdTypeOf<CFastLightParams>()) CFastLightParams;
  pflp->flp_flatAnimType = FLAT_LOOPING;
  pflp->flp_fAnimationDuration = 0.6f;
  pflp->flp_fFallOff = 4.0f;
  // Stored in the level's file with the light that uses it.
  if (CResourceFile *prf = pwo->GetFile()) prf->AssignResourceID(pflp.Get(), -1);
  CGradient4f &grad = pflp->flp_gradColor;
  grad.grad_ackfColorKeyFrames.Clear();
  // In the sky's units, as the placed lights (SampleLights.cpp).
  smpAddGradientKey(grad, 0.0f, Color4f(60.0f, 36.0f, 12.0f, 1.0f));
  smpAddGradientKey(grad, 0.3f, Color4f(24.0f, 14.0f, 4.0f, 1.0f));
  smpAddGradientKey(grad, 0.55f, Color4f(52.0f, 30.0f, 10.0f, 1.0f));
  smpAddGradientKey(grad, 1.0f, Color4f(60.0f, 36.0f, 12.0f, 1.0f));
  CFastLightProperties *pflpProps = new (mdTypeOf<CFastLightProperties>()) CFastLightProperties;
  pflpProps->ep_strName = "CrateGlow";
  pflpProps->ep_pflpParams = pflp;
  pflpProps->ep_fPreviewSize = 0.2f;
  pflpProps->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(-2.0f, 1.0f, -4.0f)));
  smpPlaceEntity<CFastLightEntity>(pwo, pflpProps, ulFirstID);

  // A box around the moving brush where the ambient light is at 60 %.
  CAmbientModulatorProperties *pamp = new (mdTypeOf<CAmbientModulatorProperties>()) CAmbientModulatorProperties;
  pamp->ep_strName = "DimCorner";
  pamp->ep_fModulator = 0.6f;
  pamp->ep_fSizeX = 6.0f;
  pamp->ep_fSizeY = 4.0f;
  pamp->ep_fSizeZ = 6.0f;
  pamp->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(3.0f, 2.0f, -3.0f)));
  smpPlaceEntity<CAmbientModulatorEntity>(pwo, pamp, ulFirstID + 1);
  return ulFirstID + 2;
}
