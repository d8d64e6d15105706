/*
 * Walks the pairs of the reference table and draws an arrow for each one that has both ends,
 * between device state set up before the loop and a depth range put back after it.
 */
#include "Debug/Objects/PropertyLinks.h"
#include "Debug/Config/DebugConfig.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Engine/World/Properties/EntityProperties.h"
#include "Engine/World/Properties/WorldIndexTables.h"

void dbgRenderPropertyLinks(const SWorldIndexTables &prt) {
  const CDebugConfig *pdc = dbgGetDebugConfig();
  CGfxDevice *pgd = gfx_pGfxDevice;
  // Tested before any device state is changed, so a call that draws nothing leaves the device as
  // it was.
  if (pdc == nullptr || !pdc->dc_bShowPropertyLinks || pgd == nullptr) return;
  gfuSetGizmoRenderStates();
  // The pairs' placements are absolute.
  pgd->SetObjectPlacement(Matrix34f::Identity());
  // The narrowest range at the front, so the links lie over the scene.
  const FLOAT fDepthMin = pgd->gd_fDepthMin, fDepthMax = pgd->gd_fDepthMax;
  // The old range has to be read before this call; the loop has no return, so the restore after it
  // is reached.
  pgd->SetDepthRange(0.0f, 0.0f);
  for (INDEX i = 0; i < prt.wit_aprPairs.Count(); i++) {
    const SPropertiesReference &pr = prt.wit_aprPairs[i];
    // Both ends are dereferenced below.
    if (pr.pr_pvFirst == nullptr || pr.pr_pvSecond == nullptr) continue;
    const CEntityProperties *pepFrom = static_cast<const CEntityProperties *>(pr.pr_pvFirst);
    const CEntityProperties *pepTo = static_cast<const CEntityProperties *>(pr.pr_pvSecond);
    gfuDrawArrow(pepFrom->GetAbsolutePlacement().v, pepTo->GetAbsolutePlacement().v, DBG_PROPERTY_LINK_HEAD_WIDTH,
                 DBG_PROPERTY_LINK_HEAD_LENGTH, DBG_PROPERTY_LINK_COLOR);
  }
  pgd->SetDepthRange(fDepthMin, fDepthMax);
}
