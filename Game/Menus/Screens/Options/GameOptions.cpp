// The game options screen: the player profile's game options, each row
// linked to its console variable.
#include "Game/Menus/Screens/Options/OptionScreens.h"
#include "Game/Menus/Screens/Shared/PanelList.h"
#include "Game/Menus/Screens/Options/MenuCalls.h"
#include "Game/Menus/Screens/Difficulty/LinkedCvars.h"
#include "Game/Menus/Screens/Dialogs/MessageBox.h"
#include "Game/Menus/Screens/Shared/StandardAuxButtons.h"
#include "Game/Menus/Framework/Frame/ScreenFrame.h"
#include "Game/Menus/Framework/Palette/MenuPalette.h"
#include "Game/Menus/Framework/ScreenStack.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Menus/Widgets/Lists/ScrollbarWidget.h"
#include "Game/Menus/Widgets/Options/CheckboxWidget.h"
#include "Game/Menus/Widgets/Options/MultichoiceWidget.h"
#include "Game/Profile/ProfileOptionCvars.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Engine/Base/Log/CodeGuard.h"

namespace {

constexpr INDEX _iGameOptionsFrameKind = 17;

// The value comes first here, but AddChoice takes the text first; NewGameOptionRow swaps them.
struct SGameOptionChoice {
  const char *goc_strValue;
  const char *goc_strText;
};

constexpr SGameOptionChoice _agocBlood[] = {
  {"0", "RORUMenu.Red=Red"},     {"1", "RORUMenu.Green=Green"}, {"2", "RORUMenu.Hippie=Hippie"},
  {"3", "RORUMenu.Kids=Kids"},   {"4", "RORUMenu.None=None"},
};
// The values are texts because a choice is handed to the variable link as text. Their order here
// is the order in which the choices are added.
constexpr SGameOptionChoice _agocAutoselect[] = {
  {"0", "RORUMenu.Never=Never"},
  {"1", "RORUMenu.Always=Always"},
  {"2", "RORUMenu.OnlyIfNew=Only if new"},
  {"3", "RORUMenu.OnlyIfStronger=Only if stronger"},
};
constexpr SGameOptionChoice _agocWeaponModel[] = {
  {"0", "RORUMenu.Right=Right"}, {"1", "RORUMenu.Left=Left"}, {"2", "RORUMenu.Off=Off"}};

// A row kept for profiles that have it, but neither shown nor used.
constexpr ULONG GOR_HIDDEN = 1UL << 0;
// The crosshair row: its pictures come from the game's parameters.
constexpr ULONG GOR_CROSSHAIRS = 1UL << 1;

// One entry describes a whole row, so adding an option normally means adding a table entry and no
// code. Choices or the crosshair flag make a multi-choice; an entry with neither becomes a check
// box.
struct SGameOptionRow {
  const char *gor_strIdentifier;  // null: none
  const char *gor_strCaption;
  const char *gor_strCvar;
  const char *gor_strTooltip;
  const SGameOptionChoice *gor_agocChoices;  // null: a check box (unless crosshairs)
  INDEX gor_ctChoices;
  ULONG gor_ulFlags;
};

// Takes the count from the array's type, so it follows when a choice is added or removed;
// _agocBlood gives 5.
template<size_t N> constexpr INDEX GameOptionCount(const SGameOptionChoice (&)[N]) { return (INDEX)N; }

// Rows are added to the list in this order. The identifier matters where code looks for a row:
// BuildWidgets finds the subtitles row by "SubtitlesCheckbox", so the two spellings must agree.
constexpr SGameOptionRow _agorRows[] = {
  {"BloodMultichoice", "RORUMenu.BloodAndGore=Blood and Gore", "prj_iBloodAndGoreSkin",
   "RORUMenu.BloodAndGoreTooltip=Choose appearance of blood and gore.", _agocBlood, GameOptionCount(_agocBlood), 0},
  {"GibsCheckbox", "RORUMenu.AllowGibs=Gibs", "prj_bAllowGibs",
   "RORUMenu.AllowGibsTooltip=Enable/disable gibbing of enemies and players.", nullptr, 0, 0},
  {"SubtitlesCheckbox", "RORUMenu.Subtitles=Subtitles", "prj_bSubtitles",
   "RORUMenu.SubtitlesTooltip=Turn subtitles on/off.", nullptr, 0, 0},
  {"JorrVoiceCheckbox", "RORUMenu.JorrVoices=Jorr Voice", "prj_bVoices",
   "RORUMenu.JorrVoicesTooltip=Turn Brovik Jorr character voice on/off.", nullptr, 0, 0},
  {nullptr, "RORUMenu.Crosshair=Crosshair", "prj_iGameOptionCrosshair",
   "RORUMenu.CrosshairTooltip=Choose crosshair design.", nullptr, 0, GOR_CROSSHAIRS},
  {nullptr, "RORUMenu.AutoselectWeapon=Autoselect Weapon", "prj_iGameOptionAutoChangeWeapon",
   "RORUMenu.AutoselectWeaponTooltip=Draw weapon upon picking one.", _agocAutoselect, GameOptionCount(_agocAutoselect),
   0},
  {nullptr, "RORUMenu.WeaponModel=Weapon model", "prj_iGameOptionWeaponModelPlacement",
   "RORUMenu.WeaponModelTooltip=Enable or disable seeing your weapon on screen.", _agocWeaponModel,
   GameOptionCount(_agocWeaponModel), GOR_HIDDEN},
  {nullptr, "RORUMenu.Prefer3rdPersonView=Prefer 3rd person view", "prj_bGameOptionPrefer3rdPersonView",
   "RORUMenu.Prefer3rdPersonViewTooltip=Play in 3rd person view.", nullptr, 0, GOR_HIDDEN},
  {nullptr, "RORUMenu.ViewBobbing=View bobbing", "prj_bGameOptionViewBobbing",
   "RORUMenu.ViewBobbingTooltip=Enable/disable player view bobbing.", nullptr, 0, 0},
};

// One picture per crosshair but the last, whose place "None" takes.
void AddCrosshairChoices(CWidgetCvarLink &wcl) {
  // The choices depend on the game's parameters, which is why the crosshair row has no fixed
  // table.
  const CGlobalGameJorrParams *pggp = prjGetGlobalGameJorrParams();
  // With five pictures the loop adds pictures 0 to 3 and "None" gets the value 4. Without
  // parameters, or with an empty list, no picture is added and "None" gets -1.
  const INDEX ctCrosshairs = pggp != nullptr ? pggp->ggp_aptxCrosshairs.Count() : 0;
  for (INDEX i = 0; i < ctCrosshairs - 1; i++) {
    wcl.AddImageChoice(pggp->ggp_aptxCrosshairs[i].Get(), CString::PrintF("%1", i));
  }
  wcl.AddChoice("RORUMenu.None=None", CString::PrintF("%1", ctCrosshairs - 1));
}

// Makes the widget for one table entry, links it, and returns it already placed in the list so
// that the caller can still adjust it.
CWidget *NewGameOptionRow(const SGameOptionRow &gor, CListWidget *plw) {
  CWidget *pwid = nullptr;
  if (gor.gor_agocChoices != nullptr || (gor.gor_ulFlags & GOR_CROSSHAIRS)) {
    CMultichoiceWidget *pmw = new CMultichoiceWidget;
    pmw->LinkCvar(gor.gor_strCvar);
    // The choices are added to the link, which is looked up only after LinkCvar.
    if (CWidgetCvarLink *pwcl = pmw->wid_pwclCvarLink) {
      // The crosshair entry has a count of 0 and a null table, so this loop does nothing for it
      // and its choices come from AddCrosshairChoices.
      for (INDEX i = 0; i < gor.gor_ctChoices; i++) {
        pwcl->AddChoice(gor.gor_agocChoices[i].goc_strText, gor.gor_agocChoices[i].goc_strValue);
      }
      if (gor.gor_ulFlags & GOR_CROSSHAIRS) AddCrosshairChoices(*pwcl);
    }
    pwid = pmw;
  } else {
    pwid = new CCheckboxWidget;
    pwid->LinkCvar(gor.gor_strCvar);
  }
  if (gor.gor_strIdentifier != nullptr) pwid->SetIdentifier(IDENT(gor.gor_strIdentifier));
  pwid->SetWidgetText(gor.gor_strCaption, TRUE);
  pwid->SetTooltip(gor.gor_strTooltip);
  // A hidden row is still linked to its variable and still joins the list; it is only greyed and
  // hidden.
  if (gor.gor_ulFlags & GOR_HIDDEN) {
    pwid->Gray();
    pwid->Hide();
  }
  pwid->SetParent(plw);
  return pwid;
}

}  // namespace

