/*
 * Gives joint templates their default editor gizmo: a drawn sphere, a ray test for picking and a
 * local box. Picking and boxing use a sphere one eighth the size of the drawn one. The box is
 * chosen by looking the template's class name up in the joint kind table, so a kind's row there
 * decides it.
 */
#include "Engine/Physics/Joints/JointTemplate.h"
#include "Engine/Physics/Joints/JointKinds.h"
#include "Engine/Physics/Hulls/PrimitiveDesc.h"
#include "Engine/Physics/Templates/TemplateTools.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/DrawPorts/DebugShapes.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Engine/Reflection/Types/DataType.h"

// The base gizmo, and the sphere that editors pick and box.
static constexpr FLOAT JT_GIZMO_SPHERE_SIZE = 0.2f;
static constexpr COLOR JT_GIZMO_COLOR = 0xFF00FF00UL;
static constexpr FLOAT JT_PICK_SPHERE_SIZE = 0.025f;
static constexpr FLOAT JT_SMALL_BOX_HALF = 0.01f;

void CJointTemplate::RenderGizmo(const QuatVect &qvPlacement, COLOR) const {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr) return;
  pgd->SetObjectPlacement(qvPlacement.ToMatrix());
  gfuSetGizmoRenderStates();
  gfxDrawShape(SGfxShape{GFX_SHAPE_SPHERE, Vector3f(JT_GIZMO_SPHERE_SIZE, JT_GIZMO_SPHERE_SIZE, JT_GIZMO_SPHERE_SIZE)},
               JT_GIZMO_COLOR, FALSE);
}

Box1f CJointTemplate::HitTest(const QuatVect &qvPlacement, const Vector3f &vOrigin, const Vector3f &vDirection) const {
  Vector3f vLocalOrigin, vLocalDirection;
  phyRayIntoPlacement(qvPlacement, vOrigin, vDirection, vLocalOrigin, vLocalDirection);
  const CPrimitiveDesc pd(PRT_SPHERE, JT_PICK_SPHERE_SIZE, JT_PICK_SPHERE_SIZE, JT_PICK_SPHERE_SIZE);
  return pd.IntersectRay(vLocalOrigin, vLocalDirection);
}

Box3f phyJointGizmoBox(const char *strTemplateClass) {
  const SJointKind *pjk = phyFindJointKind(strTemplateClass);
  // A name the table does not hold gets the small cube, like a kind without the flag.
  if (pjk != nullptr && pjk->jk_bSphereGizmoBox) {
    return CPrimitiveDesc(PRT_SPHERE, JT_PICK_SPHERE_SIZE, JT_PICK_SPHERE_SIZE, JT_PICK_SPHERE_SIZE).GetBoundingBox();
  }
  const FLOAT f = JT_SMALL_BOX_HALF;
  return Box3f(-f, -f, -f, f, f, f);
}

Box3f CJointTemplate::GetLocalBox(void) const {
  const CDataType *pdt = mdGetDataType();
  // mdGetDataType is virtual, so a derived template is looked up under its own class name without
  // overriding this method.
  return phyJointGizmoBox(pdt != nullptr ? pdt->GetNameText() : nullptr);
}
