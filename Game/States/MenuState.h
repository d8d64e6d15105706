#pragma once
// The state of an open menu: it pushes its screen when it starts, gives the
// top screen the frames and the input, and ends when the screen stack is
// empty.

#include "Game/States/JorrState.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Sound/Sources/OwnSoundList.h"

class CMenuScreen;
class CVibroSyncList;

// The channels of a menu's own sound list.
#define MS_SOUND_CHANNELS 8

class CMenuState : public CJorrState {
public:
  CString ms_strScreen;  // the class; empty opens the main menu
  FLOAT ms_fValue = 0.0f;
  CString ms_strParams;
  // The menu's own sounds and the controller's vibration, made when the
  // state starts and updated each step.
  COwnSoundList ms_oslSounds;
  CVibroSyncList *ms_pvslVibrations = nullptr;  // owned

  CMenuState(const char *strScreen, FLOAT fValue, const char *strParams);
  ~CMenuState() override;
  // Makes the menu's sound list with its channels and its vibration list,
  // then pushes the screen; FALSE (ends at once) when it cannot be made.
  BOOL Start(void) override;
  // The lists' frame; then steps the top screen and deletes the closed
  // ones; ends with an empty stack.
  BOOL Step(void) override;
  void Render(CDrawPort *pdp) override;
  BOOL OnKeyEvent(const ULONG *pulKeyEvent) override;
  BOOL OnMouseEvent(INDEX iKind, PIX pixX, PIX pixY, PIX pixRawX, PIX pixRawY) override;
  BOOL WantsMousePointer(void) override;
  BOOL AllowsInputCapture(void) override;
  BOOL AllowsNotifications(void) override;
  BOOL GetFrameResult(void) override;
};

// The class the empty screen name opens.
#define MEN_MAIN_MENU_CLASS "CMainMenu"
