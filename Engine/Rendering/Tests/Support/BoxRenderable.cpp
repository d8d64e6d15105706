/*
 * Makes one object command for a box that survives culling, then draws the box when that command
 * comes back, alone or as the prototype of a group. Depth passes take a separate path that needs
 * no object command. Each path sets its own depth state before drawing, and the counters let tests
 * compare commands made with draws done.
 */
#include "Engine/Rendering/Tests/Support/BoxRenderable.h"
#include "Engine/Rendering/RenCmds/Objects/ObjRenCmd.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/DrawPorts/ImmediateDrawing.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/SimpleDrawing.h"

CDataType *CBoxRenderable::mdGetDataType(void) const { return mdTypeOf<CBoxRenderable>(); }

CObjRenCmd *CBoxRenderable::CollectRenderCommands(void) {
  CObjRenCmd *porc = CreateObjRenCmd(GetCullDistance(), 0.0f, TRUE);
  // A null command leaves br_ctCollected alone, so it counts commands made, not calls.
  if (porc == nullptr) return nullptr;
  br_ctCollected++;
  porc->rc_ulSortKey = RCK_OPAQUE;
  porc->rc_ulKind = br_ulInstancingKey;
  porc->rc_ulStateKey = gfuUntexturedSimpleStateKey();
  porc->CreateDepthCommand();
  AddOcclusionTest(porc);
  return porc;
}

void CBoxRenderable::Render(CObjRenCmd *porc) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr || porc == nullptr) return;
  br_ctRendered++;
  // Solid and opaque, in the scene's depth.
  pgd->EnableDepthTest();
  pgd->EnableDepthWrite();
  pgd->SetBlendType(GFU_BT_OPAQUE);
  pgd->SetObjectPlacement(porc->orc_mObject);
  gfuDrawBox(br_box, br_colColor, 0);
}

void CBoxRenderable::RenderInstanced(FLOAT, const Box3f &, CDynamicContainer<CRenCmd> &crcInstances) {
  // Counted before the device check, unlike br_ctRendered: a group of 3 adds 1 draw and 3
  // instances even without a device.
  br_ctInstancedDraws++;
  br_ctInstancesDrawn += crcInstances.Count();
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr) return;
  pgd->EnableDepthTest();
  pgd->EnableDepthWrite();
  pgd->SetBlendType(GFU_BT_OPAQUE);
  for (INDEX i = 0; i < crcInstances.Count(); i++) {
    const CObjRenCmd *porc = static_cast<const CObjRenCmd *>(crcInstances[i]);
    pgd->SetObjectPlacement(porc->orc_mObject);
    // Only the placement comes from the member, so boxes sharing an instancing key should match in
    // size and colour.
    gfuDrawBox(br_box, br_colColor, 0);
  }
}

void CBoxRenderable::RenderDepth(FLOAT, FLOAT, const FLOAT *, BOOL) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr) return;
  pgd->EnableDepthTest();
  pgd->EnableDepthWrite();
  // No command is passed here, so the placement comes from the renderable itself.
  renDrawBoxDepthOnly(as_qvAbsPlacement.ToMatrix(), br_box);
}

CBoxRenderable *tstCreateBoxRenderable(const Box3f &box, COLOR col) {
  CBoxRenderable *pbr = new (mdTypeOf<CBoxRenderable>()) CBoxRenderable;
  pbr->br_box = box;
  pbr->br_colColor = col;
  pbr->as_ulFlags |= ASF_OWNERLESS;
  return pbr;
}

static constexpr SDeclRecord _adrBoxRenderable[] = {
  mdStruct<CBoxRenderable>("CBoxRenderable").Base("CRenderable"),
};
MD_DECLARE_BLOCK("RenderingTestSupport", "BoxRenderable", _adrBoxRenderable);