void CMSGameOptions2::BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) {
  (void)strClassName, (void)pmph;
  ms_plwPlayerModel = nullptr;
  menBuildScreenFrame(this, "RORUMenu.GameOptions=Game Options", nullptr, _iGameOptionsFrameKind, FALSE, FALSE);
  CWidget *pwidPanel = CWidget::FindChild(ms_pwidRoot, IDENT("MainPanel"));
  // Without the panel the build stops here, before any rows or auxiliary buttons exist.
  if (CODEGUARD_CHECK(pwidPanel == nullptr)) return;
  CListWidget *plw =
    menCreatePanelList(pwidPanel, Box2f(1235000, 1095000, 870000, 1390000), &CMenuPalette::mp_fFontSizeMedium);
  // The table alone decides which rows exist; the one special case is handled by identifier inside
  // the loop.
  for (const SGameOptionRow &gor : _agorRows) {
    // The returned row is kept for the test that follows. It reads prj_bVoices once, during the
    // build: when that is 0, the subtitles row starts out grey.
    CWidget *pwid = NewGameOptionRow(gor, plw);
    // Subtitles are read with the hero's voice only.
    if (pwid->wid_idIdentifier == IDENT("SubtitlesCheckbox") && !prj_bVoices) pwid->Gray();
  }
  // The default button added here is the one that leads to Aux1_OnClick and its question, so it is
  // added only when the holder exists.
  CAuxButtonHolder *pabh = menCreateStandardAuxButtons(ms_pwidRoot);
  if (pabh != nullptr) menAddDefaultAuxButton(pabh);
  MarkWidget(nullptr);
}

void CMSGameOptions2::OnClosing(void) { menSaveOptionsOnClose(this); }

// Changes nothing by itself. The reset happens in ResetToDefaults_OnYes, whose name begins with
// the name given to the box.
void CMSGameOptions2::Aux1_OnClick(void) {
  menShowMessageBox("ResetToDefaults",
                    "RORUMenu.ResetToDefaults.Confirmation=Do you want to reset all these options to defaults?",
                    WMBT_YESNO, FALSE, nullptr, 0);
}

// Works on the variables linked to this screen rather than on the table above, so the table holds
// no default values.
void CMSGameOptions2::ResetToDefaults_OnYes(void) { menResetLinkedCvars(this); }

void CMSGameOptions2::PlayerModel_OnClick(void) { menPushScreen("CMSPlayerModel", nullptr); }
