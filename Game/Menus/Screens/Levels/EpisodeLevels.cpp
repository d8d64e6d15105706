/*
 * Builds the two level list screens, keeps their info pane in step with the focused row and passes
 * on the level clicked. BuildLevelList makes the widgets and stores each level's world file in its
 * button; GetLevelWorld reads it back for the pane, the click handlers and the remembered
 * selection. A layout pass fits the list between picture and scroll bar and refills the pane,
 * which is also when a thumbnail still loading is asked for again. Clicks end in ChooseLevel or,
 * over the vote screen, in a map vote.
 */
#include "Game/Menus/Screens/Levels/EpisodeLevels.h"
#include "Game/Menus/Screens/Levels/EpisodeLevelList.h"
#include "Game/Menus/Screens/Shared/StandardAuxButtons.h"
#include "Game/Menus/Screens/Dialogs/MessageBox.h"
#include "Game/Menus/Screens/Multiplayer/Votes/InitiateVote.h"
#include "Game/Menus/Framework/Frame/ScreenFrame.h"
#include "Game/Menus/Framework/HolderWidget.h"
#include "Game/Menus/Framework/ScreenStack.h"
#include "Game/Menus/Framework/Palette/MenuPalette.h"
#include "Game/Menus/Framework/MenuParamHolder.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Menus/Widgets/Lists/ScrollbarWidget.h"
#include "Game/Menus/Widgets/Images/InfoWidget.h"
#include "Game/Menus/Widgets/Images/ImageWidget2.h"
#include "Game/Menus/Widgets/Text/ButtonWidget.h"
#include "Game/Profile/ProfileLevelRecords.h"
#include "Game/Project/GameConstants.h"
#include "Game/Rules/ProjectParams.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Game/Admin/AdminFunctions.h"
#include "Game/Instance/ProjectInstance.h"
#include "Engine/Files/GameData/SortedLevelList.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Graphics/Texture/BaseTexture.h"
#include "Engine/Core/Translation/Translation.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Base/Text/PlayTime.h"
#include "Engine/Base/Log/CodeGuard.h"
#include <memory>

namespace {

// The frame shows the menu world as an impostor behind the main panel.
constexpr INDEX _iLevelsFrameKind = 17;
// Coded boxes: the holder inside the safe area, the list beside the pane
// (its left and right edges are set at each layout), the pane over all.
constexpr FLOAT _afHolderBox[4] = {201000, 1000000, 199000, 1000000};
constexpr FLOAT _afListBox[4] = {1120000, 1010000, 990000, 990000};
constexpr FLOAT _afInfoBox[4] = {1000000, 1005000, 1000000, 995000};
constexpr FLOAT _fReferenceWidth = 640.0f;

// The hold shared by every level screen alive.
INDEX _ctWarningHolds = 0;
// Exists exactly while _ctWarningHolds is above zero: the first hold makes it, the last one
// destroys it.
std::unique_ptr<CImageFileWarningsOff> _pifwoHeld;

// The picture file the pane may ask for: a content path that exists, else
// the default thumbnail (when that exists), else none.
CString ThumbnailFile(const SLevelInfo &li) {
  // The default name comes from a freshly constructed episode record, so it follows that struct's
  // initial value.
  const CString strDefault = SEpisodeInfo().ei_strThumbnailFileName;
  const CString &strFile = li.li_strThumbnailFileName;
  // The path check comes first, so a path it refuses is never looked up in the file system.
  if (prjIsSafeContentPath(strFile) && filFileExists(strFile)) return strFile;
  return filFileExists(strDefault) ? strDefault : CString();
}

}  // namespace

CLevelScreenWarningsHold::CLevelScreenWarningsHold() {
  if (_ctWarningHolds++ == 0) _pifwoHeld = std::make_unique<CImageFileWarningsOff>();
}

CLevelScreenWarningsHold::~CLevelScreenWarningsHold() {
  if (--_ctWarningHolds == 0) _pifwoHeld.reset();
}

