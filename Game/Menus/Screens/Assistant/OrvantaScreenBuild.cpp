// The assistant browser's widgets, what it opens with, and its holder.

#include "Game/Menus/Screens/Assistant/OrvantaScreen.h"
#include "Game/Menus/MenuConstants.h"
#include "Game/Menus/Framework/Frame/AuxButtonHolder.h"
#include "Game/Menus/Framework/HolderWidget.h"
#include "Game/Menus/Framework/MenuParamHolder.h"
#include "Game/Menus/Framework/Palette/MenuPalette.h"
#include "Game/Menus/Widgets/Frame/EffectWidget.h"
#include "Game/Menus/Widgets/Images/ImageWidget.h"
#include "Game/Menus/Widgets/Images/ImageWidget2.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Menus/Widgets/Lists/ScrollbarWidget.h"
#include "Game/Menus/Widgets/Text/ButtonWidget.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"
#include "Game/Menus/Widgets/Text/TextWidget.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/Loading/WorldLoader.h"
#include "Game/Player/Inventory/OrvantaMessageData.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Rules/WorldInfo/WorldInfoEntity.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/World/Worlds/World.h"

namespace {

// Builds the screen's widget tree and decides what it opens on. BuildWidgets runs once CanBuild
// agrees: it makes the panels, reads the menu parameters, adds the tabs, then lets
// BringLevelMessages set the opening flags before the captions and the button bar are worked out.
// The small helpers here create a widget, attach it to its parent and cope with a missing palette.
// Each tab carries a COrvantaThemeData2, which orvGetWidgetTheme reads back to tell which theme a
// widget stands for. ms_bEndOfGame must be settled before messages are touched, because
// GetMessageHolder picks the copy or the live holder by it.
constexpr Box2f _boxOrvFull(1000000, 1000000, 1000000, 1000000);

// Only the word TRUE counts, in upper or lower case; a value such as "1" reads as false, and so
// does a missing parameter holder.
BOOL OrvParamIsTrue(const CMenuParamHolder *pmph, const char *strName) {
  return pmph != nullptr && strCompareNoCase(pmph->GetNamedString(strName).ConstData(), "TRUE") == 0;
}

// A frame over a panel: a border image that takes no focus.
CButtonWidget *NewOrvFrame(CWidget *pwidParent, const Box2f &box, CImageMatrix *pimBorder) {
  CButtonWidget *pbw = new CButtonWidget;
  pbw->SetRelativeBox(box);
  pbw->SetParent(pwidParent);
  pbw->SetBorder(pimBorder);
  pbw->SetFocusable(FALSE);
  return pbw;
}

// The frame of the panels, in the list items' colours.
CButtonWidget *NewOrvSharpFrame(CWidget *pwidParent, const CMenuPalette *pmp) {
  // Without a palette the frame is still made, with a null border and its default colours.
  CButtonWidget *pbw = NewOrvFrame(pwidParent, _boxOrvFull, pmp != nullptr ? pmp->mp_pimWidgetBorderSharp.Get() : nullptr);
  if (pmp != nullptr) pbw->SetColorScheme(pmp->mp_wcsListItems);
  return pbw;
}

// The grid a panel shows behind its content.
void NewOrvGrid(CWidget *pwidParent, const CMenuPalette *pmp) {
  CImageWidget *piw = new CImageWidget;
  piw->SetRelativeBox(_boxOrvFull);
  piw->SetParent(pwidParent);
  if (pmp != nullptr) piw->wid_pimImage = pmp->mp_pimOrvantaGrid;
  piw->SetRenderMode(IWRM_REPEAT);
  piw->wid_btBlendType = GFU_BT_ADDALPHA;
  // The grid is blended additively, so the fallback colour of 0 adds nothing to the panel behind
  // it.
  piw->wid_wcsColorScheme.SetAll(pmp != nullptr ? pmp->mp_colMenuPanelGrid : 0);
}

// The panels only hold: the focus goes to what is in them.
CHolderWidget *NewOrvPanel(CWidget *pwidParent, const Box2f &box) {
  CHolderWidget *phw = new CHolderWidget;
  phw->SetRelativeBox(box);
  phw->SetParent(pwidParent);
  phw->SetFocusable(FALSE);
  return phw;
}

// The first level of a game: no statistics to show yet.
BOOL OrvIsFirstLevel(const CString &strWorld) {
  return strCompareNoCase(strWorld.ConstData(), ORV_FIRST_LEVEL_WORLD) == 0 ||
         strCompareNoCase(strWorld.ConstData(), ORV_DEMO_FIRST_LEVEL_WORLD) == 0;
}

}  // namespace

