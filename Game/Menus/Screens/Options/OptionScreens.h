#pragma once
// The graphics options as far as their support goes (the chosen
// resolution), and the game options screen "CMSGameOptions2", which edits the
// player profile's game options.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Handle.h"
#include "Game/Menus/Framework/MenuScreen.h"

class CMSGraphicsOptions : public CMenuScreen {
public:
  // The resolution row (a CMultichoiceWidget) of choices "<width>x<height>".
  Handle<CWidget> ms_hmwResolution;

  CDataType *mdGetDataType(void) const override;
  // A back command nothing took closes the screen.
  BOOL DispatchEvent(INDEX iCommand, ULONG ulFlag) override;
  // The size of the current choice: TRUE when the row is there, its choice
  // lies within its choices and the text scans as two positive numbers
  // "%1x%2"; anything else trips the code guard and gives FALSE with the
  // sizes untouched.
  BOOL GetSelectedResolution(PIX &pixWidth, PIX &pixHeight);
};

class CMSGameOptions2 : public CMenuScreen {
public:
  // Kept for the player-model row, which the build does not make.
  CWidget *ms_plwPlayerModel = nullptr;

  CDataType *mdGetDataType(void) const override;
  // The rows of the player profile's game options, each linked to its
  // console variable, and the Default button.
  void BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) override;
  // Saves the options into the profile after any change (menSaveOptionsOnClose).
  void OnClosing(void) override;
  // The changed check box decides whether "SubtitlesCheckbox" can be used:
  // ungrayed while it is checked, grayed while not. A changed widget that
  // is no check box, or no subtitles box, trips the code guard.
  void UpdateSubtitlesOption(CWidget *pwidChanged);
  void JorrVoiceCheckbox_OnChange(CWidget *pwid) { UpdateSubtitlesOption(pwid); }
  // Default asks whether to reset; Yes writes every linked variable's
  // declared default, the hidden rows' too.
  void Aux1_OnClick(void);
  void ResetToDefaults_OnYes(void);
  // Opens the player model screen (called by its name only).
  void PlayerModel_OnClick(void);
};
