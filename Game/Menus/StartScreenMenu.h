#pragma once
// The first menu screen: it asks for any key, mouse button or game-pad
// button, runs the interaction steps (sign-in and the like) on a press and,
// once they are done, goes on to the main menu. An automatic start that the
// command line asked for counts as the press.

#include "Game/Menus/MenuFramework.h"
#include "Engine/Base/Math/Algebra/Vector.h"

class CStartScreenMenu : public CMenuScreen {
public:
  BOOL ssm_bSigningIn = FALSE;
  // The "press any key" prompt, and what replaces it once started.
  Handle<CWidget> ssm_hwidPrompt;
  Handle<CWidget> ssm_hwidStarted;

  CDataType *mdGetDataType(void) const override;

  // Once per frame: waits for the interaction steps while signing in,
  // else looks for an automatic start or a game-pad press.
  void Step(void) override;
  // On top the screen reads the devices itself: the menu's command poll
  // is blocked.
  void OnActivate(void) override;
  void OnDeactivate(void) override;
  // A key press, a left or right click or the menu's OK (a pad's A or
  // Start, consumed by the menu's bindings before the frame) starts.
  BOOL OnKeyDown(ULONG ulKey, ULONG ulFlags) override;
  void OnMouseEvent(INDEX iEvent) override;
  BOOL DispatchEvent(INDEX iCommand, ULONG ulFlag) override;
  // Polls the interaction steps: all done goes on to the main menu, steps
  // that go on make the screen wait for them.
  void StartRequest(INDEX iGamepad);
  // Back to asking for a press: not started, the prompt shown and the
  // other widget hidden (a widget the screen lacks is skipped).
  void ResetToPrompt(void);

private:
  // The steps finished: the main menu, while this screen is still shown.
  void GoToMainMenu(void);
};

// The size of the first monitor the window system reports as primary;
// 1024 x 768 when none is.
Vector2l menGetPrimaryDisplaySize(void);
