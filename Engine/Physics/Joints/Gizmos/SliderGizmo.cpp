// The slider's figure: its rail between the stops, the joint's sphere and
// the ends, for the template's gizmo and for the joint's debug drawing.

#include "Engine/Physics/Joints/Kinds/SliderJoint.h"
#include "Engine/Physics/Joints/Gizmos/GizmoPrimitives.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/DrawPorts/DebugShapes.h"
#include "Engine/Rendering/SimpleDrawing.h"

// Laid along X, the cylinder of the rail turns a quarter about Z.
static constexpr FLOAT SLIDER_RAIL_BANK = 1.5707964f;

static void DrawSliderFigure(const Matrix34f &mObject, FLOAT fLo, FLOAT fHi, COLOR colRail) {
  const Vector3f vO(0, 0, 0), vY(0, 1, 0), vZ(0, 0, 1);
  phyDrawGizmoShape(mObject, GFX_SHAPE_CYLINDER, Vector3f(0.025f, fHi - fLo, 0.025f),
                    Vector3f((fLo + fHi) * 0.5f, 0, 0), Vector3f(0, 0, SLIDER_RAIL_BANK), colRail);
  phyDrawGizmoShape(mObject, GFX_SHAPE_SPHERE, Vector3f(0.2f, 0.2f, 0.2f), vO, vO, 0xFF00FF00UL);
  if (!(fHi > fLo)) return;
  const struct {
    FLOAT fAt;
    COLOR col;
  } aEnds[] = {{fLo, 0xFFFF0000UL}, {fHi, 0xFF00FF00UL}};
  for (const auto &end : aEnds) {
    const Vector3f vAt(end.fAt, 0, 0);
    gfuFillRect(vAt, vY, vZ, 0.15f, 0.15f, end.col);
    gfuFillRect(vAt, -vY, vZ, 0.15f, 0.15f, end.col);
  }
}

void CSliderJointTemplate::RenderGizmo(const QuatVect &qvPlacement, COLOR col) const {
  const Matrix34f mObject = phyBeginJointGizmo(qvPlacement, jt_qvRelPlacement, 0.0f);
  DrawSliderFigure(mObject, jt_fLoLimit, jt_fHiLimit, col);
}

void CSliderJoint::RenderDebug(const QuatVect &, COLOR) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr) return;
  const QuatVect qvFrame = jo_pboDst != nullptr ? jo_pboDst->as_qvRelPlacement * jo_qvPosInDst : jo_qvPosInDst;
  const Matrix34f mObject = qvFrame.ToMatrix();
  pgd->SetObjectPlacement(mObject);
  gfuSetGizmoRenderStates();
  DrawSliderFigure(mObject, jo_jolAxisLimit.jol_fLoStop, jo_jolAxisLimit.jol_fHiStop, 0xFFFFFF00UL);
  pgd->SetObjectPlacement(Matrix34f::Identity());
}
