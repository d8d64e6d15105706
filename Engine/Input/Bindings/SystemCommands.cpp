/*
 * Defines the commands of the system, the menu and the application states, together with the
 * functions that bind them to controls. Each command table is built on first request and kept in a
 * static pointer, so all maps for one consumer share it. Each setup function attaches the caller's
 * map to its table first and adds the default bindings afterwards. The menu part also reads the
 * map back, turning pressed commands into one MenuCommand per call.
 */
#include "Engine/Input/Bindings/SystemCommands.h"
#include "Engine/Input/Bindings/PlayerCommands.h"

// Needs the array itself, as a pointer would give a wrong count. The cast lets the result be
// compared with INDEX loop counters without mixing signs.
#define ROWS(a) (INDEX)(sizeof(a) / sizeof(a[0]))

// Every row is either read-only or hidden, so the key-binding screens offer none of these commands
// for rebinding. The manual camera rows and the last row carry plain text without a translation
// key in front.
static const SInputCommandRow _aicrSystem[] = {
  {"syscmdInvokeMenu", "RORUPlayerCommand.InvokeMenu=Invoke menu", ICF_READONLY_PC},
  {"sysInvokeMenuOrExitTest", "RORUPlayerCommand.InvokeMenuExit=Invoke menu or exit test", ICF_READONLY_PC},
  {"syscmdActivateConsole", "RORUPlayerCommand.ActivateConsole=Activate console", ICF_READONLY_PC},
  {"syscmdUp", "RORUPlayerCommand.MenuNavigateUp=Menu navigate - up", ICF_HIDDEN},
  {"syscmdDown", "RORUPlayerCommand.MenuNavigateDown=Menu navigate - down", ICF_HIDDEN},
  {"syscmdLeft", "RORUPlayerCommand.MenuNavigateLeft=Menu navigate - left", ICF_HIDDEN},
  {"syscmdRight", "RORUPlayerCommand.MenuNavigateRight=Menu navigate - right", ICF_HIDDEN},
  {"syscmdEnter", "RORUPlayerCommand.MenuNavigateAccept=Menu navigate - accept", ICF_HIDDEN},
  {"syscmdPause", "RORUKbdMInput.Pause=Pause", ICF_READONLY_PC},
  {"syscmdJog", "RORUPlayerCommand.Jog=Jog", ICF_HIDDEN},
  {"syscmdScreenshot", "RORUPlayerCommand.TakeScreenshot=Take screenshot", ICF_READONLY_PC},
  {"syscmdCyclePixelSize", "RORUPlayerCommand.CyclePixelRatio=Cycle pixel size ratio", ICF_HIDDEN},
  {"syscmdCycleScreenSize", "RORUPlayerCommand.CycleScreenRatio=Cycle screen size ratio", ICF_HIDDEN},
  {"syscmdWeaponAdjust", "RORUPlayerCommand.ToggleWeaponAdjusting=Toggle weapon adjusting mode", ICF_HIDDEN},
  {"syscmdNextLevel", "RORUPlayerCommand.StartNextLevel=Start next level", ICF_HIDDEN},
  {"syscmdResetWorld", "RORUPlayerCommand.ResetCurrentChapter=Reset world to the current chapter", ICF_HIDDEN},
  {"syscmdResetToFirstChapter", "RORUPlayerCommand.ResetFirstChapter=Reset world to the first chapter", ICF_HIDDEN},
  {"syscmdResetToPrevChapter", "RORUPlayerCommand.ResetPreviousChapter=Reset world to the previous chapter",
   ICF_HIDDEN},
  {"syscmdResetToNextChapter", "RORUPlayerCommand.ResetNextChapter=Reset world to the next chapter", ICF_HIDDEN},
  {"syscmdStoreChapter", "RORUPlayerCommand.StoreFavorite=Store current chapter as favorite", ICF_HIDDEN},
  {"syscmdRestoreChapter", "RORUPlayerCommand.RestoreFavorite=Restore favorite chapter", ICF_HIDDEN},
  {"syscmdHalveRTF", "RORUPlayerCommand.SlowDownTime=Slow down the real time factor", ICF_HIDDEN},
  {"syscmdDoubleRTF", "RORUPlayerCommand.SpeedUpTime=Speed up the real time factor", ICF_HIDDEN},
  {"syscmdInvokeCheatMenu", "RORUPlayerCommand.InvokeCheatMenu=Invoke cheat menu", ICF_HIDDEN},
  {"syscmdTurbo", "RORUPlayerCommand.CheatTurbo=Cheat - Turbo", ICF_HIDDEN},
  {"syscmdGiveAll", "RORUPlayerCommand.CheatGiveAll=Cheat - Give all", ICF_HIDDEN},
  {"syscmdGodMode", "RORUPlayerCommand.CheatGodMode=Cheat - God mode", ICF_HIDDEN},
  {"syscmdAddLife", "RORUPlayerCommand.CheatAddLife=Cheat - Add life", ICF_HIDDEN},
  {"syscmdGhost", "RORUPlayerCommand.CheatGhost=Cheat - Ghost", ICF_HIDDEN},
  {"syscmdFly", "RORUPlayerCommand.CheatFly=Cheat - Fly", ICF_HIDDEN},
  {"syscmdAutoAiming", "RORUPlayerCommand.CheatAutoAiming=Cheat - Auto aiming", ICF_HIDDEN},
  {"syscmdInvisible", "RORUPlayerCommand.CheatInvisible=Cheat - Invisible", ICF_HIDDEN},
  {"syscmdKillAll", "RORUPlayerCommand.CheatKillAll=Cheat - Kill all", ICF_HIDDEN},
  {"syscmdToggleSlomo", "RORUPlayerCommand.CheatToggleMotion=Cheat - Toggle slow motion", ICF_HIDDEN},
  {"syscmdToggleScreenSize", "RORUPlayerCommand.CheatToggleScreen=Cheat - Toggle screen size", ICF_HIDDEN},
  {"syscmdCamToggle", "Toggle manual camera", ICF_HIDDEN},
  {"syscmdCamX+", "Manual camera X+", ICF_HIDDEN}, {"syscmdCamX-", "Manual camera X-", ICF_HIDDEN},
  {"syscmdCamY+", "Manual camera Y+", ICF_HIDDEN}, {"syscmdCamY-", "Manual camera Y-", ICF_HIDDEN},
  {"syscmdCamZ+", "Manual camera Z+", ICF_HIDDEN}, {"syscmdCamZ-", "Manual camera Z-", ICF_HIDDEN},
  {"syscmdCamH+", "Manual camera H+", ICF_HIDDEN}, {"syscmdCamH-", "Manual camera H-", ICF_HIDDEN},
  {"syscmdCamP+", "Manual camera P+", ICF_HIDDEN}, {"syscmdCamP-", "Manual camera P-", ICF_HIDDEN},
  {"syscmdCamB+", "Manual camera B+", ICF_HIDDEN}, {"syscmdCamB-", "Manual camera B-", ICF_HIDDEN},
  {"syscmdLTrig", "Left trigger", ICF_HIDDEN},
};

