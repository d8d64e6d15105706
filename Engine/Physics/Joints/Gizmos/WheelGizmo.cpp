// The gizmo of the wheel and turret templates: the steering (heading) and
// rolling (pitch) ranges, the cones that the pitch bounds sweep over the
// heading range, and the pitch range at both heading bounds; and the wheel
// joint's debug axes.

#include "Engine/Physics/Joints/Kinds/WheelJoint.h"
#include "Engine/Physics/Joints/Gizmos/GizmoPrimitives.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/DrawPorts/DebugShapes.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include <cmath>

// Draws joints that turn about a heading and a pitch axis, for any template that passes its bounds
// in degrees. The shared figure is built in one object space, which is turned for the pitch
// sectors at the heading bounds and put back at the end. The wheel joint's debug drawing is
// separate and works directly on absolute positions.
static constexpr FLOAT WHEEL_GIZMO_HEADING = 1.5707964f;
static constexpr FLOAT WHEEL_GIZMO_RADIUS = 0.075f;

void CWheelJointTemplate::RenderGizmo(const QuatVect &qvPlacement, COLOR col) const {
  // Steering supplies the heading bounds and driving the pitch bounds; swapping the pairs would
  // draw each range about the wrong axis.
  phyDrawHeadingPitchGizmo(qvPlacement, jt_qvRelPlacement, col, jt_fLimitLo_Steer, jt_fLimitHi_Steer,
                           jt_fLimitLo_Drive, jt_fLimitHi_Drive);
}

void phyDrawHeadingPitchGizmo(const QuatVect &qvPlacement, const QuatVect &qvRelPlacement, COLOR col,
                              FLOAT fHeadingLo, FLOAT fHeadingHi, FLOAT fPitchLo, FLOAT fPitchHi) {
  const Matrix34f mObject = phyBeginJointGizmo(qvPlacement, qvRelPlacement, WHEEL_GIZMO_HEADING);
  const Vector3f vO(0, 0, 0), vX(1, 0, 0), vY(0, 1, 0), vZ(0, 0, 1);
  const FLOAT fR = WHEEL_GIZMO_RADIUS;
  phyDrawGizmoShape(mObject, GFX_SHAPE_SPHERE, Vector3f(0.025f, 0.025f, 0.025f), vO, vO, col);
  const Vector3f vBar(0.0375f, 0, 0);
  gfuDrawRectOutline(vBar, vY, vX, 0.015f, 0.075f, 0xFFFFFF00UL);
  gfuFillRect(vBar, vY, vX, 0.015f, 0.075f, 0x4000FF00UL);
  gfuDrawRectOutline(vBar, vX, vZ, 0.075f, 0.015f, 0xFFFFFF00UL);
  gfuFillRect(vBar, vX, vZ, 0.075f, 0.015f, 0x40FF0000UL);

  const FLOAT fSteerLo = phyJointDegreesToRadians(fHeadingLo);
  const FLOAT fSteerHi = phyJointDegreesToRadians(fHeadingHi);
  const FLOAT fRollLo = phyJointDegreesToRadians(fPitchLo);
  const FLOAT fRollHi = phyJointDegreesToRadians(fPitchHi);
  gfuDrawSectorOutline(vO, vX, vZ, fR, fR, fSteerLo, fSteerHi, 0xFF00FF00UL);
  gfuFillSector(vO, vX, vZ, fR, fR, fSteerLo, fSteerHi, 0x8000FF00UL);
  // The sector subtracts sin t times its second axis, so passing -Y makes a positive pitch rise
  // towards +Y.
  gfuDrawSectorOutline(vO, vX, -vY, fR, fR, fRollLo, fRollHi, 0xFFFF0000UL);
  gfuFillSector(vO, vX, -vY, fR, fR, fRollLo, fRollHi, 0x80FF0000UL);

  // What each rolling bound sweeps as the wheel steers.
  const FLOAT afHeights[2] = {-fR * std::sin(fRollLo), fR * std::sin(-fRollHi)};
  const FLOAT afRolls[2] = {fRollLo, fRollHi};
  for (INDEX i = 0; i < 2; i++) {
    // The cone's height runs along X x Z, which is -Y, hence the negated sines above. A bound of
    // 30 degrees with radius 0.075 gives a height of -0.0375 and a rim radius of about 0.065, so
    // the rim lies 0.0375 up +Y and meets the end of the pitch arc.
    const FLOAT fRadius = fR * std::cos(afRolls[i]);
    gfuDrawConeSectorOutline(vO, vX, vZ, fRadius, fRadius, afHeights[i], fSteerLo, fSteerHi, 0xFFFFFF00UL);
    gfuFillConeSector(vO, vX, vZ, fRadius, fRadius, afHeights[i], fSteerLo, fSteerHi, 0x40FFFF00UL);
  }

  // The rolling range at the steering bounds.
  CGfxDevice *pgd = gfx_pGfxDevice;
  for (FLOAT fSteer : {fSteerHi, fSteerLo}) {
    if (pgd != nullptr) {
      // The heading turn is multiplied on the right, so it acts inside the joint frame and the
      // sector's apex stays at the joint.
      pgd->SetObjectPlacement(mObject * Matrix34f(mthAnglesToMatrix(Vector3f(fSteer, 0, 0)), vO));
    }
    gfuDrawSectorOutline(vO, vX, -vY, fR, fR, fRollLo, fRollHi, 0xFFFFFF00UL);
    gfuFillSector(vO, vX, -vY, fR, fR, fRollLo, fRollHi, 0x40FFFF00UL);
  }
  // The loop leaves the space turned to the low heading bound; the caller gets the joint's own
  // space back.
  if (pgd != nullptr) pgd->SetObjectPlacement(mObject);
}

void CWheelJoint::RenderDebug(const QuatVect &, COLOR) {
  if (jo_pboSrc == nullptr) return;
  const QuatVect qvWheel = jo_pboSrc->as_qvAbsPlacement * jo_qvPosInSrc;
  // Without a destination the stored anchor is already a world placement and needs no body in
  // front of it.
  const QuatVect qvChassis = jo_pboDst != nullptr ? jo_pboDst->as_qvAbsPlacement * jo_qvPosInDst : jo_qvPosInDst;
  gfuDrawLine(qvChassis.v, qvChassis.v + jo_avAxes[0], 0xFFFFFF00UL, GFU_STIPPLE_SOLID);
  gfuDrawLine(qvWheel.v, qvWheel.v + jo_avAxes[1], 0xFF00FFFFUL, GFU_STIPPLE_SOLID);
}
