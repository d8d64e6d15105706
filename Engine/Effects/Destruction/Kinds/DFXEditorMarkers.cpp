#include "Engine/Effects/Destruction/Kinds/DFXEditorMarkers.h"
#include "Engine/Graphics/DrawPorts/DebugShapes.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"

void dfxRenderMarkers(const CBaseDFX &dfx, CModelRenderable *pmr, INDEX iBlendType, const SDFXMarker *adm,
                      INDEX ctMarkers) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr) return;
  const CDFXDistribution *pdd = dfx.GetDistribution();
  const INDEX ctPlacements = pdd->GetPlacementCount();
  if (ctPlacements < 1) return;
  pgd->EnableDepthTest();
  pgd->EnableDepthWrite();
  pgd->SetBlendType(iBlendType);
  QuatVect qvRelative;
  pdd->GetRelativePlacement(qvRelative, pmr);
  const QuatVect qvAnchor = pmr != nullptr ? pmr->GetAbsolutePlacement() : QuatVect::Identity();
  const INDEX iSeed = dfx.GetSeed(pmr);
  for (INDEX i = 0; i < ctPlacements; i++) {
    QuatVect qvPlacement;
    pdd->GetPlacement(qvPlacement, i, (INDEX)((ULONG)iSeed + (ULONG)i));
    const Matrix34f mPlacement = (qvAnchor * qvRelative * qvPlacement).ToMatrix();
    for (INDEX iMarker = 0; iMarker < ctMarkers; iMarker++) {
      const SDFXMarker &dm = adm[iMarker];
      pgd->SetObjectPlacement(mPlacement * dm.dm_mLocal);
      gfxDrawShape(SGfxShape{dm.dm_iKind, dm.dm_vSize}, dm.dm_col, dm.dm_bDoubleSided);
    }
  }
}
