/*
 * Works out the wording, colours and opacities of the player's overlays from plain arguments,
 * without touching any entity or drawing anything. An empty string in the death texts means that
 * line is not shown. The cheat list is built by appending to one string, so the order of the calls
 * is the order on screen. The two numeric functions clamp before they convert to an integer, so
 * late or negative times still give a valid byte.
 */
#include "Game/Player/Overlay/OverlayTexts.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Rules/GameInfo/Cheats.h"
#include "Engine/Core/Translation/Translation.h"
#include <algorithm>
#include <cmath>

SDeathTexts plrGetDeathTexts(BOOL bSinglePlayer, INDEX iRespawnCredits, BOOL bRecent) {
  SDeathTexts dt;
  if (bSinglePlayer) {
    dt.dt_strUpper = strTranslate("RORUGameGameOver=Game over");
    if (!bRecent) dt.dt_strLower = strTranslate("RORUGamePlayerReload=Press fire to load the last saved game");
    return dt;
  }
  if (iRespawnCredits != -1) {
    dt.dt_strUpper = CString::PrintF(strTranslate("RORURespawnCreditsLeft=Respawn credits left: %1"), iRespawnCredits);
  }
  // With 0 credits the upper text still reports 0 left while the lower one stays empty, so the
  // player is not invited to respawn. With -1 it is the other way round: no count, but the
  // invitation appears once the death is no longer recent.
  if ((iRespawnCredits == -1 || iRespawnCredits > 0) && !bRecent) {
    dt.dt_strLower = strTranslate("RORUGamePlayerRespawn=Press fire to respawn");
  }
  return dt;
}

namespace {

struct SCheatLine {
  ULONG cl_ulFlag;
  const char *cl_strName;
};
// The cheats that change how the player moves, lives and aims, as listed
// first.
constexpr SCheatLine _aclFirst[] = {
  {PCF_GOD, "RORUHud.Cheats.God=God"},
  {PCF_INVISIBLE, "RORUHud.Cheats.Invisible=Invisible"},
  {PCF_GHOST, "RORUHud.Cheats.Ghost=Ghost"},
  {PCF_FLY, "RORUHud.Cheats.Fly=Fly"},
  {PCF_TURBO, "RORUHud.Cheats.Turbo=Turbo"},
  {PCF_AUTO_AIMING, "RORUHud.Cheats.AutoAiming=Auto aiming"},
};
// Kept apart from the first table so that the real time factor and third-person lines, which have
// no flag here, can stand between the two groups.
constexpr SCheatLine _aclLast[] = {
  {PCF_INFINITE_AMMO, "RORUHud.Cheats.InfiniteAmmo=InfiniteAmmo"},
  {PCF_UNLIMITED_TIME_IN_PAST, "RORUHud.Cheats.UnlimitedTimeInPast=UnlimitedTimeInPast"},
};

void AddLine(CString &str, const CString &strLine) { str = str + " - " + strLine + "\n"; }

template<size_t N> void AddFlagLines(CString &str, const SCheatLine (&acl)[N], ULONG ulFlags) {
  for (const SCheatLine &cl : acl) {
    if (ulFlags & cl.cl_ulFlag) AddLine(str, strTranslate(cl.cl_strName));
  }
}

}  // namespace

CString plrGetCheatListText(INDEX iCheatLevel, ULONG ulCheatFlags, FLOAT fRealTimeFactor,
                            BOOL bAvatarViewInDeathmatch) {
  CString str = iCheatLevel < CHTL_DEVELOPER ? strTranslate("RORUHud.Cheats.EnabledNormal=CHEATS ENABLED")
                                              : strTranslate("RORUHud.Cheats.EnabledDev=DEVELOPER CHEATS ENABLED");
  str = str + "\n";
  AddFlagLines(str, _aclFirst, ulCheatFlags);
  if (fRealTimeFactor != 1.0f) {
    AddLine(str, CString(strTranslate("RORUHud.Cheats.Real time factor=Real time factor ")) +
                   CString::PrintF("%1", fRealTimeFactor));
  }
  if (bAvatarViewInDeathmatch) AddLine(str, strTranslate("RORUHud.Cheats.3rdPersonView=3rd person view"));
  AddFlagLines(str, _aclLast, ulCheatFlags);
  return str;
}

COLOR plrGetTargetedNameColor(FLOAT fSecondsLeft) {
  // Full opacity lasts until half a second is left. At 0.25 s the product is 127.5, which the cast
  // cuts to 127, giving 0x7FFFFFFF.
  const FLOAT fAlpha = std::clamp(255.0f * 2.0f * fSecondsLeft, 0.0f, 255.0f);
  return 0x00FFFFFFUL | ((COLOR)fAlpha << 24);
}

UBYTE plrGetScreenFadeOpacity(FLOAT fFadeIn, BOOL bAssistant, FLOAT fSinceAssistant) {
  FLOAT fVisible = 1.0f;
  if (fFadeIn < 0.5f) fVisible = 2.0f * std::max(fFadeIn, 0.0f);
  // The two fades multiply, so either can black out the screen alone. With fFadeIn 0.25 and
  // fSinceAssistant 0.125 the view is 0.5 x 0.5 = 0.25 visible, and the opacity is 255 x 0.75,
  // rounded to 191.
  if (bAssistant) fVisible *= std::clamp(1.0f - 4.0f * fSinceAssistant, 0.0f, 1.0f);
  return (UBYTE)std::lround(255.0f * std::clamp(1.0f - fVisible, 0.0f, 1.0f));
}
