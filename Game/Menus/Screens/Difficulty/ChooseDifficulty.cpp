/*
 * Builds the list of difficulty buttons and turns a click on one into a started game. BuildWidgets
 * resets the shared start variables, lays the list into the frame's panel, and marks the button
 * that fits the player profile. Each click handler bears its button's identifier plus "_OnClick",
 * so the names here, in the declaration records and in the button helper have to agree. A handler
 * passes the clicked button to StartWithDifficulty, which stores the difficulty in the game
 * variables before the game starts.
 */
#include "Game/Menus/Screens/Difficulty/ChooseDifficulty.h"
#include "Game/Menus/Screens/Difficulty/DifficultyButtons.h"
#include "Game/Menus/Screens/Shared/StandardAuxButtons.h"
#include "Game/Menus/Framework/Frame/AuxButtonHolder.h"
#include "Game/Menus/Framework/Frame/ScreenFrame.h"
#include "Game/Menus/Framework/Palette/MenuPalette.h"
#include "Game/Menus/Framework/ScreenStack.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Menus/Widgets/Lists/ScrollbarWidget.h"
#include "Game/Menus/Widgets/Text/ButtonWidget.h"
#include "Game/Input/ProjectInputCvars.h"
#include "Game/Profile/PlayerProfile.h"
#include "Game/Profile/ProfileLevelRecords.h"
#include "Game/Project/GameConstants.h"
#include "Game/Project/GameStart.h"
#include "Game/Rules/ProjectParams.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Reflection/Declare/Declare.h"

// The frame over the menu world, as every option screen has it.
static constexpr INDEX _iDifficultyFrameKind = 17;

// The button the profile's difficulty marks: Normal for any other.
static const char *MarkedButton(INDEX iDifficulty) {
  // These names must equal the identifiers that menAddDifficultyButton gives the buttons, as
  // BuildWidgets looks the marked button up by them.
  switch (iDifficulty) {
    case GD_CASUAL: return "CasualDifficulty";
    case GD_EASY: return "EasyDifficulty";
    case GD_HARD: return "HardDifficulty";
    case GD_BROVIK: return "BrovikDifficulty";
    case GD_FRANTIC: return "FranticDifficulty";
    default: return "NormalDifficulty";
  }
}

CDataType *CMSChooseDifficulty::mdGetDataType(void) const { return mdTypeOf<CMSChooseDifficulty>(); }

void CMSChooseDifficulty::BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) {
  (void)strClassName, (void)pmph;
  // The custom screen's layout turns this flag on, so coming here afterwards has to turn it off
  // again, before the buttons work out their multipliers from the game variables.
  gam_bCustomizedDifficulty = FALSE;
  gam_esgaStartAs = START_SINGLEPLAYER;
  menBuildScreenFrame(this, "RORUMenu.ChooseDifficulty=Choose Difficulty", nullptr, _iDifficultyFrameKind, FALSE,
                      FALSE);
  // The panel is looked up in the tree that the frame call has just built, so the frame has to
  // come first. Without the panel the screen stays a bare frame.
  CWidget *pwidPanel = CWidget::FindChild(ms_pwidRoot, IDENT("MainPanel"));
  if (CODEGUARD_CHECK(pwidPanel == nullptr)) return;

  CListWidget *plw = new CListWidget;
  plw->SetRelativeBox(Box2f(1235000, 1160000, 820000, 1370000));
  plw->wid_bAlignment = TRUE;
  plw->wid_taAlignH = GFU_TEXTALIGN_CENTER;
  plw->wid_taAlignV = GFU_TEXTALIGN_MIDDLE;
  // Without a palette the list keeps the item height it was created with.
  if (const CMenuPalette *pmp = menGetMenuPalette()) plw->SetItemHeight(pmp->mp_fFontSizeLarge);
  plw->SetParent(pwidPanel);
  // Indexed by the difficulty itself, not from zero: with Casual as 1 and Frantic as 6 there are
  // seven slots, and slot 0 stays null.
  CButtonWidget *apbw[GD_FRANTIC + 1] = {};
  for (INDEX iDifficulty = GD_CASUAL; iDifficulty <= GD_FRANTIC; iDifficulty++) {
    // A multiplier of 0 keeps it out of the caption; the helper then works it out for the tooltip.
    apbw[iDifficulty] = menAddDifficultyButton(plw, iDifficulty, 0);
  }
  CPlayerProfile *ppp = prjGetPlayerProfile();
  // Grayed first, then released if either condition holds. The pointer is used unchecked, which
  // relies on the helper returning a button for each difficulty in its range. Without a profile
  // only the cheat variable can release it.
  apbw[GD_FRANTIC]->Gray();
  if ((ppp != nullptr && prjHasFranticUnlock(ppp)) || cht_bUnlockFranticMode) apbw[GD_FRANTIC]->Ungray();

  CScrollbarWidget *psb = new CScrollbarWidget;
  psb->SetParent(pwidPanel);
  psb->SetScrolledWidget(plw);

  CAuxButtonHolder *pabh = menCreateStandardAuxButtons(ms_pwidRoot);
  if (pabh != nullptr) pabh->SetButtonLabel(1, MC_F2, "RORUMenu.Custom=Custom", ABAA_NONE);

  // Has to follow the loop, as it searches the finished list. Without a profile the 0 falls to the
  // default case and gives "NormalDifficulty"; a profile on Brovik gives "BrovikDifficulty".
  CWidget *pwidMarked = CWidget::FindChild(plw, IDENT(MarkedButton(ppp != nullptr ? prjGetProfileDifficulty(ppp) : 0)));
  MarkWidget(pwidMarked);
  MarkWidgetInGroup(pwidMarked, IDENT("WidgetGroup.LastPlayed"));
}

