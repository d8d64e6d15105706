/*
 * Looks straight down from each placement and spawns the hit effect that the surface material
 * found there gives for dfxg_idGroundEffect. Placements with no static model in reach spawn
 * nothing.
 */
#include "Engine/Effects/Destruction/Kinds/DFXGroundFX.h"
#include "Engine/Effects/Destruction/Kinds/DFXSpawnSupport.h"
#include "Engine/Effects/Destruction/Kinds/DFXEditorMarkers.h"
#include "Engine/Physics/Rays/RayCaster.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Game/Materials/MaterialHitEffects.h"

void CDFXGroundFX::Spawn(CDFXParams *pdp, BOOL bIgnoreCollisionWithOwner, CBaseDFX *) {
  CJorrDFXParams *pdep = dfxJorrParams(pdp);
  if (pdep == nullptr) return;
  CModelRenderable *pmr = pdep->dep_pmrModelRenderable;
  const Quaternion qModel = pmr != nullptr ? pmr->GetAbsolutePlacement().q : Quaternion::Identity();
  dfxForEachPlacement(*this, *pdep, FALSE, [&](INDEX, const QuatVect &qvPlacement) {
    CCollisionRayCaster crc;
    // The ray ignores the placement's rotation. With a reach of 1, a placement 0.8 above the floor
    // finds it and one 1.2 above does not.
    if (!dfxCastToStaticModel(crc, qvPlacement.v, Vector3f(0, -1, 0), DFX_GROUND_REACH, "bullet",
                              bIgnoreCollisionWithOwner ? pdep->dep_penOwner : nullptr)) {
      // Leaves only the callback for this placement, not Spawn.
      return;
    }
    // The effect takes the model's rotation, and its two directions are fixed as down and up
    // instead of following the slope that was hit.
    matSpawnHitEffect(dfxg_idGroundEffect, nullptr, crc.GetHitMaterial(), crc.GetHitPoint(), qModel,
                      Vector3f(0, -1, 0), Vector3f(0, 1, 0), 1.0f, 1.0f, 1, 1.0f, 1.0f);
  });
}

void CDFXGroundFX::RenderInEditor(CModelRenderable *pmr) { dfxRenderForwardArrows(*this, pmr); }
