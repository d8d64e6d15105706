// The join-game list's row texts, its row widget and the cooperative query.
#include "Game/Menus/Screens/Multiplayer/Join/SessionRows.h"
#include "Game/Menus/Screens/Multiplayer/ServerListScreen.h"
#include "Game/Menus/Screens/Difficulty/DifficultyButtons.h"
#include "Game/Menus/Framework/Palette/MenuPalette.h"
#include "Game/Menus/Framework/Services/MenuSettings.h"
#include "Game/Menus/MenuConstants.h"
#include "Game/Menus/Widgets/Network/ConnectionQualityWidget.h"
#include "Game/Menus/Widgets/Text/ButtonWidget.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"
#include "Game/Input/ProjectInputCvars.h"
#include "Network/Discovery/EnumeratedSession.h"
#include "Engine/Base/Text/StringMap.h"
#include "Engine/Core/Translation/Translation.h"
#include <algorithm>

namespace {

// A count from another host, read as the signed number it was meant as.
SQUAD SessionSlotCount(ULONG ulCount) { return (SQUAD)(SLONG)ulCount; }

INDEX ClampSessionCount(SQUAD sqCount) { return (INDEX)std::clamp<SQUAD>(sqCount, 0, MEN_SESSION_PLAYERS_MAX); }

// The cells' left and right edges (coded boxes).
struct SSessionCellEdges {
  FLOAT sce_fLeft;
  FLOAT sce_fRight;
};
constexpr SSessionCellEdges _asceSessionCells[SRC_COUNT + 1] = {
  {1000000, -999760}, {-999760, -999520}, {-999520, -999350},
  {-999350, -999175}, {-999175, -999050}, {-999050, 1000000},
};

FLOAT SessionRowFontSize(void) {
  const CMenuPalette *pmp = menGetMenuPalette();
  return pmp != nullptr ? pmp->mp_fFontSizeSmall : 20.0f;
}

void PlaceSessionCell(CWidget *pwid, INDEX iCell) {
  pwid->SetRelativeBox(Box2f(_asceSessionCells[iCell].sce_fLeft, 0, _asceSessionCells[iCell].sce_fRight, 1000000));
}

CLabelWidget *NewSessionCell(CWidget *pwidRow, INDEX iCell, const char *strText, BOOL bLiteral) {
  CLabelWidget *plw = new CLabelWidget;
  plw->SetParent(pwidRow);
  PlaceSessionCell(plw, iCell);
  plw->SetFontTemplate(IDENT("InfoFont"));
  plw->SetFontSize(SessionRowFontSize());
  plw->SetValueAlignment(GFU_TEXTALIGN_LEFT, GFU_TEXTALIGN_MIDDLE);
  plw->SetText(strText);
  plw->wid_mtxtText.mtxt_bLiteral = bLiteral;
  // The host's texts are cut to their column, never scaled or wrapped.
  if (iCell <= SRC_DIFFICULTY) plw->wid_tfmFitMode = TFM_TEXT_CLIP;
  return plw;
}

}  // namespace

INDEX menCountSessionPlayers(ULONG ulFullPublic, ULONG ulFullPrivate) {
  return ClampSessionCount(SessionSlotCount(ulFullPublic) + SessionSlotCount(ulFullPrivate));
}

INDEX menCountSessionCapacity(ULONG ulFreePublic, ULONG ulFreePrivate, INDEX ctPlayers) {
  return ClampSessionCount(SessionSlotCount(ulFreePublic) + SessionSlotCount(ulFreePrivate) + ctPlayers);
}

CString menGetSessionPingText(ULONG ulPing) {
  return CString::PrintF("%1", (INDEX)std::min<ULONG>(ulPing, MEN_SESSION_PING_SHOWN_MAX));
}