// Built once and shared by later callers; the table is not deleted here, so the pointer must not
// be freed by them.
CInputCommandDescTable *inpGetSystemCommands(void) {
  static CInputCommandDescTable *picdt = nullptr;
  if (picdt == nullptr) {
    picdt = new CInputCommandDescTable;
    inpAddCommandRows(*picdt, _aicrSystem, ROWS(_aicrSystem));
  }
  return picdt;
}

// Unlike SBindingRow, a row names its own device, so one table can mix keyboard, mouse and game
// pad.
struct SDeviceBindingRow {
  const char *dbr_strCommand;
  const char *dbr_strDevice;
  const char *dbr_strControl;
};

// Several keypad keys serve two commands: "Num -" is in the rows of syscmdCamP+ and
// syscmdHalveRTF, and "Num ." in those of syscmdCamY- and syscmdToggleSlomo. When moving a key,
// look for its second row as well.
static const SDeviceBindingRow _adbrSystem[] = {
  {"syscmdActivateConsole", INP_KEYBOARD_MOUSE, "Tilde"}, {"syscmdActivateConsole", INP_KEYBOARD_MOUSE, "F1"},
  {"syscmdInvokeMenu", INP_KEYBOARD_MOUSE, "F10"}, {"syscmdInvokeMenu", INP_GAMEPAD_ROUTER, "ButtonStart"},
  {"sysInvokeMenuOrExitTest", INP_KEYBOARD_MOUSE, "Escape"}, {"syscmdScreenshot", INP_KEYBOARD_MOUSE, "F11"},
  {"syscmdUp", INP_KEYBOARD_MOUSE, "Arrow Up"}, {"syscmdDown", INP_KEYBOARD_MOUSE, "Arrow Down"},
  {"syscmdLeft", INP_KEYBOARD_MOUSE, "Arrow Left"}, {"syscmdRight", INP_KEYBOARD_MOUSE, "Arrow Right"},
  {"syscmdUp", INP_GAMEPAD_ROUTER, "ButtonUp"}, {"syscmdDown", INP_GAMEPAD_ROUTER, "ButtonDown"},
  {"syscmdLeft", INP_GAMEPAD_ROUTER, "ButtonLeft"}, {"syscmdRight", INP_GAMEPAD_ROUTER, "ButtonRight"},
  {"syscmdEnter", INP_KEYBOARD_MOUSE, "Enter"}, {"syscmdEnter", INP_GAMEPAD_ROUTER, "ButtonX"},
  {"syscmdPause", INP_KEYBOARD_MOUSE, "Pause"}, {"syscmdJog", INP_KEYBOARD_MOUSE, "Scroll Lock"},
  // The free camera: on and off in the middle of the keypad keys that move it.
  {"syscmdCamToggle", INP_KEYBOARD_MOUSE, "Num 5"},
  {"syscmdCamX-", INP_KEYBOARD_MOUSE, "Num 7"}, {"syscmdCamX+", INP_KEYBOARD_MOUSE, "Num 9"},
  {"syscmdCamY-", INP_KEYBOARD_MOUSE, "Num ."}, {"syscmdCamY+", INP_KEYBOARD_MOUSE, "Num 0"},
  {"syscmdCamZ-", INP_KEYBOARD_MOUSE, "Num 8"}, {"syscmdCamZ+", INP_KEYBOARD_MOUSE, "Num 2"},
  {"syscmdCamH+", INP_KEYBOARD_MOUSE, "Num 4"}, {"syscmdCamH-", INP_KEYBOARD_MOUSE, "Num 6"},
  {"syscmdCamP-", INP_KEYBOARD_MOUSE, "Num +"}, {"syscmdCamP+", INP_KEYBOARD_MOUSE, "Num -"},
  {"syscmdCamB-", INP_KEYBOARD_MOUSE, "Num 1"}, {"syscmdCamB+", INP_KEYBOARD_MOUSE, "Num 3"},
  {"syscmdCyclePixelSize", INP_KEYBOARD_MOUSE, "Num *"}, {"syscmdCycleScreenSize", INP_KEYBOARD_MOUSE, "Num /"},
  {"syscmdResetWorld", INP_KEYBOARD_MOUSE, "Backspace"},
  {"syscmdHalveRTF", INP_KEYBOARD_MOUSE, "Num -"}, {"syscmdDoubleRTF", INP_KEYBOARD_MOUSE, "Num +"},
  {"syscmdToggleScreenSize", INP_KEYBOARD_MOUSE, "Num /"}, {"syscmdInvokeCheatMenu", INP_KEYBOARD_MOUSE, "End"},
  {"syscmdTurbo", INP_KEYBOARD_MOUSE, "J"}, {"syscmdGiveAll", INP_KEYBOARD_MOUSE, "O"},
  {"syscmdGodMode", INP_KEYBOARD_MOUSE, "G"}, {"syscmdAddLife", INP_KEYBOARD_MOUSE, "Insert"},
  {"syscmdGhost", INP_KEYBOARD_MOUSE, "Y"}, {"syscmdFly", INP_KEYBOARD_MOUSE, "L"},
  {"syscmdAutoAiming", INP_KEYBOARD_MOUSE, "U"}, {"syscmdInvisible", INP_KEYBOARD_MOUSE, "I"},
  {"syscmdKillAll", INP_KEYBOARD_MOUSE, "K"}, {"syscmdToggleSlomo", INP_KEYBOARD_MOUSE, "Num ."},
  {"syscmdNextLevel", INP_KEYBOARD_MOUSE, "F2"}, {"syscmdWeaponAdjust", INP_KEYBOARD_MOUSE, "N"},
  {"syscmdResetToPrevChapter", INP_KEYBOARD_MOUSE, "Page Up"},
  {"syscmdResetToFirstChapter", INP_KEYBOARD_MOUSE, "\\"},
  {"syscmdResetToNextChapter", INP_KEYBOARD_MOUSE, "Page Down"},
  {"syscmdStoreChapter", INP_KEYBOARD_MOUSE, ";"}, {"syscmdRestoreChapter", INP_KEYBOARD_MOUSE, "'"},
};

