// The common work of a shot beyond its ammunition: the fire sound on the
// ring of six sources, a looping fire sound that runs once per run, and the
// owner's activity mark.
#include "Game/Tests/Weapons/Support/TestWeaponWorld.h"
#include "Engine/Sound/Resources/StaticSound.h"
#include "Engine/Sound/Sources/SoundSource.h"

namespace {

class FiringSounds : public TestWeaponWorld {
protected:
  CTestWeaponEntity *fs_pen = nullptr;

  void SetUp(void) override {
    TestWeaponWorld::SetUp();
    fs_pen = NewWeapon(WI_TOMMY_GUN);
    ASSERT_NE(fs_pen, nullptr);
    for (CSoundSource *pss : fs_pen->en_apssSoundSources) ASSERT_NE(pss, nullptr);
  }
  // The ring sources that play the fire sound, by index.
  std::vector<INDEX> PlayingSources(void) const {
    std::vector<INDEX> ai;
    for (INDEX i = 0; i < 6; i++) {
      if (fs_pen->en_apssSoundSources[i]->ss_pscChannel->sc_pbsPlaying.Get() == tww_pbsFire.Get()) ai.push_back(i);
    }
    return ai;
  }
  ULONG FlagsOf(INDEX iSource) const { return fs_pen->en_apssSoundSources[iSource]->ss_pscChannel->sc_ulFlags; }
  // Fire held from now on at 60 steps a second for the seconds.
  void HoldFor(FLOAT fFrom, FLOAT fUntil) {
    HoldFire();
    StepAtRate(60, fFrom, fUntil);
  }
};

}  // namespace

TEST_F(FiringSounds, SevenShotsRingTheSixSourcesInTurnWithPlainFireFlags) {
  // Fired at 0, 0.1, ..., 0.6.
  HoldFor(0.0f, 0.65f);
  ASSERT_EQ(fs_pen->Shots(), 7);
  EXPECT_EQ(tww_pbsFire->bs_ctPlayed, 7);
  EXPECT_EQ(PlayingSources(), (std::vector<INDEX>{0, 1, 2, 3, 4, 5}));
  for (INDEX i = 0; i < 6; i++) EXPECT_EQ(FlagsOf(i), 6UL) << i;
  // The seventh went to the first source again, and the eighth goes on.
  EXPECT_EQ(fs_pen->en_iLastSoundSrc, 1);
  EXPECT_EQ(fs_pen->NextRingSource(), fs_pen->en_apssSoundSources[1]);
}

TEST_F(FiringSounds, ARingIndexFromOutsideIsTakenModuloSix) {
  for (const INDEX i : {6, 13, -1, -6, -2147483647 - 1}) {
    fs_pen->en_iLastSoundSrc = i;
    const INDEX iExpected = ((i % 6) + 6) % 6;
    EXPECT_EQ(fs_pen->NextRingSource(), fs_pen->en_apssSoundSources[iExpected]) << i;
    EXPECT_EQ(fs_pen->en_iLastSoundSrc, (iExpected + 1) % 6) << i;
  }
}

TEST_F(FiringSounds, ALoopingFireSoundPlaysOncePerRunAndEndsItsLoopOnRelease) {
  fs_pen->tw_bLoopingFireSound = TRUE;
  HoldFor(0.0f, 0.35f);
  EXPECT_EQ(fs_pen->Shots(), 4);
  EXPECT_EQ(tww_pbsFire->bs_ctPlayed, 1);
  EXPECT_EQ(PlayingSources(), std::vector<INDEX>{0});
  EXPECT_EQ(FlagsOf(0), 7UL);
  EXPECT_EQ(fs_pen->en_pssLoopingFireSoundSource, fs_pen->en_apssSoundSources[0]);
  ReleaseFire();
  EXPECT_EQ(fs_pen->en_pssLoopingFireSoundSource, nullptr);
  EXPECT_EQ(FlagsOf(0) & SCF_LOOPING, 0UL);
  // The next run loops on the next source.
  StepAtRate(60, 1.0f, 1.5f);
  HoldFor(2.0f, 2.05f);
  EXPECT_EQ(fs_pen->Shots(), 5);
  EXPECT_EQ(tww_pbsFire->bs_ctPlayed, 2);
  EXPECT_EQ(FlagsOf(1), 7UL);
}

TEST_F(FiringSounds, AShotMarksTheOwnerActive) {
  tww_ppl->en_tmLastNonIdle = Time{0};
  HoldFor(0.0f, 0.0f);
  EXPECT_EQ(fs_pen->Shots(), 1);
  EXPECT_EQ(tww_ppl->en_tmLastNonIdle, tww_tmStart);
}
