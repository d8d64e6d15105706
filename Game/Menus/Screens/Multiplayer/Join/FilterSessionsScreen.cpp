// The session filter screen: its rows, the level it lends gam_strLevel for,
// the player-count choices that limit each other, and the reset.
#include "Game/Menus/Screens/Multiplayer/Join/FilterSessionsScreen.h"
#include "Game/Menus/Screens/Multiplayer/Join/SessionRows.h"
#include "Game/Menus/Screens/Levels/EpisodeLevelList.h"
#include "Game/Menus/Screens/Shared/StandardAuxButtons.h"
#include "Game/Menus/Screens/Dialogs/MessageBox.h"
#include "Game/Menus/Framework/Frame/ScreenFrame.h"
#include "Game/Menus/Framework/MenuSounds.h"
#include "Game/Menus/Framework/Palette/MenuPalette.h"
#include "Game/Menus/Framework/Services/MenuSettings.h"
#include "Game/Menus/DifficultyNames.h"
#include "Game/Menus/MenuConstants.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Menus/Widgets/Lists/ScrollbarWidget.h"
#include "Game/Menus/Widgets/Options/MultichoiceWidget.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"
#include "Game/Profile/ProfileLevelRecords.h"
#include "Game/Project/GameConstants.h"
#include "Engine/Files/GameData/SortedLevelList.h"
#include "Engine/Core/Cvars/ConsoleVariables.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Input/Bindings/SystemCommands.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <cerrno>
#include <climits>
#include <cstdlib>

namespace {

constexpr INDEX _iFilterFrameKind = 17;
constexpr const char *_strAnyFilter = "RORUMenu.Any=Any";

// Makes a linked row without choices. The caller adds them afterwards, either with AddChoice on
// the link or, for the player counts, through FillFilterNumbers.
CMultichoiceWidget *NewFilterChoice(CListWidget *plw, const char *strIdentifier, const char *strCaption,
                                    const char *strTooltip, const char *strCvar) {
  CMultichoiceWidget *pmw = new CMultichoiceWidget;
  pmw->SetParent(plw);
  pmw->SetIdentifier(IDENT(strIdentifier));
  pmw->wid_mtxtWidgetText.mtxt_idFontTemplate = IDENT("WidgetFont");
  pmw->SetWidgetText(strCaption, TRUE);
  pmw->SetTooltip(strTooltip);
  pmw->LinkCvar(strCvar);
  return pmw;
}

// The options of a choice, emptied; null, with the code guard, without the
// row or its link.
CWidgetCvarOptionCollection *EmptiedFilterOptions(CMultichoiceWidget *pmw) {
  if (CODEGUARD_CHECK(pmw == nullptr)) return nullptr;
  if (CODEGUARD_CHECK(pmw->wid_pwclCvarLink == nullptr)) return nullptr;
  CWidgetCvarLink *pwcl = pmw->wid_pwclCvarLink;
  // The collection is made on first need and reused after that. Clearing it here lets a refill
  // replace the old choices instead of adding to them.
  if (pwcl->wcl_pwcocOptions == nullptr) pwcl->wcl_pwcocOptions = new CWidgetCvarOptionCollection;
  pwcl->wcl_pwcocOptions->wcoc_awcoItems.Clear();
  return pwcl->wcl_pwcocOptions;
}

// Offers iFirst to iLast, both included: 2 and 5 give "2", "3", "4" and "5". If iFirst is above
// iLast the row ends up with no choices, because the old ones are already cleared.
void FillFilterNumbers(CMultichoiceWidget *pmw, INDEX iFirst, INDEX iLast) {
  CWidgetCvarOptionCollection *pwcoc = EmptiedFilterOptions(pmw);
  if (pwcoc == nullptr) return;
  for (INDEX i = iFirst; i <= iLast; i++) {
    CWidgetCvarOption &wco = pwcoc->wcoc_awcoItems.Push();
    wco.wco_strName = CString::PrintF("%1", i);
    wco.wco_strValue = wco.wco_strName;
  }
}

// The declared default of the filter variable read as an integer; the
// table's value when the text is no number.
INDEX FilterDefault(const char *strCvar, INDEX iFallback) {
  CString strCurrent, strDefault;
  // A variable whose values cannot be fetched takes the fallback as well.
  if (!cvarGetValues(strCvar, strCurrent, strDefault)) return iFallback;
  const char *strText = strDefault.ConstData();
  char *pchEnd = nullptr;
  // strtoll sets errno on overflow but does not clear it on success, so an older error would
  // otherwise be taken for one of this call.
  errno = 0;
  const long long sqValue = strtoll(strText, &pchEnd, 10);
  // An unmoved end pointer means no digits were read, errno reports a value too big for long long,
  // and the bounds catch what would not fit an int. "abc" and "3000000000" give the fallback,
  // while "12abc" gives 12, because text after the number is ignored.
  if (pchEnd == strText || errno != 0 || sqValue < INT_MIN || sqValue > INT_MAX) return iFallback;
  return (INDEX)sqValue;
}

}  // namespace

