// Binding maps: values, tie-breaks, combos, minimum values, auto-repeat,
// blocking, the bind and remove operations and the saved form.
#include "Engine/Input/Tests/FakeInputDevices.h"
#include "Engine/Input/Bindings/PlayerCommands.h"
#include "Engine/Input/Bindings/SystemCommands.h"
#include "Engine/Input/Tests/ReflectedGraph.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Base/Log/CodeGuard.h"
#include <string>
#include <vector>

using namespace fid;

namespace {

// Fake keyboard and pad values are run through binding maps, and the tests read the resulting
// command values, presses, repeats and blocks. The fixture prepares a player map with the default
// keys and the standard pad layouts; tests of other behaviour build their own maps beside it.
// Input tests set control values, call Frame to move the clock, poll the devices and update the
// listed maps, and then query the commands. Tests of the stored form look directly into the
// binding arrays behind the map.
class InputBindings : public CInputFixture {
protected:
  CInputBindings ib_ibPlayer;
  void SetUp(void) override {
    // The base set-up comes first because it registers the devices against which the binding names
    // are resolved.
    CInputFixture::SetUp();
    // On an empty map this call removes nothing but attaches the command table. It has to precede
    // the defaults, since a map without a table refuses bindings.
    ib_ibPlayer.RemoveInvalidBindings(inpGetPlayerCommands(), INP_PLAYER_BINDINGS_VERSION);
    inpAddDefaultPlayerBindings(ib_ibPlayer);
    inpApplyGamepadLayoutsToBindings(ib_ibPlayer, GAL_STANDARD, GBL_STANDARD_A);
  }
};

TEST_F(InputBindings, TheLargestValueWinsAndAFormerTriggerStillWritesItsValue) {
  // Both keys give 1, so this is a tie, and the binding made first keeps the command.
  if_kbd.Set("D", 1.0f);
  if_kbd.Set("Arrow Right", 1.0f);
  Frame({&ib_ibPlayer});
  EXPECT_EQ(ib_ibPlayer.GetCommandValue("plcmdX+"), 1.0f);
  EXPECT_TRUE(ib_ibPlayer.WasCommandPressed("plcmdX+"));
  // "Arrow Right" is bound first and produced the value; released, it writes
  // its 0 and "D", still held, takes the command again in the same frame.
  if_kbd.Set("Arrow Right", 0.0f);
  Frame({&ib_ibPlayer});
  EXPECT_EQ(ib_ibPlayer.GetCommandValue("plcmdX+"), 1.0f);
  // The value drops to 0 and returns to 1 within one update, so no release is reported.
  EXPECT_FALSE(ib_ibPlayer.WasCommandReleased("plcmdX+"));
  if_kbd.Set("D", 0.0f);
  Frame({&ib_ibPlayer});
  EXPECT_EQ(ib_ibPlayer.GetCommandValue("plcmdX+"), 0.0f);
  EXPECT_TRUE(ib_ibPlayer.WasCommandReleased("plcmdX+"));
}

TEST_F(InputBindings, WithTheModifierHeldOnlyTheComboSeesTheKey) {
  // A private table with two commands keeps the default bindings out of the result.
  CInputCommandDescTable icdt;
  icdt.AddCommandDesc(IDENT("tstPlain"), "Plain", 0);
  icdt.AddCommandDesc(IDENT("tstCombo"), "Combo", 0);
  CInputBindings ib;
  ib.RemoveInvalidBindings(&icdt, 1);
  ib.BindControl(INP_KEYBOARD_MOUSE, "K", IDENT("tstPlain"));
  ib.BindCombo(INP_KEYBOARD_MOUSE, "K", INP_KEYBOARD_MOUSE, "Left Shift", IDENT("tstCombo"));

  if_kbd.Set("K", 1.0f);
  Frame({&ib});
  EXPECT_EQ(ib.GetCommandValue("tstPlain"), 1.0f);
  EXPECT_EQ(ib.GetCommandValue("tstCombo"), 0.0f);
  // The key is let go for one frame, so that the next K counts as a new press.
  if_kbd.Set("K", 0.0f);
  Frame({&ib});
  // Modifier and key go down in the same frame; the combo does not need the modifier to be held
  // earlier.
  if_kbd.Set("Left Shift", 1.0f);
  if_kbd.Set("K", 1.0f);
  Frame({&ib});
  EXPECT_EQ(ib.GetCommandValue("tstPlain"), 0.0f);
  EXPECT_EQ(ib.GetCommandValue("tstCombo"), 1.0f);
  EXPECT_TRUE(ib.WasCommandPressed("tstCombo"));
  // The active device is the one whose control drove the command, given as an index in the device
  // list.
  EXPECT_EQ(ib.GetActiveDevice(), inpFindDevice(INP_KEYBOARD_MOUSE));
}

TEST_F(InputBindings, MenuStickNeedsThreeQuartersAndRepeats) {
  CInputBindings ibMenu;
  inpSetupMenuBindings(ibMenu);
  // 0.6 lies under the minimum of the menu binding, so the command reads 0 rather than 0.6. At 0.8
  // the stick passes and gives a menu command.
  if_pad.Set("LX-", 0.6f);
  Frame({&ibMenu});
  EXPECT_EQ(ibMenu.GetCommandValue("Left"), 0.0f);
  EXPECT_EQ(inpReadMenuCommand(ibMenu), MC_NONE);

  if_pad.Set("LX-", 0.8f);
  Frame({&ibMenu});
  EXPECT_EQ(inpReadMenuCommand(ibMenu), MC_LEFT);
  // The times add up from the frame that saw the press. The first repeat falls between 0.27 s and
  // 0.31 s, later ones between 0.04 s and 0.06 s apart, so a change of either delay beyond these
  // bounds fails here.
  Frame({&ibMenu}, 0.27);  // 0.27 s held
  EXPECT_FALSE(ibMenu.WasCommandAutoPressed("Left"));
  Frame({&ibMenu}, 0.04);  // 0.31 s: the first repeat
  BOOL bRepeating = FALSE;
  // This overload also tells a repeat from the first press, which the plain one does not.
  EXPECT_TRUE(ibMenu.WasCommandAutoPressed(IDENT("Left"), bRepeating));
  EXPECT_TRUE(bRepeating);
  Frame({&ibMenu}, 0.04);
  EXPECT_FALSE(ibMenu.WasCommandAutoPressed("Left"));
  Frame({&ibMenu}, 0.02);  // 0.06 s after the repeat
  EXPECT_TRUE(ibMenu.WasCommandAutoPressed("Left"));
  EXPECT_EQ(ibMenu.GetActiveDevice(), inpFindDevice(INP_GAMEPAD_ROUTER));
}

TEST_F(InputBindings, AConsumedPressBlocksEveryCommandOnItsControlsUntilReleased) {
  // Two maps share the Escape key. In the system map it drives two commands, in the other map one,
  // so the block can be seen to spread both within a map and across maps.
  CInputBindings ibSystem;
  inpSetupSystemBindings(ibSystem);
  ibSystem.BindControl(INP_KEYBOARD_MOUSE, "Escape", IDENT("syscmdInvokeMenu"));
  CInputBindings ibState;
  inpSetupCancelStateBindings(ibState);

  if_kbd.Set("Escape", 1.0f);
  Frame({&ibSystem, &ibState});
  EXPECT_TRUE(ibState.WasCommandPressed("ibcCancelState"));
  // Consuming blocks the controls of the command, not just the command. Every command bound to
  // Escape is therefore blocked at once, without another update, and the press already reported by
  // the other map disappears.
  EXPECT_TRUE(ibSystem.ConsumeCommandPress("syscmdInvokeMenu"));
  EXPECT_TRUE(ibSystem.IsCommandBlocked("syscmdInvokeMenu"));
  EXPECT_TRUE(ibSystem.IsCommandBlocked("sysInvokeMenuOrExitTest"));
  EXPECT_TRUE(ibState.IsCommandBlocked("ibcCancelState"));
  EXPECT_FALSE(ibState.WasCommandPressed("ibcCancelState"));
  // A command of the same map that is not on Escape stays free.
  EXPECT_FALSE(ibSystem.IsCommandBlocked("syscmdScreenshot"));

  // While the key stays down the block holds and the value reads 0, although the control itself is
  // at 1.
  Frame({&ibSystem, &ibState});
  EXPECT_TRUE(ibState.IsCommandBlocked("ibcCancelState"));
  EXPECT_EQ(ibState.GetCommandValue("ibcCancelState"), 0.0f);
  // The block outlasts the release by one frame. The frame that sees the key up is still blocked,
  // and the next one is free.
  if_kbd.Set("Escape", 0.0f);
  Frame({&ibSystem, &ibState});
  EXPECT_TRUE(ibState.IsCommandBlocked("ibcCancelState"));
  Frame({&ibSystem, &ibState});
  EXPECT_FALSE(ibState.IsCommandBlocked("ibcCancelState"));
  EXPECT_FALSE(ibSystem.IsCommandBlocked("sysInvokeMenuOrExitTest"));
}

// The keyboard's default tables: the use key and the free camera's key are
// bound to nothing else in any of them, and pressed they give their command.
TEST_F(InputBindings, TheUseAndFreeCameraKeysBelongToTheirCommandsAlone) {
  CInputBindings ibSystem, ibMenu, ibCancel, ibAbort, ibMovie;
  inpSetupSystemBindings(ibSystem);
  inpSetupMenuBindings(ibMenu);
  inpSetupCancelStateBindings(ibCancel);
  inpSetupAbortStateBindings(ibAbort);
  inpSetupStopMovieBindings(ibMovie, TRUE);
  // Any new default map has to be added to this array, or a clash in it goes unnoticed.
  CInputBindings *const apib[] = {&ib_ibPlayer, &ibSystem, &ibMenu, &ibCancel, &ibAbort, &ibMovie};
  const struct {
    const char *strKey;
    const char *strCommand;
  } acase[] = {{"E", "plcmdUse"}, {"Num 5", "syscmdCamToggle"}};
  for (const auto &c : acase) {
    std::vector<std::string> astrBound;
    for (CInputBindings *pib : apib) {
      const CInputBindingsImp &ibi = *pib->ip_pibi;
      for (INDEX i = 0; i < ibi.ibi_aicbCommandBindings.Count(); i++) {
        const CInputCommandBinding &icb = ibi.ibi_aicbCommandBindings[i];
        // Plain bindings count only when they are on the keyboard. The combo check below compares
        // control names alone, for the key as well as for the modifier.
        if (icb.icb_strBindingDevice == INP_KEYBOARD_MOUSE && icb.icb_strBindingControl == c.strKey) {
          astrBound.push_back(icb.icb_idCommand.GetName());
        }
      }
      for (INDEX i = 0; i < ibi.ibi_aiccbCommandComboBindings.Count(); i++) {
        const CInputCommandComboBinding &iccb = ibi.ibi_aiccbCommandComboBindings[i];
        if (iccb.iccb_strBindingControl == c.strKey || iccb.iccb_strModifierControl == c.strKey) {
          astrBound.push_back(iccb.iccb_idCommand.GetName());
        }
      }
    }
    // The whole list is compared, so a missing binding fails, and so does a second one, even for
    // the same command.
    EXPECT_EQ(astrBound, std::vector<std::string>{c.strCommand}) << c.strKey;
  }
  // Only the two maps that own the commands are updated, with both keys pressed in one frame.
  if_kbd.Set("E", 1.0f);
  if_kbd.Set("Num 5", 1.0f);
  Frame({&ib_ibPlayer, &ibSystem});
  EXPECT_TRUE(ib_ibPlayer.WasCommandPressed("plcmdUse"));
  EXPECT_TRUE(ibSystem.WasCommandPressed("syscmdCamToggle"));
}

TEST_F(InputBindings, UnknownCommandsAreRefusedAndReadZero) {
  CLogLines ll;
  // The count is taken first to show that a refused binding leaves nothing behind in the array.
  const INDEX ctBefore = ib_ibPlayer.ip_pibi->ibi_aicbCommandBindings.Count();
  ib_ibPlayer.BindControl(INP_KEYBOARD_MOUSE, "K", IDENT("plcmdNope"));
  ib_ibPlayer.BindCombo(INP_KEYBOARD_MOUSE, "K", INP_KEYBOARD_MOUSE, "Left Shift", IDENT("plcmdNope"));
  EXPECT_TRUE(ll.Has("Failed to bound 'Keyboard+Mouse:K' to nonexisting 'plcmdNope' command.\n"));
  EXPECT_TRUE(ll.Has("Failed to bound 'Keyboard+Mouse:Left Shift + Keyboard+Mouse:K' to nonexisting 'plcmdNope' "
                     "command.\n"));
  EXPECT_EQ(ib_ibPlayer.ip_pibi->ibi_aicbCommandBindings.Count(), ctBefore);
  EXPECT_EQ(ib_ibPlayer.ip_pibi->ibi_aiccbCommandComboBindings.Count(), 0);

  Frame({&ib_ibPlayer});
  // Queries for an unknown command answer with 0 or FALSE instead of failing.
  EXPECT_EQ(ib_ibPlayer.GetCommandValue("plcmdNope"), 0.0f);
  EXPECT_FALSE(ib_ibPlayer.WasCommandPressed("plcmdNope"));
  EXPECT_FALSE(ib_ibPlayer.IsCommandBlocked("plcmdNope"));

  // A control that does not resolve is kept and reads the null device.
  ib_ibPlayer.BindControl(INP_KEYBOARD_MOUSE, "No Such Key", IDENT("plcmdFire"));
  EXPECT_TRUE(ll.Has("Failed to resolve Keyboard+Mouse::No Such Key input bindings.\n"));
  // The binding is stored in spite of the error. Bindings of this kind are dropped only when a map
  // is attached to its table by RemoveInvalidBindings.
  EXPECT_EQ(ib_ibPlayer.ip_pibi->ibi_aicbCommandBindings.Count(), ctBefore + 1);

  // A map without a table does nothing and reads 0.
  CInputBindings ibNoTable;
  // The command name is valid, but without a table there is nothing to look it up in, so the
  // binding is not stored.
  ibNoTable.BindControl(INP_KEYBOARD_MOUSE, "K", IDENT("plcmdFire"));
  ibNoTable.UpdateCommandValues();
  EXPECT_EQ(ibNoTable.GetCommandValue("plcmdFire"), 0.0f);
  EXPECT_EQ(ibNoTable.ip_pibi->ibi_aicbCommandBindings.Count(), 0);
}

TEST_F(InputBindings, UnknownCommandsTripTheCodeGuardOncePerCallSite) {
  Frame({&ib_ibPlayer});
  const INDEX ctBefore = dbgGetCodeGuardReportCount();
  // Three calls from the same place add one report. The different query below adds its own, which
  // makes two.
  for (INDEX i = 0; i < 3; i++) EXPECT_EQ(ib_ibPlayer.GetCommandValue("plcmdAlsoUnknown"), 0.0f);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctBefore + 1);
  EXPECT_FALSE(ib_ibPlayer.WasCommandPressed("plcmdAlsoUnknown"));
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctBefore + 2);
}

