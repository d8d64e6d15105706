#pragma once
// The console variables of the menu screens and of the widget glow. The
// session filter ones narrow the server list; the glow ones size and count
// the halos drawn over the top screen.

#include "Engine/Base/Types.h"
#include "Game/Rules/ProjectParams.h"

// Read by the main menu and the start screen when they become the top.
extern BOOL men_bDetectVideoChange;
extern BOOL men_bShowActiveProfile;
extern BOOL men_bDontWaitForConfirmations;
extern FLOAT men_fMusicVolume;
// Session filter of the server list (the level is men_strServerFilterLevel).
extern EGameDifficulty men_gdServerFilterDifficulty;
extern INDEX men_iServerFilterCustomDifficulty;
extern INDEX men_ctServerFilterPlayersMin;
extern INDEX men_ctServerFilterPlayersMax;
// Widget glow: blur radius in reference pixels, brightness (clamped to 0..10
// when used) and the most halos drawn a frame.
extern PIX men_pixWidgetGlowRadius;
extern FLOAT men_fWidgetGlowStrength;
extern INDEX men_ctGlowRectsMax;