void CMSFilterSessions::BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) {
  (void)strClassName, (void)pmph;
  ms_plwList = nullptr;
  ms_plwLevel = nullptr;
  ms_pmwPlayersMin = ms_pmwPlayersMax = nullptr;
  // The level is put aside before the variable is emptied on the next line; OnClosing writes it
  // back. In the other order the player's own choice would be lost.
  ms_strEntryLevel = gam_strLevel;
  gam_strLevel = "";
  // The filter's level is lent to gam_strLevel only if the list still has it. Otherwise
  // gam_strLevel stays empty, so the level screens do not start from an unknown file.
  if (!men_strServerFilterLevel.IsEmpty()) {
    CStaticStackArray<SLevelInfo> ali;
    GetSortedLevelList(ali);
    for (INDEX i = 0; i < ali.Count(); i++) {
      if (ali[i].li_strWorldFileName == men_strServerFilterLevel) {
        gam_strLevel = ali[i].li_strWorldFileName;
        break;
      }
    }
  }
  menBuildScreenFrame(this, "RORUMenu.FilterSessions=Filter Sessions", nullptr, _iFilterFrameKind, FALSE, FALSE);
  CWidget *pwidPanel = CWidget::FindChild(ms_pwidRoot, IDENT("MainPanel"));
  // gam_strLevel has already been replaced at this point. Its old value is in ms_strEntryLevel, so
  // OnClosing can restore it even after a build that stops here.
  if (CODEGUARD_CHECK(pwidPanel == nullptr)) return;
  const CMenuPalette *pmp = menGetMenuPalette();

  ms_plwList = new CListWidget;
  ms_plwList->SetParent(pwidPanel);
  ms_plwList->SetRelativeBox(Box2f(1040000, 1120000, 960000, 880000));
  ms_plwList->SetAlignment(GFU_TEXTALIGN_CENTER, GFU_TEXTALIGN_MIDDLE);
  if (pmp != nullptr) ms_plwList->wid_fListItemHeight = pmp->mp_fFontSizeMedium;
  CScrollbarWidget *psb = new CScrollbarWidget;
  psb->SetParent(pwidPanel);
  psb->SetScrolledWidget(ms_plwList);

  ms_plwLevel = new CLabelWidget;
  ms_plwLevel->SetParent(ms_plwList);
  ms_plwLevel->SetIdentifier(IDENT("Level"));
  ms_plwLevel->SetFocusable(TRUE);
  ms_plwLevel->SetEditable(FALSE);
  ms_plwLevel->SetFontTemplate(IDENT("WidgetFont"));
  ms_plwLevel->SetTextAlignment(GFU_TEXTALIGN_RIGHT, GFU_TEXTALIGN_MIDDLE);
  ms_plwLevel->SetValueAlignment(GFU_TEXTALIGN_LEFT, GFU_TEXTALIGN_MIDDLE);
  // The title ends at 0.49 and the text begins at 0.51, which leaves a gap of 2 percent of the
  // width around the middle.
  ms_plwLevel->wid_boxTitle = Box2f(0, 0, 0.49f, 1);
  ms_plwLevel->wid_boxText = Box2f(0.51f, 0, 1, 1);
  ms_plwLevel->SetTitle("RORUMenu.Level=Level", TRUE);
  // This is only the starting text; OnActivate calls ShowFilterLevel, which puts in the real
  // level.
  ms_plwLevel->SetText(_strAnyFilter);
  ms_plwLevel->SetTooltip("RORUMenu.LevelTooltip=Select level to play.");

  CMultichoiceWidget *pmwDifficulty =
    NewFilterChoice(ms_plwList, "Difficulty", "RORUMenu.Difficulty=Difficulty",
                    "RORUMenu.DifficultySelectTooltip=Select game difficulty.", "men_gdServerFilterDifficulty");
  if (CWidgetCvarLink *pwcl = pmwDifficulty->wid_pwclCvarLink) {
    // The value 0 stands for no restriction. The values 1 to 6 use the same numbering that the
    // start-server screen writes to gam_gdDifficulty.
    pwcl->AddChoice(_strAnyFilter, "0");
    for (INDEX i = 1; i <= 6; i++) pwcl->AddChoice(GetDifficultyName(i), CString::PrintF("%1", i));
  }
  CMultichoiceWidget *pmwCustom = NewFilterChoice(
    ms_plwList, "CustomDifficulty", "RORUMenu.CustomDifficulty=Custom Difficulty",
    "RORUMenu.CustomDifficultyTooltip=Accept sessions with customized difficulty.", "men_iServerFilterCustomDifficulty");
  if (CWidgetCvarLink *pwcl = pmwCustom->wid_pwclCvarLink) {
    // Any has the value 2 here, not 0, because 0 and 1 already mean No and Yes. ResetFilters uses
    // the same 2 as its fallback.
    pwcl->AddChoice(_strAnyFilter, "2");
    pwcl->AddChoice("RORUMenu.Yes=Yes", "1");
    pwcl->AddChoice("RORUMenu.No=No", "0");
  }
  ms_pmwPlayersMin = NewFilterChoice(ms_plwList, "PlayersMin", "RORUMenu.PlayersMin=Players Min",
                                     "RORUMenu.PlayersMinTooltip=Set the minimum number of players in a session.",
                                     "men_ctServerFilterPlayersMin");
  ms_pmwPlayersMax = NewFilterChoice(ms_plwList, "PlayersMax", "RORUMenu.PlayersMax=Players Max",
                                     "RORUMenu.PlayersMaxTooltip=Set the maximum number of players in a session.",
                                     "men_ctServerFilterPlayersMax");
  // Each refill takes one limit from the other row's variable. With a minimum of 2 and a maximum
  // of 6, the first row offers 1 to 6 and the second 2 to MEN_SESSION_PLAYERS_MAX.
  RefillPlayersMinChoices();
  RefillPlayersMaxChoices();

  CAuxButtonHolder *pabh = menCreateStandardAuxButtons(ms_pwidRoot);
  menAddDefaultAuxButton(pabh);
  MarkWidget(ms_plwLevel);
}

