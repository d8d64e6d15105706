#pragma once
// The game options screen "CMSGameOptions2", which edits the player
// profile's game options (the graphics options are in
// Graphics/GraphicsOptions.h).

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Handle.h"
#include "Game/Menus/Framework/MenuScreen.h"
#include "Game/Menus/Screens/Options/Graphics/GraphicsOptions.h"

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
