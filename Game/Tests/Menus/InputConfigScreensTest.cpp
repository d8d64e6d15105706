// The stick-layout picture, the reserved controls of the key-binding screen
// and the key reset.
#include "Engine/Input/Tests/FakeGame.h"
#include "Engine/Input/Bindings/PlayerCommands.h"
#include "Engine/Input/Bindings/SystemCommands.h"
#include "Game/Menus/InputConfigScreens.h"
#include "Game/Menus/Screens/Options/Keys/KeyScreens.h"
#include "Game/Menus/Screens/Options/Gamepad/StickLayoutPicture.h"
#include "Game/Menus/Widgets/Map/MapWidget.h"
#include "Game/Menus/Framework/HolderWidget.h"
#include <memory>
#include "Game/Input/ProjectInputCvars.h"

using namespace fgm;

namespace {

// Shared ground for the menu input tests. SetUp empties the global palette after noting it, and
// TearDown puts back every global the tests write straight to. GamepadBindings turns a set into
// plain texts, so two sets can be compared with one equality check.
class InputConfig : public CGameFixture {
protected:
  // The screens load the palette they draw with; each test gets its own.
  Ptr<CMenuPalette> ic_pmpBefore;
  void SetUp(void) override {
    CGameFixture::SetUp();
    ic_pmpBefore = menGetMenuPalette();
    menSetMenuPalette(nullptr);
  }
  void TearDown(void) override {
    // The tests write these layout settings directly. They are put back here, not at the end of a
    // test, because TearDown still runs when an ASSERT leaves the test body early. 14 and 3 are
    // fixed numbers, not values saved in SetUp.
    prj_iGamepadStickLayout = 14;
    prj_iGamepadButtonLayout = 3;
    menSetMenuPalette(ic_pmpBefore);
    ic_pmpBefore = nullptr;
    CGameFixture::TearDown();
  }
  // The "GamepadX" bindings as {control, command} texts, in order.
  std::vector<std::string> GamepadBindings(CInputBindings &ib) {
    std::vector<std::string> astr;
    CStaticStackArray<CInputCommandBinding> &aicb = ib.ip_pibi->ibi_aicbCommandBindings;
    for (INDEX i = 0; i < aicb.Count(); i++) {
      if (strcmp(aicb[i].icb_strBindingDevice, INP_GAMEPAD_ROUTER) != 0) continue;
      // The binding's place in the list is kept, so a comparison of two results also fails when
      // the same bindings stand in a different order.
      astr.push_back(std::string(aicb[i].icb_strBindingControl) + "=" + aicb[i].icb_idCommand.GetName());
    }
    return astr;
  }
};

// Building the picture also changes the profile: the pad bindings are rebuilt from the two chosen
// layouts. The test therefore checks both the map's contents and the player's binding set
// afterwards.
TEST_F(InputConfig, TheLeftyPreviewShowsOnlyItsPageAndLeavesTheChosenLayouts) {
  prj_iGamepadStickLayout = GAL_LEFTY;
  prj_iGamepadButtonLayout = GBL_LEFTY_A;
  CInputBindings &ib = PlayerBindings();
  ib.BindControl(INP_GAMEPAD_ROUTER, "ButtonStart", IDENT("plcmdFire"));  // by hand, dropped by the preview

  // The panel owns the map it is given.
  std::unique_ptr<CHolderWidget> pwidPanel(new CHolderWidget);
  // The last argument ends up as the vertical part of the map's offset, (0, 30). The raw pointer
  // stays valid only as long as pwidPanel does.
  CMapWidget *pmw = inpBuildStickLayoutPicture(gf_pProfile.get(), pwidPanel.get(), 30.0f);
  ASSERT_NE(pmw, nullptr);
  EXPECT_EQ(pmw->GetParent(), pwidPanel.get());
  EXPECT_EQ(pmw->wid_vOffset, Vector2f(0, 30.0f));
  EXPECT_EQ(pmw->wid_mwMapResolution, Vector2l(1000, 530));
  ASSERT_EQ(pmw->GetLayerCount(), 4);
  // All four layers are built whatever the choice is, and the chosen one differs only by being
  // visible. That is why the label of hidden layer 0 can be read further down.
  for (INDEX i = 0; i < 4; i++) EXPECT_EQ(pmw->wid_amwlLayers[i].mwl_bVisible, i == 2) << i;
  const CMapWidgetLayer &mwl = pmw->wid_amwlLayers[2];
  EXPECT_STREQ(mwl.mwl_strName, "LeftyAxisLayout");
  ASSERT_EQ(mwl.mwl_amwlLabels.Count(), 4);
  EXPECT_STREQ(mwl.mwl_amwlLabels[0].mwl_mtxtText.GetStoredText(), "Look Up / Look Down");
  EXPECT_EQ(mwl.mwl_amwlLabels[2].mwl_mtxtText.mtxt_taTextAlignH, GFU_TEXTALIGN_RIGHT);
  EXPECT_EQ(mwl.mwl_amwlLabels[2].mwl_mtxtText.mtxt_taTextAlignV, GFU_TEXTALIGN_BOTTOM);
  EXPECT_STREQ(pmw->wid_amwlLayers[0].mwl_amwlLabels[0].mwl_mtxtText.GetStoredText(), "Move Forward / Move Backward");
  EXPECT_EQ(mwl.mwl_amwlLines.Count(), 4);
  EXPECT_EQ(mwl.mwl_amwiImages.Count(), 4);
  EXPECT_EQ(mwl.mwl_amwlLines[0].mwl_vStartPoint, Vector2f(316, 205));
  EXPECT_EQ(mwl.mwl_amwlLines[0].mwl_vEndPoint, Vector2f(200, 65));

  CInputBindings ibExpected;
  // An empty set is first given the player's command table, then the layouts, so it holds nothing
  // bound by hand. ButtonStart bound to plcmdFire would show up as a difference if the preview had
  // kept it.
  ibExpected.RemoveInvalidBindings(inpGetPlayerCommands(), INP_PLAYER_BINDINGS_VERSION);
  inpApplyGamepadLayoutsToBindings(ibExpected, GAL_LEFTY, GBL_LEFTY_A);
  EXPECT_EQ(GamepadBindings(ib), GamepadBindings(ibExpected));
}

// With FALSE the controls come from the player's own set, with TRUE from the system set. The
// vectors are compared whole, so the order of the keys counts as well as their number.
TEST_F(InputConfig, ReservedControlsAreTheReadOnlyKeysOfVisibleCommands) {
  CStaticStackArray<ULONG> aul;
  CMSInputBindingMenu::CollectReservedControls(aul, FALSE);
  const INDEX iKeyboard = inpFindDevice(INP_KEYBOARD_MOUSE);
  std::vector<ULONG> aulGot(&aul[0], &aul[0] + aul.Count());
  std::vector<ULONG> aulExpected;
  for (const char *strKey : {"F2", "F3", "F4", "F6", "F9"}) aulExpected.push_back(inpFindControl(iKeyboard, strKey));
  EXPECT_EQ(aulGot, aulExpected);

  // The system map comes from the running game; without one nothing.
  CStaticStackArray<ULONG> aulSystem;
  CMSInputBindingMenu::CollectReservedControls(aulSystem, TRUE);
  EXPECT_EQ(aulSystem.Count(), 0);
  CInputBindings ibSystem;
  inpSetupSystemBindings(ibSystem);
  // The game points at a local set only for the length of the call, and the pointer is cleared
  // before ibSystem goes out of scope. aulSystem is still empty from the call before, so the count
  // of 6 belongs to this call alone.
  gf_game.pi_pibSystemBindings = &ibSystem;
  CMSInputBindingMenu::CollectReservedControls(aulSystem, TRUE);
  gf_game.pi_pibSystemBindings = nullptr;
  // "F10" and "Escape" (menu), "Tilde" and "F1" (console, last first),
  // "Pause", "F11".
  EXPECT_EQ(aulSystem.Count(), 6);
  EXPECT_EQ(aulSystem[1], inpFindControl(iKeyboard, "Escape"));
}

TEST_F(InputConfig, TheKeyBindingScreenReservesTheProfilesReadOnlyKeys) {
  // Screens live on the heap: their widgets hold them by handle.
  CMSInputBindingMenu *pibm = new CMSInputBindingMenu;
  // BuildWidgets is what fills the reserved controls. The expected five match the profile's F2,
  // F3, F4, F6 and F9 from the test above.
  pibm->BuildWidgets(nullptr, nullptr);
  EXPECT_EQ(pibm->ibm_aulReservedControls.Count(), 5);  // no running game's system map here
  delete pibm;
}

TEST_F(InputConfig, ResettingKeysKeepsNothingButTheDefaults) {
  CInputBindings &ib = PlayerBindings();
  ib.BindControl(INP_KEYBOARD_MOUSE, "K", IDENT("plcmdFire"));
  // This screen can live on the stack because its widgets are never built, so none of them holds a
  // handle to it.
  CMSConfigureKeys ck;
  ck.ResetToDefaults_OnYes();
  EXPECT_TRUE(ck.ck_bChanged);
  // The keyboard's and mouse's 49 default rows, and the pad's of its
  // chosen layouts.
  CInputBindings ibPad;
  ibPad.RemoveInvalidBindings(inpGetPlayerCommands(), INP_PLAYER_BINDINGS_VERSION);
  inpApplyGamepadLayoutsToBindings(ibPad, prj_iGamepadStickLayout, prj_iGamepadButtonLayout);
  // Guards the next comparison, which two empty lists would pass.
  EXPECT_FALSE(GamepadBindings(ibPad).empty());
  EXPECT_EQ(GamepadBindings(ib), GamepadBindings(ibPad));
  // The total is what proves that the hand-made K binding is gone: had it survived beside the
  // defaults, the count would be one higher.
  EXPECT_EQ(ib.ip_pibi->ibi_aicbCommandBindings.Count(), 49 + (INDEX)GamepadBindings(ibPad).size());
}

}  // namespace

