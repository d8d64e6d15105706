/*
 * Draws the editor's markers for an effect by repeating the same shapes at each of its placements.
 * The shared walk in dfxDrawAtPlacements prepares the device, sets the object placement and then
 * calls back, so callbacks draw in local coordinates. The marker table and the forward arrow are
 * two such callbacks.
 */
#include "Engine/Effects/Destruction/Kinds/DFXEditorMarkers.h"
#include "Engine/Effects/DebugArrows.h"
#include "Engine/Graphics/DrawPorts/DebugShapes.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/GfxEnums.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"

void dfxDrawAtPlacements(const CBaseDFX &dfx, CModelRenderable *pmr, INDEX iBlendType, BOOL bBoneRelative,
                         const std::function<void(INDEX iPlacement)> &fnDraw) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr) return;
  const CDFXDistribution *pdd = dfx.GetDistribution();
  const INDEX ctPlacements = pdd->GetPlacementCount();
  if (ctPlacements < 1) return;
  pgd->EnableDepthTest();
  pgd->EnableDepthWrite();
  pgd->SetBlendType(iBlendType);
  QuatVect qvRelative = QuatVect::Identity();
  if (bBoneRelative) pdd->GetRelativePlacement(qvRelative, pmr);
  const QuatVect qvAnchor = pmr != nullptr ? pmr->GetAbsolutePlacement() : QuatVect::Identity();
  const INDEX iSeed = dfx.GetSeed(pmr);
  for (INDEX i = 0; i < ctPlacements; i++) {
    QuatVect qvPlacement;
    pdd->GetPlacement(qvPlacement, i, dfxSeedSum(iSeed, i));
    // The product reads from the model outwards, in the same order as GetSpawnPlacement, but
    // without any stretch.
    pgd->SetObjectPlacement((qvAnchor * qvRelative * qvPlacement).ToMatrix());
    fnDraw(i);
  }
}

void dfxRenderMarkers(const CBaseDFX &dfx, CModelRenderable *pmr, INDEX iBlendType, const SDFXMarker *adm,
                      INDEX ctMarkers) {
  // Needs no null test here: the callback runs only after dfxDrawAtPlacements has found the
  // device.
  CGfxDevice *pgd = gfx_pGfxDevice;
  dfxDrawAtPlacements(dfx, pmr, iBlendType, TRUE, [&](INDEX) {
    // Copied because the loop overwrites the device's object placement. Each marker is composed
    // with this copy; composed with the current placement, the second marker would also inherit
    // the first one's local frame.
    const Matrix34f mPlacement = pgd->gd_mObject;
    for (INDEX iMarker = 0; iMarker < ctMarkers; iMarker++) {
      const SDFXMarker &dm = adm[iMarker];
      pgd->SetObjectPlacement(mPlacement * dm.dm_mLocal);
      gfxDrawShape(SGfxShape{dm.dm_iKind, dm.dm_vSize}, dm.dm_col, dm.dm_bDoubleSided);
    }
    pgd->SetObjectPlacement(mPlacement);
  });
}

// The bone-relative frame is left out for the arrows, unlike for the markers above.
void dfxRenderForwardArrows(const CBaseDFX &dfx, CModelRenderable *pmr) {
  dfxDrawAtPlacements(dfx, pmr, GFU_BT_OPAQUE, FALSE, [](INDEX) {
    dbgDrawArrow(Vector3f(0, 0, 0), Vector3f(0, 0, -1), 0.03f, 0.1f, 1.0f, 0x8000FFFFUL, FALSE);
  });
}
