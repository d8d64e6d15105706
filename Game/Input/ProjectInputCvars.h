#pragma once
// Console variables of the project that the input controllers read: look
// and stick settings of the game pad, menus, HUD clocks and cheats. Those
// that mirror a member of the profile's options carry the "profileoption"
// hint (and are therefore not saved to the ini file).

#include "Engine/Base/Types.h"

extern FLOAT prj_fGamepadLookSensitivity;      // 0.5
extern FLOAT prj_fGamepadLookPower;            // 1
extern FLOAT prj_fGamepadLookYSensitivity;     // 1
extern FLOAT prj_fGamepadLookDeadZone;         // 0.2
extern BOOL prj_bLookAcceleration;             // 1
extern FLOAT prj_fGamepadHeadingAccThreshold;  // 0.8
extern FLOAT prj_fGamepadHeadingAccDelay;      // 0.3
extern FLOAT prj_fGamepadHeadingAccMul;        // 3
extern BOOL prj_bGamepadPitchSnapping;         // 1
extern FLOAT prj_fGamepadPitchSnapThreshold;   // 0.8
extern FLOAT prj_fGamepadPitchSnapDelay;       // 0.1
extern FLOAT prj_fGamepadPitchSnapPower;       // 40
extern BOOL prj_bGamepadInvertLook;
extern BOOL prj_bGamepadLookSmoothing;
extern BOOL prj_bGamepadAutoCenterView;
extern BOOL prj_bGamepadEnableCrouch;
extern INDEX prj_iGamepadStickLayout;          // 14
extern INDEX prj_iGamepadButtonLayout;         // 3
extern BOOL prj_bMustConfirmQuickLoad;         // 1
extern BOOL prj_bSymbolicPingDisplay;          // saved
extern BOOL hud_bShowTime;
extern BOOL hud_bShowClock;
extern BOOL men_bFreeLook;                     // 1
extern INDEX men_iOrvantaInvoke;               // 1
// The cheat level: above 0 cheats may be used, above 1 developer cheats,
// above 2 every cheat.
extern INDEX cht_bEnableCheats;
extern BOOL cht_bGod;
extern BOOL cht_bGiveAll;
extern BOOL cht_bTurbo;
extern BOOL cht_bGhost;
extern BOOL cht_bFly;
extern BOOL cht_bAutoAim;
extern BOOL cht_bInvisible;
extern BOOL cht_bInfiniteAmmo;
// The test bot mode (not saved): 0 off, 1 run and pause the game when
// blocked, 2 run and go back to the current marker when blocked. Held at 0
// while the cheat level is below 2.
extern INDEX cht_iAutoTestBot;
// The Frantic difficulty may be chosen without having earned it.
extern BOOL cht_bUnlockFranticMode;
// One-shot requests, cleared once the game information has used them:
// kill-all (1 enemies that have a foe, 2 all enemies), health and armour
// amounts, everything.
extern INDEX cht_bKillAll;
// The boss regenerating now takes its maximal health plus one (cheat level 2).
extern BOOL cht_bKillBoss;
// A one-shot request: the assistant's browser files every message of the
// content as read, then clears it.
extern BOOL cht_bShowAllOrvantaMessages;
extern SLONG cht_slGiveHealth;
extern SLONG cht_slGiveArmor;
// Switches and requests that only the cheat menu and the system keys set
// (no console names): unlimited time in the past, the switch that item
// pickup and player control read, and the lives requests (counts).
extern BOOL cht_bUnlimitedTimeInPast;
extern BOOL cht_bItemsAndControl;
extern INDEX cht_ctAddLives;
extern INDEX cht_ctSetLives;
