#pragma once
// The state of an open menu: it opens its screen when it starts, gives the
// menu system the input and the frames, draws the screens with a fade-in
// from black, and ends when the last screen has closed.

#include "Game/States/JorrState.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Input/Vibration/VibroSyncList.h"
#include "Engine/Sound/Sources/OwnSoundList.h"
#include "Game/Menus/Framework/MenuParamHolder.h"

class CMenuScreen;

// The channels of a menu's own sound list.
#define MS_SOUND_CHANNELS 8

// Where the menus play their sounds and vibration: lists of their own, so
// the game's lists may pause under them.
class CMenuSoundOutput {
public:
  BOOL mso_bActive = TRUE;
  COwnSoundList mso_oslSounds;
  // Counts the menu frame's layout passes (a screen laid out in this pass
  // holds its value).
  ULONG mso_ulLayoutCounter = 0;
  CVibroSyncList *mso_pvslVibrations = nullptr;  // owned
  CVibroChannel mso_vcVibration;

  CMenuSoundOutput();
  CMenuSoundOutput(const CMenuSoundOutput &) = delete;
  CMenuSoundOutput &operator=(const CMenuSoundOutput &) = delete;
  ~CMenuSoundOutput();
  // The lists' frame.
  void Update(const Time &tmNow);
};

class CMenuState : public CJorrState {
public:
  BOOL ms_bOpened = FALSE;
  // The screen's class; empty opens the in-game menu over a running world,
  // else the start screen.
  CString ms_strScreen;
  CMenuSoundOutput *ms_pmsoSound = nullptr;  // owned from Start to End
  ULONG ms_ulScreen = 0;                     // the opened screen's handle
  BOOL ms_bFadingIn = FALSE;
  FLOAT ms_fFadeTime = 0.5f;  // seconds; 0 or less: no fade
  Time ms_tmFadeStart = Time{0};
  CMenuParamHolder ms_mphParams;  // handed to the screen

  // The parameters (may be null) are copied.
  CMenuState(const char *strScreen, FLOAT fFadeTime, const CMenuParamHolder *pmphParams);
  ~CMenuState() override;
  // Pushes the screen (the empty name and the fade time resolved); refused
  // with the code guard outside a running game's queue and when opened.
  void OpenScreen(void);
  BOOL Start(void) override;
  void End(void) override;
  void Activate(void) override;
  void Suspend(void) override;
  // The menu's bound commands, the menu stack's step (menStepScreens) and
  // the release of closed screens; FALSE as soon as no screen is open.
  BOOL Step(void) override;
  void Render(CDrawPort *pdp) override;
  // The alpha of the black laid over the screens now (255 at the start of the
  // fade, 0 at its end); -1 when not fading. The fade ends once its time
  // has passed.
  INDEX StepFade(const Time &tmNow);
  BOOL OnKeyEvent(const ULONG *pulKeyEvent) override;
  BOOL OnMouseEvent(INDEX iKind, PIX pixX, PIX pixY, PIX pixRawX, PIX pixRawY) override;
  BOOL WantsMousePointer(void) override;
  BOOL AllowsInputCapture(void) override;
  BOOL AllowsNotifications(void) override;
  BOOL GetFrameResult(void) override;
  // Files whose resources nothing references go when a menu ends.
  INDEX GetReleaseLevel(void) override { return JSRL_TRIVIAL; }
};

// The class the main menu is pushed by.
#define MEN_MAIN_MENU_CLASS "CMainMenu"
// The screens whose names set the fade: the start screen fades in for a
// second, the in-game menu for a quarter, the assistant not at all.
#define MEN_START_SCREEN_CLASS "CStartScreenMenu"
#define MEN_INGAME_MENU_CLASS "CMSInGameMenu2"
#define MEN_ASSISTANT_CLASS "CMSOrvanta2"
// The screen shown while a world loads.
#define MEN_LOADING_SCREEN_CLASS "CMSLoading2"

// The frame-rate cap of the menus.
#define MEN_FRAME_RATE_CAP 33

// The menu stack's step of a frame (the menu state runs it while a screen
// is open; Game/States/MenuStep.cpp): caps the frame rate, runs the
// screens' frame (MenuFrame.h: their per-frame steps and the top screen's
// busy step) on the real time, and closes the screens that need the online
// platform once the active user is no longer signed in to it.
void menStepScreens(void);
// The last part of the step: when the environment is an online platform
// and the active user is not signed in, closes the topmost screen that
// requires online and every screen above it (the bottom screen too, when
// it is that one) and posts "Notification.Disconnected" once per loss.
void menCloseScreensRequiringOnline(void);

// The current state when it is a menu state, else null.
CMenuState *prjGetCurrentMenuState(void);
// Pushes the popup screen over the open menu, else opens it in a menu
// state of its own; then names it.
void prjShowPopupMenu(const char *strPopupClass, const char *strPopupName);
// Closes every menu screen when the credits screen is on top; else logs an
// error and closes nothing.
void prjStopTextScrollingMenuScreen(void);