// {command, binding control, modifier control}, all on "GamepadX".
static const char *const _astrSystemCombos[][3] = {
  {"syscmdInvokeCheatMenu", "LeftThumb", "LeftTrigger"}, {"syscmdTurbo", "ButtonB", "LeftThumb"},
  {"syscmdGiveAll", "ButtonA", "LeftThumb"}, {"syscmdGodMode", "ButtonX", "LeftThumb"},
  {"syscmdAddLife", "LeftShoulder", "LeftThumb"}, {"syscmdGhost", "ButtonY", "LeftThumb"},
  {"syscmdInvisible", "RightShoulder", "LeftThumb"}, {"syscmdKillAll", "RightTrigger", "LeftThumb"},
  {"syscmdResetToPrevChapter", "ButtonUp", "LeftThumb"}, {"syscmdResetToNextChapter", "ButtonDown", "LeftThumb"},
  {"syscmdNextLevel", "RightThumb", "LeftThumb"},
};

// The minimum value applies to all rows of the call, so controls that need different minimums
// belong in separate tables.
static void BindDeviceRows(CInputBindings &ib, const SDeviceBindingRow *adbr, INDEX ctRows, FLOAT fMinValue = 0.0f) {
  for (INDEX i = 0; i < ctRows; i++) {
    ib.BindControl(adbr[i].dbr_strDevice, adbr[i].dbr_strControl, IDENT(adbr[i].dbr_strCommand), fMinValue);
  }
}