void CMSFilterSessions::OnActivate(void) {
  if (CODEGUARD_CHECK(ms_plwLevel == nullptr)) return;
  // After a level choice its screens answered in gam_strLevel.
  const CString strWorld = ms_bOpenedLevelChoosing ? gam_strLevel : men_strServerFilterLevel;
  // The flag is dropped once it has been read, so gam_strLevel counts as the answer for this
  // activation only; later ones start from the filter variable again.
  ms_bOpenedLevelChoosing = FALSE;
  ShowFilterLevel(strWorld);
  menNormalizeSessionPlayerFilters();
}

void CMSFilterSessions::ShowFilterLevel(const char *strWorldFile) {
  SLevelInfo li;
  // A null file is treated like an empty one, and both end at Any. Having its own copy also keeps
  // the name intact if the caller passes the text of the variable that is written below.
  const CString strWorld = strWorldFile != nullptr ? strWorldFile : "";
  if (!strWorld.IsEmpty() && prjFindLevelInfo(strWorld, li)) {
    if (ms_plwLevel != nullptr) ms_plwLevel->SetText(li.li_strTitle);
    // The filter is written together with the row's text, so what the row shows and what the
    // search asks for stay the same. The lower branch does likewise for Any.
    men_strServerFilterLevel = strWorld;
    return;
  }
  if (ms_plwLevel != nullptr) ms_plwLevel->SetText(_strAnyFilter);
  men_strServerFilterLevel = "";
}

