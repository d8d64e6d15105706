#pragma once
// What the two game-pad screens build and do alike.

#include "Engine/Base/Types.h"

class CListWidget;
class CMenuScreen;
class CWidget;

// The frame of the title (kind 17) and, under its "MainPanel" (given back),
// the options list with its scroll bar. Null without a profile, its
// bindings or the panel (code guard, once a site).
CListWidget *menBuildGamepadScreenFrame(CMenuScreen *pms, const char *strTitle, CWidget *&pwidPanel);
// Back, Select and Default; nothing marked.
void menFinishGamepadScreen(CMenuScreen *pms);
// After a change of a row's variable: the profile's pad bindings rebuilt
// from the two layouts, then the options stored (menSaveOptionsOnClose).
// Without a change nothing happens.
void menSaveGamepadOptionsOnClose(const CMenuScreen *pms);
// The Yes/No box "ResetToDefaults" over the top screen.
void menAskGamepadReset(void);