// Replaces the text rows only; the picture in wi is left for the caller to set.
void menFillLevelInfoRows(const SLevelInfo &li, const CGameTypeLevelStats &gtls, BOOL bScoreTwice, CWidgetInfo &wi) {
  wi.wi_awitlTextLines.Clear();
  wi.AddPair("RORUMenu.Episode=Episode:", li.li_strEpisodeName);
  // GD_NONE marks a level without statistics: the pane then has the episode row alone.
  if (gtls.gtls_gdDifficulty == GD_NONE) return;
  wi.AddPair("", CString());
  const CString strScore = strFromIntGrouped(gtls.gtls_uqScore.Get());
  wi.AddPair("RORUStatistics.MyHiScore=My High Score", strScore);
  if (bScoreTwice) wi.AddPair("RORUMenu.Score=Score", strScore);
  // 12 kills out of 40 read "12/40"; the secrets row is built the same way.
  wi.AddPair("RORUMenu.Kills=Kills", CString::PrintF("%1/%2", gtls.gtls_ulEnemiesKIA, gtls.gtls_ulEnemiesMAX));
  wi.AddPair("RORUMenu.Secrets=Secrets", CString::PrintF("%1/%2", gtls.gtls_ulSecretsFound, gtls.gtls_ulSecretsMAX));
  wi.AddPair("RORUStatistics.PlayingTime=Playing Time", strFormatPlayTime((FLOAT)gtls.gtls_slPlayTime));
  wi.AddPair("RORUStatistics.EstimatedTime=Estimated Time", li.li_strEstimatedTime);
  // Shown only when the table knows the difficulty: an empty default
  // stands for a missing key.
  const CString strName = mdGetEnumValueName(IDENT("EGameDifficulty"), gtls.gtls_gdDifficulty);
  // A difficulty value without a name in the enum just ends the rows here; those added above stay.
  if (strName.IsEmpty()) return;
  const CString strKey = CString::PrintF("PlayerProfile.Difficulty.%1=", strName);
  const CString strDifficulty = strTranslate(strKey.ConstData());
  if (strDifficulty.IsEmpty()) return;
  wi.AddPair("RORUMenu.Difficulty=Difficulty", CString::PrintF("%1 (x%2)", strDifficulty, gtls.gtls_ulScoreMultiplier));
}

// ---- both screens

