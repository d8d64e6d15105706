// The reflection of the game's statistics: stored with the game information
// in saved games and chapter saves, and replicated to clients with it (all
// but the finished levels, which clients receive one by one).

#include "Game/Stats/GameStats.h"
#include "Engine/Reflection/Declare/Declare.h"

namespace {

// A record can carry several of these bits at once: 0x01 | 0x04 = 0x05 is a finished level in
// which a bullet was fired.
constexpr SDeclEnumEntry _adeeLevelStatsFlags[] = {
  {LSF_FIREDBULLET, "LSF_FIREDBULLET", "Fired bullet"},
  {LSF_LOADED, "LSF_LOADED", "Loaded"},
  {LSF_FINISHED, "LSF_FINISHED", "Finished"},
};

// The aliases are set by hand and do not follow the order of the list: ls_ulTotalScore stands
// before ls_ulLevelStatsFlags, yet carries 11 against 10. Moving a line must leave its alias with
// it.
constexpr SDeclMember _admLevelStats[] = {
  MD_MEMBER(CLevelStats, ls_slScore, "CSyncedSLONG").Alias("1"),
  MD_MEMBER(CLevelStats, ls_slPlayingTime, "CSyncedSLONG").Alias("2"),
  MD_MEMBER(CLevelStats, ls_ctKills, "CSyncedSLONG").Alias("3"),
  MD_MEMBER(CLevelStats, ls_ctKillsTotal, "CSyncedSLONG").Alias("4"),
  MD_MEMBER(CLevelStats, ls_ctSecrets, "CSyncedSLONG").Alias("5"),
  MD_MEMBER(CLevelStats, ls_ctSecretsTotal, "CSyncedSLONG").Alias("6"),
  MD_MEMBER(CLevelStats, ls_strLevelFN, "CString").Alias("7"),
  MD_MEMBER(CLevelStats, ls_gdDifficulty, "EGameDifficulty").Alias("8"),
  MD_MEMBER(CLevelStats, ls_ulScoreMultiplier, "CSyncedSLONG").Alias("9"),
  MD_MEMBER(CLevelStats, ls_ulTotalScore, "CSyncedSLONG").Alias("11"),
  MD_MEMBER(CLevelStats, ls_ulLevelStatsFlags, "LevelStatsFlags").Alias("10"),
};

// gs_alsLevelStats gives its type by number instead of by name: 0 is the array type that opens
// _adrGameStats, and the two must keep agreeing.
constexpr SDeclMember _admGameStats[] = {
  MD_MEMBER(CGameStats, gs_bCheating, "CSyncedSLONG").Alias("1"),
  MD_MEMBER(CGameStats, gs_bTampered, "CSyncedSLONG").Alias("13"),
  MD_MEMBER(CGameStats, gs_bFrozenStatistic, "CSyncedSLONG").Alias("2"),
  MD_MEMBER(CGameStats, gs_lsCurrent, "CLevelStats").Alias("3"),
  MD_MEMBER(CGameStats, gs_iRespawnCredits, "CSyncedSLONG").Alias("5"),
  MD_MEMBER(CGameStats, gs_alsLevelStats, mdByIndex(0)).Alias("4"),
};

// The type names written as text in the member lists, "LevelStatsFlags" and "CLevelStats", are
// declared here, so a rename has to be made in both places. The flags are a plain ULONG in the
// class and get their named bits only through this type.
constexpr SDeclRecord _adrGameStats[] = {
  mdStaticStackArrayType(0, "CStaticStackArray<CLevelStats>", "CLevelStats"),
  mdValueFieldType("LevelStatsFlags", TRUE, _adeeLevelStatsFlags),
  mdStruct<CLevelStats>("CLevelStats").Members(_admLevelStats),
  mdStruct<CGameStats>("CGameStats").Members(_admGameStats),
};

}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Stats/GameStats", _adrGameStats);
