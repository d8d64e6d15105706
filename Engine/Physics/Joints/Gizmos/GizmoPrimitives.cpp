/*
 * Draws the lines and translucent fills that joint gizmos are built from. phyBeginJointGizmo comes
 * first: it puts the joint's frame on the device as the object placement, and the gfu functions
 * then take coordinates in that space. Flat and cone sectors share one pair of arc helpers, which
 * differ only in drawing edges or triangles. phyDrawGizmoShape changes the placement for a single
 * solid and then puts back the one it was given.
 */
#include "Engine/Physics/Joints/Gizmos/GizmoPrimitives.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/GfxEnums.h"
#include "Engine/Graphics/DrawPorts/DebugShapes.h"
#include "Engine/Base/Color/ColorFunctions.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include <cmath>

// An inverted range shows in white.
static constexpr COLOR GIZMO_INVERTED_COLOR = 0xFFFFFFFFUL;
// The swing cone's boundary.
static constexpr INDEX GIZMO_CONE_SEGMENTS = 45;
// One full turn over the 45 segments, 2 pi / 45 or 8 degrees, so the last point meets the first.
// Changing the segment count means changing this too.
static constexpr FLOAT GIZMO_CONE_STEP = 0.13962634f;

namespace {

void GizmoLine(const Vector3f &v0, const Vector3f &v1, COLOR col) { gfuDrawLine(v0, v1, col, GFU_STIPPLE_SOLID); }

// Filled shapes blend, and show from both sides.
void BeginGizmoFill(void) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd != nullptr) pgd->SetBlendType(GFU_BT_TRANSLUCENT);
}

void FillGizmoTriangle(const Vector3f &v0, const Vector3f &v1, const Vector3f &v2, COLOR col) {
  gfuDrawTriangle(v0, v1, v2, col, TRUE);
}

// Equal ends do not count as inverted and keep the given colour.
COLOR GizmoSectorColor(FLOAT fFrom, FLOAT fTo, COLOR col) { return fFrom > fTo ? GIZMO_INVERTED_COLOR : col; }

// Point i of the arc about the centre.
Vector3f GizmoArcPoint(const Vector3f &vCentre, const Vector3f &vU, const Vector3f &vV, FLOAT fA, FLOAT fB, FLOAT fFrom,
                  FLOAT fTo, INDEX i) {
  // Step 0 lands on fFrom and the last step on fTo. An inverted range is walked backwards, so it
  // still draws.
  const FLOAT fAngle = fFrom + (fTo - fFrom) * (FLOAT)i / (FLOAT)PHY_GIZMO_ARC_STEPS;
  // V is subtracted, so positive angles turn from +U towards -V: an angle of pi / 2 gives vCentre
  // - vV * fB.
  return vCentre + vU * (fA * std::cos(fAngle)) - vV * (fB * std::sin(fAngle));
}

void DrawGizmoArc(const Vector3f &vC, const Vector3f &vCentre, const Vector3f &vU, const Vector3f &vV, FLOAT fA,
                FLOAT fB, FLOAT fFrom, FLOAT fTo, COLOR col) {
  const COLOR colUsed = GizmoSectorColor(fFrom, fTo, col);
  Vector3f vPrevious = GizmoArcPoint(vCentre, vU, vV, fA, fB, fFrom, fTo, 0);
  // The straight edges start at vC, which is the arc's centre for a flat sector and the apex for a
  // cone sector.
  GizmoLine(vC, vPrevious, colUsed);
  for (INDEX i = 1; i <= PHY_GIZMO_ARC_STEPS; i++) {
    const Vector3f vPoint = GizmoArcPoint(vCentre, vU, vV, fA, fB, fFrom, fTo, i);
    GizmoLine(vPrevious, vPoint, colUsed);
    vPrevious = vPoint;
  }
  GizmoLine(vC, vPrevious, colUsed);
}

void FillGizmoArc(const Vector3f &vC, const Vector3f &vCentre, const Vector3f &vU, const Vector3f &vV, FLOAT fA, FLOAT fB,
             FLOAT fFrom, FLOAT fTo, COLOR col) {
  const COLOR colUsed = GizmoSectorColor(fFrom, fTo, col);
  BeginGizmoFill();
  Vector3f vPrevious = GizmoArcPoint(vCentre, vU, vV, fA, fB, fFrom, fTo, 0);
  for (INDEX i = 1; i <= PHY_GIZMO_ARC_STEPS; i++) {
    const Vector3f vPoint = GizmoArcPoint(vCentre, vU, vV, fA, fB, fFrom, fTo, i);
    FillGizmoTriangle(vC, vPrevious, vPoint, colUsed);
    vPrevious = vPoint;
  }
}

}  // namespace

void gfuDrawRectOutline(const Vector3f &vC, const Vector3f &vU, const Vector3f &vV, FLOAT fA, FLOAT fB, COLOR col) {
  const Vector3f vHalfU = vU * (fA * 0.5f), vHalfV = vV * (fB * 0.5f);
  // Corners go round in order, so joining each to the next, with % 4 closing the loop, draws no
  // diagonal. fA and fB are full sizes, hence the halves.
  const Vector3f av[4] = {vC - vHalfU - vHalfV, vC + vHalfU - vHalfV, vC + vHalfU + vHalfV, vC - vHalfU + vHalfV};
  for (INDEX i = 0; i < 4; i++) GizmoLine(av[i], av[(i + 1) % 4], col);
}