// Meant for a new map: the defaults are added without asking whether the user has changed
// anything.
void inpSetupSystemBindings(CInputBindings &ib) {
  // Attaches the map to the system table before any binding is made, so the commands bound below
  // belong to the attached table.
  ib.RemoveInvalidBindings(inpGetSystemCommands(), 1);
  BindDeviceRows(ib, _adbrSystem, ROWS(_adbrSystem));
  for (INDEX i = 0; i < ROWS(_astrSystemCombos); i++) {
    // The row starts with the command but BindCombo takes it last, hence the order 1, 2, 0. The
    // row of syscmdTurbo gives control "ButtonB" with modifier "LeftThumb".
    ib.BindCombo(INP_GAMEPAD_ROUTER, _astrSystemCombos[i][1], INP_GAMEPAD_ROUTER, _astrSystemCombos[i][2],
                 IDENT(_astrSystemCombos[i][0]));
  }
}

// ---- menu

static const SInputCommandRow _aicrMenu[] = {
  {"OK", "OK", 0}, {"Back", "Back", 0}, {"ButtonBack", "ButtonBack", 0}, {"Left", "Left", 0},
  {"Right", "Right", 0}, {"Up", "Up", 0}, {"Down", "Down", 0}, {"F1", "F1", 0}, {"F2", "F2", 0},
  {"Home", "Home", 0}, {"End", "End", 0}, {"PageUp", "PageUp", 0}, {"PageDown", "PageDown", 0},
};

// These commands have no flags, and their texts equal their identifiers. The names must match
// those in _adbrMenuButtons, _adbrMenuSticks and _amceMenu.
CInputCommandDescTable *inpGetMenuCommands(void) {
  static CInputCommandDescTable *picdt = nullptr;
  if (picdt == nullptr) {
    picdt = new CInputCommandDescTable;
    inpAddCommandRows(*picdt, _aicrMenu, ROWS(_aicrMenu));
  }
  return picdt;
}

