// The renderable's share of the view's commands: its object command, its
// occlusion test and the drawing of its box.

#include "Engine/Rendering/Renderables/Renderable.h"
#include "Engine/Rendering/RenCmds/ObjRenCmd.h"
#include "Engine/Rendering/RenCmds/OcclusionTestRenCmd.h"
#include "Engine/Rendering/RenCmds/OcclusionSettings.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/DrawPorts/ImmediateDrawing.h"

CObjRenCmd *CRenderable::CreateObjRenCmd(FLOAT fMaxDistance, FLOAT fMinDistance, BOOL bBoxDistance) {
  CObjRenCmd *porc = renNewRenCmd<CObjRenCmd>();
  if (porc == nullptr) return nullptr;
  porc->Activate();
  if (!porc->CullObject(this, fMaxDistance, fMinDistance, bBoxDistance)) {
    porc->Discard();
    return nullptr;
  }
  return porc;
}

COcclusionTestRenCmd *CRenderable::AddOcclusionTest(CObjRenCmd *porc) {
  if (porc == nullptr) return nullptr;
  return COcclusionTestRenCmd::AddTo(porc);
}

void CRenderable::RenderBoundingBox(CObjRenCmd *porc, COLOR col) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr || porc == nullptr) return;
  if (col != 0) {
    pgd->ResetState();
    pgd->SetObjectPlacement(porc->orc_mObject);
    gfuDrawBox(porc->orc_boxLocal, 0, col);
    return;
  }
  // The hull of the pending occlusion query: depth-tested, never seen.
  if (!ren_bOcclusionCulling || !(gfx_ulCapabilities & GFXF_OCCLUSIONQUERY)) return;
  pgd->SetObjectPlacement(porc->orc_mObject);
  pgd->SetColorMask(FALSE, FALSE, FALSE, FALSE);
  gfuDrawBox(porc->orc_boxLocal, 0xFFFFFFFFUL, 0);
  pgd->SetColorMask(TRUE, TRUE, TRUE, TRUE);
}