SSessionRowTexts menGetSessionRowTexts(const CEnumeratedSession &es) {
  SSessionRowTexts srt;
  const CStringMap &sm = es.es_smProperties;
  srt.srt_ctPlayers = menCountSessionPlayers(es.es_ulFullPublicSlots, es.es_ulFullPrivateSlots);
  srt.srt_ctCapacity = menCountSessionCapacity(es.es_ulFreePublicSlots, es.es_ulFreePrivateSlots, srt.srt_ctPlayers);
  srt.srt_iPing = (INDEX)std::min<ULONG>(es.es_ulPing, MEN_SESSION_PING_SHOWN_MAX);
  srt.srt_astrCells[SRC_SERVER] = sm.GetValueOf("Server");
  srt.srt_astrCells[SRC_LEVEL] = menGetSessionLevelName(sm);
  srt.srt_astrCells[SRC_DIFFICULTY] =
    CString::PrintF("%1 (x%2)", menGetSessionDifficultyText(sm), sm.GetIndexValueOf("Scoremultiplier"));
  srt.srt_astrCells[SRC_CUSTOMIZED] =
    strTranslate(sm.GetIndexValueOf("DifficultyCustomized") == 1 ? "RORUMenu.Yes=Yes" : "RORUMenu.No=No");
  srt.srt_astrCells[SRC_PLAYERS] = CString::PrintF("%1/%2", srt.srt_ctPlayers, srt.srt_ctCapacity);
  return srt;
}

BOOL menIsSessionPlayerCountListed(INDEX ctPlayers) {
  return ctPlayers >= men_ctServerFilterPlayersMin && ctPlayers <= men_ctServerFilterPlayersMax;
}

void menNormalizeSessionPlayerFilters(void) {
  // A maximum below 1 leaves no room: the minimum is 1 all the same.
  men_ctServerFilterPlayersMin = std::max<INDEX>(1, std::min(men_ctServerFilterPlayersMin, men_ctServerFilterPlayersMax));
  men_ctServerFilterPlayersMax =
    std::clamp<INDEX>(men_ctServerFilterPlayersMax, men_ctServerFilterPlayersMin, MEN_SESSION_PLAYERS_MAX);
}

CButtonWidget *menAddSessionRow(CWidget *pwidParent, const CString (&astrCells)[SRC_COUNT], INDEX iPing,
                                const char *strPingText) {
  CButtonWidget *pbw = new CButtonWidget;
  pbw->SetParent(pwidParent);
  // A session's texts are shown as they are; the header's are translated.
  const BOOL bLiteral = strPingText == nullptr;
  for (INDEX i = 0; i < SRC_COUNT; i++) NewSessionCell(pbw, i, astrCells[i], bLiteral);
  if (strPingText != nullptr) {
    NewSessionCell(pbw, SRC_COUNT, strPingText, FALSE);
  } else if (!prj_bSymbolicPingDisplay) {
    NewSessionCell(pbw, SRC_COUNT, CString::PrintF("%1", std::clamp<INDEX>(iPing, 0, MEN_SESSION_PING_SHOWN_MAX)),
                   TRUE);
  } else {
    CConnectionQualityWidget *pcqw = new CConnectionQualityWidget;
    pcqw->SetParent(pbw);
    PlaceSessionCell(pcqw, SRC_COUNT);
    pcqw->wid_iPing = iPing;
  }
  return pbw;
}

void menBuildCoopSessionQuery(CStringMap &smQuery) {
  smQuery.Clear();
  smQuery.SetValue("QueryName", "Coop");
  smQuery.SetValue("GameType", "Standard");
  smQuery.SetValue("GameMode", "Cooperative");
  if (!men_strServerFilterLevel.IsEmpty()) smQuery.SetValue("Level", men_strServerFilterLevel.GetFileBaseName());
  static const char *const astrDifficulties[] = {"Casual", "Easy", "Normal", "Hard", "Brovik", "Frantic"};
  const INDEX iDifficulty = (INDEX)men_gdServerFilterDifficulty;
  if (iDifficulty >= 1 && iDifficulty <= 6) smQuery.SetValue("Difficulty", astrDifficulties[iDifficulty - 1]);
  if (men_iServerFilterCustomDifficulty != 2) {
    smQuery.SetIndexValue("DifficultyCustomized", men_iServerFilterCustomDifficulty);
  }
}
