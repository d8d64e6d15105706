// What the player's view draws over the game: the HUD, the time played and
// the clock, and the build label.
#include "Engine/Input/Controllers/PlayerController.h"
#include "Engine/Input/Controllers/CommandPlaceholders.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/Text/TextDrawing.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Engine/Core/Startup/CoreMain.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Player/ViewListeners.h"
#include "Game/Profile/PlayerProfile.h"
#include "Game/Input/ProjectInputCvars.h"
#include "Game/Rules/WorldInfoEntity.h"

namespace {

// Prints a line in a size and colour, placed by a function of its measured
// size. Without a default font nothing is printed.
template<class FPlace> void PrintLine(const char *strText, FLOAT fScale, COLOR col, FPlace fPlace) {
  CFontInstance *pfiDefault = gfxGetDefaultFont();
  if (pfiDefault == nullptr) return;
  CFontInstance fi = *pfiDefault;
  fi.fi_fScale = pfiDefault->fi_fScale * fScale;
  fi.fi_colDefault = col;
  Vector2f vSize;
  const Vector2f vPos = fPlace(txtMeasureText(vSize, strText, &fi));
  gfxSetDefaultFont(&fi);
  gfxDrawText3D(strText, Vector3f(vPos.x, vPos.y, 0.0f), col);
  gfxSetDefaultFont(pfiDefault);
}

}  // namespace

void CPlayerController::RenderOverlay(CDrawPort *pdp) {
  CPlayerBrainEntity *penBrain = GetBrain();
  if (penBrain != nullptr) {
    penBrain->RenderHUD(pdp);
  } else {
    gfxDrawNothing(0);
  }
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  // The player hears the world from its view: the shown camera, else the
  // puppet.
  CPlayerPuppetEntity *ppup = penBrain != nullptr ? penBrain->GetPuppet() : nullptr;
  if (pwie != nullptr && ppup != nullptr) plrAddViewListener(ppup, ppup->GetCurrentCamera());
  if (pdp == nullptr) return;
  const FLOAT fWidth = (FLOAT)pdp->GetFullWidth();
  const FLOAT fHeight = (FLOAT)pdp->GetFullHeight();
  if (hud_bShowTime && pwie != nullptr) {
    const Time tmPlayed = Time{(SQUAD)((DOUBLE)pwie->GetPlayedSeconds() * 4294967296.0)};
    const CString strTime = timFormatCalendarTime(tmPlayed, "%H:%M:%S");
    PrintLine(strTime, 2.0f, 0xFFFFFF00, [&](const Vector2f &vSize) { return Vector2f((fWidth - vSize.x) / 2, 0); });
  }
  if (hud_bShowClock) {
    const CString strClock = timFormatCalendarTime(timFromCalendarTime(timGetSystemTime()), "%H:%M");
    PrintLine(strClock, 1.0f, 0xFF00FFFF, [&](const Vector2f &vSize) { return Vector2f(fWidth - vSize.x, 0); });
  }
  if (prj_bShowBuildLabel) {
    // The safe area of the profile's system options, centred (none: all).
    CPlayerProfile *ppp = prjGetPlayerProfile();
    FLOAT fSafeX = ppp != nullptr ? ppp->pp_psoSystemOptions.pso_fSafeAreaX : 1.0f;
    FLOAT fSafeY = ppp != nullptr ? ppp->pp_psoSystemOptions.pso_fSafeAreaY : 1.0f;
    if (!(fSafeX > 0.0f && fSafeX <= 1.0f)) fSafeX = 1.0f;
    if (!(fSafeY > 0.0f && fSafeY <= 1.0f)) fSafeY = 1.0f;
    const FLOAT fLeft = fWidth * (1.0f - fSafeX) / 2.0f;
    const FLOAT fBottom = fHeight - fHeight * (1.0f - fSafeY) / 2.0f;
    const CString strVersion = sysFormatVersionString(sys_vrVersion);
    PrintLine(strVersion, 1.0f, 0xFFFFFFFF, [&](const Vector2f &vSize) {
      gfuDrawFilledRectangle(Box2f(fLeft, fBottom - vSize.y, fLeft + vSize.x, fBottom), 0x7F000000);  // translucent black
      return Vector2f(fLeft, fBottom - vSize.y);
    });
  }
}
