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

// A line less than half opaque blends over the scene like the other
// translucent kinds instead of vanishing.
void CDebugViewLine::DrawTranslucent(void) const {
  if (IsOpaque(dvl_col)) return;
  ResetPlacement();
  gfx_pGfxDevice->SetBlendType(GFU_BT_TRANSLUCENT);
  gfuDrawLine(dvl_v0, dvl_v1, dvl_col, 0xFFFFFFFFUL);
}

void CDebugViewBoundingBox::DrawTranslucent(void) const {
  if ((dvb_colFill >> 24) < 0xFF) {
    SetPlacement(dvb_qRotation, dvb_vPosition);
    gfuDrawBox(dvb_box, dvb_colFill, dvb_colLine);
    ResetPlacement();
  }
  dbgDrawDebugObjectLabel3D(*this, dvb_vPosition);
}

// A circle in the absolute x-y plane over everything, its label below it.
void CDebugViewCircle::DrawTranslucent(void) const {
  CGfxDevice *pgd = gfx_pGfxDevice;
  pgd->DisableDepthTest();
  pgd->EnableAlphaTest(FALSE);
  gfuDrawEllipse(dvc_vCenter, Vector3f(1, 0, 0), Vector3f(0, 1, 0), dvc_fRadius, dvc_fRadius, dvc_col);
  dbgDrawDebugObjectLabel3D(*this, dvc_vCenter - Vector3f(0, dvc_fRadius, 0));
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