void CMSChooseDifficulty::StartWithDifficulty(CWidget *pwidClicked) {
  // Must precede the start: it writes the button's difficulty to gam_gdDifficulty and clears the
  // customised flag.
  menApplyDifficultyButton(pwidClicked);
  gamStart();
}

// The class name before the call switches virtual dispatch off, so an override such as the one in
// CMSCustomDifficulty is not reached from here.
void CMSChooseDifficulty::CasualDifficulty_OnClick(CWidget *pwid) { CMSChooseDifficulty::StartWithDifficulty(pwid); }
void CMSChooseDifficulty::EasyDifficulty_OnClick(CWidget *pwid) { CMSChooseDifficulty::StartWithDifficulty(pwid); }
void CMSChooseDifficulty::NormalDifficulty_OnClick(CWidget *pwid) { CMSChooseDifficulty::StartWithDifficulty(pwid); }
void CMSChooseDifficulty::HardDifficulty_OnClick(CWidget *pwid) { CMSChooseDifficulty::StartWithDifficulty(pwid); }
// Brovik goes through the virtual start, which a deriving screen replaces;
// the other five start with their own difficulty whatever the screen.
void CMSChooseDifficulty::BrovikDifficulty_OnClick(CWidget *pwid) { StartWithDifficulty(pwid); }
void CMSChooseDifficulty::FranticDifficulty_OnClick(CWidget *pwid) { CMSChooseDifficulty::StartWithDifficulty(pwid); }

void CMSChooseDifficulty::Aux1_OnClick(void) {
  CODEGUARD_CHECK(menPushScreen(MEN_CUSTOM_DIFFICULTY_CLASS, nullptr) == nullptr);
}

namespace {
constexpr SDeclArgument _adaClicked[] = {{mdByIndex(0), "pwid"}};
constexpr SDeclTypeLink _adtlChooseDifficulty[] = {mdByIndex(1), mdByIndex(2), mdByIndex(3),
                                                   mdByIndex(4), mdByIndex(5), mdByIndex(6), mdByIndex(7)};
// The first number of each record is its place in this array, and the argument and method lists
// above refer to records by it. Inserting a record means renumbering those after it and both
// lists.
constexpr SDeclRecord _adrChooseDifficulty[] = {
  mdPointerType(0, "CWidget*", "CWidget"),
  MD_METHOD(1, CMSChooseDifficulty, CasualDifficulty_OnClick, "void", _adaClicked),
  MD_METHOD(2, CMSChooseDifficulty, EasyDifficulty_OnClick, "void", _adaClicked),
  MD_METHOD(3, CMSChooseDifficulty, NormalDifficulty_OnClick, "void", _adaClicked),
  MD_METHOD(4, CMSChooseDifficulty, HardDifficulty_OnClick, "void", _adaClicked),
  MD_METHOD(5, CMSChooseDifficulty, BrovikDifficulty_OnClick, "void", _adaClicked),
  MD_METHOD(6, CMSChooseDifficulty, FranticDifficulty_OnClick, "void", _adaClicked),
  MD_METHOD(7, CMSChooseDifficulty, Aux1_OnClick, "void"),
  mdStruct<CMSChooseDifficulty>("CMSChooseDifficulty").Base("CMenuScreen").Methods(_adtlChooseDifficulty),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Menus/Screens/Difficulty/ChooseDifficulty", _adrChooseDifficulty);
