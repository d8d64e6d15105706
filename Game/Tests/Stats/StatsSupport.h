#pragma once
// For the tests of the statistics: a game information in a world, a level
// list of the first episode and a few others, a temporary profile, and a
// game environment that notes awards and leaderboard writes.

#include "Game/Tests/Rules/GameInfoSupport.h"
#include "Game/Stats/GameStats.h"
#include "Game/Profile/PlayerProfile.h"
#include "Network/GameEnv/GameEnvInterface.h"
#include <string>
#include <vector>

#define STATS_EPISODE "Content/BrovikVimo/Levels/00_Sunlands/"
#define STATS_SAMPLE_WORLD "Content/BrovikVimo/Levels/Sample/Sample.wld"
// Listed without an estimated time, and listed as custom.
#define STATS_NOTIME_WORLD "Content/Levels/NoTime.wld"
#define STATS_CUSTOM_WORLD "Content/Levels/Custom.wld"

class CStatsEnvironment : public CGameEnvInterface {
public:
  std::vector<std::string> se_astrAwards;
  std::vector<std::string> se_astrBoards;  // "board:Score:Playtimeest", in order
  INDEX se_iActiveUser = 0;
  INDEX se_iWriteStatus = GEV_WRITE_SUCCEEDED;
  INDEX GetActiveUserIndex(void) override { return se_iActiveUser; }
  void AwardAchievement(INDEX iUser, const char *strName) override;
  INDEX LeaderboardWrite(INDEX iUser, const char *strBoard, const CStringMap &smRecord, INDEX ctMax) override;
  INDEX LeaderboardGetWriteStatus(INDEX iHandle) override { (void)iHandle; return se_iWriteStatus; }
};

// The thirteen levels of the first episode, as full world file names.
extern const char *const stats_astrEpisode[13];

class StatsFixture : public GameInfoFixture {
protected:
  CStatsEnvironment sf_env;
  CPlayerProfile *sf_ppp = nullptr;
  CPlayerProfile *sf_pppSaved = nullptr;
  ULONG sf_ulTamperedSaved = 0;  // the process-wide mark, cleared meanwhile

  void SetUp(void) override;
  void TearDown(void) override;
  // A game of the type and difficulty (the profile's difficulty too).
  void SetGame(EGameType gt, EGameDifficulty gd = GD_NORMAL, INDEX ctPlayers = 1);
  // What the level's end does: the current record finished with the values
  // (multiplier 1), archived and recorded.
  void FinishLevel(const char *strLevel, SLONG slScore, SLONG slSeconds, ULONG ulFlags = 0);
  CGameTypeLevelStats &ProfileRecord(const char *strLevel, BOOL bCooperative);
  CGameStats &Stats(void) { return gi_pgie->en_gsGameStats; }
};