TEST_F(InputBindings, InvalidLayoutsBindWhatIsCommon) {
  CLogLines ll;
  CInputBindings ib;
  // This map gets the table but no defaults, so the counts below start from 0.
  ib.RemoveInvalidBindings(inpGetPlayerCommands(), INP_PLAYER_BINDINGS_VERSION);
  // An unknown axis layout is logged and binds nothing, while an unknown button layout is logged
  // and still binds the part shared by all layouts.
  inpBindGamepadAxisLayout(ib, 13);
  EXPECT_TRUE(ll.Has("Invalid axis layout\n"));
  EXPECT_EQ(ib.ip_pibi->ibi_aicbCommandBindings.Count(), 0);
  inpBindGamepadButtonLayout(ib, 7);
  EXPECT_TRUE(ll.Has("Invalid button layout\n"));
  // The two vote buttons and the four D-pad slots.
  EXPECT_EQ(ib.ip_pibi->ibi_aicbCommandBindings.Count(), 6);
}

TEST_F(InputBindings, LayoutsReplaceOnlyTheGamepadBindings) {
  CStaticStackArray<ULONG> aul;
  const INDEX iKeyboard = inpFindDevice(INP_KEYBOARD_MOUSE);
  const INDEX ctAll = ib_ibPlayer.ip_pibi->ibi_aicbCommandBindings.Count();
  // 49 keyboard rows, 8 axes, 2 + 10 + 4 buttons.
  EXPECT_EQ(ctAll, 49 + 8 + 16);
  // This extra pad binding makes 74. The new layouts bring the count back to 73, which shows that
  // all pad bindings are removed first, including those made by hand.
  ib_ibPlayer.BindControl(INP_GAMEPAD_ROUTER, "ButtonStart", IDENT("plcmdFire"));
  inpApplyGamepadLayoutsToBindings(ib_ibPlayer, GAL_LEFTY, GBL_LEFTY_B);
  EXPECT_EQ(ib_ibPlayer.ip_pibi->ibi_aicbCommandBindings.Count(), ctAll);
  // The keyboard bindings keep both their number and their order through the layout change.
  ib_ibPlayer.GetBoundControls(aul, IDENT("plcmdX+"), iKeyboard);
  ASSERT_EQ(aul.Count(), 2);
  EXPECT_EQ(aul[0], inpFindControl(iKeyboard, "D"));  // the last binding first
  EXPECT_EQ(aul[1], inpFindControl(iKeyboard, "Arrow Right"));

  // Half deflection also checks that the value passes through unscaled.
  if_pad.Set("LY-", 0.5f);
  Frame({&ib_ibPlayer});
  EXPECT_EQ(ib_ibPlayer.GetCommandValue("plcmdP-"), 0.5f);  // lefty: the left stick looks
  EXPECT_EQ(ib_ibPlayer.GetCommandValue("plcmdZ+"), 0.0f);
}

