/*
 * Builds the screen on which a cooperative game is set up and hosted. BuildWidgets makes a list of
 * rows: the difficulty, player count and client pause rows are bound to console variables, while
 * the private session and voting boxes are unbound and have handlers that translate a tick into
 * gam_ctPrivateSlots and prj_strDisabledVoteTypes. OnActivate resolves gam_strLevel, which the
 * level choosing screens also use, into a title for the level row. StartServer_OnClick then starts
 * the game, with the settings passed on through these variables. The identifiers of the clickable
 * rows match the beginnings of the handler names in the reflection block at the end.
 */
#include "Game/Menus/Screens/Multiplayer/Host/StartServerScreen.h"
#include "Game/Menus/DifficultyNames.h"
#include "Game/Menus/Screens/Shared/StandardAuxButtons.h"
#include "Game/Menus/Framework/HolderWidget.h"
#include "Game/Menus/Framework/MenuSounds.h"
#include "Game/Menus/Framework/Frame/AuxButtonHolder.h"
#include "Game/Menus/Framework/Frame/ScreenFrame.h"
#include "Game/Menus/Framework/Palette/MenuPalette.h"
#include "Game/Menus/Framework/ScreenStack.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Menus/Widgets/Lists/ScrollbarWidget.h"
#include "Game/Menus/Widgets/Options/CheckboxWidget.h"
#include "Game/Menus/Widgets/Options/MultichoiceWidget.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"
#include "Game/Project/GameConstants.h"
#include "Game/Project/GameStart.h"
#include "Game/Rules/ProjectParams.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Files/GameData/SortedLevelList.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Network/Interfaces/ConnectionSettings.h"
#include <algorithm>
#include <strings.h>

namespace {

constexpr INDEX _iStartServerFrameKind = 17;
// The clamp on gam_ctMaxPlayers and the loop that fills the Player Count row both use these
// bounds, inclusive. The row therefore offers 15 choices, "2" to "16", and the clamped value is
// one of them.
constexpr INDEX _ctHostPlayersMin = 2;
constexpr INDEX _ctHostPlayersMax = 16;

// A choice row bound to the variable, its choices added by the caller.
CMultichoiceWidget *NewHostChoiceRow(CListWidget *plw, const char *strIdentifier, const char *strCaption,
                                     const char *strTooltip, const char *strCvar) {
  CMultichoiceWidget *pmw = new CMultichoiceWidget;
  pmw->SetIdentifier(IDENT(strIdentifier));
  pmw->SetWidgetText(strCaption, TRUE);
  pmw->SetTooltip(strTooltip);
  pmw->LinkCvar(strCvar);
  // The choices are stored on the variable link, not on the row, so the collection can be attached
  // only after LinkCvar. Without a link the row gets no collection here.
  if (pmw->wid_pwclCvarLink != nullptr) pmw->wid_pwclCvarLink->wcl_pwcocOptions = new CWidgetCvarOptionCollection;
  pmw->SetParent(plw);
  return pmw;
}

void AddHostChoice(CMultichoiceWidget *pmw, const char *strName, const char *strValue) {
  CWidgetCvarOptionCollection *pwcoc = pmw->GetCvarOptions();
  // The check passes its condition through: a row with no option collection drops the choice and
  // the screen goes on building.
  if (CODEGUARD_CHECK(pwcoc == nullptr)) return;
  // Push returns the new element in place, so its two fields are filled directly. For difficulty 3
  // the value is "3" and the name is whatever GetDifficultyName(3) gives.
  CWidgetCvarOption &wco = pwcoc->wcoc_awcoItems.Push();
  wco.wco_strValue = strValue;
  wco.wco_strName = strName;
}

// A check box row; bound to the variable when one is named.
CCheckboxWidget *NewHostCheckRow(CListWidget *plw, const char *strIdentifier, const char *strCaption,
                                 const char *strTooltip, const char *strCvar) {
  CCheckboxWidget *pcw = new CCheckboxWidget;
  pcw->SetIdentifier(IDENT(strIdentifier));
  pcw->SetWidgetText(strCaption, TRUE);
  pcw->SetTooltip(strTooltip);
  // With nullptr the row has no variable to start from, so the caller must set the tick itself, as
  // the Private Session and Allow Voting rows do.
  if (strCvar != nullptr) pcw->LinkCvar(strCvar);
  pcw->SetParent(plw);
  return pcw;
}

// A clickable label row with its title on the right of the title part.
CLabelWidget *NewHostLabelRow(CListWidget *plw, const char *strIdentifier, const char *strCaption,
                              const char *strTooltip) {
  CLabelWidget *plwRow = new CLabelWidget;
  plwRow->SetIdentifier(IDENT(strIdentifier));
  // The label is made focusable because it is used like a button; editing stays off because its
  // text is a caption, not input.
  plwRow->SetFocusable(TRUE);
  plwRow->SetEditable(FALSE);
  plwRow->SetWidgetText(strCaption, FALSE);
  plwRow->SetTextAlignment(GFU_TEXTALIGN_RIGHT, GFU_TEXTALIGN_MIDDLE);
  plwRow->SetTooltip(strTooltip);
  plwRow->SetParent(plw);
  return plwRow;
}

// The level of that world file in the sorted list (case ignored, as
// content names are); FALSE when it is not there.
BOOL FindHostedLevel(const CStaticStackArray<SLevelInfo> &ali, const CString &strWorld, SLevelInfo &li) {
  // An empty name is refused before the search, so it cannot match a list entry whose own file
  // name is empty.
  if (strWorld.IsEmpty()) return FALSE;
  for (INDEX i = 0; i < ali.Count(); i++) {
    if (strcasecmp(ali[i].li_strWorldFileName.ConstData(), strWorld.ConstData()) == 0) {
      // li is written only on a match, and the first match wins. On FALSE it keeps what the caller
      // passed in, so the caller has to go by the result.
      li = ali[i];
      return TRUE;
    }
  }
  return FALSE;
}

}  // namespace

