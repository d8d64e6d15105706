#pragma once
// The assistant browser's tabs: the theme each stands for.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Game/Menus/Framework/Widget.h"
#include "Game/Player/Inventory/OrvantaMessageHolder.h"

// No theme: a widget that is no tab, no tab selected.
constexpr OrvantaTheme NT_NONE = (OrvantaTheme)-1;

// What a tab button carries: its theme and its caption's translation key.
class COrvantaThemeData2 : public CWidgetCustomData {
public:
  OrvantaTheme ncd_ntTheme = NT_NONE;
  CString ncd_strTitle;

  CDataType *mdGetDataType(void) const override;
};

// The theme of a tab button; NT_NONE for any other widget (or none).
OrvantaTheme orvGetWidgetTheme(const CWidget *pwid);