// Two buttons may lead to one command, as "ButtonStart" and "ButtonA" do for OK. "ButtonBack" and
// "ButtonB" have separate commands, which _amceMenu later maps to the same MC_BACK.
static const SDeviceBindingRow _adbrMenuButtons[] = {
  {"OK", INP_GAMEPAD_ROUTER, "ButtonStart"}, {"OK", INP_GAMEPAD_ROUTER, "ButtonA"},
  {"ButtonBack", INP_GAMEPAD_ROUTER, "ButtonBack"}, {"Back", INP_GAMEPAD_ROUTER, "ButtonB"},
  {"Left", INP_GAMEPAD_ROUTER, "ButtonLeft"}, {"Right", INP_GAMEPAD_ROUTER, "ButtonRight"},
  {"Up", INP_GAMEPAD_ROUTER, "ButtonUp"}, {"Down", INP_GAMEPAD_ROUTER, "ButtonDown"},
  {"F1", INP_GAMEPAD_ROUTER, "ButtonX"}, {"F2", INP_GAMEPAD_ROUTER, "ButtonY"},
  {"Home", INP_GAMEPAD_ROUTER, "LeftShoulder"}, {"End", INP_GAMEPAD_ROUTER, "RightShoulder"},
  {"PageUp", INP_GAMEPAD_ROUTER, "LeftTrigger"}, {"PageDown", INP_GAMEPAD_ROUTER, "RightTrigger"},
};
// Kept apart from the buttons because BindDeviceRows takes one minimum for a whole table. Both
// sticks steer the menu alike, and Y+ is up.
static const SDeviceBindingRow _adbrMenuSticks[] = {
  {"Left", INP_GAMEPAD_ROUTER, "LX-"}, {"Left", INP_GAMEPAD_ROUTER, "RX-"},
  {"Right", INP_GAMEPAD_ROUTER, "LX+"}, {"Right", INP_GAMEPAD_ROUTER, "RX+"},
  {"Up", INP_GAMEPAD_ROUTER, "LY+"}, {"Up", INP_GAMEPAD_ROUTER, "RY+"},
  {"Down", INP_GAMEPAD_ROUTER, "LY-"}, {"Down", INP_GAMEPAD_ROUTER, "RY-"},
};

void inpSetupMenuBindings(CInputBindings &ib) {
  ib.RemoveInvalidBindings(inpGetMenuCommands(), 1);
  BindDeviceRows(ib, _adbrMenuButtons, ROWS(_adbrMenuButtons));
  // The sticks are bound with a minimum value of 0.75, while the buttons above keep the default of
  // 0.0.
  BindDeviceRows(ib, _adbrMenuSticks, ROWS(_adbrMenuSticks), 0.75f);
}

// The order is also the priority in inpReadMenuCommand, which returns the first match. Only the
// four directions are repeatable, and that flag decides which of its two loops looks at an entry.
static const SMenuCommandEntry _amceMenu[] = {
  {"OK", MC_OK, FALSE},         {"Back", MC_BACK, FALSE},   {"ButtonBack", MC_BACK, FALSE},
  {"Left", MC_LEFT, TRUE},      {"Right", MC_RIGHT, TRUE},  {"Up", MC_UP, TRUE},
  {"Down", MC_DOWN, TRUE},      {"F1", MC_F1, FALSE},       {"F2", MC_F2, FALSE},
  {"Home", MC_HOME, FALSE},     {"End", MC_END, FALSE},     {"PageUp", MC_PAGEUP, FALSE},
  {"PageDown", MC_PAGEDOWN, FALSE},
};

// The caller gets the static array itself, not a copy, and must stop at ctEntries because no end
// mark follows the last entry.
const SMenuCommandEntry *inpGetMenuCommandList(INDEX &ctEntries) {
  ctEntries = ROWS(_amceMenu);
  return _amceMenu;
}