CDataType *CMSStartServer::mdGetDataType(void) const { return mdTypeOf<CMSStartServer>(); }

void CMSStartServer::BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) {
  (void)strClassName, (void)pmph;
  // The pointers are cleared first because the build can stop early when the panel is missing.
  // OnActivate tests ms_plwEpisodeLevel for null to recognise such a build.
  ms_plwEpisodeLevel = nullptr;
  ms_pcwPrivateSession = nullptr;
  ms_pabhAuxHolder = nullptr;
  menBuildScreenFrame(this, "RORUMenu.StartServer=Start Server", nullptr, _iStartServerFrameKind, FALSE, FALSE);
  CWidget *pwidPanel = CWidget::FindChild(ms_pwidRoot, IDENT("MainPanel"));
  if (CODEGUARD_CHECK(pwidPanel == nullptr)) return;
  // This stands after the panel check, so a build that stops early leaves the game type and the
  // player limit as they were.
  gam_gtGameType = GT_COOPERATIVE;

  CListWidget *plw = new CListWidget;
  plw->SetRelativeBox(Box2f(1120000, 1137800, 1529600, 1332700));
  plw->wid_bAlignment = TRUE;
  plw->wid_taAlignH = GFU_TEXTALIGN_CENTER;
  plw->wid_taAlignV = GFU_TEXTALIGN_MIDDLE;
  // Without a palette the list keeps its own item height.
  if (const CMenuPalette *pmp = menGetMenuPalette()) plw->SetItemHeight(pmp->mp_fFontSizeMedium);
  plw->SetParent(pwidPanel);
  CScrollbarWidget *psb = new CScrollbarWidget;
  psb->SetParent(pwidPanel);
  psb->SetScrolledWidget(plw);

  ms_plwEpisodeLevel = NewHostLabelRow(plw, "EpisodeLevel", "RORUMenu.EpisodeLevel=Episode Level",
                                       "RORUMenu.LevelTooltip=Select level to play.");
  ms_plwEpisodeLevel->SetBoxSplit(0.5f);
  ms_plwEpisodeLevel->SetValueAlignment(GFU_TEXTALIGN_LEFT, GFU_TEXTALIGN_MIDDLE);

  CMultichoiceWidget *pmwDifficulty =
    NewHostChoiceRow(plw, "Difficulty", "RORUMenu.Difficulty=Difficulty",
                     "RORUMenu.DifficultyCoopTooltip=Select cooperative game difficulty.", "gam_gdDifficulty");
  // The six values are "1" to "6". The 0 that the session filter uses for any difficulty is not
  // among them.
  for (INDEX i = 1; i <= 6; i++) AddHostChoice(pmwDifficulty, GetDifficultyName(i), CString::PrintF("%1", i));

  NewHostCheckRow(plw, "CustomizeDifficulty", "RORUMenu.CustomizeDifficulty=Customize Difficulty",
                  "RORUMenu.CustomizeDifficultyTooltip=Customize difficulty options.", "gam_bCustomizedDifficulty");

  // What the row cannot show is not kept either.
  gam_ctMaxPlayers = std::clamp(gam_ctMaxPlayers, _ctHostPlayersMin, _ctHostPlayersMax);
  // The clamp above comes before the row is linked, so the variable already holds one of the row's
  // choices: 1 has become 2, and 40 has become 16.
  CMultichoiceWidget *pmwPlayers = NewHostChoiceRow(
    plw, "PlayerCount", "RORUMenu.PlayerCount=Player Count",
    "RORUMenu.PlayerCountTooltip=Select maximum number of cooperative players in session.", "gam_ctMaxPlayers");
  for (INDEX i = _ctHostPlayersMin; i <= _ctHostPlayersMax; i++) {
    const CString strNumber = CString::PrintF("%1", i);
    AddHostChoice(pmwPlayers, strNumber, strNumber);
  }

  ms_pcwPrivateSession =
    NewHostCheckRow(plw, "PrivateSession", "RORUMenu.PrivateSession=Private Session",
                    "RORUMenu.PrivateSessionTooltip=Do you want private session or everybody can join?", nullptr);
  // The box has no variable of its own, so its state is derived from the slot count. Any count
  // above 0 ticks it, even 3 of 8; a later change of this row or of the player count sets the
  // slots to the full count or to 0.
  ms_pcwPrivateSession->SetChecked(gam_ctPrivateSlots > 0, TRUE, MC_NONE);

  NewHostCheckRow(plw, "ClientPause", "RORUMenu.ClientPause=Clients May Pause",
                  "RORUMenu.ClientPauseTooltip=Clients can pause game in progress.", "net_bClientsMayPause");

  CCheckboxWidget *pcwVoting = NewHostCheckRow(plw, "AllowVoting", "RORUMenu.AllowVoting=Allow Voting",
                                               "RORUMenu.AllowVotingTooltip=Do you want to allow voting?", nullptr);
  // The box is ticked only when no vote type is disabled. A variable that disables just some types
  // shows as unticked too, and AllowVoting_OnChange replaces it with one of its two values.
  pcwVoting->SetChecked(prj_strDisabledVoteTypes.IsEmpty(), TRUE, MC_NONE);

  CHolderWidget *phwSpacer = new CHolderWidget;
  // An empty greyed item sets Start apart from the settings above it.
  phwSpacer->Gray();
  phwSpacer->SetParent(plw);

  CLabelWidget *plwStart =
    NewHostLabelRow(plw, "StartServer", "RORUMenu.Start=Start", "RORUMenu.StartTooltip=Start new cooperative game.");
  // Start has no value part, so the title gets the whole width; the level row splits its box in
  // half instead.
  plwStart->SetBoxSplit(1.0f);

  ms_pabhAuxHolder = menCreateStandardAuxButtons(ms_pwidRoot);
  // Start is the last row made, yet it receives the focus, so confirming at once hosts with the
  // settings as they stand.
  SetFocusedWidget(plwStart, FALSE);
}

