/*
 * Builds, checks and describes the parameters a game is started with. IProjectParams holds the
 * world, start placement and commands, and CProjectParams adds the start mode, game type,
 * difficulty options and limits. Normalize rewrites the options in place, and repeating it with
 * the same argument changes nothing more. The prjIsValid functions and prjComputeSpawnFlags work
 * on plain numbers and share no state with the records. The tables in the rest of the code declare
 * the same enumerations and members to the reflection, so they have to follow the header.
 */
#include "Game/Rules/ProjectParams.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <algorithm>

// The start placement a new record takes: all seven components zero.
static const QuatVect prj_qvZeroStartPlacement(Quaternion(0.0f, 0.0f, 0.0f, 0.0f), Vector3f(0.0f, 0.0f, 0.0f));

// The base constructor sets the start placement explicitly; its zero quaternion is not the
// identity rotation, so it has to be replaced before it can serve as an orientation.
IProjectParams::IProjectParams() : pp_qvStartPos(prj_qvZeroStartPlacement) {}

CDataType *IProjectParams::mdGetDataType(void) const { return mdTypeOf<IProjectParams>(); }
CDataType *CProjectParams::mdGetDataType(void) const { return mdTypeOf<CProjectParams>(); }

void CDifficultyOptions::Normalize(BOOL bMultiplayer) {
  if (!do_bCustomizedDifficulty) {
    // The whole object is overwritten by a default one, so the difficulty is saved first; without
    // that GD_HARD would come back as GD_NORMAL. This runs before the other steps so that they
    // work on the defaults.
    const EGameDifficulty gdKept = do_gdDifficulty;
    *this = CDifficultyOptions();
    do_gdDifficulty = gdKept;
  }
  // Forced after the reset and without looking at do_bCustomizedDifficulty, so customised options
  // are overridden too. For example, a customised do_iRespawnCredits of 5 becomes -1 here.
  // do_iExtraEnemyStrength is not in the list and keeps its customised value in a single player
  // game.
  if (!bMultiplayer) {
    do_bExtraMPEnemies = TRUE;
    do_iRespawnCredits = -1;
    do_bFriendlyFire = FALSE;
    do_iExtraEnemyStrengthPerPlayer = 0;
    do_bRespawnInPlace = TRUE;
    do_bInvulnerableAfterSpawning = TRUE;
    do_bWeaponsStay = TRUE;
    do_bAmmoStays = TRUE;
    do_bHealthStays = TRUE;
    do_bArmorStays = TRUE;
    do_bPowerupsStay = TRUE;
  }
  // These four lines only ever turn a "stay" option on. They matter for customised multiplayer
  // options: the defaults allow all items, and outside multiplayer the options are already TRUE.
  if (!do_bAllowHealthItems) do_bHealthStays = TRUE;
  if (!do_bAllowArmorItems) do_bArmorStays = TRUE;
  if (!do_bAllowPowerupItems) do_bPowerupsStay = TRUE;
  if (do_bInfiniteAmmo) do_bAmmoStays = TRUE;
  // The lower bound is -1 and not 0 because -1 is the default and has to survive. Out of range
  // values move to the nearest bound: 5000 credits become 1000, and a strength of -20 becomes 0.
  do_iRespawnCredits = std::clamp(do_iRespawnCredits, -1, 1000);
  do_iExtraEnemyStrength = std::clamp(do_iExtraEnemyStrength, 0, 500);
  do_iExtraEnemyStrengthPerPlayer = std::clamp(do_iExtraEnemyStrengthPerPlayer, 0, 500);
}

// The three checks compare only the first and last enumerators, which is enough while the values
// have no gaps. An enumerator added after the last one is refused until the upper bound here is
// moved.
BOOL prjIsValidStartAs(INDEX i) { return i >= START_SINGLEPLAYER && i <= START_DEMO; }
BOOL prjIsValidGameType(INDEX i) { return i >= GT_NONE && i <= GT_CAPTURETHEFLAG; }
BOOL prjIsValidDifficulty(INDEX i) { return i >= GD_NONE && i <= GD_FRANTIC; }

