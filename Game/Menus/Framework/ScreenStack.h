#pragma once
// The stack of menu screens: one for the program, hosted by the menu state,
// which feeds it input, lays it out, steps and draws it every frame and
// deletes the screens closed meanwhile. Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Game/Menus/Framework/MenuScreen.h"

class CMenuParamHolder;

// The input modes the routes of menu input set.
#define MEN_INPUT_MODE_GAMEPAD  "InputMode.Gamepad"
#define MEN_INPUT_MODE_KEYBOARD "InputMode.Keyboard"
#define MEN_INPUT_MODE_MOUSE    "InputMode.Mouse"

class CMenuScreenStack {
public:
  // Null while no screen is open.
  CMenuScreen *mss_pmsTop = nullptr;
  // Closed screens waiting for deletion, each listed once.
  CStaticStackArray<CMenuScreen *> mss_apmsReleased;
  IDENT mss_idInputMode = IDENT(MEN_INPUT_MODE_MOUSE);
  Time mss_tmLastInput = Time{0};

  CMenuScreenStack() { mss_apmsReleased.SetAllocationStep(16); }
  // The screens on the stack.
  INDEX Count(void) const;
  // Whether the screen is on the stack.
  BOOL Contains(const CMenuScreen *pms) const;
  // Lists a screen for deletion unless it is listed already.
  void Release(CMenuScreen *pms);
};

CMenuScreenStack &menGetScreenStack(void);

// The screen class of the name (the first "S" of the name, letter case
// ignored, taken as "C" when there is no class of the name itself); null
// when there is none or it is not derived from CMenuScreen.
CDataType *menFindScreenClass(const char *strClassName);
// A new screen of the class (the first "S" of the name, letter case
// ignored, taken as "C" when there is no class of the name itself), built
// with the parameters (may be null); not stacked. An unknown class, one not
// derived from CMenuScreen or a failed creation logs an error and gives null.
CMenuScreen *menCreateScreen(const char *strClassName, const CMenuParamHolder *pmph);
// Calls OnPostCreate on every widget of the tree, each after its parent.
void menPostCreateWidgets(CWidget *pwidRoot);
// A new screen of the class made the top; null without one, and silently
// while men_bDisableMenuSystem is set.
CMenuScreen *menPushScreen(const char *strClassName, const CMenuParamHolder *pmph);
// Closes every screen from the top down with command 0, once the running
// game's full-screen movie has stopped.
void menCloseAllScreens(void);
// The installed framework answers, from the stack unless it knows better.
BOOL menIsAnyScreenOpen(void);
CMenuScreen *menGetActiveScreen(void);
Handle<CMenuScreen> menGetActiveScreenHandle(void);
// The stacked screen of that handle value, or null; closing it wherever it
// stands (nothing when it is not stacked).
CMenuScreen *menFindScreen(ULONG ulHandle);
void menCloseScreen(ULONG ulHandle);
// Deletes the closed screens (the menu state does it after its input pass,
// when it ends and when it is suspended).
void menDeleteClosedScreens(void);
// The layout pass of the menu frame: while the current state is a menu
// state, lays out every screen that is to be seen and was not laid out for
// this frame yet, including screens pushed meanwhile.
void menLayoutScreens(CDrawPort *pdp);
// Steps the screens below the screen, the lowest first.
void menStepScreensBelow(CMenuScreen *pms);
// The lowest screen that must be drawn: the top and, while the one looked
// at is not opaque, the ones below it. Null with no screen open.
CMenuScreen *menGetLowestVisibleScreen(void);
// The screen above the screen in the stack (null for the top or a screen
// not stacked).
CMenuScreen *menGetScreenAbove(const CMenuScreen *pms);