void gfuFillRect(const Vector3f &vC, const Vector3f &vU, const Vector3f &vV, FLOAT fA, FLOAT fB, COLOR col) {
  const Vector3f vHalfU = vU * (fA * 0.5f), vHalfV = vV * (fB * 0.5f);
  BeginGizmoFill();
  // The two triangles share the diagonal from the -U -V corner to the +U +V corner.
  FillGizmoTriangle(vC - vHalfU - vHalfV, vC + vHalfU - vHalfV, vC + vHalfU + vHalfV, col);
  FillGizmoTriangle(vC - vHalfU - vHalfV, vC + vHalfU + vHalfV, vC - vHalfU + vHalfV, col);
}

void gfuDrawSectorOutline(const Vector3f &vC, const Vector3f &vU, const Vector3f &vV, FLOAT fA, FLOAT fB,
                          FLOAT fFrom, FLOAT fTo, COLOR col) {
  DrawGizmoArc(vC, vC, vU, vV, fA, fB, fFrom, fTo, col);
}

void gfuFillSector(const Vector3f &vC, const Vector3f &vU, const Vector3f &vV, FLOAT fA, FLOAT fB, FLOAT fFrom,
                   FLOAT fTo, COLOR col) {
  FillGizmoArc(vC, vC, vU, vV, fA, fB, fFrom, fTo, col);
}

void gfuDrawConeSectorOutline(const Vector3f &vC, const Vector3f &vU, const Vector3f &vV, FLOAT fA, FLOAT fB,
                              FLOAT fH, FLOAT fFrom, FLOAT fTo, COLOR col) {
  // Lifts the arc's centre off the apex along U x V. For unit, perpendicular axes the height is
  // fH: with U = X, V = Y and fH = 2, the centre lies 2 along Z.
  DrawGizmoArc(vC, vC + Cross(vU, vV) * fH, vU, vV, fA, fB, fFrom, fTo, col);
}

void gfuFillConeSector(const Vector3f &vC, const Vector3f &vU, const Vector3f &vV, FLOAT fA, FLOAT fB, FLOAT fH,
                       FLOAT fFrom, FLOAT fTo, COLOR col) {
  FillGizmoArc(vC, vC + Cross(vU, vV) * fH, vU, vV, fA, fB, fFrom, fTo, col);
}

void gfuDrawSwingCone(FLOAT fLength, FLOAT fHalfX, FLOAT fHalfY, COLOR colLine, COLOR colFill) {
  const Vector3f vApex(0, 0, 0);
  // +X turned by the swing (a, b): about the unit axis (0, a, b) by its
  // length.
  const auto BoundaryPoint = [&](INDEX i) {
    const FLOAT fT = GIZMO_CONE_STEP * (FLOAT)i;
    // Runs round an ellipse of swings: at fT = 0 it is fHalfX about Y alone, and a quarter of the
    // way round it would be fHalfY about Z alone.
    const Vector3f vSwing(0.0f, fHalfX * std::cos(fT), fHalfY * std::sin(fT));
    const FLOAT fAngle = Length(vSwing);
    // With both half angles 0 the division gives infinity. The cap keeps the factor finite, so
    // zero times it stays 0 instead of NaN and the quaternion comes out as the identity.
    const FLOAT fK = std::min(1.0f / fAngle, 3e38f);
    const FLOAT fSin = std::sin(fAngle * 0.5f);
    const Quaternion q(vSwing.x * fK * fSin, vSwing.y * fK * fSin, vSwing.z * fK * fSin, std::cos(fAngle * 0.5f));
    return q.Rotate(Vector3f(fLength, 0, 0));
  };
  Vector3f vPrevious = BoundaryPoint(0);
  for (INDEX i = 1; i <= GIZMO_CONE_SEGMENTS; i++) {
    const Vector3f vPoint = BoundaryPoint(i);
    GizmoLine(vPrevious, vPoint, colLine);
    // Shaded round the cone by the debug shapes' fake light.
    const COLOR colGrey = gfuShadeGrey(i % 16);
    BeginGizmoFill();
    // The shade index wraps at 16, so segments 1, 17 and 33 share one grey.
    FillGizmoTriangle(vApex, vPrevious, vPoint, colMultiply(colFill, colGrey));
    vPrevious = vPoint;
  }
}

Matrix34f phyBeginJointGizmo(const QuatVect &qvPlacement, const QuatVect &qvRelPlacement, FLOAT fHeading) {
  const Matrix34f mFrame = (qvPlacement * qvRelPlacement).ToMatrix();
  // The heading is multiplied on the right, so it turns about the joint frame's own axes and
  // leaves its origin in place.
  const Matrix34f mObject = mFrame * Matrix34f(mthAnglesToMatrix(Vector3f(fHeading, 0, 0)), Vector3f(0, 0, 0));
  CGfxDevice *pgd = gfx_pGfxDevice;
  // Callers go on to compute with the matrix, so it is returned even when there is no device to
  // set up.
  if (pgd == nullptr) return mObject;
  pgd->SetObjectPlacement(mObject);
  gfuSetGizmoRenderStates();
  pgd->SetBlendType(GFU_BT_TRANSLUCENT);
  return mObject;
}

void phyDrawGizmoShape(const Matrix34f &mObject, INDEX iKind, const Vector3f &vSize, const Vector3f &vPosition,
                       const Vector3f &vAngles, COLOR col) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr) return;
  // The shape's angles and position are relative to mObject, not to the world.
  pgd->SetObjectPlacement(mObject * Matrix34f(mthAnglesToMatrix(vAngles), vPosition));
  gfxDrawShape(SGfxShape{iKind, vSize}, col, FALSE);
  // Later line and fill calls rely on this placement; without it they would be drawn in the space
  // of the last shape.
  pgd->SetObjectPlacement(mObject);
}
