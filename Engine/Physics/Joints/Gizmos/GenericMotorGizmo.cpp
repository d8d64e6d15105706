// The generic motor's gizmo: its box, and two arrows for the frame's Y
// (green) and X (red) axes.

#include "Engine/Physics/Joints/Kinds/GenericMotorJoint.h"
#include "Engine/Physics/Joints/Gizmos/GizmoPrimitives.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/DrawPorts/DebugShapes.h"

static constexpr FLOAT MOTOR_GIZMO_BOX = 0.1f;
static constexpr FLOAT MOTOR_ARROW_WIDTH = 0.025f;
static constexpr FLOAT MOTOR_ARROW_LENGTH = 0.3f;
static constexpr FLOAT MOTOR_HEAD_WIDTH = 0.045f;
static constexpr FLOAT MOTOR_HEAD_LENGTH = 0.05f;
static constexpr FLOAT MOTOR_HEAD_AT = 0.165f;

// An arrow along the Y axis of the object space, centred on its origin.
static void DrawMotorArrow(const Matrix34f &mObject, COLOR col) {
  const Vector3f vO(0, 0, 0);
  phyDrawGizmoShape(mObject, GFX_SHAPE_CYLINDER, Vector3f(MOTOR_ARROW_WIDTH, MOTOR_ARROW_LENGTH, MOTOR_ARROW_WIDTH), vO,
                    vO, col);
  phyDrawGizmoShape(mObject, GFX_SHAPE_CONE, Vector3f(MOTOR_HEAD_WIDTH, MOTOR_HEAD_LENGTH, MOTOR_HEAD_WIDTH),
                    Vector3f(0, MOTOR_HEAD_AT, 0), vO, col);
}

void CGenericMotorJointTemplate::RenderGizmo(const QuatVect &qvPlacement, COLOR) const {
  const Matrix34f mObject = phyBeginJointGizmo(qvPlacement, jt_qvRelPlacement, 0.0f);
  const Vector3f vO(0, 0, 0);
  phyDrawGizmoShape(mObject, GFX_SHAPE_BOX, Vector3f(MOTOR_GIZMO_BOX, MOTOR_GIZMO_BOX, MOTOR_GIZMO_BOX), vO, vO,
                    0xFFFFFF00UL);
  DrawMotorArrow(mObject, 0xFF00FF00UL);
  // The same arrow with its own X, Y and Z laid on the frame's Z, X and Y.
  constexpr Matrix33f mSwap(0, 1, 0, 0, 0, 1, 1, 0, 0);
  const Matrix34f mAlongX(mObject.Rotation() * mSwap, mObject.Translation());
  DrawMotorArrow(mAlongX, 0xFFFF0000UL);
  if (gfx_pGfxDevice != nullptr) gfx_pGfxDevice->SetObjectPlacement(mObject);
}