// Combines one difficulty bit with one game type bit. GD_HARD with GT_COOPERATIVE gives 8 and
// 0x10000 << 1, together 0x20008.
ULONG prjComputeSpawnFlags(INDEX iDifficulty, INDEX iGameType) {
  ULONG ulFlags = 0;
  // The bits do not follow the numeric order of the difficulties: GD_BROVIK is 5 and takes 16,
  // while GD_FRANTIC is 6 and shares 8 with GD_HARD.
  switch (iDifficulty) {
    case GD_CASUAL:
    case GD_EASY: ulFlags |= 2; break;
    case GD_NORMAL: ulFlags |= 4; break;
    case GD_HARD:
    case GD_FRANTIC: ulFlags |= 8; break;
    case GD_BROVIK: ulFlags |= 16; break;
    default: break;
  }
  // The range test also keeps the shift count within 0 to 4; GT_NONE would otherwise shift by -1,
  // which is undefined. The highest type, GT_CAPTURETHEFLAG, gives 0x100000.
  if (iGameType >= GT_SINGLEPLAYER && iGameType <= GT_CAPTURETHEFLAG) ulFlags |= 0x10000UL << (iGameType - 1);
  return ulFlags;
}

static constexpr SDeclEnumEntry _adeeStartGameAs[] = {
  {START_SINGLEPLAYER, "START_SINGLEPLAYER", "Single player"}, {START_SERVER, "START_SERVER", "Server"},
  {START_CLIENT, "START_CLIENT", "Client"},                     {START_MAINMENU, "START_MAINMENU", "Menu"},
  {START_DEMO, "START_DEMO", "Demo"},
};
static constexpr SDeclEnumEntry _adeeGameType[] = {
  {GT_NONE, "GT_NONE", ""},
  {GT_SINGLEPLAYER, "GT_SINGLEPLAYER", "Singleplayer"},
  {GT_COOPERATIVE, "GT_COOPERATIVE", "Cooperative"},
  {GT_DEATHMATCH, "GT_DEATHMATCH", "Deathmatch"},
  {GT_TEAMDEATHMATCH, "GT_TEAMDEATHMATCH", "Team Deathmatch"},
  {GT_CAPTURETHEFLAG, "GT_CAPTURETHEFLAG", "Capture The Flag"},
};
static constexpr SDeclEnumEntry _adeeGameDifficulty[] = {
  {GD_NONE, "GD_NONE", ""},         {GD_CASUAL, "GD_CASUAL", "Casual"}, {GD_EASY, "GD_EASY", "Easy"},
  {GD_NORMAL, "GD_NORMAL", "Normal"}, {GD_HARD, "GD_HARD", "Hard"},     {GD_BROVIK, "GD_BROVIK", "Brovik"},
  {GD_FRANTIC, "GD_FRANTIC", "Frantic"},
};

