/*
 * Keeps the player commands, the keyboard and mouse defaults and the game-pad layouts as static
 * string tables, and turns them into one shared command table and into bindings. The command table
 * is built on the first request, while the binding functions write into whichever map the caller
 * passes. Commands and bindings are joined by name alone, so a command renamed in one table has to
 * be renamed in the others too. Applying a game-pad layout runs in a fixed order: old game-pad
 * bindings out, then stick axes, then buttons.
 */
#include "Engine/Input/Bindings/PlayerCommands.h"
#include "Engine/Input/Devices/InputDevices.h"
#include "Engine/Base/Log/Log.h"

// Each name may stand here once, since adding a command twice trips the code guard. The four mouse
// look commands are separate from plcmdH and plcmdP but share their texts; being hidden, they keep
// the binding screens from listing each look direction twice.
static const SInputCommandRow _aicrPlayer[] = {
  {"plcmdH-", "RORUPlayerCommand.LookRight=Look Right", 0},
  {"plcmdH+", "RORUPlayerCommand.LookLeft=Look Left", 0},
  {"plcmdP-", "RORUPlayerCommand.LookDown=Look Down", 0},
  {"plcmdP+", "RORUPlayerCommand.LookUp=Look Up", 0},
  {"plcmdMouseH-", "RORUPlayerCommand.LookRight=Look Right", ICF_HIDDEN},
  {"plcmdMouseH+", "RORUPlayerCommand.LookLeft=Look Left", ICF_HIDDEN},
  {"plcmdMouseP-", "RORUPlayerCommand.LookDown=Look Down", ICF_HIDDEN},
  {"plcmdMouseP+", "RORUPlayerCommand.LookUp=Look Up", ICF_HIDDEN},
  {"plcmdX-", "RORUPlayerCommand.StrafeLeft=Strafe Left", 0},
  {"plcmdX+", "RORUPlayerCommand.StrafeRight=Strafe Right", 0},
  {"plcmdY+", "RORUPlayerCommand.JumpSwimUp=Jump/Swim Up", 0},
  {"plcmdY-", "RORUPlayerCommand.Crouch/SwimDown=Crouch/Swim Down", 0},
  {"plcmdZ-", "RORUPlayerCommand.MoveForward=Move Forward", 0},
  {"plcmdZ+", "RORUPlayerCommand.MoveBackward=Move Backward", 0},
  {"plcmdMouseLook", "RORUPlayerCommand.MouseLook=Mouse Look", 0},
  {"plcmdNextWeapon", "RORUPlayerCommand.NextWeapon=Next Weapon", 0},
  {"plcmdPrevWeapon", "RORUPlayerCommand.PreviousWeapon=Previous Weapon", 0},
  {"plcmdUse", "RORUPlayerCommand.Use=Use", 0},
  {"plcmdDisplayOrvanta", "RORUPlayerCommand.DisplayOrvanta=Display Orvanta", 0},
  {"plcmdReload", "RORUPlayerCommand.Reload=Reload", 0},
  {"plcmdZoomToggle", "RORUPlayerCommand.Zoom=Zoom", 0},
  {"plcmdTalk", "RORUPlayerCommand.Talk=Talk", 0},
  {"plcmdVoiceComm", "RORUPlayerCommand.Voice=Use voice communication", 0},
  {"plcmdThirdPersonView", "RORUPlayerCommand.ThirdPersonView=Third Person View", 0},
  {"plcmdReloadZoom", "RORUPlayerCommand.ReloadZoom=Reload", ICF_HIDDEN},
  {"plcmdTogglePlayerList", "RORUPlayerCommand.TogglePlayerList=Toggle Player List", 0},
  {"plcmdFire", "RORUPlayerCommand.Fire=Fire", 0},
  {"plcmdAltFire", "RORUPlayerCommand.SecondaryFire=Use/Zoom/Orvanta", 0},
  {"plcmdWeaponSlot1", "RORUPlayerCommand.KnifeChainsaw=Knife/Chainsaw", 0},
  {"plcmdWeaponSlot2", "RORUPlayerCommand.ColtTwoColts=Colt/Two Colts", 0},
  {"plcmdWeaponSlot3", "RORUPlayerCommand.SingleShotgunDoubleShotgun=Single Shotgun/Double Shotgun", 0},
  {"plcmdWeaponSlot4", "RORUPlayerCommand.MinigunTommygun=Minigun/Tommy Gun", 0},
  {"plcmdWeaponSlot5", "RORUPlayerCommand.RocketLauncherGrenadeLauncher=Rocket Launcher/Grenade Launcher", 0},
  {"plcmdWeaponSlot6", "RORUPlayerCommand.LaserFlamer=Laser/Flamer", 0},
  {"plcmdWeaponSlot7", "RORUCannonItem.Name=Cannon", 0},
  {"plcmdWeaponSlot8", "RORUPlayerCommand.SniperRifleBrovikBomb=Sniper Rifle/Brovik Bomb", 0},
  {"plcmdVoteYes", "RORUPlayerCommand.VoteYes=Vote Yes", ICF_HIDDEN},
  {"plcmdVoteNo", "RORUPlayerCommand.VoteNo=Vote No", ICF_HIDDEN},
  {"plcmdSaveGameMenu", "RORUPlayerCommand.SaveGameMenu=Save Game Menu", ICF_READONLY_PC},
  {"plcmdLoadGameMenu", "RORUPlayerCommand.LoadGameMenu=Load Game Menu", ICF_READONLY_PC},
  {"plcmdOptionsMenu", "RORUPlayerCommand.OptionsMenu=Options Menu", ICF_READONLY_PC},
  {"plcmdQuickSave", "RORUPlayerCommand.QuickSave=Quick Save", ICF_READONLY_PC},
  {"plcmdQuickLoad", "RORUPlayerCommand.QuickLoad=Quick Load", ICF_READONLY_PC},
  {"plcmdQuickLoadTogglePlayerList", "RORUPlayerCommand.QuickLoadTogglePlayerList=Quick Load/Toggle Player List",
   ICF_HIDDEN},
  {"plcmdPlayerListCommand1", "RORUPlayerCommand.PlayerListCommand1=", ICF_HIDDEN},
  {"plcmdPlayerListCommand2", "RORUPlayerCommand.PlayerListCommand1=", ICF_HIDDEN},
  {"plcmdPlayerListUp", "", ICF_HIDDEN},
  {"plcmdPlayerListDown", "", ICF_HIDDEN},
};

