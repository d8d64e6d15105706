#pragma once
// The graphics options "CMSGraphicsOptions": the resolution of the current
// mode (full screen or window), full screen, v-sync and the safe area with
// its guide, the colour options, and Apply. The rows write their variables
// at once; a change of the resolution, the window size or full screen takes
// effect when applied: "gfxRestart" restarts the output and a question with
// a 15-second countdown keeps it or, unanswered, puts it back.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Game/Menus/Framework/MenuScreen.h"

class CSliderWidget;

class CMSGraphicsOptions : public CMenuScreen {
public:
  // The resolution row (a CMultichoiceWidget) of choices "<width>x<height> (<ratio>)".
  Handle<CWidget> ms_hmwResolution;
  CSliderWidget *ms_pswSafeAreaX = nullptr;
  CSliderWidget *ms_pswSafeAreaY = nullptr;
  // The resolution variables' texts when the values were last saved.
  CString ms_strSavedWidth;
  CString ms_strSavedHeight;
  CString ms_strSavedWidthWin;
  CString ms_strSavedHeightWin;
  // The variables whose change needs the output restarted.
  CStaticStackArray<CString> ms_astrGfxRestartCvars;
  // The restart is due at the next busy query.
  BOOL ms_bGfxRestart = FALSE;
  // 0 stay; 1 close once the keep-settings question is answered; 2 close at
  // the next busy query.
  INDEX ms_iExitMenuScreen = 0;
  // The game runs in a window (as the last build or restart found it).
  BOOL ms_bWindowMode = FALSE;
  // Ask whether to keep the settings after the next restart.
  BOOL ms_bShowAutoRevert = FALSE;

  CDataType *mdGetDataType(void) const override;
  void BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) override;
  // The options go into the profile when a linked one changed.
  void OnClosing(void) override;
  // Back is taken by the question when there are unapplied changes; the
  // rest goes to the base dispatch (a back nothing took closes the screen).
  BOOL DispatchEvent(INDEX iCommand, ULONG ulFlag) override;
  // Runs a due restart (and asks "KeepSettings" after it when asked for),
  // and closes the screen when its exit state says so.
  BOOL IsBusy(void) override;
  // Moves the width slider's range to the screen's aspect, then the base
  // render, then the guide of the focused safe-area slider.
  void Render(CDrawPort *pdp) override;

  // The texts of the modes the current mode may take (full screen: every
  // mode; a window: those within the primary monitor), in the row's order.
  static void ListResolutions(BOOL bFullScreen, CStaticStackArray<CString> &astrTexts);
  // The size of the current choice: TRUE when the row is there, its choice
  // lies within its choices and the text scans as two positive numbers
  // "%1x%2"; anything else trips the code guard and gives FALSE with the
  // sizes untouched.
  BOOL GetSelectedResolution(PIX &pixWidth, PIX &pixHeight);
  // The current mode's width and height variables as whole numbers; a text
  // that is empty or no number trips the code guard and gives FALSE.
  BOOL GetCurrentResolution(PIX &pixWidth, PIX &pixHeight);
  // Selects, silently, the first choice that reads as the current mode; none:
  // no choice, which the row's change handler hears.
  void SelectCurrentResolution(void);
  // The chosen resolution: in full screen a ratio unlike the primary
  // monitor's asks "AspectRatioWarning" first; else it is written.
  void OnResolutionChosen(CWidget *pwid);
  // Writes the selected choice's width and height (the leading number after
  // the "x") to the current mode's variables.
  void ApplyResolutionChoice(CWidget *pwid);
  // The row's choices made again for the current mode, then the current one
  // selected.
  void RefillResolutions(void);
  // The names of the linked variables that differ from their saved values,
  // then those of the current mode's width and height that do.
  void GetChangedCvars(CStaticStackArray<CString> &astrChanged);
  BOOL NeedsGfxRestart(void);
  // Asks "ApplyChanges" when something changed; TRUE when it asked.
  BOOL AskApplyChanges(void);
  void SaveCurrentValues(void);
  void RestoreSavedValues(void);
  // The linked variables' declared defaults and the mode's default size
  // (the primary monitor's in full screen, the declared window size in a
  // window); nothing restarts until applied.
  void ResetToDefaults(void);
  // The warning under the panel when full screen cannot take the primary
  // monitor's size.
  void ShowResolutionProblem(CWidget *pwidPanel);
  // The width slider's range for the screen: 0.85 to 1 below an aspect of
  // 3.6, else 1/3 to 1, keeping the value's place in the range.
  void AdjustSafeAreaXRange(PIX pixWidth, PIX pixHeight);

  // The rows' and buttons' handlers, called by name.
  void Resolution_OnChange(CWidget *pwid) { OnResolutionChosen(pwid); }
  void FullScreen_OnChange(void) { RefillResolutions(); }
  void VSync_OnChange(void);
  void ColorOptions_OnClick(void);
  void Apply_OnClick(void);
  void Aux2_OnClick(void) { Apply_OnClick(); }
  void Aux0_OnClick(void);
  void Aux1_OnClick(void);
  void ResetToDefaults_OnYes(void) { ResetToDefaults(); }
  void ApplyChanges_OnYes(void);
  void ApplyChanges_OnNo(void);
  void AspectRatioWarning_OnYes(void);
  void AspectRatioWarning_OnNo(void) { SelectCurrentResolution(); }
  void KeepSettings_OnYes(void);
  void KeepSettings_OnNo(void);
};