TEST_F(InputBindings, AttachingDropsObsoleteAndUnresolvableBindingsKeepingOrder) {
  rgr::DeclareTypes({"Input"});
  // A map as a profile keeps it: names only, no table.
  CInputBindings ibSaved;
  ibSaved.ip_iVersion = 6;
  // The first and last rows are good. The second names an unknown command, the third an unknown
  // control and the fourth an unknown device, so the good rows can only end up adjacent if the
  // order is kept.
  const char *const astrRows[][3] = {
    {"plcmdFire", INP_KEYBOARD_MOUSE, "Mouse Button 1"},
    {"plcmdGone", INP_KEYBOARD_MOUSE, "K"},
    {"plcmdUse", INP_KEYBOARD_MOUSE, "Mouse Button 9"},
    {"plcmdUse", "No Such Device", "E"},
    {"plcmdUse", INP_KEYBOARD_MOUSE, "E"},
  };
  // The rows are pushed straight into the array, because BindControl would refuse them on a map
  // without a table.
  for (const auto &astr : astrRows) {
    CInputCommandBinding &icb = ibSaved.ip_pibi->ibi_aicbCommandBindings.Push();
    icb.icb_idCommand = IDENT(astr[0]);
    icb.icb_strBindingDevice = astr[1];
    icb.icb_strBindingControl = astr[2];
    icb.icb_ulBindingGID = 0x12345;  // stale; never written
  }
  CInputCommandComboBinding &iccb = ibSaved.ip_pibi->ibi_aiccbCommandComboBindings.Push();
  iccb.iccb_idCommand = IDENT("plcmdFire");
  iccb.iccb_strBindingDevice = INP_GAMEPAD_ROUTER;
  iccb.iccb_strBindingControl = "ButtonA";
  iccb.iccb_strModifierDevice = INP_GAMEPAD_ROUTER;
  // The key of the combo exists and only its modifier does not; one bad half is enough to drop the
  // combo.
  iccb.iccb_strModifierControl = "Nothing";

  // Through the metadata writer and reader, then attached.
  CInputBindings ibLoaded;
  rgr::RoundTrip("CInputBindings", ibSaved, ibLoaded);
  ASSERT_EQ(ibLoaded.ip_pibi->ibi_aicbCommandBindings.Count(), 5);
  // The stale ID set above did not survive saving, so a loaded binding starts unresolved at 0.
  EXPECT_EQ(ibLoaded.ip_pibi->ibi_aicbCommandBindings[4].icb_ulBindingGID, 0u);
  CLogLines ll;
  ibLoaded.RemoveInvalidBindings(inpGetPlayerCommands(), INP_PLAYER_BINDINGS_VERSION);
  // An unknown command is reported as obsolete, while a known command with a control that does not
  // resolve is reported as invalid. Each message is counted to show that it comes once.
  EXPECT_EQ(ll.Count(LL_INFO, "Removing obsolete binding 'Keyboard+Mouse::K' to command plcmdGone.\n"), 1);
  EXPECT_EQ(ll.Count(LL_ERROR, "Failed to resolve Keyboard+Mouse::Mouse Button 9 input bindings.\n"), 1);
  EXPECT_EQ(ll.Count(LL_INFO, "Removing invalid binding 'Keyboard+Mouse::Mouse Button 9' to command plcmdUse.\n"), 1);
  EXPECT_EQ(ll.Count(LL_INFO, "Removing invalid binding 'No Such Device::E' to command plcmdUse.\n"), 1);
  EXPECT_EQ(ll.Count(LL_ERROR, "Failed to resolve combo GamepadX::Nothing and GamepadX::ButtonA input bindings.\n"), 1);
  EXPECT_EQ(ll.Count(LL_INFO, "Removing invalid combo binding 'GamepadX::ButtonA' + 'GamepadX::Nothing' to command "
                              "plcmdFire.\n"), 1);
  CStaticStackArray<CInputCommandBinding> &aicb = ibLoaded.ip_pibi->ibi_aicbCommandBindings;
  ASSERT_EQ(aicb.Count(), 2);
  EXPECT_STREQ(aicb[0].icb_strBindingControl, "Mouse Button 1");
  EXPECT_STREQ(aicb[1].icb_strBindingControl, "E");
  // Attaching also resolves the surviving names to control IDs in the current device list.
  EXPECT_EQ(aicb[1].icb_ulBindingGID, inpFindControl(inpFindDevice(INP_KEYBOARD_MOUSE), "E"));
  EXPECT_EQ(ibLoaded.ip_pibi->ibi_aiccbCommandComboBindings.Count(), 0);

  // Written again, the attached map gives the version and the names, nothing
  // resolved and no table.
  CInputBindings ibAgain;
  // The source map is now resolved and has a table, so the zero ID and null table below come from
  // what is saved and not from an empty source.
  rgr::RoundTrip("CInputBindings", ibLoaded, ibAgain);
  EXPECT_EQ(ibAgain.ip_iVersion, 6);
  EXPECT_EQ(ibAgain.GetTable(), nullptr);
  ASSERT_EQ(ibAgain.ip_pibi->ibi_aicbCommandBindings.Count(), 2);
  EXPECT_EQ(ibAgain.ip_pibi->ibi_aicbCommandBindings[1].icb_idCommand, IDENT("plcmdUse"));
  EXPECT_EQ(ibAgain.ip_pibi->ibi_aicbCommandBindings[1].icb_ulBindingGID, 0u);
  EXPECT_EQ(ibAgain.ip_pibi->ibi_aicbCommandBindings[0].icb_fMinValue, 0.0f);
}