#include "Engine/Rendering/Text/TextDrawing.h"
#include "Engine/Rendering/Canvas.h"

namespace {

// The box starts at (10, 20) and is 100 x 50. For alignment 1 the first line starts at 10 + 100 -
// 10 = 100 and the second at 110 - 15 = 95, with the block's top at 20 + 50 - 18 = 52. For
// alignment 2 they start at 10 + 90 / 2 = 55 and 10 + 85 / 2 = 52.5, with the top at 20 + 32 / 2 =
// 36. The second line is always 9 lower.
TEST(TextInBox, LinesAreAlignedEachAndVerticallyAsOneBlock) {
  CFontInstance fi;  // the built-in font: cells of 5 x 9
  fi.SetFont(fntCreateBuiltInFont());
  fi.fi_pixFixedWidth = -1;
  gfxSetDefaultFont(&fi);
  struct SCase {
    INDEX c_iHorizontal, c_iVertical;
    Vector2f c_vFirst, c_vSecond;
  };
  // "ab" is 10 wide, "cde" 15; the two lines make a block 18 high.
  const SCase acCases[] = {
    {0, 0, Vector2f(10, 20), Vector2f(10, 29)},
    {1, 1, Vector2f(100, 52), Vector2f(95, 61)},
    {2, 2, Vector2f(55, 36), Vector2f(52.5f, 45)},
  };
  for (const SCase &c : acCases) {
    CStaticStackArray<STextLinePlace> atlp;
    txtLayoutTextInBox(atlp, "ab\ncde", Vector2f(10, 20), Vector2f(100, 50), (ETextAlignHorizontal)c.c_iHorizontal,
                       (ETextAlignVertical)c.c_iVertical);
    ASSERT_EQ(atlp.Count(), 2);
    EXPECT_STREQ(atlp[1].tlp_strLine, "cde");
    EXPECT_EQ(atlp[0].tlp_vPos, c.c_vFirst) << c.c_iHorizontal;
    EXPECT_EQ(atlp[1].tlp_vPos, c.c_vSecond) << c.c_iHorizontal;
  }
  // Every line is one text drawn.
  const INDEX ctBefore = gfxGetTextDrawCount();
  txtPrintTextInBox(Vector2f(0, 0), Vector2f(10, 10), GFU_TEXTALIGN_LEFT, GFU_TEXTALIGN_TOP, 0xFFFFFFFF, "one\ntwo\n");
  // The line break at the end opens a third, empty line, which counts as a draw too. Three lines
  // of 9 are also higher than the box of 10, and none is left out for that.
  EXPECT_EQ(gfxGetTextDrawCount(), ctBefore + 3);
  // Takes the global pointer off the local font before it is destroyed, and sets up the last case:
  // without a default font no line is placed.
  gfxSetDefaultFont(nullptr);
  CStaticStackArray<STextLinePlace> atlpNone;
  txtLayoutTextInBox(atlpNone, "x", Vector2f(0, 0), Vector2f(1, 1), GFU_TEXTALIGN_LEFT, GFU_TEXTALIGN_TOP);
  EXPECT_EQ(atlpNone.Count(), 0);
}

}  // namespace

