/*
 * Builds an option list from a constant table, linking each row to a console variable, and starts
 * the game with the values those variables hold. The variables are the shared state: LayoutRoot
 * reads them back to gray dependent rows and to refresh the score multiplier label. BuildWidgets
 * must have set the list and label pointers before a layout can fill them, and the layout passes
 * over whichever is null. Unlike the parent screen, the start reads no button, and an auxiliary
 * button leads through a yes/no question to the reset of the options.
 */
#include "Game/Menus/Screens/Difficulty/CustomDifficulty.h"
#include "Game/Menus/Screens/Difficulty/LinkedCvars.h"
#include "Game/Menus/Screens/Dialogs/MessageBox.h"
#include "Game/Menus/Screens/Shared/StandardAuxButtons.h"
#include "Game/Menus/Framework/HolderWidget.h"
#include "Game/Menus/Framework/Frame/AuxButtonHolder.h"
#include "Game/Menus/Framework/Frame/ScreenFrame.h"
#include "Game/Menus/Framework/Palette/MenuPalette.h"
#include "Game/Menus/Framework/Palette/MenuResources.h"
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
#include "Engine/Core/Translation/Translation.h"
#include "Engine/Reflection/Declare/Declare.h"

namespace {

constexpr INDEX _iCustomFrameKind = 17;

// One choice of a multiple-choice row: the text that stands for the variable's value, and the
// caption as a translation string, key before the "=" and text after it.
struct SOptionValue {
  const char *ov_strValue;
  const char *ov_strName;
};

// The numbers are those of gam_gdDifficulty and have to stay in step with the button table in
// DifficultyButtons.cpp, where Casual is also 1 and Frantic 6.
constexpr SOptionValue _aovDifficulties[] = {
  {"1", "RORUPlayerProfile.Difficulty.Casual=Casual"}, {"2", "RORUPlayerProfile.Difficulty.Easy=Easy"},
  {"3", "RORUPlayerProfile.Difficulty.Normal=Normal"}, {"4", "RORUPlayerProfile.Difficulty.Hard=Hard"},
  {"5", "RORUPlayerProfile.Difficulty.Brovik=Brovik"}, {"6", "RORUPlayerProfile.Difficulty.Frantic=Frantic"},
};
// Here -1 means endless respawns and 0 none at all, so the two must not be confused. The steps are
// uneven: there is no entry for 2 or 20, for instance.
constexpr SOptionValue _aovRespawnCredits[] = {
  {"-1", "RORUMenu.Infinite=Infinite"}, {"0", "RORUMenu.NoRespawn=No Respawn"}, {"1", "RORUMenu.1=1"},
  {"3", "RORUMenu.3=3"},   {"5", "RORUMenu.5=5"},     {"10", "RORUMenu.10=10"}, {"30", "RORUMenu.30=30"},
  {"50", "RORUMenu.50=50"}, {"100", "RORUMenu.100=100"}, {"200", "RORUMenu.200=200"},
};
// Percentages added to the enemies' strength, so 0 leaves them as they are and 100 is an extra
// hundred percent.
constexpr SOptionValue _aovExtraStrength[] = {
  {"0", "RORUMenu.0%=0%"},     {"25", "RORUMenu.25%=25%"},   {"50", "RORUMenu.50%=50%"},
  {"75", "RORUMenu.75%=75%"},  {"100", "RORUMenu.100%=100%"}, {"150", "RORUMenu.150%=150%"},
  {"200", "RORUMenu.200%=200%"}, {"300", "RORUMenu.300%=300%"}, {"400", "RORUMenu.400%=400%"},
};
constexpr SOptionValue _aovStrengthPerPlayer[] = {
  {"0", "RORUMenu.0%=0%"},   {"10", "RORUMenu.10%=10%"},   {"20", "RORUMenu.20%=20%"},   {"30", "RORUMenu.30%=30%"},
  {"50", "RORUMenu.50%=50%"}, {"75", "RORUMenu.75%=75%"}, {"100", "RORUMenu.100%=100%"}, {"200", "RORUMenu.200%=200%"},
};

// A view of one of the tables above, which differ in length. Left as {} it is a null pointer with
// count 0, and that makes the row a check box.
struct SOptionValues {
  const SOptionValue *ovs_aov;
  INDEX ovs_ct;
};
// The compiler takes the count from the array type, so a table can grow without a count to update:
// _aovDifficulties gives 6, _aovRespawnCredits 10. Only the pointer is kept, so the table has to
// outlive the view.
template<size_t N> constexpr SOptionValues Values(const SOptionValue (&aov)[N]) { return {aov, (INDEX)N}; }

// One row: a multiple choice when it has values, else a check box.
struct SOptionRow {
  // Needed by rows that code looks up by name, such as "AmmoStays" in LayoutRoot; renaming one
  // here means renaming it there.
  const char *or_strIdentifier;  // null: none
  const char *or_strCaption;
  const char *or_strCvar;
  const char *or_strTooltip;
  // TRUE leaves the row out unless the game type is cooperative.
  BOOL or_bCooperative;
  SOptionValues or_ovsValues;
};

// The rows appear in this order. Ten of the fifteen are cooperative only, so any other game type
// shows five: base difficulty, infinite ammo, health items, armor items and extra enemy strength.
constexpr SOptionRow _aorRows[] = {
  {"BaseDifficulty", "RORUMenu.BaseDifficulty=Base Difficulty", "gam_gdDifficulty",
   "RORUMenu.BaseDifficultyTooltip=Select basic gameplay difficulty.", FALSE, Values(_aovDifficulties)},
  {nullptr, "RORUMenu.ExtraMultiplayerEnemies=Extra Multiplayer Enemies", "gam_bExtraMPEnemies",
   "RORUMenu.ExtraMultiplayerEnemiesTooltip=Use extra enemies not available in single player.", TRUE, {}},
  {nullptr, "RORUMenu.WeaponsStay=Weapons Stay", "gam_bWeaponsStay",
   "RORUMenu.WeaponsStayTooltip=Whether weapons disappear after picking.", TRUE, {}},
  {"InfiniteAmmo", "RORUMenu.InfiniteAmmo=Infinite Ammo", "gam_bInfiniteAmmo",
   "RORUMenu.InfiniteAmmoTooltip=Enables infinite ammo for all weapons.", FALSE, {}},
  {"AmmoStays", "RORUMenu.AmmoStays=Ammo Stays", "gam_bAmmoStays",
   "RORUMenu.AmmoStaysTooltip=Whether ammo items disappear after picking.", TRUE, {}},
  {nullptr, "RORUMenu.AllowHealthItems=Allow Health Items", "gam_bAllowHealthItems",
   "RORUMenu.AllowHealthItemsTooltip=Whether health items appear in the game.", FALSE, {}},
  {"HealthStays", "RORUMenu.HealthStays=Health Stays", "gam_bHealthStays",
   "RORUMenu.HealthStaysTooltip=Whether health items disappear after picking.", TRUE, {}},
  {"AllowArmorItems", "RORUMenu.AllowArmorItems=Allow Armor Items", "gam_bAllowArmorItems",
   "RORUMenu.AllowArmorItemsTooltip=Whether armor items appear in the game.", FALSE, {}},
  {"ArmorStays", "RORUMenu.ArmorStays=Armor Stays", "gam_bArmorStays",
   "RORUMenu.ArmorStaysTooltip=Whether armor items disappear after picking.", TRUE, {}},
  {nullptr, "RORUMenu.RespawnCredits=Respawn Credits", "gam_iRespawnCredits",
   "RORUMenu.RespawnCreditsTooltip=Number of allowed respawns after death.", TRUE, Values(_aovRespawnCredits)},
  {nullptr, "RORUMenu.FriendlyFire=Friendly Fire", "gam_bFriendlyFire",
   "RORUMenu.FriendlyFireTooltip=Enable/disable damaging of friendly players.", TRUE, {}},
  {nullptr, "RORUMenu.ExtraEnemyStrength=Extra Enemy Strength", "gam_iExtraEnemyStrength",
   "RORUMenu.ExtraEnemyStrengthTooltip=Makes enemies tougher by given percentage.", FALSE, Values(_aovExtraStrength)},
  {nullptr, "RORUMenu.ExtraEnemyStrengthPerPlayer=Extra Enemy Strength per Player", "gam_iExtraEnemyStrengthPerPlayer",
   "RORUMenu.ExtraEnemyStrengthPerPlayerTooltip=Makes enemies tougher per each player in session by given percentage.",
   TRUE, Values(_aovStrengthPerPlayer)},
  {nullptr, "RORUMenu.RespawnInPlace=Respawn In Place", "gam_bRespawnInPlace",
   "RORUMenu.RespawnInPlaceTooltip=Makes players reborn on the same place where they were killed.", TRUE, {}},
  {nullptr, "RORUMenu.InvulnerableAfterSpawning=Invulnerable After Spawning", "gam_bInvulnerableAfterSpawning",
   "RORUMenu.InvulnerableAfterSpawningTooltip=Protect player from being damaged for a short time after appearing.",
   TRUE, {}},
};

// Makes the widget that the row's value count calls for, links it to the variable and hangs it in
// the list. The returned pointer is for the caller's use only; the row belongs to the list's
// widget tree.
CWidget *NewOptionRow(const SOptionRow &orw, CListWidget *plw) {
  CWidget *pwid = nullptr;
  if (orw.or_ovsValues.ovs_ct > 0) {
    CMultichoiceWidget *pmw = new CMultichoiceWidget;
    pmw->LinkCvar(orw.or_strCvar);
    // Read after LinkCvar, as the choices are stored on the link itself. Without a link the row is
    // still made, but with no choices.
    CWidgetCvarLink *pwcl = pmw->wid_pwclCvarLink;
    if (pwcl != nullptr) {
      pwcl->wcl_pwcocOptions = new CWidgetCvarOptionCollection;
      for (INDEX i = 0; i < orw.or_ovsValues.ovs_ct; i++) {
        CWidgetCvarOption &wco = pwcl->wcl_pwcocOptions->wcoc_awcoItems.Push();
        wco.wco_strValue = orw.or_ovsValues.ovs_aov[i].ov_strValue;
        wco.wco_strName = orw.or_ovsValues.ovs_aov[i].ov_strName;
      }
    }
    pwid = pmw;
  } else {
    pwid = new CCheckboxWidget;
    pwid->LinkCvar(orw.or_strCvar);
  }
  // Rows without an identifier stay nameless, which is why EnableOption refuses an empty name.
  if (orw.or_strIdentifier != nullptr) pwid->SetIdentifier(IDENT(orw.or_strIdentifier));
  pwid->SetWidgetText(orw.or_strCaption, TRUE);
  pwid->SetTooltip(orw.or_strTooltip);
  pwid->SetParent(plw);
  return pwid;
}

// Makes the game's score multiplier text of the options as they would start.
CString ScoreMultiplierText(void) {
  CProjectParams pp;
  // The parameters are filled afresh from the variables at each call, so the text follows the
  // options as they stand now, not as they were when the screen was built.
  prjFillParamsFromCvars(pp);
  return CString::PrintF(strTranslate("RORUMenu.ScoreMultipliedBy=Score will be multiplied by %1."),
                         pp.sgp_doDifficulty.GetScoreMultiplier());
}

}  // namespace

