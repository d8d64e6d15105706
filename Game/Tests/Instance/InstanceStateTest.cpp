// What the running game keeps of its game: the spawn flags, the connection
// data it hands peers, the blood-and-gore substitutes, being the current
// instance and making its simulation, network and time current.
#include "Game/Tests/Instance/InstanceFixture.h"
#include "Game/Profile/ProfileOptionCvars.h"
#include "Network/Interfaces/LocalInterface.h"
#include "Network/GameEnv/GameEnvInterface.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/World/Worlds/WorldFile.h"
#include <map>
#include <string>

using namespace pit;

namespace {

// Checks the state of the running instance through the fixture's if_ppi. Most tests write its
// parameters or its simulation directly, call one update method and compare what that left in the
// instance, in the global current pointers or in a platform environment. The environment, the
// blood-and-gore skin and the skin table are shared by the whole process, so each test that
// changes one of them resets it before it ends.
class InstanceState : public InstanceFixture {};

// A platform that notes the rich presence it is given, for one user or none.
class CPresenceEnvironment : public CGameEnvInterface {
public:
  // A negative index means that no user is active.
  INDEX pe_iUser = 0;
  std::map<std::string, std::string> pe_mapPresence;
  INDEX GetActiveUserIndex(void) override { return pe_iUser; }
  void SetRichPresence(INDEX iUser, const char *strKey, const char *strValue) override {
    // The user index goes in front of the value, so one comparison such as "0:Harbour" checks
    // both. A later value for the same key replaces the earlier one.
    pe_mapPresence[strKey] = std::to_string(iUser) + ":" + strValue;
  }
};

// The expected values join a low bit for the difficulty with a high bit for the game type: 0x40008
// is 0x8 for hard plus 0x40000 for deathmatch. GD_NONE adds no low bit, which leaves 0x20000 for
// cooperative alone.
TEST_F(InstanceState, SpawnFlagsFollowTheDifficultyAndTheGameType) {
  const struct {
    EGameDifficulty gd;
    EGameType gt;
    ULONG ulFlags;
  } aCases[] = {{GD_HARD, GT_DEATHMATCH, 0x40008}, {GD_CASUAL, GT_SINGLEPLAYER, 0x10002}, {GD_NONE, GT_COOPERATIVE, 0x20000}};
  for (const auto &c : aCases) {
    if_ppi->pi_pppParams->sgp_doDifficulty.do_gdDifficulty = c.gd;
    if_ppi->pi_pppParams->sgp_gtGameType = c.gt;
    if_ppi->UpdateActiveSpawnFlags();
    EXPECT_EQ(if_ppi->pi_ulActiveSpawnFlags, c.ulFlags);
  }
}

TEST_F(InstanceState, ConnectionDataIsTwoWholeNumbersInRange) {
  // The difficulty comes first and the game type second. "3 1" is what the fixture's instance
  // starts with, and "4 3" below reads as GD_HARD and GT_DEATHMATCH.
  EXPECT_STREQ(if_ppi->GetConnectionData(), "3 1");
  if_ppi->SetConnectionData("4 3");
  EXPECT_EQ(if_ppi->pi_pppParams->sgp_doDifficulty.do_gdDifficulty, GD_HARD);
  EXPECT_EQ(if_ppi->pi_pppParams->sgp_gtGameType, GT_DEATHMATCH);
  // SetConnectionData brings the spawn flags up to date itself; no call to UpdateActiveSpawnFlags
  // is needed after it.
  EXPECT_EQ(if_ppi->pi_ulActiveSpawnFlags, 0x40008u);

  const struct {
    const char *strData;
    const char *strLogged;
  } aCases[] = {
    {"7 1", "(difficulty = 7, game type = 1)"},
    {"3x 1", "(difficulty = -1, game type = 1)"},           // not a whole number
    {"99999999999 1", "(difficulty = -1, game type = 1)"},  // outside INDEX
    {"2", "(difficulty = 2, game type = -1)"},
    {"", "(difficulty = -1, game type = -1)"},
  };
  // A number that cannot be read is logged as -1, while 7 is read and then refused for its range.
  // The pair is taken whole or not at all: "2" holds a readable difficulty, yet "4 3" stays in
  // force.
  for (const auto &c : aCases) {
    CLogLines ll;
    if_ppi->SetConnectionData(c.strData);
    EXPECT_TRUE(ll.Has(std::string("Invalid difficulty and/or game type received via custom connection data ") +
                       c.strLogged + "!\n"))
      << c.strData;
    EXPECT_STREQ(if_ppi->GetConnectionData(), "4 3");
  }
  // Longer than any two numbers: refused before it is read.
  CLogLines ll;
  // That makes 3 + 70 = 73 characters. Both numbers are logged as -1 although "1 1" alone is
  // readable, so the length decided.
  if_ppi->SetConnectionData(CString("1 1") + CString(std::string(70, ' ').c_str()));
  EXPECT_TRUE(ll.HasSubstring("(difficulty = -1, game type = -1)"));
  EXPECT_STREQ(if_ppi->GetConnectionData(), "4 3");
}

TEST_F(InstanceState, BloodAndGoreTakesTheElementOfTheChosenSetOrTheLast) {
  const INDEX iSkinBefore = prj_iBloodAndGoreSkin;
  auto &aastrSkins = prjGetBloodAndGoreSkins();
  const CString strElement = "Blood";
  prj_iBloodAndGoreSkin = 0;
  // The comparison is by address: skin 0 substitutes nothing and hands back the very string that
  // was passed in, so the result lives no longer than the argument.
  EXPECT_EQ(if_ppi->GetBloodAndGoreSubstitute(strElement), &strElement);
  prj_iBloodAndGoreSkin = 2;
  EXPECT_EQ(if_ppi->GetBloodAndGoreSubstitute(strElement), nullptr);  // no table
  // The first Push adds a set and the second adds an element to it. The table ends up as {"Blood"}
  // and {"Blood", "Gore"}.
  aastrSkins.Push().Push() = "Blood";
  aastrSkins.Push().Push() = "Blood";
  aastrSkins[1].Push() = "Gore";
  // Skin n stands for the set at index n - 1, held within the table: 0x7FFFFFFF gives index 1,
  // while 1 and -5 both give index 0.
  prj_iBloodAndGoreSkin = 0x7FFFFFFF;  // past the last set: the last
  EXPECT_EQ(if_ppi->GetBloodAndGoreSubstitute(strElement), &aastrSkins[1][0]);
  prj_iBloodAndGoreSkin = 1;
  EXPECT_EQ(if_ppi->GetBloodAndGoreSubstitute(strElement), &aastrSkins[0][0]);
  // "Gore" is only in the second set. The chosen set is the only one searched, so the answer is
  // null.
  EXPECT_EQ(if_ppi->GetBloodAndGoreSubstitute("Gore"), nullptr);
  prj_iBloodAndGoreSkin = -5;  // below the first: the first
  EXPECT_EQ(if_ppi->GetBloodAndGoreSubstitute(strElement), &aastrSkins[0][0]);
  aastrSkins.Clear();
  prj_iBloodAndGoreSkin = iSkinBefore;
}

TEST_F(InstanceState, PresenceNamesTheRunningLevelForTheActiveUserOnly) {
  CPresenceEnvironment pe;
  genvSetCurrent(&pe);
  // Without an active user nothing is sent, not even the menu presence.
  pe.pe_iUser = -1;
  if_ppi->UpdatePresence();
  EXPECT_TRUE(pe.pe_mapPresence.empty());
  pe.pe_iUser = 0;
  if_ppi->UpdatePresence();
  EXPECT_EQ(pe.pe_mapPresence["Presence"], "0:InMenus");

  // A single-player level that runs.
  CSimulation *psim = prjCreateSimulation();
  if_ppi->pi_psimSimulation = psim;
  psim->sim_pwoWorld = wldCreateEmptyWorldFile();
  psim->sim_strWorldName = "Content/Levels/Harbour/Harbour.wld";
  psim->sim_bWorldRunning = TRUE;
  if_ppi->pi_pppParams->sgp_gtGameType = GT_SINGLEPLAYER;
  if_ppi->pi_pppParams->sgp_doDifficulty.do_gdDifficulty = GD_HARD;
  // Emptied so that entries of the earlier call cannot satisfy the checks below.
  pe.pe_mapPresence.clear();
  if_ppi->UpdatePresence();
  EXPECT_EQ(pe.pe_mapPresence["Presence"], "0:PlayingSingleplayer");
  // The level's name is taken from the world's path: "Content/Levels/Harbour/Harbour.wld" gives
  // "Harbour".
  EXPECT_EQ(pe.pe_mapPresence["Level"], "0:Harbour");
  EXPECT_EQ(pe.pe_mapPresence["Difficulty"], "0:Hard");
  EXPECT_EQ(pe.pe_mapPresence["DifficultyCustomized"], "0:0");
  // The environment is a local object, so it must stop being current before it goes out of scope.
  genvSetCurrent(nullptr);
}

TEST_F(InstanceState, AHostedGameAdvertisesItsLevelAndRulesAsSessionProperties) {
  CGameEnvInterface gei;
  genvSetCurrent(&gei);
  CSimulation *psim = prjCreateSimulation();
  if_ppi->pi_psimSimulation = psim;
  psim->sim_pwoWorld = wldCreateEmptyWorldFile();
  psim->sim_strWorldName = "Content/Levels/Harbour/Harbour.wld";
  psim->sim_bWorldRunning = TRUE;
  if_ppi->pi_pppParams->sgp_gtGameType = GT_COOPERATIVE;
  if_ppi->pi_pppParams->sgp_doDifficulty.do_gdDifficulty = GD_EASY;
  if_ppi->pi_pppParams->sgp_doDifficulty.do_bCustomizedDifficulty = TRUE;
  if_ppi->PublishSessionProperties();
  const std::map<std::string, std::string> mapExpected = {
    {"Presence", "PlayingCooperative"}, {"GameType", "Standard"}, {"GameMode", "Cooperative"},
    {"Difficulty", "Easy"}, {"DifficultyCustomized", "1"}, {"Scoremultiplier", "0"}, {"Level", "Harbour"},
  };
  // Keys and values sit in two parallel arrays. Copied into a map they compare without regard to
  // their order, and an unexpected key fails the test as a missing one does.
  std::map<std::string, std::string> mapProperties;
  for (INDEX i = 0; i < gei.gei_smSessionProperties.Count(); i++) {
    mapProperties[gei.gei_smSessionProperties.sm_astrKeys[i].ConstData()] =
      gei.gei_smSessionProperties.sm_astrValues[i].ConstData();
  }
  EXPECT_EQ(mapProperties, mapExpected);
  // The next world's name replaces the level's.
  psim->sim_strWorldName = "Content/Levels/Docks/Docks.wld";
  if_ppi->PublishSessionProperties();
  EXPECT_STREQ(gei.gei_smSessionProperties.GetValueOf("Level").ConstData(), "Docks");
  // Publishing again overwrites the values under their keys, so the count stays at 7 instead of
  // growing to 14.
  EXPECT_EQ(gei.gei_smSessionProperties.Count(), 7);
  genvSetCurrent(nullptr);
}

TEST_F(InstanceState, TheNewestInstanceIsCurrentAndMakesItsWorldCurrent) {
  EXPECT_EQ(prjGetProjectInstance(), if_ppi);
  // Constructing an instance is enough to make it the current one.
  CProjectInstance *ppiOther = memNewObject<CProjectInstance>();
  EXPECT_EQ(prjGetProjectInstance(), ppiOther);
  // The first instance is made current again before the other is deleted, so the deletion must
  // leave the current pointer alone.
  prjSetProjectInstance(if_ppi);
  memDeleteObject(ppiOther);
  EXPECT_EQ(prjGetProjectInstance(), if_ppi);

  CLocalInterface *pli = new CLocalInterface;
  if_ppi->pi_pniNetwork = pli;
  if_ppi->pi_psimSimulation = prjCreateSimulation();
  // Time is fixed point with 32 fraction bits, so this is 7.0.
  if_ppi->pi_psimSimulation->sim_tmCurrent = Time{(SQUAD)7 << 32};
  if_ppi->MakeCurrent();
  EXPECT_EQ(simGetCurrentSimulation(), if_ppi->pi_psimSimulation);
  EXPECT_EQ(netGetNetworkInterface(), pli);
  EXPECT_EQ(tim_tmCurrentTime, Time{(SQUAD)7 << 32});
  // Releasing clears the global network pointer and sets the global time back to 0.
  if_ppi->ReleaseCurrent();
  EXPECT_EQ(netGetNetworkInterface(), nullptr);
  EXPECT_EQ(tim_tmCurrentTime, Time{0});
}

}  // namespace