CDataType *COrvantaThemeData2::mdGetDataType(void) const { return mdTypeOf<COrvantaThemeData2>(); }

// The name is sought in a fixed order: the simulation's own name, then the world a requested load
// is heading for, then the file of the world in place. The loader has to be asked before the world
// file, or a level change would bring the messages of the level being left. A null simulation
// gives an empty name.
CString orvGetShownSimulationName(CSimulation *psim) {
  if (psim == nullptr) return CString();
  if (!psim->sim_strName.IsEmpty()) return psim->sim_strName;
  // A fresh load has no name of its own yet, and a level change still has
  // the old world's.
  const CWorldLoader *pwl = psim->sim_pwlLoader;
  if (pwl != nullptr && pwl->IsRequested()) return pwl->GetWorldName();
  return psim->GetWorldFileName();
}

// A null widget, one without custom data and one with data of another class all give NT_NONE, so
// callers can pass whatever a handle or a marked group returns without checking it first.
OrvantaTheme orvGetWidgetTheme(const CWidget *pwid) {
  const COrvantaThemeData2 *pncd = pwid != nullptr ? dynamic_cast<const COrvantaThemeData2 *>(pwid->GetCustomData()) : nullptr;
  return pncd != nullptr ? pncd->ncd_ntTheme : NT_NONE;
}

CMSOrvanta2::CMSOrvanta2() : ms_orhResources(ORV_RESOURCE_HOLDER_SIZE) {
  ms_antThemes.SetAllocationStep(16);
  // The texture is created through the class's data type, by the overload of new that takes one,
  // and the screen holds it until its destructor.
  ms_pctxWorld = new (mdTypeOf<CCanvasTexture>()) CCanvasTexture;
}

// These are let go in the body, in this order; otherwise they would go in the reverse order of
// their declaration in the class.
CMSOrvanta2::~CMSOrvanta2() {
  ms_pnmdOpenMessage = nullptr;
  ms_nmhEndOfGameCopy.Clear();
  ms_orhResources.Clear();
  ms_antThemes.Clear();
  ms_pctxWorld = nullptr;
  ms_ptexBackgound = nullptr;
}

// At the end of the game everything that reads or marks messages through here works on the
// screen's copy, so the read marks never reach the live holder. The copy needs no project
// instance, hence the test comes first. Callers have to expect null in the other case.
COrvantaMessageHolder *CMSOrvanta2::GetMessageHolder(void) {
  if (ms_bEndOfGame) return &ms_nmhEndOfGameCopy;
  CProjectInstance *ppi = prjGetProjectInstance();
  if (CODEGUARD_CHECK(ppi == nullptr)) return nullptr;
  return ppi->GetActiveOrvantaMessageHolder();
}

// BuildWidgets relies on this test to use the project instance and the active message holder
// without checking them again; drop a condition here and those uses need their own.
BOOL CMSOrvanta2::CanBuild(void) {
  CProjectInstance *ppi = prjGetProjectInstance();
  if (CODEGUARD_CHECK(ppi == nullptr)) return FALSE;
  CSimulation *psim = ppi->pi_psimSimulation;
  if (CODEGUARD_CHECK(ppi->GetActiveOrvantaMessageHolder() == nullptr || psim == nullptr)) return FALSE;
  return !CODEGUARD_CHECK(psim->GetWorld() == nullptr);
}

