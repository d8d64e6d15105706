#include "Game/Input/ProjectInputCvars.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Files/GameData/SavedGameWriting.h"
#include "Game/Puppet/Step/PuppetStepSwitches.h"
#include "Game/Puppet/Flocking/FlockingSwitches.h"
#include "Game/Rules/GameInfo/Cheats.h"

FLOAT prj_fGamepadLookSensitivity = 0.5f;
FLOAT prj_fGamepadLookPower = 1.0f;
FLOAT prj_fGamepadLookYSensitivity = 1.0f;
FLOAT prj_fGamepadLookDeadZone = 0.2f;
BOOL prj_bLookAcceleration = TRUE;
FLOAT prj_fGamepadHeadingAccThreshold = 0.8f;
FLOAT prj_fGamepadHeadingAccDelay = 0.3f;
FLOAT prj_fGamepadHeadingAccMul = 3.0f;
BOOL prj_bGamepadPitchSnapping = TRUE;
FLOAT prj_fGamepadPitchSnapThreshold = 0.8f;
FLOAT prj_fGamepadPitchSnapDelay = 0.1f;
FLOAT prj_fGamepadPitchSnapPower = 40.0f;
BOOL prj_bGamepadInvertLook = FALSE;
BOOL prj_bGamepadLookSmoothing = FALSE;
BOOL prj_bGamepadAutoCenterView = FALSE;
BOOL prj_bGamepadEnableCrouch = FALSE;
INDEX prj_iGamepadStickLayout = 14;
INDEX prj_iGamepadButtonLayout = 3;
BOOL prj_bMustConfirmQuickLoad = TRUE;
BOOL prj_bSymbolicPingDisplay = FALSE;
BOOL hud_bShowTime = FALSE;
BOOL hud_bShowClock = FALSE;
BOOL men_bFreeLook = TRUE;
INDEX men_iOrvantaInvoke = 1;
INDEX cht_bEnableCheats = 0;
INDEX cht_iAutoTestBot = 0;
BOOL cht_bGod = FALSE;
BOOL cht_bGiveAll = FALSE;
BOOL cht_bTurbo = FALSE;
BOOL cht_bGhost = FALSE;
BOOL cht_bFly = FALSE;
BOOL cht_bAutoAim = FALSE;
BOOL cht_bInvisible = FALSE;
BOOL cht_bInfiniteAmmo = FALSE;
BOOL cht_bUnlockFranticMode = FALSE;
INDEX cht_bKillAll = 0;
BOOL cht_bKillBoss = FALSE;
BOOL cht_bShowAllOrvantaMessages = FALSE;
SLONG cht_slGiveHealth = 0;
SLONG cht_slGiveArmor = 0;
BOOL cht_bUnlimitedTimeInPast = FALSE;
BOOL cht_bItemsAndControl = FALSE;
INDEX cht_ctAddLives = 0;
INDEX cht_ctSetLives = 0;
BOOL gam_bHidePuppets = FALSE;
BOOL gam_bPuppetFlocking = FALSE;
BOOL gam_bPuppetFeelers = FALSE;
BOOL cht_bPlayerFeelers = FALSE;
BOOL gam_bCheckPuppetInfinity = FALSE;

