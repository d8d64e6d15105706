// The renderable's share of the view's commands: its object command, its
// occlusion test and the drawing of its box.

#include "Engine/Rendering/Renderables/Renderable.h"
#include "Engine/Rendering/RenCmds/Commands/EfxRenCmd.h"
#include "Engine/Rendering/RenCmds/Objects/ObjRenCmd.h"
#include "Engine/Rendering/RenCmds/Commands/OcclusionTestRenCmd.h"
#include "Engine/Rendering/RenCmds/Surroundings/OcclusionSettings.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/DrawPorts/ImmediateDrawing.h"

CObjRenCmd *CRenderable::CreateObjRenCmd(FLOAT fMaxDistance, FLOAT fMinDistance, BOOL bBoxDistance) {
  // Most of a large world lies outside the view: no command for what the
  // command's own culling would drop.
  // The command's culling takes the same plane test instead of making it again.
  ECullPlaneResult cpr = CPR_UNTESTED;
  if (CObjRenCmd::IsOutsideCullingPlanes(this, &cpr)) return nullptr;
  CObjRenCmd *porc = renNewRenCmd<CObjRenCmd>();
  if (porc == nullptr) return nullptr;
  porc->Activate();
  if (!porc->CullObject(this, fMaxDistance, fMinDistance, bBoxDistance, cpr != CPR_UNTESTED ? &cpr : nullptr)) {
    porc->Discard();
    return nullptr;
  }
  return porc;
}

CEfxRenCmd *CRenderable::CreateEfxRenCmd(void) {
  CEfxRenCmd *perc = renNewRenCmd<CEfxRenCmd>();
  if (perc == nullptr) return nullptr;
  perc->Activate();
  if (!perc->CullEffect(this)) {
    perc->Discard();
    return nullptr;
  }
  return perc;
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
  renDrawBoxDepthOnly(porc->orc_mObject, porc->orc_boxLocal);
}

void renDrawBoxDepthOnly(const Matrix34f &mPlacement, const Box3f &box) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr) return;
  const ULONG ulMask = pgd->gd_ulColorMask;
  pgd->SetObjectPlacement(mPlacement);
  pgd->SetColorMask(FALSE, FALSE, FALSE, FALSE);
  gfuDrawBox(box, 0xFFFFFFFFUL, 0);
  pgd->SetColorMask((ulMask & 0xFFUL) != 0, (ulMask & 0xFF00UL) != 0, (ulMask & 0xFF0000UL) != 0,
                    (ulMask & 0xFF000000UL) != 0);
}