// A missing instance, simulation or world simply means no statistics, so unlike CanBuild this
// raises no guard.
BOOL CMSOrvanta2::HasStatisticsToShow(void) {
  CProjectInstance *ppi = prjGetProjectInstance();
  CSimulation *psim = ppi != nullptr ? ppi->pi_psimSimulation : nullptr;
  if (ppi == nullptr || psim == nullptr) return FALSE;
  CWorld *pwo = psim->GetWorld();
  CWorldInfoEntity *pwie = pwo != nullptr ? dynamic_cast<CWorldInfoEntity *>(pwo->wo_penWorldInfo) : nullptr;
  // One source is enough: carried statistics count even when the world has no world info, and the
  // world's game information counts when nothing was carried.
  return ppi->pi_pgsCarriedStats != nullptr || (pwie != nullptr && pwie->GetGameInfo() != nullptr);
}

// Adds the start message and the level's own, then records in the holder which of them to open on.
// On the first level the start message is always flagged; on a later one only if the level brought
// none and there are no statistics to show. With two level messages on a later level, the start
// message stays unflagged and anmpLevel[1] becomes the level message.
void CMSOrvanta2::BringLevelMessages(BOOL bStatistics) {
  CProjectInstance *ppi = prjGetProjectInstance();
  CSimulation *psim = ppi != nullptr ? ppi->pi_psimSimulation : nullptr;
  COrvantaMessageHolder *pnmh = GetMessageHolder();
  // 7. and 8. The messages the level brings (the one on its way, when a
  // world loads).
  const CString strName = orvGetShownSimulationName(psim);
  const CString strWorld = strName.IsEmpty() ? CString() : prjGetWorldFromFile(strName);
  const BOOL bFirstLevel = OrvIsFirstLevel(strWorld);
  CStaticStackArray<OrvantaMessagePath> anmpStart, anmpLevel;
  AddStartMessage(!bFirstLevel, anmpStart);
  AddLevelMessages(strWorld, anmpLevel);

  // 9. and 10. What the screen opens on.
  if (pnmh == nullptr) return;
  if (anmpStart.Count() > 0) {
    pnmh->nmh_nmpDefaultMessage = anmpStart[0];
    pnmh->nmh_bShowDefaultMessage = bFirstLevel || (anmpLevel.Count() == 0 && !bStatistics);
    if (bFirstLevel) ms_bAutoSelectMessage = TRUE;
  } else if (pnmh->nmh_bShowDefaultMessage) {
    ms_bAutoSelectMessage = TRUE;
  }
  if (anmpLevel.Count() > 0) {
    // The level's first message is the last path.
    pnmh->nmh_nmpLevelMessage = anmpLevel[anmpLevel.Count() - 1];
    pnmh->nmh_bShowLevelMessage = TRUE;
    ms_bAutoSelectMessage = TRUE;
  } else if (pnmh->nmh_bShowLevelMessage) {
    ms_bAutoSelectMessage = TRUE;
  }
}

// Makes one tab and ties it to its theme three ways: the caption comes from the table, the custom
// data lets FindThemeButton find it, and the entry in ms_antThemes makes BuildWidgets refresh its
// caption. A tab added by other means would miss some of these.
CButtonWidget *CMSOrvanta2::AddThemeButton(CListWidget *plw, const char *strIdentifier, OrvantaTheme nt,
                                           BOOL bEnabled) {
  // Indexed by the theme's value, so the order has to follow the OrvantaTheme enumeration: a value
  // of 3 picks the Enemies caption. The empty strings keep the places of themes without a caption;
  // removing them would shift those after them.
  static const char *const _astrOrvCaptions[] = {
    "RORUMenu.Strategy=Strategy", "RORUMenu.Hints=Hints",           "", "RORUMenu.Enemies=Enemies",
    "RORUMenu.Weapons=Weapons",   "RORUMenu.Statistics=Statistics", "",
  };
  // A value outside the table, NT_NONE included if it is negative, gets an empty caption instead
  // of reading past the ends.
  const char *strCaption = nt >= 0 && nt < (INDEX)(sizeof(_astrOrvCaptions) / sizeof(_astrOrvCaptions[0]))
                             ? _astrOrvCaptions[nt]
                             : "";
  const CMenuPalette *pmp = menGetMenuPalette();
  CButtonWidget *pbw = new CButtonWidget;
  pbw->SetIdentifier(IDENT(strIdentifier));
  pbw->SetParent(plw);
  pbw->wid_mtxtWidgetText.mtxt_idFontTemplate = IDENT("WidgetFont");
  if (pmp != nullptr) {
    pbw->SetFontSize(pmp->mp_fFontSizeMedium);
    pbw->SetBorder(pmp->mp_pimWidgetBorderSharp.Get());
  }
  pbw->SetText(strCaption);
  pbw->SetTextAlignment(GFU_TEXTALIGN_RIGHT, GFU_TEXTALIGN_MIDDLE);
  pbw->wid_afWorkArea[0] = 0.05f;
  pbw->wid_afWorkArea[1] = 0.95f;
  pbw->wid_wsStates |= WS_MARKABLE;
  // Marking a tab puts it in this group, and Step compares the group's marked widget with
  // ms_hwidMarkedTheme to turn the mark into a call of SelectTheme.
  pbw->wid_pidPreferredMarkedGroup = men_idWidgetGroupThemes;
  if (!bEnabled) pbw->Gray();
  COrvantaThemeData2 *pncd = new COrvantaThemeData2;
  pncd->ncd_ntTheme = nt;
  // The caption is kept here as it was given, without translation or count. RefreshThemeCaption
  // starts from it each time, so "Hints (2)" becomes "Hints (1)" and not "Hints (2) (1)".
  pncd->ncd_strTitle = strCaption;
  pbw->SetCustomData(pncd);
  ms_antThemes.Push() = nt;
  return pbw;
}