// Reports at most one command per call, and reading is not free of effects: a press that is
// reported is also consumed. A second reader of the same map in the same frame may therefore miss
// it.
MenuCommand inpReadMenuCommand(CInputBindings &ib) {
  // The repeating directions come before the others.
  for (const SMenuCommandEntry &mce : _amceMenu) {
    // With Left and Up both active the answer is MC_LEFT, as Left stands first in the list.
    // Returning here also skips the second loop, so a press of OK is not consumed by this call.
    if (mce.mce_bRepeatable && ib.WasCommandAutoPressed(mce.mce_strCommand)) return mce.mce_mc;
  }
  for (const SMenuCommandEntry &mce : _amceMenu) {
    // The flag is tested first so that ConsumeCommandPress is never called for a direction. If OK
    // and Back are both pressed, MC_OK is returned and Back is left unconsumed.
    if (!mce.mce_bRepeatable && ib.ConsumeCommandPress(mce.mce_strCommand)) return mce.mce_mc;
  }
  return MC_NONE;
}

// ---- application states

static CInputCommandDescTable *SingleCommandTable(CInputCommandDescTable *&picdt, const char *strCommand,
                                                  const char *strText) {
  // The pointer comes in by reference, so the table made here is stored in the static variable of
  // the calling getter. Each getter needs its own variable; sharing one would hand out the first
  // table for every state.
  if (picdt == nullptr) {
    picdt = new CInputCommandDescTable;
    // As the only command it gets position 0, where BindStateCommand looks for it.
    picdt->AddCommandDesc(IDENT(strCommand), strText, 0);
  }
  return picdt;
}

// The name and text matter only on the first call; afterwards the existing table is returned.
CInputCommandDescTable *inpGetCancelStateCommands(void) {
  static CInputCommandDescTable *picdt = nullptr;
  return SingleCommandTable(picdt, "ibcCancelState", "Cancel state");
}
CInputCommandDescTable *inpGetAbortStateCommands(void) {
  static CInputCommandDescTable *picdt = nullptr;
  return SingleCommandTable(picdt, "ibcAbortState", "Abort active state");
}
CInputCommandDescTable *inpGetStopMovieCommands(void) {
  static CInputCommandDescTable *picdt = nullptr;
  return SingleCommandTable(picdt, "ibcStopMoviePlayback", "Stop movie playing");
}

// Binds the single command of picdt to four keyboard and mouse controls and two buttons per pad
// device. With bRouter that makes 4 + 2 = 6 bindings, without it 4 + 4 * 2 = 12.
static void BindStateCommand(CInputBindings &ib, CInputCommandDescTable *picdt, BOOL bRouter) {
  ib.RemoveInvalidBindings(picdt, 1);
  // Reads the identifier back from the table, so the command's name is written only in its getter.
  // The table must hold at least one command, or the code guard trips and the identifier is empty.
  const IDENT idCommand = picdt->GetCommandID(0);
  for (const char *strKey : {"Enter", "Space", "Escape", "Mouse Button 1"}) {
    ib.BindControl(INP_KEYBOARD_MOUSE, strKey, idCommand);
  }
  static const char *const _astrPads[] = {"Gamepad0", "Gamepad1", "Gamepad2", "Gamepad3"};
  // With bRouter one pass binds "GamepadX"; otherwise four passes bind "Gamepad0" to "Gamepad3".
  // The count 4 must match the size of _astrPads.
  for (INDEX i = 0; i < (bRouter ? 1 : 4); i++) {
    const char *strDevice = bRouter ? INP_GAMEPAD_ROUTER : _astrPads[i];
    ib.BindControl(strDevice, "ButtonStart", idCommand);
    ib.BindControl(strDevice, "ButtonA", idCommand);
  }
}

// FALSE binds each of the four pads by its own name instead of going through "GamepadX".
void inpSetupCancelStateBindings(CInputBindings &ib) { BindStateCommand(ib, inpGetCancelStateCommands(), FALSE); }
void inpSetupAbortStateBindings(CInputBindings &ib) { BindStateCommand(ib, inpGetAbortStateCommands(), TRUE); }
// The only one of the three that leaves the choice of pad devices to the caller.
void inpSetupStopMovieBindings(CInputBindings &ib, BOOL bRouter) {
  BindStateCommand(ib, inpGetStopMovieCommands(), bRouter);
}
