#pragma once
// The warning the graphics options show under their list when full screen
// cannot reach the desktop's size.

#include "Engine/Base/Text/String.h"
#include "Engine/Base/Math/Algebra/Vector.h"

class CLabelWidget;
class CWidget;

// A label in the parent naming the largest full-screen mode, made only
// while the display reports a limited full-screen resolution; else null.
CLabelWidget *menNewResolutionWarning(CWidget *pwidParent);
// The warning's text with the largest mode in place of its "%1x%2".
CString menGetResolutionWarningText(const Vector2l &vLargest);
