#pragma once
// The frame most menu screens share, built into the screen's root at the
// start of its BuildWidgets: the background (the menu world, or nothing
// over a running game), a blurred main panel between a top and a bottom
// band, the title at the top left, the game logo, the version, the busy
// indicator and the tooltip line. The screen adds its own widgets into the
// main panel that comes back.
//
//   CWidget *pwidPanel = menBuildScreenFrame(this, "RORUMenu.Options=Options", nullptr,
//                                            MEN_FRAME_OVER_MENU_WORLD, FALSE, FALSE);

#include "Engine/Base/Types.h"

class CMenuScreen;
class CWidget;

// The frame kinds: over a running game (the menu world when no game world
// runs), over the live menu world; any other value shows the menu world as
// an impostor.
#define MEN_FRAME_OVER_GAME 18
#define MEN_FRAME_OVER_MENU_WORLD 19

// Replaces the screen's root with the frame's. A given main panel is kept
// (taken out of the old tree before it goes) and framed with the simple
// panel colour; without one the blurred panel is built. With a menu name
// (a translation string or text) the title shows it and the screen's result
// handlers take it as their prefix. Returns the main panel; null without a
// screen.
CWidget *menBuildScreenFrame(CMenuScreen *pms, const char *strMenuName, CWidget *pwidMainPanel, INDEX iFrameKind,
                             BOOL bShowGameLogo, BOOL bShowVersion);