#include "Game/Menus/Widgets/Options/InputBindingWidget.h"
#include "Game/Menus/Framework/Palette/MenuPalette.h"
#include "Engine/Input/Bindings/InputCommandTable.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Core/Translation/Translation.h"

namespace {

// A bindings set of its own commands: one plain, one hidden, one locked and
// one both, in that order.
class KeyRows : public InputConfig {
protected:
  // kr_ib is handed this table's address in SetUp. Members are destroyed in reverse order, so the
  // table must stay declared before the set to outlive it.
  CInputCommandDescTable kr_icdt;
  CInputBindings kr_ib;
  std::unique_ptr<CHolderWidget> kr_pwidParent{new CHolderWidget};

  void SetUp(void) override {
    // The base must run first: it notes the earlier palette and empties the global. Installing
    // this fixture's palette before that would make TearDown put back the wrong one.
    InputConfig::SetUp();
    // The order of these calls gives the commands their indices, 0 to 3, which the row test
    // compares with wid_iCommand.
    kr_icdt.AddCommandDesc(IDENT("krcmdPlain"), "KeyRows.Plain=Plain", ICF_NONE);
    kr_icdt.AddCommandDesc(IDENT("krcmdHidden"), "KeyRows.Hidden=Hidden", ICF_HIDDEN);
    kr_icdt.AddCommandDesc(IDENT("krcmdLocked"), "KeyRows.Locked=Locked", ICF_READONLY_PC);
    kr_icdt.AddCommandDesc(IDENT("krcmdBoth"), "KeyRows.Both=Both", ICF_READONLY_PC | ICF_HIDDEN);
    kr_ib.RemoveInvalidBindings(&kr_icdt, 1);
    CMenuPalette *pmp = new (mdTypeOf<CMenuPalette>()) CMenuPalette;
    // An easily recognised size, so that a row showing 17 must have taken it from the palette.
    pmp->mp_fFontSizeSmall = 17.0f;
    menSetMenuPalette(pmp);
  }
  void TearDown(void) override {
    // The widgets go first, while the palette and binding sets they were built from still exist.
    kr_pwidParent.reset();
    gf_game.pi_pibSystemBindings = nullptr;
    InputConfig::TearDown();
  }
  std::vector<CInputBindingWidget *> Rows(void) {
    std::vector<CInputBindingWidget *> apibw;
    for (INDEX i = 0; i < kr_pwidParent->wid_cwidWidgets.Count(); i++) {
      CInputBindingWidget *pibw = dynamic_cast<CInputBindingWidget *>(kr_pwidParent->wid_cwidWidgets[i]);
      // A child of another kind fails the test here and is left out of the result, so callers
      // never get a null pointer.
      EXPECT_NE(pibw, nullptr) << i;
      if (pibw != nullptr) apibw.push_back(pibw);
    }
    return apibw;
  }
};

TEST_F(KeyRows, EveryShownCommandGetsARowAndALockedOneIsGrayed) {
  // The player's set while the system's is the running game's own.
  for (BOOL bSystem : {FALSE, TRUE}) {
    CInputBindings *pibProfileWas = gf_pProfile->po_poOptions.po_pibBindings;
    if (bSystem) gf_game.pi_pibSystemBindings = &kr_ib;
    else gf_pProfile->po_poOptions.po_pibBindings = &kr_ib;
    // A new parent for each pass; otherwise the second pass would find four rows instead of two.
    kr_pwidParent.reset(new CHolderWidget);
    const INDEX ctReports = dbgGetCodeGuardReportCount();
    CMSConfigureKeys::AddBindingWidgets(kr_pwidParent.get(), bSystem);
    // Both pointers are put back before the first ASSERT, which could leave the test with the
    // profile still pointing at the fixture's set.
    gf_pProfile->po_poOptions.po_pibBindings = pibProfileWas;
    gf_game.pi_pibSystemBindings = nullptr;

    const std::vector<CInputBindingWidget *> apibw = Rows();
    ASSERT_EQ(apibw.size(), 2u) << bSystem;
    const struct {
      INDEX iCommand;
      BOOL bEnabled;
    } aRows[] = {{0, TRUE}, {2, FALSE}};
    // The hidden commands 1 and 3 get no row, even though 3 is locked as well. Command 2 is only
    // locked, so its row is there but disabled.
    for (size_t i = 0; i < 2; i++) {
      CInputBindingWidget &ibw = *apibw[i];
      EXPECT_EQ(ibw.wid_iCommand, aRows[i].iCommand) << bSystem;
      EXPECT_EQ(ibw.IsEnabled(), aRows[i].bEnabled) << bSystem << " " << i;
      EXPECT_EQ(ibw.wid_bSystemControllerBinding, bSystem);
      EXPECT_EQ(ibw.wid_idIdentifier, IDENT("BindingWidget"));
      EXPECT_EQ(ibw.wid_fFontSize, 17.0f);
      EXPECT_EQ(ibw.wid_idFontTemplate, IDENT("WidgetFont"));
      ASSERT_NE(ibw.wid_pwiInfo, nullptr);
      EXPECT_STREQ(ibw.wid_pwiInfo->GetToolTipText(), "Key assigned for the action.");
      EXPECT_EQ(ibw.GetParent(), kr_pwidParent.get());
    }
    EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports);
  }
}

