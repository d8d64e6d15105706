/*
 * Paints the score table anew on each call: it installs a private font, maps a 640 x 480 layout
 * onto the draw port, draws background, rules and headings, then fills and sorts the player list
 * and prints the rows. Print passes no font of its own, so the text depends on the default font
 * and on the scale last set in it. The player list outlives the call but is emptied before the
 * function ends, so only its storage carries over.
 */
#include "Game/Hud/DeathmatchScores.h"
#include "Game/Hud/Elements/SimpleHudElementKinds.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Game/Rules/GameInfo/ScoreBoard.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Core/Translation/Translation.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/GfxEnums.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Engine/Rendering/Text/FontInstance.h"
#include "Engine/Rendering/Text/TextDrawing.h"
#include "Engine/Rendering/Text/TextLayout.h"
#include <memory>

namespace {

// The top byte of these colours is the alpha: 0x80 lets about half of the view through the
// background, while the others are opaque.
constexpr COLOR dms_colBackground = 0x80000000UL;
constexpr COLOR dms_colRule = 0xFFFF0000UL;
constexpr COLOR dms_colText = 0xFFFFFFFFUL;
constexpr COLOR dms_colOwnRow = 0xFFFFFF7FUL;
constexpr COLOR dms_colOtherRow = 0xFFBFBFFFUL;
// Seconds from the round's end to the next round.
constexpr DOUBLE dms_dNextRoundSeconds = 10.0;

// Kept across frames so that the board allocates only while the game grows.
CStaticStackArray<CPlayerPuppetEntity *> &BoardPlayers(void) {
  static std::unique_ptr<CStaticStackArray<CPlayerPuppetEntity *>> _pappup;
  if (_pappup == nullptr) {
    _pappup = std::make_unique<CStaticStackArray<CPlayerPuppetEntity *>>();
    _pappup->SetAllocationStep(16);
  }
  return *_pappup;
}

// Measures with the font handed in at its present scale, so the scale must be set before the call
// and stay the same for the print.
FLOAT TextWidth(const char *strText, const CFontInstance &fi) {
  Vector2f vSize(0, 0);
  txtMeasureText(vSize, strText, &fi);
  return vSize.x;
}

void Print(const char *strText, FLOAT fX, FLOAT fY, COLOR col) { gfxDrawText3D(strText, Vector3f(fX, fY, 0.0f), col); }

void Line(FLOAT fX0, FLOAT fY0, FLOAT fX1, FLOAT fY1) {
  gfuDrawLine(Vector3f(fX0, fY0, 0.0f), Vector3f(fX1, fY1, 0.0f), dms_colRule, GFU_STIPPLE_SOLID);
}

}  // namespace

void hudRenderDeathmatchScores(const CPlayerPuppetEntity *ppupOwner) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr || pgd->gd_pdpCurrent == nullptr) return;
  // The application's overlay font, copied: the board's scales stay its own.
  CFontInstance fi;
  if (const CFontInstance *pfiApp = gfxGetDefaultFont()) fi = *pfiApp;
  CFontInstance *pfiWas = gfxGetDefaultFont();
  // The default font now points at a local variable. Any return added between here and the restore
  // at the end would leave it dangling.
  gfxSetDefaultFont(&fi);
  fi.fi_fScale = 0.4f;
  const char *strFrags = strTranslate("RORUScores.Frags=Frags");
  // The frags column is fitted to its translated heading, with the left edge cut to a whole
  // number. A heading 30.7 wide gives 409: the rule stands at 409.5 and the text runs from 417 to
  // 447.7, short of the next rule at 455.5.
  const FLOAT fFragsX = 439.0f - (FLOAT)(INDEX)TextWidth(strFrags, fi);

  CDrawPortScope dps;
  gfxBeginDrawing640x480(dps, pgd->gd_pdpCurrent);
  pgd->SetBlendType(GFU_BT_TRANSLUCENT);
  gfuDrawFilledRectangle(Box2f(95.0f, 30.0f, 545.0f, 450.0f), dms_colBackground);
  Line(135.5f, 95.5f, 505.5f, 95.5f);
  Line(fFragsX + 0.5f, 80.5f, fFragsX + 0.5f, 400.5f);
  Line(455.5f, 80.5f, 455.5f, 400.5f);
  Print(strTranslate("RORUScores.PlayerName=Player name"), 140.0f, 80.0f, dms_colText);
  Print(strFrags, fFragsX + 8.0f, 80.0f, dms_colText);
  Print(strTranslate("RORUScores.Deaths=Deaths"), 460.0f, 80.0f, dms_colText);

  CGameInfoEntity *pgie = wldGetGameInfo();
  if (pgie != nullptr) {
    CStaticStackArray<CPlayerPuppetEntity *> &appup = BoardPlayers();
    SortPlayersByScore(appup);
    fi.fi_fScale = 0.5f;
    if (pgie->IsWinnerDeclared()) {
      // The first entry after sorting is named as the winner. An empty list drops this line but
      // keeps the countdown.
      if (appup.Count() > 0) {
        const CString strWinner =
          CString::PrintF(strTranslate("RORUScores.Winner=%1 wins"), appup[0]->en_strCurrentPlayerName);
        Print(strWinner.ConstData(), 140.0f, 50.0f, dms_colText);
      }
      // The board stays up past the next round's time: the count goes on below 0.
      const DOUBLE dSince = timToSeconds(prjGetCurrentTime() - pgie->en_tmRoundEnd);
      const CString strCount = CString::PrintF("%1", hudIntegerText(dms_dNextRoundSeconds - dSince));
      // Subtracting the width right-aligns the count at 500, so it does not wander as its digits
      // change.
      Print(strCount.ConstData(), 500.0f - TextWidth(strCount.ConstData(), fi), 50.0f, dms_colText);
    }
    fi.fi_fScale = 0.33f;
    for (INDEX i = 0; i < appup.Count(); i++) {
      const CPlayerPuppetEntity *ppup = appup[i];
      const FLOAT fY = 103.0f + 16.0f * (FLOAT)i;
      // A null owner matches no row, which leaves all of them in the plain colour.
      const COLOR col = ppup == ppupOwner ? dms_colOwnRow : dms_colOtherRow;
      Print(ppup->en_strCurrentPlayerName.ConstData(), 143.0f, fY, col);
      Print(CString::PrintF("%1", ppup->en_slFrags).ConstData(), fFragsX + 5.0f, fY, col);
      Print(CString::PrintF("%1", ppup->en_slDeaths).ConstData(), 465.0f, fY, col);
    }
    // The list points at entities that may go before the next frame.
    appup.PopAll();
  }
  gfxSetDefaultFont(pfiWas);
}
