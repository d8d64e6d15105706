#pragma once
// The texts, colours and opacities of the player's overlays, worked out
// from plain values so that the drawing code only places them.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"

// The game-over and respawn texts of a dead player, untranslated keys
// already translated; the lower one still names commands in braces.
struct SDeathTexts {
  CString dt_strUpper;
  CString dt_strLower;
};
// bRecent: the death is less than a second old. iRespawnCredits -1 is
// unlimited.
SDeathTexts plrGetDeathTexts(BOOL bSinglePlayer, INDEX iRespawnCredits, BOOL bRecent);

// The list of active cheats: its heading by the cheat level, then one line
// per cheat. fRealTimeFactor other than 1 gets its own line;
// bAvatarViewInDeathmatch lists the third-person view.
CString plrGetCheatListText(INDEX iCheatLevel, ULONG ulCheatFlags, FLOAT fRealTimeFactor,
                            BOOL bAvatarViewInDeathmatch);

// White with an opacity of 255 x 2t, so a name with half a second to live
// fades out over it; t is the seconds left (at least 0).
COLOR plrGetTargetedNameColor(FLOAT fSecondsLeft);

// The opacity (0..255) of the black over the screen: fFadeIn seconds after
// the fade-in started the view is 2t visible; fSinceAssistant seconds after
// the assistant was invoked (when bAssistant) the view fades out in 0.25 s.
UBYTE plrGetScreenFadeOpacity(FLOAT fFadeIn, BOOL bAssistant, FLOAT fSinceAssistant);