TEST_F(InputBindings, CommandTablesHoldTheirCommandsOnce) {
  CInputCommandDescTable *picdt = inpGetPlayerCommands();
  // These counts are fixed on purpose of the check: adding or removing a command changes them, and
  // the last index below is the count less one, 47.
  EXPECT_EQ(picdt->GetCommandCount(), 48);
  EXPECT_EQ(inpGetSystemCommands()->GetCommandCount(), 49);
  EXPECT_EQ(inpGetMenuCommands()->GetCommandCount(), 13);
  EXPECT_EQ(picdt->FindCommand(IDENT("plcmdPlayerListDown")), 47);
  EXPECT_TRUE(picdt->IsCommandReadOnly(picdt->FindCommand(IDENT("plcmdQuickSave"))));
  // Index 48 is the first one past the end and gives an empty identifier.
  EXPECT_EQ(picdt->GetCommandID(48), IDENT());
  const ULONG ulAge = picdt->icdt_ulChangeAge;
  // Adding an existing command is ignored. The count stays the same, and so does the change age,
  // which would otherwise mark the table as changed.
  picdt->AddCommandDesc(IDENT("plcmdFire"), "again", 0);
  EXPECT_EQ(picdt->GetCommandCount(), 48);
  EXPECT_EQ(picdt->icdt_ulChangeAge, ulAge);
}