// Reads the level list anew on each activation. That is how a level picked on the screens opened
// by EpisodeLevel_OnClick reaches the row.
void CMSStartServer::OnActivate(void) {
  if (CODEGUARD_CHECK(ms_plwEpisodeLevel == nullptr)) return;
  CStaticStackArray<SLevelInfo> ali;
  GetSortedLevelList(ali);
  // Only an empty name is replaced. A name that is not in the list stays in the variable, and the
  // row then shows None with button 3 disabled; an empty list ends the same way.
  if (gam_strLevel.IsEmpty() && ali.Count() > 0) gam_strLevel = ali[0].li_strWorldFileName;
  SLevelInfo li;
  const BOOL bExists = FindHostedLevel(ali, gam_strLevel, li);
  // A level's name from its info file is a translation string, shown
  // translated like the row's own texts.
  ms_plwEpisodeLevel->SetText(bExists ? li.li_strTitle : CString("RORUMenu.None=None"));
  if (ms_pabhAuxHolder != nullptr) ms_pabhAuxHolder->EnableButton(3, bExists);
}

// Nothing comes back from the opened screen directly. The choice is left in gam_strLevel, and
// OnActivate picks it up.
void CMSStartServer::EpisodeLevel_OnClick(void) {
  menPushScreen("CMSChooseEpisode", nullptr);
  menPlayCommandSound(MC_OK);
}

