#include "Game/Environment/FastLightEntity.h"
#include "Engine/Rendering/FastLights/FastLightRenderable.h"

void CFastLightEntity::StartLight(const Time &tmStart) {
  CFastLightRenderable *pflre = fle_pflreLight;
  if (pflre == nullptr) return;
  pflre->flre_tmStart = tmStart;
  pflre->flre_bPersistent = fle_bPersistent;
  pflre->SetParams(fle_pflpParams.Get(), fle_fScale);
}