TEST_F(InputBindings, ACommandRecordIsFoundByPositionAndNoneOutsideTheTable) {
  CInputCommandDescTable *picdt = inpGetSystemCommands();
  const INDEX iMenu = picdt->FindCommand(IDENT("syscmdInvokeMenu"));
  const CInputCommandDesc *picd = inpGetCommand(*picdt, iMenu);
  ASSERT_NE(picd, nullptr);
  EXPECT_EQ(picd->icd_idCommand, IDENT("syscmdInvokeMenu"));
  EXPECT_EQ(picd->icd_ulFlags, ICF_READONLY_PC);
  // Guard sites report once until they are rearmed. Without this call an earlier test that tripped
  // the same site would leave the count unchanged.
  dbgRearmCodeGuardSites();
  const INDEX ctBefore = dbgGetCodeGuardReportCount();
  // The indices are one below the start, the first past the end and a very large one. All three
  // trip the same site, hence a single report.
  for (INDEX i : {-1, picdt->GetCommandCount(), 0x7FFFFFFF}) EXPECT_EQ(inpGetCommand(*picdt, i), nullptr) << i;
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctBefore + 1);
}

TEST_F(InputBindings, CommandNamesComeFromTheTableAndNoneOutsideIt) {
  CInputCommandDescTable *picdt = inpGetPlayerCommands();
  EXPECT_STREQ(ib_ibPlayer.GetCommandName(0), picdt->ib_aicdCommandDescs[0].icd_strCommandHRF);
  // The sites are not rearmed here, so either case may already have reported earlier in the
  // process. That is why the check below sets an upper limit of two, not an exact number.
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  for (INDEX i : {-1, picdt->GetCommandCount(), 100000}) EXPECT_STREQ(ib_ibPlayer.GetCommandName(i), "NONE") << i;
  CInputBindings ibNoTable;
  EXPECT_STREQ(ibNoTable.GetCommandName(0), "NONE");
  // Each case trips the guard at most once per run.
  EXPECT_LE(dbgGetCodeGuardReportCount(), ctReports + 2);
  // By now both cases have reported, so repeating them with other indices must add nothing.
  const INDEX ctAfter = dbgGetCodeGuardReportCount();
  EXPECT_STREQ(ibNoTable.GetCommandName(3), "NONE");
  EXPECT_STREQ(ib_ibPlayer.GetCommandName(-5), "NONE");
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctAfter);
}