void CMSStartServer::CustomizeDifficulty_OnChange(void) {
  // The handler runs for a tick and for its removal, and only the tick has a screen to open. It
  // reads the bound variable, not the box, so the variable has to be written before the change is
  // announced.
  if (!gam_bCustomizedDifficulty) return;
  // The push is itself the argument of the check, so the check has to evaluate its argument or the
  // screen would not open. A null result trips the guard.
  CODEGUARD_CHECK(menPushScreen("CMSCustomDifficulty", nullptr) == nullptr);
}

// Stores a count, not a flag: with 8 players it is 8 or 0. The count is a copy of
// gam_ctMaxPlayers, so this has to run again whenever the player count changes.
void CMSStartServer::SetPrivateSlots(BOOL bPrivate) { gam_ctPrivateSlots = bPrivate ? gam_ctMaxPlayers : 0; }

void CMSStartServer::PlayerCount_OnChange(void) {
  // With the box ticked, going from 4 to 8 players raises the private slots from 4 to 8; without
  // this call they would stay at 4. A missing box counts as unticked.
  SetPrivateSlots(ms_pcwPrivateSession != nullptr && ms_pcwPrivateSession->wid_bChecked);
}

void CMSStartServer::PrivateSession_OnChange(CWidget *pwid) {
  // The handler receives a plain CWidget pointer. The cast gives null both for a null widget and
  // for one of another kind, and the slots are then left alone.
  const CCheckboxWidget *pcw = dynamic_cast<const CCheckboxWidget *>(pwid);
  if (CODEGUARD_CHECK(pcw == nullptr)) return;
  SetPrivateSlots(pcw->wid_bChecked);
}

void CMSStartServer::AllowVoting_OnChange(CWidget *pwid) {
  const CCheckboxWidget *pcw = dynamic_cast<const CCheckboxWidget *>(pwid);
  if (CODEGUARD_CHECK(pcw == nullptr)) return;
  // The sense is inverted, because the variable names what is disabled while the box says what is
  // allowed.
  prj_strDisabledVoteTypes = pcw->wid_bChecked ? "" : "all";
}

void CMSStartServer::StartServer_OnClick(void) {
  // gamStart takes no argument, so the kind of start has to be in the variable before the call.
  gam_esgaStartAs = START_SERVER;
  gamStart();
}

namespace {
constexpr SDeclArgument _adaHostChangedWidget[] = {{mdByIndex(0), "pwid"}};
// These indices must match the MD_METHOD records below: 1 to 7 are the methods, and 0 is the
// CWidget pointer type that the argument array refers to. A new handler needs both a record and a
// link here, or it is missing from the class's method list.
constexpr SDeclTypeLink _adtlStartServer[] = {mdByIndex(1), mdByIndex(2), mdByIndex(3), mdByIndex(4),
                                              mdByIndex(5), mdByIndex(6), mdByIndex(7)};
constexpr SDeclRecord _adrStartServer[] = {
  mdPointerType(0, "CWidget*", "CWidget"),
  MD_METHOD(1, CMSStartServer, EpisodeLevel_OnClick, "void"),
  MD_METHOD(2, CMSStartServer, CustomizeDifficulty_OnChange, "void"),
  MD_METHOD(3, CMSStartServer, PlayerCount_OnChange, "void"),
  MD_METHOD(4, CMSStartServer, PrivateSession_OnChange, "void", _adaHostChangedWidget),
  MD_METHOD(5, CMSStartServer, AllowVoting_OnChange, "void", _adaHostChangedWidget),
  MD_METHOD(6, CMSStartServer, StartServer_OnClick, "void"),
  MD_METHOD(7, CMSStartServer, Aux2_OnClick, "void"),
  mdStruct<CMSStartServer>("CMSStartServer").Base("CMenuScreen").Methods(_adtlStartServer),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Menus/Screens/Multiplayer/Host/StartServerScreen", _adrStartServer);
