#pragma once
// The menu system's frame: the frame update, the drawing of the screen
// stack and the idle time. Each does nothing while no screen is open. The
// input reaches the top screen through the routes of
// Framework/Input/MenuInput.h.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Time/Time.h"

class CDrawPort;

// The menu frame update: steps the screens below the top, the lowest
// first, then the top screen, and asks the top screen whether it is busy
// (the poll screens run their per-frame checks in).
void menUpdateFrame(void);
// Lays the screens out for the draw port, draws the stack from the lowest
// screen that is to be seen (each opaque one on a cleared picture, each
// see-through one over the one below), then adds the halos of the top
// screen's glowing widgets; without screens the picture is only cleared.
// Evaluation runs at the real time, restored after; with
// men_bShowActiveProfile the profile's name goes over it all.
void menRenderScreens(CDrawPort *pdp);
// The user was active now (the idle time starts again).
void menResetIdleTime(void);
// The time of the last user activity (0 without a menu system).
Time menGetLastActivityTime(void);
// The screen an empty menu name opens while no world runs ("CStartScreenMenu"
// until the menu content sets another); empty without a menu system.
CString menGetStartScreenClass(void);