void CLevelListScreen::BuildLevelList(const char *strTitle, const char *strEpisode, BOOL bCustomOnly) {
  // Cleared first because the early returns below leave them so, and the layout, pane and lookup
  // methods take null as "nothing was built".
  ms_plwLevelsList = nullptr;
  ms_piwInfoWidget = nullptr;
  ms_pswScrollbar = nullptr;
  const CPlayerProfile *ppp = prjGetPlayerProfile();
  if (CODEGUARD_CHECK(ppp == nullptr)) return;
  menBuildScreenFrame(this, strTitle, nullptr, _iLevelsFrameKind, FALSE, FALSE);
  CWidget *pwidPanel = CWidget::FindChild(ms_pwidRoot, IDENT("MainPanel"));
  if (CODEGUARD_CHECK(pwidPanel == nullptr)) return;
  const CMenuPalette *pmp = menGetMenuPalette();

  CHolderWidget *phw = new CHolderWidget;
  phw->SetRelativeBox(Box2f(_afHolderBox[0], _afHolderBox[1], _afHolderBox[2], _afHolderBox[3]));
  phw->SetParent(pwidPanel);

  ms_plwLevelsList = new CListWidget;
  ms_plwLevelsList->SetRelativeBox(Box2f(_afListBox[0], _afListBox[1], _afListBox[2], _afListBox[3]));
  // Without a palette the list keeps its own item height.
  if (pmp != nullptr) ms_plwLevelsList->SetItemHeight(pmp->mp_fFontSizeSmall);
  ms_plwLevelsList->SetParent(phw);

  ms_pswScrollbar = new CScrollbarWidget;
  ms_pswScrollbar->wid_bShowNoScroll = TRUE;
  ms_pswScrollbar->SetParent(phw);
  ms_pswScrollbar->SetScrolledWidget(ms_plwLevelsList);

  ms_piwInfoWidget = new CInfoWidget;
  ms_piwInfoWidget->wid_fAspectRatio = 2.0f;
  // The pane fetches nothing itself; ShowFocusedLevelInfo hands it its contents.
  ms_piwInfoWidget->wid_bAutoDataFetch = FALSE;
  ms_piwInfoWidget->SetRelativeBox(Box2f(_afInfoBox[0], _afInfoBox[1], _afInfoBox[2], _afInfoBox[3]));
  ms_piwInfoWidget->SetParent(phw);

  // Two lists: the full sorted one, and the levels the player may start, in the same order, which
  // becomes the order of the buttons.
  CStaticStackArray<SLevelInfo> ali, aliListed;
  GetSortedLevelList(ali);
  menCollectEpisodeLevels(ali, ppp, strEpisode, bCustomOnly, aliListed);
  for (INDEX i = 0; i < aliListed.Count(); i++) {
    const SLevelInfo &li = aliListed[i];
    CButtonWidget *pbw = new CButtonWidget;
    pbw->wid_idIdentifier = IDENT("Level");
    pbw->SetText(li.li_strTitle);
    pbw->wid_mtxtWidgetText.mtxt_idFontTemplate = IDENT(MEN_INFO_FONT_TEMPLATE);
    pbw->SetTextAlignment(GFU_TEXTALIGN_LEFT, GFU_TEXTALIGN_MIDDLE);
    pbw->SetTooltip("RORUMenu.LevelTooltip=Select level to play.");
    // The button shows the title, but the level is identified by its world file, so that travels
    // along as custom data for GetLevelWorld.
    CWidgetTextCustomData *pwtcd = new CWidgetTextCustomData;
    pwtcd->wtcd_str = li.li_strWorldFileName;
    pbw->SetCustomData(pwtcd);
    pbw->SetParent(ms_plwLevelsList);
  }
  menCreateStandardAuxButtons(ms_pwidRoot);
}

// The pointer returned leads into the button's own custom data and is good only as long as that
// lives; copy the text before closing the screen. Null and widgets outside the list give null.
const char *CLevelListScreen::GetLevelWorld(const CWidget *pwid) const {
  if (pwid == nullptr || ms_plwLevelsList == nullptr || pwid->GetParent() != ms_plwLevelsList) return nullptr;
  const CWidgetTextCustomData *pwtcd = dynamic_cast<const CWidgetTextCustomData *>(pwid->GetCustomData());
  return pwtcd != nullptr ? pwtcd->wtcd_str.ConstData() : nullptr;
}

// The base layout must run first, as the picture's pixel width is read from its result. The list's
// box is then changed, so the list and the scroll bar have to be placed and laid out a second
// time.
void CLevelListScreen::LayoutRoot(void) {
  CMenuScreen::LayoutRoot();
  if (ms_plwLevelsList == nullptr || ms_pswScrollbar == nullptr || ms_piwInfoWidget == nullptr) return;
  // The list starts right of the pane's picture and ends left of the bar.
  const FLOAT fBar = ms_pswScrollbar->wid_fScrollbarWidth;
  const Vector2l vClient = ms_plwLevelsList->GetClientSize();
  FLOAT fImage = 0.0f;
  if (ms_piwInfoWidget->wid_piwImage != nullptr && vClient.x > 0) {
    // Pixels become units of 640 across the client width: a picture 300 pixels wide in a client
    // width of 960 gives 300 * 640 / 960 = 200.
    fImage = (FLOAT)widPixelBoxSize(ms_piwInfoWidget->wid_piwImage->wid_boxAbsolute).x * _fReferenceWidth / (FLOAT)vClient.x;
  }
  Box2f box = ms_plwLevelsList->wid_boxRelative;
  // With a bar of 10 and a picture of 200 the left edge is 1000000 + 1000 * 210 = 1210000 and the
  // right edge 1000000 - 2000 * 10 = 980000. The right side leaves twice the bar's width.
  box.x0 = 1000000.0f + 1000.0f * (fBar + fImage);
  box.x1 = 1000000.0f - 2000.0f * fBar;
  ms_plwLevelsList->SetRelativeBox(box);
  ms_plwLevelsList->wid_boxAbsolute = CWidget::GetPixelBoxInParent(ms_plwLevelsList);
  ms_plwLevelsList->Layout();
  ms_pswScrollbar->wid_boxAbsolute = CWidget::GetPixelBoxInParent(ms_pswScrollbar);
  ms_pswScrollbar->Layout();
}