// The static pointer is null only until the first call, so later calls return the same table.
// Nothing here deletes it, and callers share it, so they must not free it.
CInputCommandDescTable *inpGetPlayerCommands(void) {
  static CInputCommandDescTable *picdt = nullptr;
  if (picdt == nullptr) {
    picdt = new CInputCommandDescTable;
    // The row count comes from the array itself, so a new row is picked up without touching this
    // call.
    inpAddCommandRows(*picdt, _aicrPlayer, (INDEX)(sizeof(_aicrPlayer) / sizeof(_aicrPlayer[0])));
  }
  return picdt;
}

// {command, control} pairs bound in this order.
struct SBindingRow {
  const char *br_strCommand;
  const char *br_strControl;
};

// One device name serves the whole table, which is why the rows carry only command and control.
static void BindRows(CInputBindings &ib, const char *strDevice, const SBindingRow *abr, INDEX ctRows) {
  for (INDEX i = 0; i < ctRows; i++) ib.BindControl(strDevice, abr[i].br_strControl, IDENT(abr[i].br_strCommand));
}

// Works on a real array only; with a pointer it would divide the size of the pointer and give a
// wrong count.
#define ROWS(abr) (INDEX)(sizeof(abr) / sizeof(abr[0]))

// A command may have several rows and a control may serve several commands: "Arrow Left" stands
// for plcmdX- and plcmdPlayerListCommand1, "F3" for plcmdVoteYes and plcmdLoadGameMenu. The
// horizontal mouse signs are crossed because H- is the turn to the right, so "Mouse X+" goes with
// plcmdMouseH-.
static const SBindingRow _abrPlayerDefaults[] = {
  {"plcmdMouseH-", "Mouse X+"}, {"plcmdMouseH+", "Mouse X-"}, {"plcmdMouseP-", "Mouse Y+"}, {"plcmdMouseP+", "Mouse Y-"},
  {"plcmdX+", "Arrow Right"}, {"plcmdX-", "Arrow Left"}, {"plcmdZ+", "Arrow Down"}, {"plcmdZ-", "Arrow Up"},
  {"plcmdX-", "A"}, {"plcmdX+", "D"}, {"plcmdY+", "Space"}, {"plcmdY+", "F"}, {"plcmdY-", "C"},
  {"plcmdY-", "Left Alt"}, {"plcmdZ-", "W"}, {"plcmdZ+", "S"},
  {"plcmdFire", "Right Control"}, {"plcmdFire", "Mouse Button 1"},
  {"plcmdAltFire", "R"}, {"plcmdAltFire", "Mouse Button 2"}, {"plcmdUse", "E"},
  {"plcmdTogglePlayerList", "Tab"}, {"plcmdPlayerListCommand1", "Arrow Left"},
  {"plcmdPlayerListCommand2", "Arrow Right"}, {"plcmdPlayerListUp", "Arrow Up"},
  {"plcmdPlayerListDown", "Arrow Down"},
  {"plcmdDisplayOrvanta", "Mouse Button 3"}, {"plcmdThirdPersonView", "H"},
  {"plcmdTalk", "Y"}, {"plcmdVoiceComm", "T"}, {"plcmdVoteYes", "F3"}, {"plcmdVoteNo", "F4"},
  {"plcmdWeaponSlot1", "1"}, {"plcmdWeaponSlot2", "2"}, {"plcmdWeaponSlot3", "3"}, {"plcmdWeaponSlot4", "4"},
  {"plcmdWeaponSlot5", "5"}, {"plcmdWeaponSlot6", "6"}, {"plcmdWeaponSlot7", "7"}, {"plcmdWeaponSlot8", "8"},
  {"plcmdNextWeapon", "]"}, {"plcmdNextWeapon", "Mouse Wheel Up"},
  {"plcmdPrevWeapon", "["}, {"plcmdPrevWeapon", "Mouse Wheel Down"},
  {"plcmdSaveGameMenu", "F2"}, {"plcmdLoadGameMenu", "F3"}, {"plcmdOptionsMenu", "F4"},
  {"plcmdQuickSave", "F6"}, {"plcmdQuickLoad", "F9"},
};