TEST_F(KeyRows, ASetWithoutCommandsOrNoSetAtAllTripsTheCodeGuardAndAddsNothing) {
  // The running game has no system set; the player's has no command table.
  CInputBindings ibBare;
  CInputBindings *pibProfileWas = gf_pProfile->po_poOptions.po_pibBindings;
  gf_pProfile->po_poOptions.po_pibBindings = &ibBare;
  for (BOOL bSystem : {FALSE, TRUE}) {
    // Sites are rearmed for each pass so that one which has already reported can be counted again.
    dbgRearmCodeGuardSites();
    const INDEX ctReports = dbgGetCodeGuardReportCount();
    CMSConfigureKeys::AddBindingWidgets(kr_pwidParent.get(), bSystem);
    EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1) << bSystem;
    EXPECT_EQ(kr_pwidParent->wid_cwidWidgets.Count(), 0) << bSystem;
  }
  gf_pProfile->po_poOptions.po_pibBindings = pibProfileWas;
}

TEST_F(InputConfig, TheProfilesControlsOfACommandAreThoseOfTheAskedDevice) {
  CInputBindings &ib = PlayerBindings();
  // -1 clears the bindings of all devices, so the expected lists need to name only what is bound
  // below.
  ib.RemoveDeviceBindings(-1);
  ib.BindControl(INP_KEYBOARD_MOUSE, "K", IDENT("plcmdFire"));
  ib.BindControl(INP_GAMEPAD_ROUTER, "ButtonA", IDENT("plcmdFire"));
  ib.BindControl(INP_KEYBOARD_MOUSE, "L", IDENT("plcmdFire"));
  // Same device but another command, so J must not turn up in the answer for plcmdFire.
  ib.BindControl(INP_KEYBOARD_MOUSE, "J", IDENT("plcmdUse"));
  const INDEX iKeyboard = inpFindDevice(INP_KEYBOARD_MOUSE);
  const INDEX iPad = inpFindDevice(INP_GAMEPAD_ROUTER);
  const struct {
    INDEX iDevice;
    std::vector<ULONG> aulExpected;
  } aCases[] = {
    // The set's own order, last binding first.
    {iKeyboard, {inpFindControl(iKeyboard, "L"), inpFindControl(iKeyboard, "K")}},
    {iPad, {inpFindControl(iPad, "ButtonA")}},
    {iPad + 7, {}},
  };
  for (const auto &c : aCases) {
    CStaticStackArray<ULONG> aul;
    aul.Push() = 99;  // appended to, never cleared
    menGetProfileControlsForCommand(aul, IDENT("plcmdFire"), c.iDevice);
    // Skips the 99 pushed beforehand. When nothing was appended, as for iPad + 7, both ends are
    // the same and the vector is empty.
    std::vector<ULONG> aulGot(&aul[0] + 1, &aul[0] + aul.Count());
    EXPECT_EQ(aul[0], 99u);
    EXPECT_EQ(aulGot, c.aulExpected) << c.iDevice;
  }
  prjSetPlayerProfile(nullptr);
  CStaticStackArray<ULONG> aulNone;
  menGetProfileControlsForCommand(aulNone, IDENT("plcmdFire"), iKeyboard);
  EXPECT_EQ(aulNone.Count(), 0);
}