CDataType *CMSCustomDifficulty::mdGetDataType(void) const { return mdTypeOf<CMSCustomDifficulty>(); }

void CMSCustomDifficulty::BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) {
  (void)strClassName, (void)pmph;
  // Cleared before anything can return early, so that LayoutRoot finds null rather than a pointer
  // left from an earlier build.
  ms_plwList = nullptr;
  ms_plwScoreMultiplier = nullptr;
  menBuildScreenFrame(this, "RORUMenu.CustomDifficulty=Custom Difficulty", nullptr, _iCustomFrameKind, FALSE, FALSE);
  CWidget *pwidPanel = CWidget::FindChild(ms_pwidRoot, IDENT("MainPanel"));
  // Leaving here keeps the list and the label null, and LayoutRoot then skips both.
  if (CODEGUARD_CHECK(pwidPanel == nullptr)) return;
  const CMenuPalette *pmp = menGetMenuPalette();

  ms_plwList = new CListWidget;
  ms_plwList->SetRelativeBox(Box2f(1235000, 1095000, 870000, 1370000));
  ms_plwList->wid_bAlignment = TRUE;
  ms_plwList->wid_taAlignH = GFU_TEXTALIGN_CENTER;
  ms_plwList->wid_taAlignV = GFU_TEXTALIGN_MIDDLE;
  ms_plwList->SetItemHeight(widGetOptionFontSize());
  ms_plwList->SetParent(pwidPanel);
  CScrollbarWidget *psb = new CScrollbarWidget;
  psb->SetParent(pwidPanel);
  psb->SetScrolledWidget(ms_plwList);

  ms_plwScoreMultiplier = new CLabelWidget;
  ms_plwScoreMultiplier->SetRelativeBox(Box2f(1000000, 197500, 1000000, 200000));
  ms_plwScoreMultiplier->SetFontTemplate(IDENT("InfoFont"));
  if (pmp != nullptr) ms_plwScoreMultiplier->SetFontSize(pmp->mp_fFontSizeSmall);
  ms_plwScoreMultiplier->SetValueAlignment(GFU_TEXTALIGN_CENTER, GFU_TEXTALIGN_MIDDLE);
  ms_plwScoreMultiplier->SetEditable(FALSE);
  // Hung on the root, not in the panel or the list, so it is no row and does not scroll with the
  // options.
  ms_plwScoreMultiplier->SetParent(ms_pwidRoot);

  // The game type decides the contents: cooperative gets all rows but no "Start", single player
  // the common rows with "Start", and any other type the common rows alone.
  const BOOL bCooperative = gam_gtGameType == GT_COOPERATIVE;
  for (const SOptionRow &orw : _aorRows) {
    if (!orw.or_bCooperative || bCooperative) NewOptionRow(orw, ms_plwList);
  }

  CLabelWidget *plwStart = nullptr;
  if (gam_gtGameType == GT_SINGLEPLAYER) {
    // An empty holder that takes up a list row to set "Start" apart from the options; grayed, as
    // there is nothing in it to choose.
    CHolderWidget *phwSeparator = new CHolderWidget;
    phwSeparator->Gray();
    phwSeparator->SetParent(ms_plwList);
    plwStart = new CLabelWidget;
    // The identifier ties the row to Start_OnClick.
    plwStart->SetIdentifier(IDENT("Start"));
    plwStart->SetWidgetText("RORUMenu.Start=Start", FALSE);
    plwStart->SetBoxSplit(1.0f);
    plwStart->SetTooltip("RORUMenu.StartCustomDifficultyTooltip=Start with customized difficulty.");
    // This label serves as a button, so it has to take the focus, while having no value to edit.
    plwStart->SetFocusable(TRUE);
    plwStart->SetEditable(FALSE);
    plwStart->SetParent(ms_plwList);
  }

  CAuxButtonHolder *pabh = menCreateStandardAuxButtons(ms_pwidRoot);
  if (pabh != nullptr) menAddDefaultAuxButton(pabh);

  MarkWidget(nullptr);
  // Comes last, once the row is in the tree, so that the screen opens on "Start". In a cooperative
  // game there is no such row and no focus is set here.
  if (plwStart != nullptr) SetFocusedWidget(plwStart, FALSE);
}

