#pragma once
// The difficulty screen: the last step of the single-player road (and of
// hosting a cooperative game). A click on one of the six difficulties
// starts the game with it; the auxiliary button "Custom" opens the custom
// difficulty screen.

#include "Game/Menus/Framework/MenuScreen.h"

#define MEN_CUSTOM_DIFFICULTY_CLASS "CMSCustomDifficulty"

class CMSChooseDifficulty : public CMenuScreen {
public:
  CDataType *mdGetDataType(void) const override;
  // Single player with the difficulty not customised; the list of the
  // difficulties (Frantic grayed until the profile has earned it or the
  // cheat unlocks it), the profile's difficulty marked (Normal without a
  // profile) in the default group and in "WidgetGroup.LastPlayed".
  void BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) override;
  // Starts the game with the clicked difficulty button's difficulty.
  virtual void StartWithDifficulty(CWidget *pwidClicked);

  void CasualDifficulty_OnClick(CWidget *pwid);
  void EasyDifficulty_OnClick(CWidget *pwid);
  void NormalDifficulty_OnClick(CWidget *pwid);
  void HardDifficulty_OnClick(CWidget *pwid);
  void BrovikDifficulty_OnClick(CWidget *pwid);
  void FranticDifficulty_OnClick(CWidget *pwid);
  // Opens the custom difficulty screen.
  void Aux1_OnClick(void);
};
