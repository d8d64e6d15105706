#pragma once
// The HUD's console variables that no other part of the game declares: what
// the application's render step shows beside the HUD. The others live with
// their readers (the profile's options, the render frame, the overlays, the
// debug read-outs).

#include "Engine/Base/Types.h"

extern BOOL hud_bShowPing;
extern INDEX hud_iShowBandwidth;
