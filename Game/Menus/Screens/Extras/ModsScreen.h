#pragma once
// The mod chooser ("CMSMods"): the mods of the content folder but the one
// running, each with its picture, author, version and description in the
// info pane; choosing one restarts the program with it.

#include "Game/Menus/Framework/MenuScreen.h"

class CMSMods : public CMenuScreen {
public:
  CDataType *mdGetDataType(void) const override;
  void BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) override;
  // The clicked row's mod becomes the restart's (code guard for a row
  // without one).
  void SelectMod_OnClick(CWidget *pwid);
};