void CMSFilterSessions::OnClosing(void) {
  gam_strLevel = ms_strEntryLevel;
  // The minimum wins when the two cross: 5 and 3 become 5 and 5, so the pair forms a usable range
  // when the screen closes.
  if (men_ctServerFilterPlayersMin > men_ctServerFilterPlayersMax) {
    men_ctServerFilterPlayersMax = men_ctServerFilterPlayersMin;
  }
}

void CMSFilterSessions::Level_OnClick(CWidget *pwidRow) {
  // Set before the call below, because that call may open the episode choice, and OnActivate needs
  // the flag to know where to take the answer from.
  ms_bOpenedLevelChoosing = TRUE;
  // Needed only to satisfy the signature; the returned command alone decides about the sound.
  BOOL bChanged = FALSE;
  // The episode choice was opened: its confirming sound.
  if (menSessionFilterLevel_OnClick(pwidRow, bChanged) == MC_OK) menPlayCommandSound(MC_OK);
}

void CMSFilterSessions::RefillPlayersMinChoices(void) {
  // PlayersMax_OnChange calls this: once the maximum is lowered to 4, the row offers only 1 to 4.
  FillFilterNumbers(ms_pmwPlayersMin, 1, men_ctServerFilterPlayersMax);
}

void CMSFilterSessions::RefillPlayersMaxChoices(void) {
  // The counterpart for PlayersMin_OnChange: after the minimum is raised to 3, no maximum below 3
  // can be picked.
  FillFilterNumbers(ms_pmwPlayersMax, men_ctServerFilterPlayersMin, MEN_SESSION_PLAYERS_MAX);
}

void CMSFilterSessions::Aux1_OnClick(void) {
  // This only asks. The filters stay as they are until the answer arrives through Default_OnYes,
  // whose name begins with the identifier given here.
  menShowMessageBox("Default", "RORUMenu.DefaultFilters=Do you want to reset the filters?", WMBT_YESNO, FALSE,
                    nullptr, 0);
}

void CMSFilterSessions::ResetFilters(void) {
  men_strServerFilterLevel = "";
  if (ms_plwLevel != nullptr) ms_plwLevel->SetText(_strAnyFilter);
  // The variable's own declared default comes first; the second argument counts only when that
  // cannot be read as an integer. FilterDefault returns an INDEX, hence the cast back to the
  // enumeration.
  men_gdServerFilterDifficulty = (EGameDifficulty)FilterDefault("men_gdServerFilterDifficulty", GD_NONE);
  men_iServerFilterCustomDifficulty = FilterDefault("men_iServerFilterCustomDifficulty", 2);
  men_ctServerFilterPlayersMin = FilterDefault("men_ctServerFilterPlayersMin", 0);
  men_ctServerFilterPlayersMax = FilterDefault("men_ctServerFilterPlayersMax", MEN_SESSION_PLAYERS_MAX);
}

// ---- reflection

CDataType *CMSFilterSessions::mdGetDataType(void) const { return mdTypeOf<CMSFilterSessions>(); }

namespace {
constexpr SDeclArgument _adaFilterRow[] = {{mdByIndex(0), "pwid"}};
// The indices 10 to 14 must match the method records below, and 0 is the argument's pointer type.
// A handler left out here does not become part of the class's method list.
constexpr SDeclTypeLink _adtlFilterSessions[] = {mdByIndex(10), mdByIndex(11), mdByIndex(12), mdByIndex(13),
                                                 mdByIndex(14)};
constexpr SDeclRecord _adrFilterSessions[] = {
  mdPointerType(0, "CWidget*", "CWidget"),
  MD_METHOD(10, CMSFilterSessions, Level_OnClick, "void", _adaFilterRow),
  MD_METHOD(11, CMSFilterSessions, PlayersMin_OnChange, "void"),
  MD_METHOD(12, CMSFilterSessions, PlayersMax_OnChange, "void"),
  MD_METHOD(13, CMSFilterSessions, Aux1_OnClick, "void"),
  MD_METHOD(14, CMSFilterSessions, Default_OnYes, "void"),
  mdStruct<CMSFilterSessions>("CMSFilterSessions").Base("CMenuScreen").Methods(_adtlFilterSessions),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Menus/Screens/Multiplayer/Join/FilterSessionsScreen",
                 _adrFilterSessions);
