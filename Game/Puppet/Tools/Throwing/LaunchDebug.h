#pragma once
// Shows a tool's launch ranges at the launch frame while its debug
// category is on, and takes them away when it is off.

#include "Engine/Base/Math/Algebra/Matrix.h"

class CLaunchVelocities;
class CPuppetEntity;

void ptlShowLaunchRanges(CPuppetEntity *penOwner, const CLaunchVelocities &lv, const Matrix34f &mFrame);