void CLevelListScreen::ShowFocusedLevelInfo(BOOL bScoreTwice) {
  if (ms_piwInfoWidget == nullptr) return;
  const CPlayerProfile *ppp = prjGetPlayerProfile();
  const char *strWorld = GetLevelWorld(GetFocusedWidget());
  SLevelInfo li;
  // No profile, a focus outside the list or a world the level list doesn't know all empty the
  // pane.
  if (ppp == nullptr || strWorld == nullptr || !prjFindLevelInfo(strWorld, li)) {
    ms_piwInfoWidget->ShowInfo(nullptr);
    return;
  }
  // Starts without the earlier picture, which is why that has to be carried over below while the
  // new one loads.
  CWidgetInfo wi;
  // Cooperative play has its own statistics; every other game type reads the block chosen by
  // FALSE.
  menFillLevelInfoRows(li, prjGetProfileLevelStats(ppp, strWorld, gam_gtGameType == GT_COOPERATIVE), bScoreTwice, wi);
  // A picture still on its way leaves the one shown before.
  CTexture *ptx = dynamic_cast<CTexture *>(ms_tcThumbnails.Obtain(mdTypeOf<CTexture>(), ThumbnailFile(li)));
  if (ptx != nullptr) wi.wi_ptxImage = ptx;
  else if (ms_piwInfoWidget->wid_pwiDisplayed != nullptr) wi.wi_ptxImage = ms_piwInfoWidget->wid_pwiDisplayed->wi_ptxImage;
  ms_piwInfoWidget->ShowInfo(&wi);
}

void CLevelListScreen::ChooseLevel(const CString &strWorld) {
  if (gam_gtGameType == GT_SINGLEPLAYER) {
    gam_strLevel = strWorld;
    menPushScreen(MEN_CHOOSE_DIFFICULTY_CLASS, nullptr);
    return;
  }
  // Game types other than single player and cooperative choose nothing here.
  if (gam_gtGameType != GT_COOPERATIVE) return;
  // Looked up and checked before anything is stored or closed, so a missing screen leaves the
  // choice undone.
  CMenuScreen *pmsBelow = GetScreenBelow();
  if (CODEGUARD_CHECK(pmsBelow == nullptr)) return;
  gam_strLevel = strWorld;
  Close(MEN_LEVEL_CHOSEN_RESULT);
  pmsBelow->Close(0);
}

// ---- the episode's levels

void CMSEpisodeLevels::BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) {
  (void)strClassName;
  // Without parameters the episode name is empty.
  const CString strEpisode = pmph != nullptr ? pmph->GetNamedString("EpisodeName") : CString();
  BuildLevelList("RORUMenu.EpisodeLevels=Episode Levels", strEpisode, FALSE);
}

void CMSEpisodeLevels::LayoutRoot(void) {
  CLevelListScreen::LayoutRoot();
  ShowFocusedLevelInfo(FALSE);
}

