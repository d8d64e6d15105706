#pragma once
// The custom difficulty screen: every difficulty option as a row linked to
// its console variable (the cooperative-only rows when hosting a
// cooperative game), the score multiplier of the options as they stand,
// and in single player the "Start" row that starts with them.

#include "Game/Menus/Screens/Difficulty/ChooseDifficulty.h"

class CLabelWidget;
class CListWidget;

class CMSCustomDifficulty : public CMSChooseDifficulty {
public:
  // Both in the screen's widget tree; null until built.
  CListWidget *ms_plwList = nullptr;
  CLabelWidget *ms_plwScoreMultiplier = nullptr;

  CDataType *mdGetDataType(void) const override;
  void BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) override;
  // After the base layout: the "stays" rows follow the options that decide
  // them, the difficulty counts as customised and the label shows the
  // multiplier.
  void LayoutRoot(void) override;
  // Starts the game with the customised options (no button is read).
  void StartWithDifficulty(CWidget *pwidClicked) override;

  void Start_OnClick(void);
  // Asks whether to put every option back to its default.
  void Aux1_OnClick(void);
  void ResetToDefaults_OnYes(void);

  // The option of that identifier under the root: enabled it is ungrayed;
  // disabled it is grayed and a check box is set to the value (with the OK
  // sound) when it shows the other. No such option, or no name, trips the
  // code guard.
  void EnableOption(const char *strIdentifier, BOOL bValue, BOOL bEnable);
};