// The value counts only when disabling. Enabling leaves the check mark alone, so a row cleared
// while grayed stays cleared: with "AmmoStays" checked, turning infinite ammo on clears and grays
// it, and turning it off again only ungrays it.
void CMSCustomDifficulty::EnableOption(const char *strIdentifier, BOOL bValue, BOOL bEnable) {
  // No name would find the first nameless widget, which is nobody's option.
  const BOOL bNamed = strIdentifier != nullptr && strIdentifier[0] != 0;
  CWidget *pwid = bNamed ? CWidget::FindChild(ms_pwidRoot, IDENT(strIdentifier)) : nullptr;
  if (CODEGUARD_CHECK(pwid == nullptr)) return;
  if (bEnable) {
    pwid->Ungray();
    return;
  }
  pwid->Gray();
  // A multiple-choice row fails this cast and is merely grayed, keeping its value.
  CCheckboxWidget *pcw = dynamic_cast<CCheckboxWidget *>(pwid);
  // Comparing both with 0 first makes any nonzero BOOL count as true. Setting the box only on a
  // difference keeps repeated layouts from playing the sound each time.
  if (pcw != nullptr && (pcw->wid_bChecked != 0) != (bValue != 0)) pcw->SetChecked(bValue, FALSE, MC_OK);
}

