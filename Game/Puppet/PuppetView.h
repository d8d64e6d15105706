#pragma once
// What the view of a puppet (or a camera) adds every rendered frame for the
// outputs that follow the viewer: a vibration feeler for the project's
// current input device and the sound listener.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"

class CEntity;

// Strength of the viewer's vibration feeler (console variable, default 0.5).
extern FLOAT prj_fGamepadVibrationStrength;
// The project's current input device: an index into the input-device list
// (keyboard or a game pad); the device of the viewer's feeler.
extern INDEX prjCurrentInputDevice;

void pupAddViewFeedback(CEntity *penViewer, const QuatVect &qvView, const Vector3f &vVelocity);
