// The end of a fight: when the music returns to relaxing, every player of
// the game is given the quick-save hint; a return that the war music holds
// back gives none yet.
#include "Engine/Input/Tests/FakeGame.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Engine/World/Simulation/SimulationTime.h"

using namespace fgm;

namespace {

// An evil puppet whose brain fights the foe the test gives it.
class CFighter : public CPuppetEntity {
public:
  CEntity *f_penFoe = nullptr;
  CEntity *GetFoe(void) override { return f_penFoe; }
};

class WorldInfoMusicHint : public CGameFixture {
protected:
  CFighter mh_penFighter;
  CFakePuppet mh_pupFoe;
  Time mh_tmStart{0};

  void SetUp(void) override {
    CGameFixture::SetUp();
    mh_tmStart = gf_game.fg_tmNow;
    mh_penFighter.en_baAlignment = BA_EVIL;
    mh_penFighter.en_pnfNetFlags |= PNF_ALIVE;
    mh_penFighter.f_penFoe = &mh_pupFoe;
    gf_wi.en_cenPuppetsInExisting.Add(&mh_penFighter);
  }
  void TearDown(void) override {
    gf_wi.en_cenPuppetsInExisting.Clear();
    CGameFixture::TearDown();
  }
  void StepAt(DOUBLE dSeconds) {
    gf_game.fg_tmNow = mh_tmStart + simSecondsToTime(dSeconds);
    gf_wi.SelectMusic();
  }
};

TEST_F(WorldInfoMusicHint, TheReturnToRelaxingMusicGivesThePlayersTheQuickSaveHint) {
  StepAt(0.0);
  EXPECT_EQ(gf_wi.en_dmtCurrentMusic, DMT_FIGHT);
  mh_penFighter.f_penFoe = nullptr;
  StepAt(1.0);
  StepAt(3.5);
  EXPECT_TRUE(gf_pup.fp_astrMessages.empty());
  StepAt(4.5);
  EXPECT_EQ(gf_wi.en_dmtCurrentMusic, DMT_RELAXING);
  ASSERT_EQ(gf_pup.fp_astrMessages.size(), 1u);
  EXPECT_EQ(gf_pup.fp_astrMessages[0],
            "RORUMessages.QuicksaveHint=Hint: You can press %1 to quick-save the game.|{plcmdQuickSave}");
}

TEST_F(WorldInfoMusicHint, WarMusicHoldingTheReturnGivesNoHintYet) {
  gf_wi.SwitchMusic(DMT_WAR, TRUE);
  StepAt(0.0);
  mh_penFighter.f_penFoe = nullptr;
  StepAt(1.0);
  StepAt(10.0);
  EXPECT_EQ(gf_wi.en_dmtCurrentMusic, DMT_WAR);
  EXPECT_TRUE(gf_pup.fp_astrMessages.empty());
  StepAt(20.5);
  EXPECT_EQ(gf_wi.en_dmtCurrentMusic, DMT_RELAXING);
  EXPECT_EQ(gf_pup.fp_astrMessages.size(), 1u);
}

}  // namespace
