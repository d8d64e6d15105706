// The appear effect of entities, played by a simple effect entity with the
// game's global spawn effect and sound.
#include "Engine/World/Entities/BaseEntity.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Effects/Instances/Effect.h"
#include "Engine/Sound/Resources/BaseSound.h"
#include "Game/Environment/Effects/SimpleEffectEntity.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include <algorithm>
#include <cmath>

void CBaseEntity::SpawnAppearEffect(CModelRenderable *pmr) {
  // Without the game's parameters there is no effect to play.
  CGlobalGameJorrParams *pggp = prjGetGlobalGameJorrParams();
  if (pmr == nullptr || pggp == nullptr) return;
  CSimpleEffectProperties *psep = new (mdTypeOf<CSimpleEffectProperties>()) CSimpleEffectProperties;
  psep->ep_pfxEffect = pggp->ggp_pfxSpawnEffect;
  psep->ep_pbsSound = pggp->ggp_pbsSpawnSound;
  const Box3f box = pmr->GetBoundingBox();
  FLOAT fSize = std::max({std::fabs(box.x1 - box.x0), std::fabs(box.y1 - box.y0), std::fabs(box.z1 - box.z0)});
  // An empty or broken box gives an effect of no size, not one of infinite size.
  if (!std::isfinite(fSize)) fSize = 0.0f;
  QuatVect qv = pmr->GetAbsolutePlacement();
  qv.v.y += 0.35f * fSize;
  psep->SetPlacement(qv);
  psep->ep_fEffectStretch = fSize;
  psep->ep_fFallOff = fSize * pggp->ggp_fTeleportSoundFallOffSizeMul;
  psep->ep_fHotSpot = fSize * pggp->ggp_fTeleportSoundHotSpotSizeMul;
  psep->CreateEntity();
  obDeleteObject(psep);
}
