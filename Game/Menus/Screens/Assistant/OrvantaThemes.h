#pragma once
// The assistant's themes: the tabs of its browser and the places of the
// holder's message lists (a theme's value is its list's index).

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Game/Menus/Framework/Widget.h"

enum OrvantaTheme : INDEX {
  NT_NONE = -1,
  NT_STRATEGY = 0,
  NT_HINTS = 1,
  NT_MAP = 2,
  NT_ENEMIES = 3,
  NT_WEAPONS = 4,
  NT_STATISTICS = 5,
  NT_EXIT = 6,
};

// What a tab button carries: its theme and its caption's translation key.
class COrvantaThemeData2 : public CWidgetCustomData {
public:
  OrvantaTheme ncd_ntTheme = NT_NONE;
  CString ncd_strTitle;

  CDataType *mdGetDataType(void) const override;
};

// The theme of a tab button; NT_NONE for any other widget (or none).
OrvantaTheme orvGetWidgetTheme(const CWidget *pwid);
