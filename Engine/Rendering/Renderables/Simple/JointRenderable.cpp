/*
 * Shows a joint in the editor by passing its placement to the owned template, or by drawing a
 * sphere when there is no template. Bounds and picking are constant and do not depend on the
 * template.
 */
#include "Engine/Rendering/Renderables/Simple/JointRenderable.h"
#include "Engine/Rendering/Renderables/EditorPickRay.h"
#include "Engine/Rendering/RenCmds/Objects/ObjRenCmd.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/DrawPorts/DebugShapes.h"
#include "Engine/Physics/Hulls/PrimitiveDesc.h"
#include "Engine/Physics/Joints/JointTemplate.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Engine/Reflection/Values/ValueOperations.h"

// Joints draw with the translucent commands, after the scene's own.
#define RCK_JOINT 0x00080064UL

CJointRenderable::CJointRenderable() { as_ulFlags |= ASF_EDITOR_RENDERABLE; }

CJointRenderable::~CJointRenderable() {
  // Deletion goes through the object's own data type, as CJointTemplate is only the type of the
  // pointer.
  if (jr_pjtJointToRender != nullptr) mdDeleteObject(jr_pjtJointToRender->mdGetDataType(), jr_pjtJointToRender);
  jr_pjtJointToRender = nullptr;
}

Box3f CJointRenderable::GetBoundingBox(void) const {
  // The box is fixed and huge, so that culling by bounds hardly ever drops a gizmo, whatever its
  // extent.
  return Box3f(-1000000.0f, -1000000.0f, -1000000.0f, 1000000.0f, 1000000.0f, 1000000.0f);
}

FLOAT CJointRenderable::TestRay(void) {
  return renTestPickRayOnShape(GetAbsolutePlacement(), CPrimitiveDesc(PRT_SPHERE, 0.2f, 0.2f, 0.2f));
}

CObjRenCmd *CJointRenderable::CollectRenderCommands(void) {
  CObjRenCmd *porc = CreateObjRenCmd(3e38f, 0.0f, TRUE);
  if (porc != nullptr) porc->rc_ulSortKey = RCK_JOINT;
  return porc;
}

void CJointRenderable::Render(CObjRenCmd *) {
  if (jr_pjtJointToRender != nullptr) {
    jr_pjtJointToRender->RenderGizmo(GetAbsolutePlacement(), 0x80FFFF00UL);
    return;
  }
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr) return;
  gfuSetGizmoRenderStates();
  pgd->SetObjectPlacement(GetAbsolutePlacement().ToMatrix());
  gfxDrawShape(SGfxShape{GFX_SHAPE_SPHERE, Vector3f(0.2f, 0.2f, 0.2f)}, 0xFF00FF00UL, FALSE);
}
