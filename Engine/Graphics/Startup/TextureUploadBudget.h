#pragma once
// The megabytes that texture uploads of the current frame may still use;
// uploads draw it down and defer the rest of the frame's uploads below zero.

#include "Engine/Base/Types.h"

extern FLOAT tex_fAllowedUploadBurstMB;
extern FLOAT tex_fUploadBudgetMB;
// Set by the camera and the characters around one of their operations.
extern BOOL tex_bFrameUploadFlag;

// Refills the budget and clears the per-frame flag; once per drawn frame.
void texResetUploadBudget(void);
