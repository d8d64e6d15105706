// The list of the commands and their keys: one row per shown command, the
// reset to the default keys and the profile saved after a change.
#include "Game/Menus/Screens/Options/Keys/KeyScreens.h"
#include "Game/Menus/Screens/Dialogs/MessageBox.h"
#include "Game/Menus/Screens/Shared/StandardAuxButtons.h"
#include "Game/Menus/Framework/Frame/ScreenFrame.h"
#include "Game/Menus/Framework/HolderWidget.h"
#include "Game/Menus/Framework/Palette/MenuPalette.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Menus/Widgets/Lists/ScrollbarWidget.h"
#include "Game/Menus/Widgets/Options/InputBindingWidget.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/Profile/PlayerProfile.h"
#include "Game/Profile/ProfileSaving.h"
#include "Engine/Input/Bindings/InputBindings.h"
#include "Engine/Input/Bindings/InputCommandTable.h"
#include "Engine/Input/Bindings/PlayerCommands.h"
#include "Engine/Base/Log/CodeGuard.h"

namespace {

constexpr INDEX _iConfigureKeysFrameKind = 17;

}  // namespace

// Player bindings belong to the profile and system bindings to the project instance; with the
// owner missing the result is null, so callers test it before use.
CInputBindings *menGetKeyBindings(BOOL bSystem) {
  if (bSystem) {
    CProjectInstance *ppi = prjGetProjectInstance();
    return ppi != nullptr ? ppi->pi_pibSystemBindings : nullptr;
  }
  CPlayerProfile *ppp = prjGetPlayerProfile();
  return ppp != nullptr ? ppp->po_poOptions.po_pibBindings : nullptr;
}

// Nests a list and its scrollbar in a holder inside the frame's main panel, then fills the list
// with the player commands followed by the system ones. Without the panel only the frame is built.
void CMSConfigureKeys::BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) {
  (void)strClassName, (void)pmph;
  menBuildScreenFrame(this, "RORUMenu.ConfigureKeys=Configure Keys", nullptr, _iConfigureKeysFrameKind, FALSE, FALSE);
  CWidget *pwidPanel = CWidget::FindChild(ms_pwidRoot, IDENT("MainPanel"));
  if (CODEGUARD_CHECK(pwidPanel == nullptr)) return;
  CHolderWidget *phw = new CHolderWidget;
  phw->SetRelativeBox(Box2f(201000, 1000000, 199000, 1000000));
  phw->SetParent(pwidPanel);
  CListWidget *plw = new CListWidget;
  plw->SetRelativeBox(Box2f(0, 0, 1000000, 1000000));
  plw->SetAlignment(GFU_TEXTALIGN_CENTER, GFU_TEXTALIGN_MIDDLE);
  // The same palette size becomes the rows' font size in AddBindingWidgets, so height and text
  // stay matched.
  if (const CMenuPalette *pmp = menGetMenuPalette()) plw->SetItemHeight(pmp->mp_fFontSizeSmall);
  plw->SetParent(phw);
  CScrollbarWidget *psb = new CScrollbarWidget;
  psb->wid_spPlacement = SP_PARENT_BORDER;
  psb->SetParent(phw);
  // The scrollbar is the list's sibling, not its child, so it has to be told what it scrolls.
  psb->SetScrolledWidget(plw);
  // A part whose bindings are missing is left out.
  if (menGetKeyBindings(FALSE) != nullptr) AddBindingWidgets(plw, FALSE);
  if (menGetKeyBindings(TRUE) != nullptr) AddBindingWidgets(plw, TRUE);
  CAuxButtonHolder *pabh = menCreateStandardAuxButtons(ms_pwidRoot);
  if (pabh != nullptr) menAddDefaultAuxButton(pabh);
  MarkWidget(nullptr);
}

BOOL CMSConfigureKeys::OnKeyDown(ULONG ulKey, ULONG ulFlags) {
  // Noted before the base class handles the key, so the press counts whatever the base makes of
  // it.
  ck_bPressSeen = TRUE;
  return CMenuScreen::OnKeyDown(ulKey, ulFlags);
}

BOOL CMSConfigureKeys::OnKeyUp(ULONG ulKey) {
  // Taken, and so kept from the widgets and the command it stands for.
  if (!ck_bPressSeen) return TRUE;
  // The flag holds no key code: one press lets the next release through, whichever key that is. A
  // key already held when the screen opened has its release swallowed if nothing was pressed
  // since.
  ck_bPressSeen = FALSE;
  return CMenuScreen::OnKeyUp(ulKey);
}

void CMSConfigureKeys::OnClosing(void) {
  // Closing without a change writes nothing, and a temporary profile is not saved even after one.
  if (!ck_bChanged) return;
  CPlayerProfile *ppp = prjGetPlayerProfile();
  // Saving stores the profile's options first.
  if (ppp != nullptr && !prjIsTemporaryProfile(ppp)) prjSavePlayerProfile(ppp);
}

void CMSConfigureKeys::Aux1_OnClick(void) {
  // This only asks. The reset is done in ResetToDefaults_OnYes, whose name starts with the name
  // given to the box, so the two belong together.
  menShowMessageBox("ResetToDefaults",
                    "RORUMenu.ResetToDefaults.Confirmation=Do you want to reset all these options to defaults?",
                    WMBT_YESNO, FALSE, nullptr, 0);
}

// Resets the player's bindings only; the system rows in the same list keep their keys.
void CMSConfigureKeys::ResetToDefaults_OnYes(void) {
  CInputBindings *pib = menGetKeyBindings(FALSE);
  if (CODEGUARD_CHECK(pib == nullptr)) return;
  // The old bindings go first, otherwise the defaults would be added beside them.
  pib->RemoveDeviceBindings(-1);
  inpAddDefaultPlayerBindings(*pib);
  // Makes OnClosing save the profile; the reset itself writes nothing to disk here.
  ck_bChanged = TRUE;
}

// Adds one row per command in the table's order, leaving out hidden commands and graying locked
// ones, so that locked keys can still be read.
void CMSConfigureKeys::AddBindingWidgets(CWidget *pwidParent, BOOL bSystemController) {
  CInputBindings *pib = menGetKeyBindings(bSystemController);
  CInputCommandDescTable *picdt = pib != nullptr ? pib->GetTable() : nullptr;
  if (CODEGUARD_CHECK(picdt == nullptr || pwidParent == nullptr)) return;
  const CMenuPalette *pmp = menGetMenuPalette();
  for (INDEX iCommand = 0; iCommand < picdt->GetCommandCount(); iCommand++) {
    const IDENT idCommand = picdt->GetCommandID(iCommand);
    if (inpIsCommandHidden(*pib->ip_pibi, idCommand)) continue;
    CInputBindingWidget *pibw = new CInputBindingWidget;
    pibw->wid_idIdentifier = IDENT("BindingWidget");
    if (pmp != nullptr) pibw->wid_fFontSize = pmp->mp_fFontSizeSmall;
    // The row gets the index in the command table, not its place in the list. With command 1 of 0
    // to 2 hidden, the two rows carry 0 and 2. The flag tells which of the two binding sets the
    // index belongs to.
    pibw->SetCommand(iCommand, bSystemController);
    pibw->wid_idFontTemplate = IDENT("WidgetFont");
    // The keys run from the row's split rightwards.
    pibw->wid_taKeysAlignH = GFU_TEXTALIGN_LEFT;
    pibw->SetTooltip("RORUMenu.ActionKey=Key assigned for the action.");
    if (inpIsCommandLocked(*pib->ip_pibi, idCommand)) pibw->Gray();
    pibw->SetParent(pwidParent);
  }
}
