#include "tools/SampleLevel/Lights/SampleAnimators.h"
#include "tools/SampleLevel/Core/SamplePlacing.h"
#include "Game/Environment/Lights/FastLightEntity.h"
#include "Game/WorldObjects/Animators/EventAnimatorEntity.h"
#include "Engine/Base/Curves/GraphKinds.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Model/Animators/SimpleAnimator.h"
#include "Engine/Rendering/FastLights/FastLightParams.h"
#include "Engine/World/Worlds/World.h"

CEventAnimatorEntity *smpAddAnimators(CWorld *pwo, ULONG ulFirstID) {
  CResourceFile *prf = pwo->GetFile();
  // The animator the light and the event animator share: four pulses over
  // 8 s (the value is the phase of the light's gradient), fading out over
  // the last 2 s. Stored in the level's file with what uses it.
  Ptr<CSimpleAnimator> psa = new (mdTypeOf<CSimpleAnimator>()) CSimpleAnimator;
  CSimpleAnimation &san = psa->sar_agaAnimations.Push();
  san.san_idAnimation = IDENT(SMP_PULSE_ANIMATION);
  san.san_fAnimationLength = 8.0f;
  san.san_fFadeOutTime = 2.0f;
  const Vector2f av[9] = {Vector2f(0, 0), Vector2f(1, 1), Vector2f(2, 0), Vector2f(3, 1), Vector2f(4, 0),
                          Vector2f(5, 1), Vector2f(6, 0), Vector2f(7, 1), Vector2f(8, 0)};
  san.san_pgrEnvelope = new (mdTypeOf<CLinearGraph>()) CLinearGraph(av, 9);
  if (prf != nullptr) prf->AssignResourceID(psa.Get(), -1);

  // Dark blue at phase 0, bright cold white at 1, in the sky's units as the
  // placed lights (SampleLights.cpp).
  Ptr<CFastLightParams> pflp = new (mdTypeOf<CFastLightParams>()) CFastLightParams;
  pflp->flp_fFallOff = 4.0f;
  if (prf != nullptr) prf->AssignResourceID(pflp.Get(), -1);
  CGradient4f &grad = pflp->flp_gradColor;
  grad.grad_ackfColorKeyFrames.Clear();
  smpAddGradientKey(grad, 0.0f, Color4f(0.0f, 1.0f, 4.0f, 1.0f));
  smpAddGradientKey(grad, 1.0f, Color4f(32.0f, 40.0f, 60.0f, 1.0f));
  CFastLightProperties *pflpProps = new (mdTypeOf<CFastLightProperties>()) CFastLightProperties;
  pflpProps->ep_strName = "PulsingGlow";
  pflpProps->ep_pflpParams = pflp;
  pflpProps->ep_fPreviewSize = 0.2f;
  pflpProps->ep_pgaGenericAnimator = psa;
  pflpProps->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(2.0f, 1.0f, -4.0f)));
  smpPlaceEntity<CFastLightEntity>(pwo, pflpProps, ulFirstID);

  CEventAnimatorProperties *peap = new (mdTypeOf<CEventAnimatorProperties>()) CEventAnimatorProperties;
  peap->ep_strName = "GlowPulser";
  peap->ep_psaSimpleAnimator = psa;
  peap->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(2.0f, 2.5f, -4.0f)));
  return smpPlaceEntity<CEventAnimatorEntity>(pwo, peap, ulFirstID + 1);
}
