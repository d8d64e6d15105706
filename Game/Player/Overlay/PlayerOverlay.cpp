// The player's 2D overlays: the order they draw in each frame, and the
// targeted name, the death texts, the cheat list and the screen fades as
// records of the frame; the death-match score board draws itself.
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Player/Overlay/OverlayFrame.h"
#include "Game/Player/Overlay/OverlaySettings.h"
#include "Game/Player/Overlay/OverlayTexts.h"
#include "Game/Hud/Core/HudEntity.h"
#include "Game/Hud/DeathmatchScores.h"
#include "Game/Input/ProjectInputCvars.h"
#include "Game/Profile/ReplaceControlNames.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Game/Rules/WorldInfo/WorldInfoEntity.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Engine/Rendering/Text/TextQueue.h"
#include "Network/NetworkState.h"

// Draws back to front, so the order of the calls decides what covers what. The overlays made of
// records go through Draw, while the text queue, the HUD and the score board draw themselves in
// between.
void CPlayerPuppetEntity::RenderOverlay(CDrawPort *pdp, BOOL bLimitedFrame, BOOL bCameraView, FLOAT fCameraAspect) {
  if (pdp == nullptr) return;
  CDrawPortScope dps;
  gfxBeginDrawingToDrawPort(dps, pdp, GFX_DRAW_2D);
  COverlayFrame of;
  of.SetCanvas(pdp);
  if (CFontInstance *pfi = gfxGetDefaultFont()) of.of_fiHudText = *pfi;
  // Each overlay draws before the next one starts, so the HUD and the text
  // queue keep their places among them.
  auto Draw = [&of](void (CPlayerPuppetEntity::*pfAdd)(COverlayFrame &), CPlayerPuppetEntity *ppup) {
    // The records of earlier overlays stay in the frame, so the index where this overlay begins is
    // passed on to Draw. An overlay that adds nothing leaves the index at the end of the list.
    const INDEX iFirst = (INDEX)of.of_aoiItems.size();
    (ppup->*pfAdd)(of);
    of.Draw(iFirst);
  };
  if (hud_bShowCoords) RenderViewRayDebugText(pdp);
  // The expiry check sits inside the overlay, so a limited frame neither shows the name nor clears
  // it.
  if (en_strTargetedPlayerName != "" && !bLimitedFrame) Draw(&CPlayerPuppetEntity::AddTargetedNameOverlay, this);
  if (!CPuppetEntity::IsAlive()) Draw(&CPlayerPuppetEntity::AddDeathTextsOverlay, this);
  if (en_htqTextQueue != nullptr) en_htqTextQueue->RenderTexts2D(FALSE);
  // Called in every frame; the overlay itself decides whether cheats are allowed and adds nothing
  // otherwise.
  Draw(&CPlayerPuppetEntity::AddCheatListOverlay, this);
  CHUD *phud = en_hhudHeadUpDisplay.Get();
  // Another player's puppet shows its HUD only while a demo plays, the same condition that
  // RenderHudInView uses.
  if (phud != nullptr && (IsLocalPlayer() || netIsPlayingDemo())) {
    phud->Render(bCameraView, fCameraAspect);
  }
  const CGameInfoEntity *pgie = plrGetGameInfo();
  // A declared winner brings up the scores even if the player has not asked for them.
  if (prjIsDeathmatch() && (en_bRenderScores || (pgie != nullptr && pgie->IsWinnerDeclared()))) {
    hudRenderDeathmatchScores(this);
  }
  // Comes last so that the black and the glare also cover the HUD and the scores.
  Draw(&CPlayerPuppetEntity::AddScreenFadesOverlay, this);
}

// Clearing the expired name makes RenderOverlay skip this overlay in later frames, until a new
// name is set.
void CPlayerPuppetEntity::AddTargetedNameOverlay(COverlayFrame &of) {
  const FLOAT fLeft = timToSeconds(en_tmTargetedPlayerNameExpireTime - prjGetCurrentTime());
  if (fLeft < 0.0f) {
    en_strTargetedPlayerName = "";
    return;
  }
  // The callback receives the measured size of the text, which is needed to centre it. On a canvas
  // 1920 wide a name 200 wide starts at 960 - 100 = 860.
  of.AddText(en_strTargetedPlayerName, of.of_fiHudText, plrGetTargetedNameColor(fLeft), [&of](const Vector2f &v) {
    return Vector2f(of.of_fWidth / 2.0f - v.x / 2.0f, of.of_fHeight / 2.0f - 50.0f);
  });
}

