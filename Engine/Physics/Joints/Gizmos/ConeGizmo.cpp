// The cone template's gizmo: the swing cone, flags for the frame's axes and
// the twist range about the cone's axis.

#include "Engine/Physics/Joints/Kinds/ConeJoint.h"
#include "Engine/Physics/Joints/Gizmos/GizmoPrimitives.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/DrawPorts/DebugShapes.h"
#include "Engine/Rendering/SimpleDrawing.h"

static constexpr FLOAT CONE_GIZMO_HEADING = 1.5707964f;
static constexpr FLOAT CONE_GIZMO_ROD_BANK = 1.5707964f;

void CConeJointTemplate::RenderGizmo(const QuatVect &qvPlacement, COLOR col) const {
  // Turns the joint frame a quarter turn in heading; in the resulting object space the cone opens
  // along +X, and the coordinates below are in that space.
  const Matrix34f mObject = phyBeginJointGizmo(qvPlacement, jt_qvRelPlacement, CONE_GIZMO_HEADING);
  const Vector3f vO(0, 0, 0), vX(1, 0, 0), vY(0, 1, 0), vZ(0, 0, 1);
  phyDrawGizmoShape(mObject, GFX_SHAPE_SPHERE, Vector3f(0.025f, 0.025f, 0.025f), vO, vO, col);
  gfuDrawSwingCone(0.075f, phyJointDegreesToRadians(jt_fSwingX), phyJointDegreesToRadians(jt_fSwingY), 0xFFFFFF00UL,
                   0x40FFFF00UL);
  // Half of the cone's length of 0.075, so both flags run from the apex to the cone's end along X.
  const Vector3f vFlag(0.0375f, 0, 0);
  gfuDrawRectOutline(vFlag, vY, vX, 0.015f, 0.075f, 0xFFFFFF00UL);
  gfuFillRect(vFlag, vY, vX, 0.015f, 0.075f, 0x5500FF00UL);
  gfuDrawRectOutline(vFlag, vX, vZ, 0.075f, 0.015f, 0xFFFFFF00UL);
  gfuFillRect(vFlag, vX, vZ, 0.075f, 0.015f, 0x55FF0000UL);
  // The twist sector sits at the far end of the axis, in the plane across it.
  const Vector3f vTwist(0.075f, 0, 0);
  const FLOAT fLo = phyJointDegreesToRadians(jt_fTwistLimit_Lo);
  const FLOAT fHi = phyJointDegreesToRadians(jt_fTwistLimit_Hi);
  gfuDrawSectorOutline(vTwist, vY, vZ, 0.0375f, 0.0375f, fLo, fHi, 0xFF0000FFUL);
  gfuFillSector(vTwist, vY, vZ, 0.0375f, 0.0375f, fLo, fHi, 0x190000FFUL);
  // Marks zero twist: an arc angle of 0 points along +Y, at the sector's radius.
  gfuDrawLine(vTwist, Vector3f(0.075f, 0.0375f, 0), 0xFFFFFF00UL, GFU_STIPPLE_SOLID);
  // The rod is 0.075 long and centred halfway, with the bank laying it along the cone's axis.
  phyDrawGizmoShape(mObject, GFX_SHAPE_CYLINDER, Vector3f(0.00375f, 0.075f, 0.00375f), Vector3f(0.0375f, 0, 0),
                    Vector3f(0, 0, CONE_GIZMO_ROD_BANK), 0x190000FFUL);
  // Back to the joint frame itself.
  CGfxDevice *pgd = gfx_pGfxDevice;
  // The helpers leave the turned object placement on the device.
  if (pgd != nullptr) pgd->SetObjectPlacement((qvPlacement * jt_qvRelPlacement).ToMatrix());
}