TEST_F(InputConfig, ThePadControlsActionIsItsLastBindingsCommandOrNothing) {
  CInputBindings &ib = PlayerBindings();
  ib.RemoveDeviceBindings(-1);
  ib.BindControl(INP_GAMEPAD_ROUTER, "ButtonA", IDENT("plcmdUse"));
  ib.BindControl(INP_GAMEPAD_ROUTER, "ButtonA", IDENT("plcmdFire"));
  ib.BindControl(INP_KEYBOARD_MOUSE, "B", IDENT("plcmdFire"));
  CInputCommandDescTable *picdt = ib.GetTable();
  // The expected text comes from the table itself, so the test doesn't depend on its wording. The
  // check below makes sure it differs from the empty answer. aCases points into this string, which
  // has to outlive it.
  const CString strFire = strTranslate(picdt->GetCommandText(picdt->FindCommand(IDENT("plcmdFire"))));
  ASSERT_STRNE(strFire, "");
  const struct {
    const char *strControl;
    const char *strExpected;
  } aCases[] = {{"ButtonA", strFire}, {"ButtonB", ""}, {"NoSuchControl", ""}, {nullptr, ""}};
  for (const auto &c : aCases) {
    EXPECT_STREQ(menGetGamepadControlActionText(c.strControl, ib), c.strExpected) << strNonNull(c.strControl);
  }
  // A command the set's table does not know answers nothing.
  CInputCommandDescTable icdtOther;
  icdtOther.AddCommandDesc(IDENT("otcmdOther"), "Other.Other=Other", ICF_NONE);
  CInputBindings ibOther;
  ibOther.RemoveInvalidBindings(&icdtOther, 1);
  ibOther.BindControl(INP_GAMEPAD_ROUTER, "ButtonX", IDENT("otcmdOther"));
  // The binding is made with a command the table knows and its identifier is then overwritten,
  // leaving a bound control whose command can't be found.
  ibOther.ip_pibi->ibi_aicbCommandBindings[0].icb_idCommand = IDENT("plcmdFire");
  EXPECT_STREQ(menGetGamepadControlActionText("ButtonX", ibOther), "");
}