void CPlayerPuppetEntity::AddDeathTextsOverlay(COverlayFrame &of) {
  CFontInstance fi;
  fi.SetFont(en_pfntBig.Get());
  fi.SetShadowDistance(0.2f);
  fi.SetShadowDirection(-45.0f);
  fi.fi_colShadow = 0xFF000000UL;
  fi.fi_fScale = 0.35f * hudGetScale();
  CGameInfoEntity *pgie = plrGetGameInfo();
  const BOOL bSinglePlayer = pgie != nullptr && pgie->en_gamGameParams.sgp_gtGameType == GT_SINGLEPLAYER;
  // Without a game info the credits count as unlimited and the game as not single-player, so the
  // player still gets the invitation to respawn.
  const INDEX iCredits = pgie != nullptr ? (INDEX)pgie->en_gsGameStats.gs_iRespawnCredits.Get() : -1;
  const BOOL bRecent = timToSeconds(prjGetCurrentTime() - en_tmDeath) < 1.0f;
  SDeathTexts dt = plrGetDeathTexts(bSinglePlayer, iCredits, bRecent);
  // The braces are replaced before the text is added, because its position depends on the width of
  // the final wording.
  if (dt.dt_strLower != "") dt.dt_strLower = ReplaceControlNames(dt.dt_strLower);
  const FLOAT fCentreY = of.of_fHeight / 2.0f;
  if (dt.dt_strUpper != "") {
    of.AddText(dt.dt_strUpper, fi, fi.fi_colDefault, [&of, fCentreY](const Vector2f &v) {
      // Subtracting the height puts the bottom of this text 3 units above the middle. The lower
      // text starts 3 units below it, so the gap between them is 6 whatever the font scale.
      return Vector2f(of.of_fWidth / 2.0f - v.x / 2.0f, fCentreY - 3.0f - v.y);
    });
  }
  if (dt.dt_strLower != "") {
    of.AddText(dt.dt_strLower, fi, fi.fi_colDefault, [&of, fCentreY](const Vector2f &v) {
      return Vector2f(of.of_fWidth / 2.0f - v.x / 2.0f, fCentreY + 3.0f);
    });
  }
}

void CPlayerPuppetEntity::AddCheatListOverlay(COverlayFrame &of) {
  CGameInfoEntity *pgie = plrGetGameInfo();
  if (pgie == nullptr || !pgie->AllowsCheating()) return;
  // Outside deathmatch the third-person view needs no cheat level, so it is listed only in
  // deathmatch.
  const CString strList =
    plrGetCheatListText(cht_bEnableCheats, en_ulCheatFlags, simRealTimeFactor, prjIsDeathmatch() && en_bAvatarViewMode);
  const Vector2f vSize = of.MeasureText(strList, of.of_fiHudText);
  // Anchored to the right edge, so the list grows to the left. With a width of 1920, no margin and
  // a text 300 wide, x is 1550; the box, 10 larger on each side, spans 1540 to 1860.
  const Vector2f vPos(of.of_fWidth - 60.0f - vSize.x - of.of_fSafeMarginX - 10.0f, of.of_fSafeMarginY + 85.0f);
  of.AddBox(vPos - Vector2f(10, 10), vSize + Vector2f(20, 20), 0x80000000UL);
  of.AddText(strList, of.of_fiHudText, of.of_fiHudText.fi_colDefault, [vPos](const Vector2f &) { return vPos; });
}

// Adds up to two boxes over the whole screen. The black one runs on real time and needs a player
// brain as operator; the bomb glare runs on game time, does not depend on the brain and lies on
// top.
void CPlayerPuppetEntity::AddScreenFadesOverlay(COverlayFrame &of) {
  const Vector2f vScreen(of.of_fWidth, of.of_fHeight);
  if (CPlayerBrainEntity *pbr = dynamic_cast<CPlayerBrainEntity *>(en_henOperator.Get())) {
    const Time tmReal = timGetRealTime();
    FLOAT fFadeIn = timToSeconds(tmReal - pbr->en_tmStartFadein);
    // A start in the future is taken as finished, also in later frames.
    if (fFadeIn < 0.0f) {
      pbr->en_tmStartFadein = Time{0};
      // At half a second plrGetScreenFadeOpacity counts the fade-in as complete, so this frame
      // already shows the full view.
      fFadeIn = 0.5f;
    }
    const BOOL bAssistant = pbr->en_tmOrvantaInvoked != TIME_NEVER;
    // TIME_NEVER is a marker, so it is kept out of the subtraction.
    const FLOAT fSinceAssistant = bAssistant ? timToSeconds(tmReal - pbr->en_tmOrvantaInvoked) : 0.0f;
    const UBYTE ubOpacity = plrGetScreenFadeOpacity(fFadeIn, bAssistant, fSinceAssistant);
    // A fully visible view adds no box. The shift fills only the top byte, so 128 becomes
    // 0x80000000, half-opaque black.
    if (ubOpacity != 0) of.AddBox(Vector2f(0, 0), vScreen, (COLOR)ubOpacity << 24);
  }
  const CWorldInfoEntity *pwie = wldGetWorldInfo();
  const CGlobalGameJorrParams *pggp = prjGetGlobalGameJorrParams();
  if (pwie == nullptr || pggp == nullptr) return;
  const FLOAT fSinceBomb = timToSeconds(prjGetCurrentTime() - pwie->en_tmBrovikBombExploded);
  const FLOAT fPeriod = pggp->ggp_fBrovikBombGlarePeriod;
  // The first test also guards the division below. Half a second into a period of 2 s the colour
  // is taken at 0.25 of the gradient; past the period nothing is added.
  if (fPeriod > 0.0f && fPeriod >= fSinceBomb) {
    of.AddBox(Vector2f(0, 0), vScreen, pggp->ggp_grBrovikBombGlare.GetColorAt(fSinceBomb / fPeriod));
  }
}
