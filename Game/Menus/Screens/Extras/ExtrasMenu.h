#pragma once
// The main menu's extras ("CMSExtras"): the leaderboards and the
// achievements, each grayed while the platform does not offer them, and the
// credits.

#include "Game/Menus/Framework/MenuScreen.h"

class CMSExtras : public CMenuScreen {
public:
  CDataType *mdGetDataType(void) const override;
  void BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) override;

  // Handlers, found by widget identifier and event.
  void Leaderboards_OnClick(void);
  void Achievements_OnClick(void);
};

// Bits of the platform's feature flags (genvGetFeatureFlags) the extras ask.
#define MEN_EXTRAS_ACHIEVEMENTS_FEATURE (1UL << 1)
#define MEN_EXTRAS_LEADERBOARDS_FEATURE (1UL << 3)