TEST_F(InputConfig, APadLayoutItemGoesToItsRowAndARowOutsideThePageTripsTheCodeGuard) {
  SGamepadLayoutPage glp;
  glp.glp_aglrRows.Push();
  glp.glp_aglrRows.Push();
  INDEX iObject = 5;
  // The item keeps the object's address, not a copy of its value, so iObject has to live as long
  // as the page is used. Of the text, only the part after the equals sign is stored here.
  menAddGamepadLayoutItem(glp, 1, "RORUMenu.Fire=Fire", Box2f(1, 2, 3, 4), mdTypeOf<INDEX>(), &iObject);
  EXPECT_EQ(glp.glp_aglrRows[0].glr_agliItems.Count(), 0);
  ASSERT_EQ(glp.glp_aglrRows[1].glr_agliItems.Count(), 1);
  const SGamepadLayoutItem &gli = glp.glp_aglrRows[1].glr_agliItems[0];
  EXPECT_STREQ(gli.gli_strText, "Fire");
  EXPECT_EQ(gli.gli_box, Box2f(1, 2, 3, 4));
  EXPECT_EQ(gli.gli_mpObject.mp_pvObject, &iObject);
  EXPECT_EQ(gli.gli_mpObject.mp_pdtDataType, mdTypeOf<INDEX>());
  // The page has rows 0 and 1, so these are the nearest indices outside it on either side.
  for (INDEX iRow : {-1, 2}) {
    dbgRearmCodeGuardSites();
    const INDEX ctReports = dbgGetCodeGuardReportCount();
    menAddGamepadLayoutItem(glp, iRow, "RORUMenu.Fire=Fire", Box2f(1, 2, 3, 4), nullptr, nullptr);
    EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1) << iRow;
  }
  // Only the item added to row 1 remains: the refused calls reported and changed neither row.
  EXPECT_EQ(glp.glp_aglrRows[0].glr_agliItems.Count() + glp.glp_aglrRows[1].glr_agliItems.Count(), 1);
}

}  // namespace