static constexpr ULONG ulInherited = MDF_COPYINHERITED;
// The numeric aliases 1 to 19 are each used once but not in member order, as
// do_bCustomizedDifficulty stands second with 19. A new member needs a number that is still free.
static constexpr SDeclMember _admDifficultyOptions[] = {
  MD_MEMBER(CDifficultyOptions, do_gdDifficulty, "EGameDifficulty").Alias("1").Display("Base Difficulty").Flags(ulInherited),
  MD_MEMBER(CDifficultyOptions, do_bCustomizedDifficulty, "BOOL").Alias("19")
    .Display("Customized Difficulty (enable all options below)").Flags(ulInherited),
  MD_MEMBER(CDifficultyOptions, do_bExtraMPEnemies, "BOOL").Alias("2").Display("Extra Multiplayer Enemies").Flags(ulInherited),
  MD_MEMBER(CDifficultyOptions, do_bWeaponsStay, "BOOL").Alias("3").Display("Weapons Stay").Flags(ulInherited),
  MD_MEMBER(CDifficultyOptions, do_bAmmoStays, "BOOL").Alias("4").Display("Ammo Stays").Flags(ulInherited),
  MD_MEMBER(CDifficultyOptions, do_bHealthStays, "BOOL").Alias("5").Display("Health Stays").Flags(ulInherited),
  MD_MEMBER(CDifficultyOptions, do_bArmorStays, "BOOL").Alias("6").Display("Armor Stays").Flags(ulInherited),
  MD_MEMBER(CDifficultyOptions, do_bPowerupsStay, "BOOL").Alias("7").Display("Powerups Stay").Flags(ulInherited),
  MD_MEMBER(CDifficultyOptions, do_iRespawnCredits, "INDEX").Alias("8").Display("Respawn Credits").Flags(ulInherited),
  MD_MEMBER(CDifficultyOptions, do_bFriendlyFire, "BOOL").Alias("9").Display("Friendly Fire").Flags(ulInherited),
  MD_MEMBER(CDifficultyOptions, do_iExtraEnemyStrength, "INDEX").Alias("10").Display("Extra Enemy Strength")
    .Flags(ulInherited),
  MD_MEMBER(CDifficultyOptions, do_iExtraEnemyStrengthPerPlayer, "INDEX").Alias("11")
    .Display("Extra Enemy Strength Per Player").Flags(ulInherited),
  MD_MEMBER(CDifficultyOptions, do_bRespawnInPlace, "BOOL").Alias("12").Display("Respawn in Place").Flags(ulInherited),
  MD_MEMBER(CDifficultyOptions, do_bInvulnerableAfterSpawning, "BOOL").Alias("13")
    .Display("Invulnerable After Spawning").Flags(ulInherited),
  MD_MEMBER(CDifficultyOptions, do_bAllowHealthItems, "BOOL").Alias("14").Display("Allow Health Items").Flags(ulInherited),
  MD_MEMBER(CDifficultyOptions, do_bAllowArmorItems, "BOOL").Alias("15").Display("Allow Armor Items").Flags(ulInherited),
  MD_MEMBER(CDifficultyOptions, do_bAllowPowerupItems, "BOOL").Alias("16").Display("Allow Powerup Items")
    .Flags(ulInherited),
  MD_MEMBER(CDifficultyOptions, do_bAllowBrovikBombItems, "BOOL").Alias("17").Display("Allow Brovik Bomb Items")
    .Flags(ulInherited),
  MD_MEMBER(CDifficultyOptions, do_bInfiniteAmmo, "BOOL").Alias("18").Display("Infinite Ammo").Flags(ulInherited),
};
static constexpr SDeclMember _admProjectParamsBase[] = {
  MD_MEMBER(IProjectParams, pp_strWorld, "CString").Display("World filename"),
  MD_MEMBER(IProjectParams, pp_qvStartPos, "QuatVect").Display("Start pos"),
  MD_MEMBER(IProjectParams, pp_strCommands, "CString").Display("Commands"),
};
// Only the game type, difficulty, player limits and match limits carry ulInherited. The start
// mode, dedicated server switch, level, address and demo describe one particular start and go
// without it.
static constexpr SDeclMember _admProjectParams[] = {
  MD_MEMBER(CProjectParams, sgp_esgaStartAs, "EStartGameAs").Display("Start as"),
  MD_MEMBER(CProjectParams, sgp_bDedicatedServer, "BOOL").Display("Dedicated server"),
  MD_MEMBER(CProjectParams, sgp_strLevel, "CString").Alias("20"),
  MD_MEMBER(CProjectParams, sgp_strConnectToIP, "CString").Alias("21"),
  MD_MEMBER(CProjectParams, sgp_strDemoToPlay, "CString").Alias("22"),
  MD_MEMBER(CProjectParams, sgp_gtGameType, "EGameType").Display("Game type").Flags(ulInherited),
  MD_MEMBER(CProjectParams, sgp_doDifficulty, "CDifficultyOptions").Alias("23").Display("Difficulty options")
    .Flags(ulInherited),
  MD_MEMBER(CProjectParams, sgp_ctMaxPlayers, "INDEX").Display("Max players").Flags(ulInherited),
  MD_MEMBER(CProjectParams, sgp_ctPrivateSlots, "INDEX").Display("Private slots").Flags(ulInherited),
  MD_MEMBER(CProjectParams, sgp_ctFragsLimit, "INDEX").Alias("sgp_ctFragsLimitInDM").Display("Frags limit in deathmatch")
    .Flags(ulInherited),
  MD_MEMBER(CProjectParams, sgp_ctTimeLimit, "INDEX").Alias("sgp_ctTimeLimitInDM")
    .Display("Time limit in deathmatch [min]").Flags(ulInherited),
};
// Types are linked by name: "EGameType" in a member table and "IProjectParams" as a base refer to
// names given here, so a rename has to reach both places.
static constexpr SDeclRecord _adrProjectParams[] = {
  mdEnum<EStartGameAs>("EStartGameAs", _adeeStartGameAs),
  mdEnum<EGameType>("EGameType", _adeeGameType),
  mdEnum<EGameDifficulty>("EGameDifficulty", _adeeGameDifficulty),
  mdStruct<CDifficultyOptions>("CDifficultyOptions").Members(_admDifficultyOptions),
  mdStruct<IProjectParams>("IProjectParams").FormerName("CBaseTestRunParams").Members(_admProjectParamsBase),
  mdStruct<CProjectParams>("CProjectParams").Base("IProjectParams").FormerName("CJorrTestRunParams")
    .Members(_admProjectParams),
};
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Rules/ProjectParams", _adrProjectParams);