// Nothing is cleared first; a caller who wants the bare defaults has to start from a map without
// other bindings.
void inpAddDefaultPlayerBindings(CInputBindings &ib) {
  BindRows(ib, INP_KEYBOARD_MOUSE, _abrPlayerDefaults, ROWS(_abrPlayerDefaults));
}

// The order of these names fixes the columns of _astrAxisLayouts; change both together.
static const char *const _astrAxisControls[8] = {"LX-", "LX+", "LY-", "LY+", "RX-", "RX+", "RY-", "RY+"};
// One row for each axis layout, in the order of the GAL_ values. The first row moves with the left
// stick and looks with the right one. The second exchanges the horizontal axes of the sticks, the
// third exchanges the sticks entirely, and the fourth exchanges only the vertical axes.
static const char *const _astrAxisLayouts[4][8] = {
  {"plcmdX-", "plcmdX+", "plcmdZ+", "plcmdZ-", "plcmdH+", "plcmdH-", "plcmdP-", "plcmdP+"},
  {"plcmdH+", "plcmdH-", "plcmdZ+", "plcmdZ-", "plcmdX-", "plcmdX+", "plcmdP-", "plcmdP+"},
  {"plcmdH+", "plcmdH-", "plcmdP-", "plcmdP+", "plcmdX-", "plcmdX+", "plcmdZ+", "plcmdZ-"},
  {"plcmdX-", "plcmdX+", "plcmdP-", "plcmdP+", "plcmdH+", "plcmdH-", "plcmdZ+", "plcmdZ-"},
};

void inpBindGamepadAxisLayout(CInputBindings &ib, INDEX iAxisLayout) {
  // The value becomes a row index below, so anything outside 14..17 must leave before the loop.
  if (iAxisLayout < GAL_STANDARD || iAxisLayout > GAL_LEFTY_ALTERNATIVE) {
    conError("Invalid axis layout\n");
    return;
  }
  for (INDEX i = 0; i < 8; i++) {
    // For GAL_ALTERNATIVE (15) the row is 15 - 14 = 1, so "LX-" is bound to plcmdH+, which looks
    // left.
    ib.BindControl(INP_GAMEPAD_ROUTER, _astrAxisControls[i], IDENT(_astrAxisLayouts[iAxisLayout - GAL_STANDARD][i]));
  }
}