TEST_F(InputBindings, BoundControlsOfOneDeviceComeLaterBindingsFirst) {
  const INDEX iKeyboard = inpFindDevice(INP_KEYBOARD_MOUSE);
  const INDEX iPad = inpFindDevice(INP_GAMEPAD_ROUTER);
  // The pad binding is made between the default keys and K, so the keyboard list below also shows
  // that bindings of other devices are skipped without disturbing the order.
  ib_ibPlayer.BindControl(INP_GAMEPAD_ROUTER, "ButtonStart", IDENT("plcmdX+"));
  ib_ibPlayer.BindControl(INP_KEYBOARD_MOUSE, "K", IDENT("plcmdX+"));
  CStaticStackArray<ULONG> aulKeys, aulPad, aulAll;
  ib_ibPlayer.GetBoundControls(aulKeys, IDENT("plcmdX+"), iKeyboard);
  // The defaults bind Arrow Right and then D, and K is added last, so the list reads K, D, Arrow
  // Right.
  ASSERT_EQ(aulKeys.Count(), 3);
  EXPECT_EQ(aulKeys[0], inpFindControl(iKeyboard, "K"));
  EXPECT_EQ(aulKeys[1], inpFindControl(iKeyboard, "D"));
  EXPECT_EQ(aulKeys[2], inpFindControl(iKeyboard, "Arrow Right"));
  ib_ibPlayer.GetBoundControls(aulPad, IDENT("plcmdX+"), iPad);
  // The upper 16 bits of a control ID hold the device index; for a device at index 2 the IDs start
  // at 0x20000.
  for (INDEX i = 0; i < aulPad.Count(); i++) EXPECT_EQ((INDEX)(aulPad[i] >> 16), iPad) << i;
  // The loop above would pass on an empty list, so the count is checked as well.
  EXPECT_GE(aulPad.Count(), 1);
  // This call takes no device and collects from all of them. The command is bound on the keyboard
  // and the pad only, so the two lists must add up to the total.
  ib_ibPlayer.CollectBoundControls(IDENT("plcmdX+"), aulAll);
  EXPECT_EQ(aulAll.Count(), aulKeys.Count() + aulPad.Count());
}

}  // namespace
