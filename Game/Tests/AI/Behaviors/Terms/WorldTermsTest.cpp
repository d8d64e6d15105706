// The terms on the world: the game difficulty of the application state,
// the level's war measure and the closest player.
#include "Game/Tests/AI/Behaviors/Terms/TermsSupport.h"
#include "Game/Tests/Rules/GameInfoSupport.h"
#include "Game/AI/Behaviors/Terms/WorldTerms.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Engine/Base/Tests/LogLines.h"

namespace {

// Made current as the application state without taking over the world,
// the simulation or the network.
class CInertGame : public CFixedTimeGame {
public:
  BOOL Activate(void) override { return TRUE; }
  BOOL Deactivate(void) override { return TRUE; }
};

// Two games are in play: tf_pgame is the project instance, whose time the test sets, and wt_pgame
// is used as the application state, whose difficulty the term reads.
class WorldTerms : public TermsFixture {
protected:
  CInertGame *wt_pgame = nullptr;
  IProjectInstance *wt_ppiSaved = nullptr;
  CWorldInfoEntity *wt_pwieSaved = nullptr;
  void SetUp(void) override {
    TermsFixture::SetUp();
    // State and world info are saved before the new game is constructed, so TearDown puts back
    // what was there before the test.
    wt_ppiSaved = appGetCurrentState();
    wt_pwieSaved = wldGetWorldInfo();
    wt_pgame = new CInertGame;
    // SetNow writes to tf_pgame, so that one has to be the project instance again.
    prjSetProjectInstance(tf_pgame);  // its construction made it current
  }
  void TearDown(void) override {
    // The application state is replaced before wt_pgame is deleted, so it does not go on pointing
    // to a deleted game. The base TearDown comes last because it restores the earlier project
    // instance and deletes tf_pgame.
    appSetCurrentState(wt_ppiSaved);
    wldSetWorldInfo(wt_pwieSaved);
    delete wt_pgame;
    TermsFixture::TearDown();
  }
};

TEST_F(WorldTerms, TheDifficultyFlagOfTheApplicationStatesDifficultyMustBeInTheSet) {
  CBAVTGameDifficulty vt;
  // A flag is set first, so the FALSE below comes from the missing application state and not from
  // an empty set.
  vt.gd_ulDifficultyFlags = GDF_HARD;
  appSetCurrentState(nullptr);
  EXPECT_FALSE(IsTrue(vt));
  appSetCurrentState(wt_pgame);
  const struct {
    ULONG ulFlags;
    EGameDifficulty gd;
    BOOL bTrue;
  } aCases[] = {
    {GDF_NONE, GD_CASUAL, FALSE}, {GDF_NONE, GD_NORMAL, FALSE}, {GDF_NONE, GD_HARD, FALSE},
    {GDF_NONE, GD_FRANTIC, FALSE}, {GDF_NONE, GD_NONE, FALSE},
    {GDF_HARD, GD_HARD, TRUE}, {GDF_HARD, GD_NORMAL, FALSE}, {GDF_HARD, GD_BROVIK, FALSE},
    {GDF_CASUAL | GDF_FRANTIC, GD_CASUAL, TRUE}, {GDF_CASUAL | GDF_FRANTIC, GD_FRANTIC, TRUE},
    {GDF_CASUAL | GDF_FRANTIC, GD_EASY, FALSE}, {0x7EUL, (EGameDifficulty)40, FALSE},
    {GDF_EASY | GDF_NORMAL | GDF_BROVIK, GD_BROVIK, TRUE},
  };
  // One flag in the set is enough: casual with frantic accepts either of the two but not easy. An
  // empty set accepts nothing, and the difficulty 40 fails even against a set of six bits.
  for (const auto &c : aCases) {
    vt.gd_ulDifficultyFlags = c.ulFlags;
    wt_pgame->pi_pppParams->sgp_doDifficulty.do_gdDifficulty = c.gd;
    EXPECT_EQ(IsTrue(vt), c.bTrue) << c.ulFlags << " " << c.gd;
  }
}

TEST_F(WorldTerms, TheWarMeasureOfThePastPeriodMustReachTheMinimum) {
  CBAVTWarMeasure vt;
  EXPECT_EQ(vt.wm_iWarMeasure, 1);
  EXPECT_EQ(vt.wm_fPastPeriod, 1.0f);
  wldSetWorldInfo(nullptr);
  ASSERT_EQ(wldGetWorldInfo(), nullptr);
  // A minimum of 0 would be reached by a quiet world.
  vt.wm_iWarMeasure = 0;
  EXPECT_FALSE(IsTrue(vt));  // no world info: FALSE even for a minimum of 0

  CWorldInfoEntity *pwie = new (mdTypeOf<CWorldInfoEntity>()) CWorldInfoEntity;
  wldSetWorldInfo(pwie);
  // Clearing the graph leaves the two entries set below as the only ones that count.
  for (INDEX &i : pwie->en_aiHostilityGraph) i = 0;
  // The entry index is one past the latest second, so 10 makes [9] the latest, [8] the one before
  // and [7] the third.
  pwie->en_iHostilityEntry = 10;
  pwie->en_aiHostilityGraph[9] = 1;  // the latest
  pwie->en_aiHostilityGraph[7] = 3;  // two seconds before
  const struct {
    INDEX iMinimum;
    FLOAT fPeriod;
    BOOL bTrue;
  } aCases[] = {
    {1, 1.0f, TRUE}, {2, 1.0f, FALSE}, {2, 2.9f, FALSE}, {3, 3.0f, TRUE}, {4, 60.0f, FALSE}, {0, 1.0f, TRUE},
  };
  // The highest entry of the period counts, not the sum: 1 and 3 over 60 s do not reach 4.
  // Fractions of a second are dropped: 2.9 s covers [9] and [8] and finds 1, while 3.0 s takes in
  // [7] and finds 3.
  for (const auto &c : aCases) {
    vt.wm_iWarMeasure = c.iMinimum;
    vt.wm_fPastPeriod = c.fPeriod;
    EXPECT_EQ(IsTrue(vt), c.bTrue) << c.iMinimum << " " << c.fPeriod;
  }
  // The world info says why it clamps a period.
  CLogLines ll(LL_INFO);
  // 90 s is cut to the last minute, which still holds the 3. Then 0.5 s is raised to one second,
  // which holds only the 1, so the same minimum fails.
  vt.wm_iWarMeasure = 3;
  vt.wm_fPastPeriod = 90.0f;
  EXPECT_TRUE(IsTrue(vt));
  vt.wm_fPastPeriod = 0.5f;
  EXPECT_FALSE(IsTrue(vt));
  EXPECT_EQ(ll.Take(), (std::vector<std::string>{
                         "War measure is calculated only for last minute, so testing values before that time is not alowed\n",
                         "War measure is updated each second, so testing period can't be smaller than 1 sec.\n"}));
  // The world info is switched back before the entity is deleted, so the global does not refer to
  // it any longer.
  wldSetWorldInfo(wt_pwieSaved);
  obDeleteObject(pwie);
}

// This fixture supplies players but not the brain and puppet of TermsFixture, so the test makes
// and deletes its own.
class PlayerDistanceTerm : public GameInfoFixture {};

TEST_F(PlayerDistanceTerm, ALivingPlayerMustStandWithinTheDistanceOfThePuppet) {
  gi_pgie->en_gamGameParams.sgp_gtGameType = GT_COOPERATIVE;
  CPuppetEntity *pen = new (mdTypeOf<CPuppetEntity>()) CTermPuppet;
  CBrainEntity *pbr = new (mdTypeOf<CBrainEntity>()) CBrainEntity;
  pbr->en_henPuppet = pen;
  pen->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(1, 0, 0)));
  CActionSelectionData asd;
  asd.asd_pbenCharacterBrain = pbr;
  CBAVTPlayerDistance vt;
  EXPECT_EQ(vt.pd_fPlayerDistance, 8.0f);
  EXPECT_FALSE(vt.IsTrue(asd));  // no player
  // From the puppet at (1, 0, 0) the player is 3 away in x and 4 in y, a distance of 5. A limit of
  // 5.0 therefore holds, as the limit itself is included, and 4.99 fails.
  NewPlayer(PLAYER_INDEX_LOCAL, "Ann", Vector3f(4, 4, 0));
  vt.pd_fPlayerDistance = 5.0f;
  EXPECT_TRUE(vt.IsTrue(asd));
  vt.pd_fPlayerDistance = 4.99f;
  EXPECT_FALSE(vt.IsTrue(asd));
  pbr->en_henPuppet = nullptr;
  // The player is well within 100, so only the missing puppet can make this FALSE.
  vt.pd_fPlayerDistance = 100.0f;
  EXPECT_FALSE(vt.IsTrue(asd));
  obDeleteObject(pbr);
  obDeleteObject(pen);
}

}  // namespace