// Entry 4 only holds the place of the crouch button, whose control depends on the layout; the
// binding loop never reads it.
static const char *const _astrButtonControls[9] = {"LeftTrigger", "RightTrigger", "LeftShoulder", "RightShoulder", "",
                                                   "ButtonA", "ButtonB", "ButtonX", "ButtonY"};
// Rows follow the GBL_ values and columns follow _astrButtonControls. The two lefty rows equal the
// two standard rows with the commands of the triggers exchanged.
static const char *const _astrButtonLayouts[4][9] = {
  {"plcmdY+", "plcmdFire", "plcmdPrevWeapon", "plcmdNextWeapon", "plcmdY-", "plcmdUse", "plcmdDisplayOrvanta",
   "plcmdReloadZoom", "plcmdQuickSave"},
  {"plcmdY+", "plcmdFire", "plcmdReloadZoom", "plcmdUse", "plcmdY-", "plcmdNextWeapon", "plcmdPrevWeapon",
   "plcmdDisplayOrvanta", "plcmdQuickSave"},
  {"plcmdFire", "plcmdY+", "plcmdPrevWeapon", "plcmdNextWeapon", "plcmdY-", "plcmdUse", "plcmdDisplayOrvanta",
   "plcmdReloadZoom", "plcmdQuickSave"},
  {"plcmdFire", "plcmdY+", "plcmdReloadZoom", "plcmdUse", "plcmdY-", "plcmdNextWeapon", "plcmdPrevWeapon",
   "plcmdDisplayOrvanta", "plcmdQuickSave"},
};

static const SBindingRow _abrDPadSlots[] = {
  {"plcmdWeaponSlot1", "ButtonDown"}, {"plcmdWeaponSlot3", "ButtonLeft"},
  {"plcmdWeaponSlot5", "ButtonUp"}, {"plcmdWeaponSlot7", "ButtonRight"},
};

void inpBindGamepadButtonLayout(CInputBindings &ib, INDEX iButtonLayout) {
  // The votes are bound whatever the layout value is. Both buttons also occur in the layouts, so
  // under GBL_STANDARD_A "ButtonA" is bound here to plcmdVoteYes and later to plcmdUse.
  ib.BindControl(INP_GAMEPAD_ROUTER, "ButtonA", IDENT("plcmdVoteYes"));
  ib.BindControl(INP_GAMEPAD_ROUTER, "ButtonB", IDENT("plcmdVoteNo"));
  if (iButtonLayout < GBL_STANDARD_A || iButtonLayout > GBL_LEFTY_B) {
    conError("Invalid button layout\n");
  } else {
    // GBL_LEFTY_A is 5, giving row 5 - 3 = 2: "LeftTrigger" goes to plcmdFire and plcmdY- goes to
    // "RightThumb".
    const INDEX iLayout = iButtonLayout - GBL_STANDARD_A;
    for (INDEX i = 0; i < 9; i++) {
      // The thumb button that crouches sits on the side of the move stick.
      const char *strControl = i != 4 ? _astrButtonControls[i] : (iLayout < 2 ? "LeftThumb" : "RightThumb");
      ib.BindControl(INP_GAMEPAD_ROUTER, strControl, IDENT(_astrButtonLayouts[iLayout][i]));
    }
    ib.BindControl(INP_GAMEPAD_ROUTER, "ButtonBack", IDENT("plcmdQuickLoadTogglePlayerList"));
  }
  // Outside the branch, so the weapon slots on the directional buttons are bound even after an
  // invalid layout value.
  BindRows(ib, INP_GAMEPAD_ROUTER, _abrDPadSlots, ROWS(_abrDPadSlots));
}

void inpApplyGamepadLayoutsToBindings(CInputBindings &ib, INDEX iAxisLayout, INDEX iButtonLayout) {
  // Without this removal, bindings of the previous layout would stay beside the new ones. It runs
  // before either value is checked, so an invalid axis layout leaves the map with no stick
  // bindings at all.
  ib.RemoveDeviceBindings(inpFindDevice(INP_GAMEPAD_ROUTER));
  inpBindGamepadAxisLayout(ib, iAxisLayout);
  inpBindGamepadButtonLayout(ib, iButtonLayout);
}
