#pragma once
// Filling the constant registers of the project's programs.

#include "Engine/Base/Types.h"

// One register of four FLOATs.
inline void prjSetRegister(FLOAT *af, FLOAT f0, FLOAT f1, FLOAT f2, FLOAT f3) {
  af[0] = f0;
  af[1] = f1;
  af[2] = f2;
  af[3] = f3;
}