// In cooperative play the stack must be this screen, then CMSChooseEpisode, then the screen that
// asked; any other arrangement stops at a code guard before a level is stored or a vote is
// started.
void CMSEpisodeLevels::Level_OnClick(CWidget *pwid) {
  const char *strWorld = GetLevelWorld(pwid);
  if (CODEGUARD_CHECK(dynamic_cast<CButtonWidget *>(pwid) == nullptr || strWorld == nullptr)) return;
  // Copied because closing the screens may take the button, and the text in it, away.
  const CString strLevel = strWorld;
  if (gam_gtGameType != GT_COOPERATIVE) {
    ChooseLevel(strLevel);
    return;
  }
  CMenuScreen *pmsEpisodes = GetScreenBelow();
  if (CODEGUARD_CHECK(menGetActiveScreen() != this)) return;
  if (CODEGUARD_CHECK(pmsEpisodes == nullptr || menGetScreenClassName(pmsEpisodes) != "CMSChooseEpisode")) return;
  CMenuScreen *pmsAsking = pmsEpisodes->GetScreenBelow();
  if (CODEGUARD_CHECK(pmsAsking == nullptr)) return;
  if (menGetScreenClassName(pmsAsking) == MEN_INITIATE_VOTE_CLASS) {
    // A vote already running gets a message instead, and the level screens stay open.
    if (IsVoteInProgress()) {
      menShowCouldNotStartVote();
      return;
    }
    // The level goes to the vote alone; gam_strLevel is not touched on this path.
    jorrVoteChangeMap(strLevel);
    menCloseAllScreens();
    return;
  }
  ChooseLevel(strLevel);
}

// ---- the custom levels

void CMSChooseLevel::BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) {
  (void)strClassName, (void)pmph;
  // Cleared before building, so a failed or empty list leaves LayoutRoot nothing to select.
  ms_hwidAutoSelect = nullptr;
  // The episode name is empty because bCustomOnly takes the custom levels of every episode.
  BuildLevelList("RORUMenu.ChooseLevel=Choose Level", "", TRUE);
  if (ms_plwLevelsList == nullptr || ms_plwLevelsList->wid_cwidWidgets.Count() == 0) return;
  const CString strLast = prjGetProfileLastCustomLevel(prjGetPlayerProfile());
  CWidget *pwidFirst = ms_plwLevelsList->wid_cwidWidgets[0];
  // The first button is the fallback when no last level is recorded or it is no longer listed.
  CWidget *pwidAuto = pwidFirst;
  for (INDEX i = 0; i < ms_plwLevelsList->wid_cwidWidgets.Count(); i++) {
    CWidget *pwid = ms_plwLevelsList->wid_cwidWidgets[i];
    const char *strWorld = GetLevelWorld(pwid);
    if (!strLast.IsEmpty() && strWorld != nullptr && strCompareNoCase(strWorld, strLast) == 0) {
      pwidAuto = pwid;
      break;
    }
  }
  // Only remembered here; marking, scrolling and focusing wait for the first layout, when the list
  // has its size.
  ms_hwidAutoSelect = pwidAuto;
}

void CMSChooseLevel::LayoutRoot(void) {
  CLevelListScreen::LayoutRoot();
  ShowFocusedLevelInfo(TRUE);
  CWidget *pwidAuto = ms_hwidAutoSelect.Get();
  if (pwidAuto == nullptr) return;
  // Cleared so this happens once; otherwise each later layout would pull the focus back from the
  // row the player moved to.
  ms_hwidAutoSelect = nullptr;
  MarkWidgetInGroup(pwidAuto, IDENT("WidgetGroup.LastPlayed"));
  if (ms_plwLevelsList != nullptr) ms_plwLevelsList->ScrollToChild(pwidAuto);
  // The pane follows the focus: it shows the remembered level from now on.
  SetFocusedWidget(pwidAuto, FALSE);
}

// Unlike the episode list's handler this one has no vote branch: the level goes straight to
// ChooseLevel.
void CMSChooseLevel::Level_OnClick(CWidget *pwid) {
  const char *strWorld = GetLevelWorld(pwid);
  if (CODEGUARD_CHECK(dynamic_cast<CButtonWidget *>(pwid) == nullptr || strWorld == nullptr)) return;
  ChooseLevel(CString(strWorld));
}
