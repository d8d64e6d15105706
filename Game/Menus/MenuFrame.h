#pragma once
// The menu system's frame: the input it hands the top screen (keys, mouse
// codes and the menu bindings' commands), the frame update, the drawing of
// the screen stack and the idle time. Each does nothing while no screen is
// open.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Time/Time.h"

class CDrawPort;
class CInputBindings;

// Menu mouse codes (the window's mouse kinds in the menu's numbering).
#define MMC_MOVE         0
#define MMC_WHEEL_UP     1
#define MMC_WHEEL_DOWN   2
#define MMC_LEFT_DOWN    3
#define MMC_LEFT_DOUBLE  4
#define MMC_LEFT_UP      5
#define MMC_RIGHT_DOWN   6
#define MMC_RIGHT_DOUBLE 7
#define MMC_RIGHT_UP     8

// The menu mouse code of a window mouse kind (WMC_...); -1 for the kinds
// the menus do not take (refresh, middle button, enter and leave).
INDEX menGetMouseCode(INDEX iWindowKind);
// Records the activity (the input mode becomes the mouse's) and the widget
// under the pointer, then hands the code
// to the top screen. A left press or double click waits until the running
// game has set up its controllers: before that it is dropped.
void menMouseEvent(INDEX iCode);
// Hand a key going down (with its repeat flag; the input mode becomes the
// keyboard's) or up to the top screen.
void menKeyDown(ULONG ulKey, ULONG ulFlags);
void menKeyUp(ULONG ulKey);
// The menu input pass: updates the menu bindings (null: none) and hands
// their command of this frame, if any and not filtered, to the top screen.
void menRunInputPass(CInputBindings *pibMenu);
// Whether the menus swallow the command: command 11 until the running
// game has finished its start-up.
BOOL prjFilterMenuCommand(INDEX iCommand);
// The menu frame update: steps the screens below the top, the lowest
// first, then the top screen.
void menUpdateFrame(void);
// Lays the screens out for the draw port, then draws the stack from the
// lowest screen that is to be seen.
void menRenderScreens(CDrawPort *pdp);
// The user was active now (the idle time starts again).
void menResetIdleTime(void);
// The time of the last user activity (0 without a menu system).
Time menGetLastActivityTime(void);
// The screen an empty menu name opens while no world runs ("CStartScreenMenu"
// until the menu content sets another); empty without a menu system.
CString menGetStartScreenClass(void);
