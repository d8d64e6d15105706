// Each kind of debug object in the opaque and the translucent pass. Objects
// whose colour is at least half opaque draw with depth writes in the opaque
// pass; the others draw over everything in the translucent pass.
#include "Debug/Objects/DebugObjects.h"
#include "Engine/Effects/DebugArrows.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/DrawPorts/DebugShapes.h"
#include "Engine/Graphics/DrawPorts/ImmediateDrawing.h"
#include "Engine/Rendering/Drawing/DebugDrawing.h"
#include "Engine/Rendering/SimpleDrawing.h"

static BOOL IsOpaque(COLOR col) { return (col >> 24) >= 0x80; }

static void SetPlacement(const Quaternion &q, const Vector3f &v) {
  gfx_pGfxDevice->SetObjectPlacement(QuatVect(q, v).ToMatrix());
}
static void ResetPlacement(void) { gfx_pGfxDevice->SetObjectPlacement(Matrix34f::Identity()); }

static void DrawSphere(const CDebugViewPoint &dvp, BOOL bDoubleSided) {
  SetPlacement(Quaternion::Identity(), dvp.dvp_vPoint);
  const FLOAT fSize = 2.0f * dvp.dvp_fRadius;
  gfxDrawShape(SGfxShape{GFX_SHAPE_SPHERE, Vector3f(fSize, fSize, fSize)}, dvp.dvp_col, bDoubleSided);
  ResetPlacement();
}

void CDebugViewPoint::DrawOpaque(void) const {
  if (IsOpaque(dvp_col)) DrawSphere(*this, FALSE);
}

void CDebugViewPoint::DrawTranslucent(void) const {
  if (IsOpaque(dvp_col)) return;
  CGfxDevice *pgd = gfx_pGfxDevice;
  pgd->SetBlendType(GFU_BT_TRANSLUCENT);
  pgd->DisableDepthWrite();
  pgd->DisableDepthTest();
  pgd->DisableAlphaTest(FALSE);
  DrawSphere(*this, TRUE);
  dbgDrawDebugObjectLabel3D(*this, dvp_vPoint);
}

void CDebugViewLine::DrawOpaque(void) const {
  if (!IsOpaque(dvl_col)) return;
  CGfxDevice *pgd = gfx_pGfxDevice;
  ResetPlacement();
  pgd->SetBlendType(GFU_BT_OPAQUE);
  pgd->EnableDepthWrite();
  pgd->EnableDepthTest();
  pgd->DisableAlphaTest(FALSE);
  gfuDrawLine(dvl_v0, dvl_v1, dvl_col, 0xFFFFFFFFUL);
}

// Boxes and planes whose fill is fully opaque draw in the opaque pass.
static BOOL DebugIsFullyOpaque(COLOR col) { return (col >> 24) == 0xFF; }

void CDebugViewBoundingBox::DrawOpaque(void) const {
  if (!DebugIsFullyOpaque(dvb_colFill)) return;
  SetPlacement(dvb_qRotation, dvb_vPosition);
  gfuDrawBox(dvb_box, dvb_colFill, dvb_colLine);
  ResetPlacement();
}

void CDebugViewPlane::DrawOpaque(void) const {
  if (!DebugIsFullyOpaque(dvpl_col)) return;
  SetPlacement(dvpl_qRotation, dvpl_vPosition);
  gfuDrawPlane(dvpl_plPlane, dvpl_col, TRUE);
  ResetPlacement();
}

void CDebugViewEntityPath::DrawTranslucent(void) const {
  ResetPlacement();
  dbgDrawEntityPath(*this);
}

void CDebugViewBoundingBox::DrawTranslucent(void) const {
  if ((dvb_colFill >> 24) < 0xFF) {
    SetPlacement(dvb_qRotation, dvb_vPosition);
    gfuDrawBox(dvb_box, dvb_colFill, dvb_colLine);
    ResetPlacement();
  }
  dbgDrawDebugObjectLabel3D(*this, dvb_vPosition);
}

// A circle over everything in the plane of the view's right and up axes
// (the rows of the view's rotation), its label beside it on the right.
void CDebugViewCircle::DrawTranslucent(void) const {
  CGfxDevice *pgd = gfx_pGfxDevice;
  pgd->DisableDepthTest();
  pgd->EnableAlphaTest(FALSE);
  const Matrix34f &mView = pgd->gd_mView;
  const Vector3f vRight(mView.m00, mView.m01, mView.m02), vUp(mView.m10, mView.m11, mView.m12);
  gfuDrawEllipse(dvc_vCenter, vRight, vUp, dvc_fRadius, dvc_fRadius, dvc_col);
  dbgDrawDebugObjectLabel3D(*this, dvc_vCenter + vRight * dvc_fRadius);
}

void CDebugViewPlane::DrawTranslucent(void) const {
  if ((dvpl_col >> 24) < 0xFF) {
    SetPlacement(dvpl_qRotation, dvpl_vPosition);
    gfuDrawPlane(dvpl_plPlane, dvpl_col, TRUE);
    ResetPlacement();
  }
  dbgDrawDebugObjectLabel3D(*this, dvpl_vPosition);
}

// The slice between the two angles in the plane of two of the placement's
// axes, flat (height 0.02) from the centre to radius 1.
static void DrawAngle(const CDebugViewAngle &dva, const Vector3f &vAxisA, const Vector3f &vAxisB) {
  gfuDrawPieSlice(dva.dva_vPosition, vAxisA, vAxisB, 0.0f, 1.0f, dva.dva_fAngle0, dva.dva_fAngle1, 0.02f,
                  dva.dva_col);
  dbgDrawDebugObjectLabel3D(dva, dva.dva_vPosition);
}

void CDebugViewAngleH::DrawTranslucent(void) const {
  DrawAngle(*this, dva_qRotation.Rotate(Vector3f(1, 0, 0)), dva_qRotation.Rotate(Vector3f(0, 0, 1)));
}

void CDebugViewAngleP::DrawTranslucent(void) const {
  DrawAngle(*this, dva_qRotation.Rotate(Vector3f(0, 1, 0)), dva_qRotation.Rotate(Vector3f(0, 0, 1)));
}

// Arrows draw with depth writes, in the model space of the world.
static void SetSolidStates(void) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  ResetPlacement();
  pgd->SetBlendType(GFU_BT_OPAQUE);
  pgd->EnableDepthWrite();
  pgd->EnableDepthTest();
}

void CDebugViewPointVector::DrawOpaque(void) const {
  SetSolidStates();
  dbgDrawArrow(dvpv_vPoint, dvpv_vPoint + dvpv_vVector, dvpv_fSize, 0.03f, 1.0f, dvpv_col, FALSE);
}

// Once more over what hides it, so the arrow shows through walls.
void CDebugViewPointVector::DrawTranslucent(void) const {
  ResetPlacement();
  dbgDrawArrow(dvpv_vPoint, dvpv_vPoint + dvpv_vVector, dvpv_fSize, 0.03f, 1.0f, dvpv_col, TRUE);
}

void CDebugViewQuatVect::DrawOpaque(void) const {
  SetSolidStates();
  dbgDrawAxes(dvqv_qvPlacement.ToMatrix());
}

void CDebugViewQuatVect::DrawTranslucent(void) const { dbgDrawDebugObjectLabel3D(*this, dvqv_qvPlacement.v); }

void CDebugViewMatrix::DrawOpaque(void) const {
  SetSolidStates();
  dbgDrawAxes(dvm_mMatrix);
}

void CDebugViewMatrix::DrawTranslucent(void) const { dbgDrawDebugObjectLabel3D(*this, dvm_mMatrix.Translation()); }
