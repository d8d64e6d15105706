#pragma once
// Fast-light parameters from outside bytes, for the fuzz entry point and
// the test that runs its seeds: the bytes are read as a metadata file of
// the parameters, which a live fast light in the puppets' fuzz world then
// takes with SetParams (twice, between steps), is booted, drawn for
// debugging and deleted. Whatever the values, the light keeps usable
// numbers and goes with what it made.

#include "Game/Environment/Lights/FastLightEntity.h"
#include "Game/Projectiles/Fuzz/ProjectileEntitiesFuzzing.h"
#include "Engine/Files/Fuzz/FuzzReadObject.h"
#include "Engine/Rendering/FastLights/FastLightParams.h"
#include "Engine/Rendering/FastLights/FastLightRenderable.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

inline constexpr INDEX FLF_FUZZ_RATE = 10;

// Runs the bytes; FALSE when they hold no fast-light parameters.
inline BOOL flFuzzFastLightParams(const uint8_t *pubData, size_t ctBytes) {
  SPuppetFuzzWorld &pfw = pupFuzzWorld();
  CPuppetFuzzScope pfs(pfw);
  Ptr<CFastLightParams> pflp(filFuzzReadObject<CFastLightParams>(pubData, ctBytes));
  // Damaged files may name others to load: those loads end here.
  resRunPendingResourceTasks();
  if (pflp.Get() == nullptr) return FALSE;
  for (FLOAT f : {pflp->flp_fFallOff, pflp->flp_fAnimationDuration, pflp->flp_fXAnimationLoopPeriod,
                  pflp->flp_fYAnimationLoopPeriod, pflp->flp_fZAnimationLoopPeriod, pflp->flp_fShadowHotSpot}) {
    FUZZ_CHECK(std::isfinite(f));
  }
  FUZZ_CHECK(pflp->flp_flatAnimType >= FLAT_DISAPPEAR_ON_END && pflp->flp_flatAnimType <= FLAT_STOP_ON_END);

  CFastLightProperties *pflpProps = new (mdTypeOf<CFastLightProperties>()) CFastLightProperties;
  pflpProps->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(0, 1, 0)));
  CFastLightEntity *pen = new (mdTypeOf<CFastLightEntity>()) CFastLightEntity;
  wldAddEntity(pen);
  pen->OnCreate(pflpProps);
  pen->OnUpdateProperties(pflpProps);
  const Handle<CEntity> hen(pen);
  for (INDEX iCommand = 0; iCommand < 2; iCommand++) {
    CFastLightEntity *penLive = dynamic_cast<CFastLightEntity *>(hen.Get());
    if (penLive == nullptr) break;
    penLive->SetParams(pflp.Get());
    FUZZ_CHECK(penLive->en_pflre != nullptr && penLive->en_pflre->flre_pflpParams.Get() != nullptr);
    penLive->en_pflre->GetBoundingBox();
    penLive->RenderDebugTranslucent3D();
    if (iCommand == 1) penLive->OnBoot();
    prjFuzzSteps(FLF_FUZZ_RATE, FLF_FUZZ_RATE, 1, [] {});
  }
  // A light given its preview from the parameters' fall-off previews a
  // usable size whatever that fall-off is.
  const FLOAT fPreview = flPreviewSize(0.0f, pflp->flp_fFallOff);
  FUZZ_CHECK(std::isfinite(fPreview) && fPreview >= 0.0f);
  if (CEntity *penLive = hen.Get()) penLive->Delete();
  wldGetCurrentWorld()->wo_psdScripting->DeleteScheduledEntities();
  FUZZ_CHECK(hen.Get() == nullptr);
  obDeleteObject(pflpProps);
  return TRUE;
}

// The seed: a one-shot flash of a short life with a large fall-off.
inline std::string flFastLightParamsSeed(void) {
  pupFuzzDeclareTypes();
  Ptr<CFastLightParams> pflp(new (mdTypeOf<CFastLightParams>()) CFastLightParams);
  pflp->flp_flatAnimType = FLAT_DISAPPEAR_ON_END;
  pflp->flp_fAnimationDuration = 0.25f;
  pflp->flp_fFallOff = 64.0f;
  pflp->flp_fXAnimationLoopPeriod = 0.5f;
  return filFuzzObjectBytes(mdTypeOf<CFastLightParams>(), pflp.Get());
}
