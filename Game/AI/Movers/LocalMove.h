#pragma once
// CBALocalMove: a short move a brain orders its puppet to make on its own:
// which way, how fast forward and up, and the waits around it.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"

struct CBALocalMove {
  IDENT balm_idName;
  FLOAT balm_fHeading = 0.0f;
  FLOAT balm_fFwdVelocityRatio = 0.0f;
  FLOAT balm_fUpVelocityRatio = 0.0f;
  FLOAT balm_fVelocityRatioClamp = 0.0f;
  FLOAT balm_fWaitBeforeMove = 0.0f;
  FLOAT balm_fAutoOffTime = 0.0f;
  FLOAT balm_fWaitAfterMove = 0.0f;
};
