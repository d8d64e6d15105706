// The hinge template's gizmo: the pin along the axis, a flag, the range of
// the angle and a plate at each stop.

#include "Engine/Physics/Joints/Kinds/HingeJoint.h"
#include "Engine/Physics/Joints/Gizmos/GizmoPrimitives.h"
#include "Engine/Graphics/DrawPorts/DebugShapes.h"
#include <cmath>

// Draws the hinge template in the joint frame that phyBeginJointGizmo sets on the graphics device,
// so that call has to come before the other shapes. The limits are stored in degrees and converted
// once, for the sector and the stop plates alike.
static constexpr FLOAT HINGE_GIZMO_HEADING = 1.5707964f;

void CHingeJointTemplate::RenderGizmo(const QuatVect &qvPlacement, COLOR col) const {
  const Matrix34f mObject = phyBeginJointGizmo(qvPlacement, jt_qvRelPlacement, HINGE_GIZMO_HEADING);
  const Vector3f vO(0, 0, 0), vX(1, 0, 0), vY(0, 1, 0), vZ(0, 0, 1);
  phyDrawGizmoShape(mObject, GFX_SHAPE_CYLINDER, Vector3f(0.025f, 0.125f, 0.025f), vO, vO, col);
  const Vector3f vFlag(0.0375f, 0, 0);
  gfuDrawRectOutline(vFlag, vY, vX, 0.125f, 0.075f, 0xFFFF0000UL);
  gfuFillRect(vFlag, vY, vX, 0.125f, 0.075f, 0x55FF0000UL);
  const FLOAT fLo = phyJointDegreesToRadians(jt_fLoLimit);
  const FLOAT fHi = phyJointDegreesToRadians(jt_fHiLimit);
  gfuDrawSectorOutline(vO, vX, vZ, 0.075f, 0.075f, fLo, fHi, 0xFFFFFF00UL);
  gfuFillSector(vO, vX, vZ, 0.075f, 0.075f, fLo, fHi, 0x55FFFF00UL);
  for (FLOAT fStop : {fLo, fHi}) {
    // The minus on Z follows the sector's own formula, so each plate ends on an end of the arc: a
    // stop of 90 degrees gives (0, 0, -1).
    const Vector3f vD(std::cos(fStop), 0.0f, -std::sin(fStop));
    gfuDrawRectOutline(vD * 0.0375f, vY, vD, 0.125f, 0.075f, 0xFFFFFF00UL);
    gfuFillRect(vD * 0.0375f, vY, vD, 0.125f, 0.075f, 0x19FFFF00UL);
  }
}
