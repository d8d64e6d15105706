#pragma once
// The first menu screen: it waits for the staged start-up, then asks for
// any key, mouse button or game-pad button; the press runs the interaction
// steps (sign-in and the like) and, once they are done, pushes the main
// menu. On the first run it warns when the desktop's size is no full-screen
// mode, and on activation when the graphics card changed.

#include "Game/Menus/MenuFramework.h"
#include "Engine/Base/Text/String.h"

class CLabelWidget;
class CHolderWidget;
class CImageWidget;

class CStartScreenMenu : public CMenuScreen {
public:
  BOOL ssm_bResolutionWarningPending = FALSE;
  BOOL ssm_bWaitingForStartUp = FALSE;
  BOOL ssm_bSigningIn = FALSE;
  // The widget tree owns them.
  CLabelWidget *ssm_plwPrompt = nullptr;
  CLabelWidget *ssm_plwStatus = nullptr;
  CHolderWidget *ssm_phwProgress = nullptr;
  CImageWidget *ssm_piwFirstLogo = nullptr;
  CImageWidget *ssm_piwSecondLogo = nullptr;

  CDataType *mdGetDataType(void) const override;
  void BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) override;
  // While it is on top the menus' command poll is off: the pads reach only
  // this screen's own polling.
  void OnActivate(void) override;
  void OnDeactivate(void) override;
  // Back does nothing here.
  BOOL DispatchEvent(INDEX iCommand, ULONG ulFlag) override;
  // A plain key press starts once the start-up is done.
  BOOL OnKeyDown(ULONG ulKey, ULONG ulFlags) override;
  void OnMouseEvent(INDEX iEvent) override;
  // Once per frame: the resolution warning, the end of the start-up wait,
  // the sign-in wait, else an automatic start or a game-pad press.
  void Step(void) override;
  // The logos and the progress bar keep their aspect at any size.
  void LayoutRoot(void) override;

  // The active user is 0 whatever asked; polls the interaction steps: done
  // pushes the main menu, steps that go on show the progress holder.
  void StartRequest(INDEX iGamepad);
  // Back to asking for a press: not signing in, the prompt shown and the
  // progress holder hidden.
  void ResetPrompt(void);

private:
  void ShowReady(void);
  void ShowResolutionWarning(void);
  // The first pad (0..3) pressing A or Start that is not an injected press
  // already seen, -1 for none.
  INDEX FindStartingGamepad(void);
};

// With men_bDetectVideoChange on: when the adapter's name differs (ignoring
// case) from prj_strGraphicCardName, shows the "GraphicCardChanged" popup
// and stores the new name, so the warning comes once per change.
void menCheckGraphicCardChange(void);