void CMSCustomDifficulty::LayoutRoot(void) {
  CMenuScreen::LayoutRoot();
  // A "stays" row can be used only while its items exist and are not
  // endless; the cooperative ones are not there in single player.
  const struct {
    // Each row name is paired with the condition under which the row can be used, taken from the
    // variables at this layout.
    const char *strRow;
    BOOL bEnable;
  } aRows[] = {{"AmmoStays", !gam_bInfiniteAmmo},
               {"HealthStays", gam_bAllowHealthItems},
               {"ArmorStays", gam_bAllowArmorItems},
               {"PowerupsStay", gam_bAllowPowerupItems}};
  for (const auto &r : aRows) {
    // EnableOption trips the code guard on a missing row, so the row's presence is tested first.
    // In single player the "stays" rows are absent and the loop changes nothing.
    if (ms_plwList != nullptr && CWidget::FindChild(ms_plwList, IDENT(r.strRow)) != nullptr) {
      EnableOption(r.strRow, FALSE, r.bEnable);
    }
  }
  // Merely laying out this screen marks the difficulty as customised, even if no option was
  // touched. Choosing a plain difficulty button later clears the flag again through
  // menApplyDifficultyButton.
  gam_bCustomizedDifficulty = TRUE;
  // Done after the loop and the flag, so the text is made from the state they leave behind.
  if (ms_plwScoreMultiplier != nullptr) ms_plwScoreMultiplier->SetText(ScoreMultiplierText());
}