static constexpr ULONG ulCvar = MDGF_CONSOLEVAR | MDGF_CONSOLEMARK;
static constexpr SDeclHint _adhProfileOption[] = {{"profileoption", ""}};
static constexpr SDeclHint _adhCheatLevel[] = {{"onChange_message", CHT_ENABLE_MESSAGE}};
static constexpr SDeclRecord _adrProjectInput[] = {
  MD_GLOBAL(prj_fGamepadLookSensitivity, "FLOAT").Flags(ulCvar).Hints(_adhProfileOption),
  MD_GLOBAL(prj_fGamepadLookPower, "FLOAT").Flags(ulCvar),
  MD_GLOBAL(prj_fGamepadLookYSensitivity, "FLOAT").Flags(ulCvar),
  MD_GLOBAL(prj_fGamepadLookDeadZone, "FLOAT").Flags(ulCvar),
  MD_GLOBAL(prj_bLookAcceleration, "BOOL").Flags(ulCvar).Hints(_adhProfileOption),
  MD_GLOBAL(prj_fGamepadHeadingAccThreshold, "FLOAT").Flags(ulCvar),
  MD_GLOBAL(prj_fGamepadHeadingAccDelay, "FLOAT").Flags(ulCvar),
  MD_GLOBAL(prj_fGamepadHeadingAccMul, "FLOAT").Flags(ulCvar),
  MD_GLOBAL(prj_bGamepadPitchSnapping, "BOOL").Flags(ulCvar).Hints(_adhProfileOption),
  MD_GLOBAL(prj_fGamepadPitchSnapThreshold, "FLOAT").Flags(ulCvar),
  MD_GLOBAL(prj_fGamepadPitchSnapDelay, "FLOAT").Flags(ulCvar),
  MD_GLOBAL(prj_fGamepadPitchSnapPower, "FLOAT").Flags(ulCvar),
  MD_GLOBAL(prj_bGamepadInvertLook, "BOOL").Flags(ulCvar).Hints(_adhProfileOption),
  MD_GLOBAL(prj_bGamepadLookSmoothing, "BOOL").Flags(ulCvar),
  MD_GLOBAL(prj_bGamepadAutoCenterView, "BOOL").Flags(ulCvar).Hints(_adhProfileOption),
  MD_GLOBAL(prj_bGamepadEnableCrouch, "BOOL").Flags(ulCvar).Hints(_adhProfileOption),
  MD_GLOBAL(prj_iGamepadStickLayout, "INDEX").Flags(ulCvar).Hints(_adhProfileOption),
  MD_GLOBAL(prj_iGamepadButtonLayout, "INDEX").Flags(ulCvar).Hints(_adhProfileOption),
  MD_GLOBAL(prj_bMustConfirmQuickLoad, "BOOL").Flags(ulCvar).Hints(_adhProfileOption),
  MD_GLOBAL(prj_ctMaxQuickSaves, "INDEX").Alias("Max count of quicksaves").Flags(ulCvar).Hints(_adhProfileOption),
  MD_GLOBAL(prj_bSymbolicPingDisplay, "BOOL").Flags(ulCvar | MDGF_SAVED),
  MD_GLOBAL(hud_bShowTime, "BOOL").Alias("Show time").Flags(ulCvar).Hints(_adhProfileOption),
  MD_GLOBAL(hud_bShowClock, "BOOL").Alias("Show clock").Flags(ulCvar | MDGF_SAVED),
  MD_GLOBAL(men_bFreeLook, "BOOL").Alias("Free look").Flags(ulCvar).Hints(_adhProfileOption),
  MD_GLOBAL(men_iOrvantaInvoke, "INDEX").Alias("Orvanta invocation").Flags(ulCvar).Hints(_adhProfileOption),
  MD_GLOBAL(cht_bEnableCheats, "INDEX").Flags(ulCvar | MDGF_SAVED).Hints(_adhCheatLevel),
  MD_GLOBAL(cht_bGod, "BOOL").Flags(ulCvar),
  MD_GLOBAL(cht_bGiveAll, "BOOL").Flags(ulCvar),
  MD_GLOBAL(cht_bTurbo, "BOOL").Flags(ulCvar),
  MD_GLOBAL(cht_bGhost, "BOOL").Flags(ulCvar),
  MD_GLOBAL(cht_bFly, "BOOL").Flags(ulCvar),
  MD_GLOBAL(cht_bAutoAim, "BOOL").Flags(ulCvar),
  MD_GLOBAL(cht_bInvisible, "BOOL").Flags(ulCvar),
  MD_GLOBAL(cht_bInfiniteAmmo, "BOOL").Flags(ulCvar),
  MD_GLOBAL(cht_iAutoTestBot, "INDEX").Flags(ulCvar),
  MD_GLOBAL(cht_bUnlockFranticMode, "BOOL").Flags(ulCvar),
  MD_GLOBAL(cht_bKillAll, "INDEX").Flags(ulCvar),
  MD_GLOBAL(cht_bKillBoss, "BOOL").Flags(ulCvar),
  MD_GLOBAL(cht_bShowAllOrvantaMessages, "BOOL").Flags(ulCvar),
  MD_GLOBAL(cht_slGiveHealth, "SLONG").Flags(ulCvar),
  MD_GLOBAL(cht_slGiveArmor, "SLONG").Flags(ulCvar),
  MD_GLOBAL(gam_bHidePuppets, "BOOL").Flags(ulCvar),
  MD_GLOBAL(gam_bPuppetFlocking, "BOOL").Flags(ulCvar),
  MD_GLOBAL(gam_bPuppetFeelers, "BOOL").Flags(ulCvar),
  MD_GLOBAL(cht_bPlayerFeelers, "BOOL").Flags(ulCvar),
  MD_GLOBAL(gam_bCheckPuppetInfinity, "BOOL").Flags(ulCvar),
};
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/ProjectInputCvars", _adrProjectInput);
