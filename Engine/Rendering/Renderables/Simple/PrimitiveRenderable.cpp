/*
 * Draws single-coloured shapes straight through the graphics device, in two steps. Collecting
 * creates an object command and picks its sort key from the colour's alpha; drawing then sets the
 * blend and depth states from the same colour. Both steps use one opacity test, so a shape sorted
 * as translucent is also blended, provided its colour stays the same in between.
 */
#include "Engine/Rendering/Renderables/Simple/PrimitiveRenderable.h"
#include "Engine/Rendering/Renderables/EditorPickRay.h"
#include "Engine/Rendering/RenCmds/Objects/ObjRenCmd.h"
#include "Engine/Base/Math/Numeric/Constants.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/DrawPorts/DebugShapes.h"
#include "Engine/Graphics/DrawPorts/ImmediateDrawing.h"

// Alpha is the top byte: 0xFFC87878 is opaque, 0x190000FF (alpha 25 of 255) is not.
static BOOL IsOpaque(COLOR col) { return (col & 0xFF000000UL) == 0xFF000000UL; }

void renSetColoredShapeSortKey(CObjRenCmd *porc, COLOR col) {
  if (IsOpaque(col)) {
    porc->rc_ulSortKey = RCK_OPAQUE;
    return;
  }
  porc->rc_ulSortKey = RCK_TRANSLUCENT;
  // A command at distance 50 gets -50 and so comes before one at 10, which gets -10. Call this
  // once per command: a second call would turn the sign back.
  porc->rc_fDistance = -porc->rc_fDistance;
}

void renSetColoredShapeStates(COLOR col) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr) return;
  pgd->EnableDepthTest();
  pgd->DisableAlphaTest(FALSE);
  if (IsOpaque(col)) {
    pgd->EnableDepthWrite();
    pgd->DisableAlphaBlend();
  } else {
    pgd->DisableDepthWrite();
    pgd->EnableAlphaBlend();
    pgd->SetBlendFunction(GFX_SRC_ALPHA, GFX_INV_SRC_ALPHA);
  }
}

Box3f CPrimitiveRenderable::GetBoundingBox(void) const { return re_pdPrimitive.GetBoundingBox(); }

FLOAT CPrimitiveRenderable::TestRay(void) {
  // A fully transparent primitive cannot be picked.
  if (re_colColor <= 0x00FFFFFFUL) return 0.0f;
  return renTestPickRayOnShape(GetAbsolutePlacement(), re_pdPrimitive);
}

FLOAT CPrimitiveRenderable::GetCullDistance(void) const {
  const Box3f box = GetBoundingBox();
  // A box of 2 x 2 x 2 has a diagonal of about 3.46, which gives a cull distance of about 346.
  return 100.0f * Length(Vector3f(box.x1 - box.x0, box.y1 - box.y0, box.z1 - box.z0));
}

CObjRenCmd *CPrimitiveRenderable::CollectRenderCommands(void) {
  CObjRenCmd *porc = CreateObjRenCmd(GetCullDistance(), 0.0f, TRUE);
  if (porc != nullptr) renSetColoredShapeSortKey(porc, re_colColor);
  return porc;
}

void CPrimitiveRenderable::Render(CObjRenCmd *porc) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr || porc == nullptr) return;
  pgd->SetObjectPlacement(porc->orc_mObject);
  renSetColoredShapeStates(re_colColor);
  gfxDrawShape(SGfxShape{(INDEX)re_pdPrimitive.pd_prtType, re_pdPrimitive.GetSize()}, re_colColor, re_bDoubleSided);
}

CPieSliceRenderable::CPieSliceRenderable() { as_ulFlags |= ASF_EDITOR_RENDERABLE; }

Box3f CPieSliceRenderable::GetBoundingBox(void) const {
  // The box spans the full circle of the outer radius, whatever the angles and the inner radius
  // are.
  return Box3f(-re_fRMax, 0.0f, -re_fRMax, re_fRMax, re_fHeight, re_fRMax);
}

CObjRenCmd *CPieSliceRenderable::CollectRenderCommands(void) {
  CObjRenCmd *porc = CreateObjRenCmd(3e38f, 0.0f, TRUE);
  if (porc != nullptr) renSetColoredShapeSortKey(porc, re_colColor);
  return porc;
}

void CPieSliceRenderable::Render(CObjRenCmd *porc) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr || porc == nullptr) return;
  // The slice gets its centre and axes in world space below, so the object's placement must not be
  // applied a second time.
  pgd->SetObjectPlacement(Matrix34f::Identity());
  renSetColoredShapeStates(re_colColor);
  const Matrix33f mRotation = porc->orc_mObject.Rotation();
  const FLOAT fToRadians = MTH_PI / 180.0f;
  gfuDrawPieSlice(porc->orc_mObject.Translation(), mRotation.Column(0), mRotation.Column(2), re_fRMin, re_fRMax,
                  re_fStartAngle * fToRadians, re_fEndAngle * fToRadians, re_fHeight, re_colColor);
}