void CMSOrvanta2::BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) {
  (void)strClassName;
  // Returning here leaves ms_pwidRoot as it was, and Step does nothing while that is null.
  if (!CanBuild()) return;
  CProjectInstance *ppi = prjGetProjectInstance();
  const CMenuPalette *pmp = menGetMenuPalette();

  // 1. The root and the panels, the background first.
  CreateRootWidget();
  ms_phwBackground = NewOrvPanel(ms_pwidRoot, Box2f(0, 202900, 1000000, 195500));
  CButtonWidget *pbwBackground =
    NewOrvFrame(ms_phwBackground, _boxOrvFull, pmp != nullptr ? pmp->mp_pimMainPanelBorder.Get() : nullptr);
  pbwBackground->wid_wcsColorScheme.SetAll(pmp != nullptr ? pmp->mp_colMessageBoxBorder : 0);
  ms_ptexBackgound = pmp != nullptr ? pmp->mp_ptxOrvantaBackgound.Get() : nullptr;

  ms_plwThemes = new CListWidget;
  ms_plwThemes->SetRelativeBox(ms_boxThemePanel);
  ms_plwThemes->SetParent(ms_pwidRoot);
  if (pmp != nullptr) ms_plwThemes->SetItemHeight(pmp->mp_fFontSizeMedium);
  ms_plwThemes->wid_fListItemSpacing = 5.0f;

  // 2. What the parameters ask for.
  ms_bLockToStats = OrvParamIsTrue(pmph, "MenuParam.LockToStats");
  ms_bEndOfGame = OrvParamIsTrue(pmph, "MenuParam.EndOfGame");
  if (ms_bEndOfGame) {
    // Step repeats this rule each frame at the end of the game; setting it here gives the first
    // UpdateButtonBar below the right answer already.
    ms_bAllowScreenExit = ppi->pi_iStopMode == PSM_NONE || ppi->pi_iStopMode == PSM_NOMENUS;
    // Read at the end of the game, the messages stay unread in the game.
    ms_nmhEndOfGameCopy = *ppi->GetActiveOrvantaMessageHolder();
  }

  // 3. The tabs; the map and the exit have none.
  AddThemeButton(ms_plwThemes, "Strategy", NT_STRATEGY, !ms_bLockToStats);
  AddThemeButton(ms_plwThemes, "Hints", NT_HINTS, !ms_bLockToStats);
  AddThemeButton(ms_plwThemes, "Enemies", NT_ENEMIES, !ms_bLockToStats);
  AddThemeButton(ms_plwThemes, "Weapons", NT_WEAPONS, !ms_bLockToStats);
  // The statistics are the one tab the lock leaves open, so this one ignores it; step 6 may still
  // gray it when there is nothing to show.
  AddThemeButton(ms_plwThemes, "Statistics", NT_STATISTICS, TRUE);

  // 4. The other panels and labels.
  ms_phwMessagePanel = NewOrvPanel(ms_pwidRoot, ms_boxMessagePanel);
  NewOrvGrid(ms_phwMessagePanel, pmp);
  ms_plwMessages = new CListWidget;
  ms_plwMessages->SetRelativeBox(Box2f(1005000, 1005000, 985000, 995000));
  ms_plwMessages->SetParent(ms_phwMessagePanel);
  if (pmp != nullptr) ms_plwMessages->SetItemHeight(pmp->mp_fOrvantaMessageFontSize);
  ms_pswMessageListScroller = new CScrollbarWidget;
  ms_pswMessageListScroller->SetParent(ms_phwMessagePanel);
  ms_pswMessageListScroller->SetScrolledWidget(ms_plwMessages);
  ms_pbwMessagePanelFrame = NewOrvSharpFrame(ms_phwMessagePanel, pmp);

  ms_phwRenderPanel = NewOrvPanel(ms_pwidRoot, ms_boxRenderPanel);
  NewOrvGrid(ms_phwRenderPanel, pmp);
  ms_phwInfoPanel = NewOrvPanel(ms_pwidRoot, ms_boxInfoPanel);
  NewOrvGrid(ms_phwInfoPanel, pmp);

  ms_piwMessageImage = new CImageWidget2;
  ms_piwMessageImage->SetRelativeBox(_boxOrvFull);
  ms_piwMessageImage->SetParent(ms_phwRenderPanel);
  ms_piwMessageImage->wid_iwrmRenderMode = IWRM_FIT_COVER;
  ms_piwMessageImage->SetAlignment(GFU_TEXTALIGN_CENTER, GFU_TEXTALIGN_MIDDLE);
  NewOrvSharpFrame(ms_phwRenderPanel, pmp);

  ms_plwMessageTitle = new CLabelWidget;
  ms_plwMessageTitle->SetRelativeBox(Box2f(1005000, 1000000, 985000, 1020000));
  ms_plwMessageTitle->SetParent(ms_phwInfoPanel);
  ms_plwMessageTitle->SetFontTemplate(IDENT("OrvantaMessage.Title"));
  if (pmp != nullptr) ms_plwMessageTitle->SetFontSize(pmp->mp_fFontSizeSmall);
  ms_plwMessageTitle->SetValueAlignment(GFU_TEXTALIGN_LEFT, GFU_TEXTALIGN_MIDDLE);
  ms_plwMessageTitle->SetFocusable(TRUE);
  ms_plwMessageTitle->SetEditable(FALSE);

  ms_ptwMessageText = new CTextWidget;
  ms_ptwMessageText->SetRelativeBox(Box2f(1005000, 1025000, 980000, 995000));
  ms_ptwMessageText->SetParent(ms_phwInfoPanel);
  ms_ptwMessageText->wid_mtxtText.mtxt_idFontTemplate = IDENT("OrvantaMessage.Text");
  if (pmp != nullptr) ms_ptwMessageText->SetFontSize(pmp->mp_fOrvantaMessageFontSize);
  ms_pswMessageInfoScroller = new CScrollbarWidget;
  ms_pswMessageInfoScroller->SetParent(ms_phwInfoPanel);
  ms_pswMessageInfoScroller->SetScrolledWidget(ms_ptwMessageText);
  ms_pswMessageInfoScroller->wid_spPlacement = SP_PARENT_BORDER;
  NewOrvSharpFrame(ms_phwInfoPanel, pmp);

  CEffectWidget *pewBand = new CEffectWidget;
  pewBand->SetRelativeBox(Box2f(0, 0, 1000000, 202900));
  pewBand->SetParent(ms_pwidRoot);
  pewBand->SetEffectColor(0xFF000000UL);

  ms_plwMenuNameLabel = new CLabelWidget;
  ms_plwMenuNameLabel->SetRelativeBox(Box2f(201000, 200000, 230000, 203200));
  ms_plwMenuNameLabel->SetParent(ms_pwidRoot);
  ms_plwMenuNameLabel->SetText("RORUMenu.Orvanta=Orvanta");
  ms_plwMenuNameLabel->SetValueAlignment(GFU_TEXTALIGN_LEFT, GFU_TEXTALIGN_MIDDLE);
  if (pmp != nullptr) {
    ms_plwMenuNameLabel->SetFontSize(pmp->mp_fFontSizeMedium);
    ms_plwMenuNameLabel->wid_wcsColorScheme.wcs_colDefaultHighlight = pmp->mp_colMenuTitleHightlight;
    ms_plwMenuNameLabel->wid_wcsColorScheme.wcs_colDefaultGlow = pmp->mp_colMenuTitleGlow;
  }
  // Lit for good, as the other screens' titles are.
  ms_plwMenuNameLabel->wid_iGlowCounter++;
  ms_plwMenuNameLabel->ChangeHighlight(TRUE);

  ms_plwTitle = new CLabelWidget;
  ms_plwTitle->SetRelativeBox(Box2f(180000, 200000, 199000, 203200));
  ms_plwTitle->SetParent(ms_pwidRoot);
  ms_plwTitle->SetValueAlignment(GFU_TEXTALIGN_RIGHT, GFU_TEXTALIGN_MIDDLE);
  // The end of the game wins when both flags are set. With neither, the title gets no text here.
  if (ms_bEndOfGame) {
    ms_plwTitle->SetText("RORUMenu.GameCompleted=Game Completed");
  } else if (ms_bLockToStats) {
    ms_plwTitle->SetText("RORUMenu.LevelCompleted=Level Completed");
  }

  // 5. The tab wanted first and the third button's caption.
  const BOOL bStatisticsWanted = pmph != nullptr && pmph->GetNamedString("MenuParam.DesiredTheme") == "Statistics";
  ms_bContinueButton = OrvParamIsTrue(pmph, "MenuParam.ContinueButton");

  // 6. Statistics: the game keeps them, or the world's game information.
  const BOOL bStatistics = HasStatisticsToShow();
  if (!bStatistics) {
    // The statistics button works only while this count is below 1. SelectTheme adds one when the
    // tab opens and takes one off when it is left, so this extra one, never taken back here, keeps
    // the button off even after the tab has been left.
    ms_iStatisticsLock++;
    if (CButtonWidget *pbw = FindThemeButton(NT_STATISTICS)) pbw->Gray();
  }

  // 7. to 10. The messages the level brings, and what the screen opens on.
  BringLevelMessages(bStatistics);

  // 11. The button bar.
  ms_abhButtonBar = widNewAuxButtonHolder(ms_pwidRoot, Box2f(200000, 195800, 200000, 197800));
  // This caption is set once; those of buttons 2 and 3 depend on the state and are set by
  // UpdateButtonBar each time it runs.
  ms_abhButtonBar->SetButtonLabel(1, MC_F2, "RORUMenu.Statistics=Statistics", ABAA_NONE);

  // 12. The tabs count their unread messages.
  for (INDEX i = 0; i < ms_antThemes.Count(); i++) RefreshThemeCaption(ms_antThemes[i]);

  // 13. The statistics first when asked for or locked.
  if (bStatisticsWanted || ms_bLockToStats) {
    ms_bShowStatisticsTheme = TRUE;
    // BringLevelMessages may just have asked for a message to be selected, so this has to come
    // after it. UnlockStatistics turns the selection on again.
    ms_bAutoSelectMessage = FALSE;
  }

  // 14. and 15. The bar's state, the test bot's pace and the slide-in.
  UpdateButtonBar();
  // Step acts for the bot only past this time, so its first move comes at least a second after the
  // screen was built.
  if (prjIsRunningTest()) ms_tmNextAutoStep = timGetRealTime() + Time{TIM_ONESECOND};
  ms_tmLastFrame = timGetRealTime();
  // The slide-in is timed from here, and BeginExit refuses to start until more than
  // ms_fScrollDuration has passed since.
  ms_tmScrollTimestamp = ms_tmLastFrame;

  // 16. The message to open on.
  ms_pnmdOpenMessage = nullptr;
  if (pmph != nullptr) {
    Ptr<CSmartObject> pso = pmph->GetNamedValue("MenuParam.OpenMessage").GetResource();
    if (COrvantaMessageData *pnmd = dynamic_cast<COrvantaMessageData *>(pso.Get())) ms_pnmdOpenMessage = pnmd;
  }
}