// Must not go through menApplyDifficultyButton, which would clear the customised flag. The base
// difficulty is whatever gam_gdDifficulty already holds, set by its own row.
void CMSCustomDifficulty::StartWithDifficulty(CWidget *pwidClicked) {
  (void)pwidClicked;
  gam_bCustomizedDifficulty = TRUE;
  gamStart();
}

// Null is allowed here because this class's override never looks at the button.
void CMSCustomDifficulty::Start_OnClick(void) { StartWithDifficulty(nullptr); }

void CMSCustomDifficulty::Aux1_OnClick(void) {
  // The box's name leads the answer to ResetToDefaults_OnYes. There is no handler for No in this
  // class, so that answer changes no option.
  menShowMessageBox("ResetToDefaults",
                    "RORUMenu.ResetToDefaults.Confirmation=Do you want to reset all these options to defaults?",
                    WMBT_YESNO, FALSE, nullptr, 0);
}

void CMSCustomDifficulty::ResetToDefaults_OnYes(void) { menResetLinkedCvars(this); }

namespace {
constexpr SDeclTypeLink _adtlCustomDifficulty[] = {mdByIndex(0), mdByIndex(1), mdByIndex(2)};
// The method is not virtual, so Aux1_OnClick needs a record of its own here to lead to this
// class's version rather than the parent's. Numbering starts at 0, as these methods take no
// arguments and no pointer type is declared.
constexpr SDeclRecord _adrCustomDifficulty[] = {
  MD_METHOD(0, CMSCustomDifficulty, Start_OnClick, "void"),
  MD_METHOD(1, CMSCustomDifficulty, Aux1_OnClick, "void"),
  MD_METHOD(2, CMSCustomDifficulty, ResetToDefaults_OnYes, "void"),
  mdStruct<CMSCustomDifficulty>("CMSCustomDifficulty").Base("CMSChooseDifficulty").Methods(_adtlCustomDifficulty),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Menus/Screens/Difficulty/CustomDifficulty", _adrCustomDifficulty);
