// A legged puppet standing in the test world selects its moving animation
// in its locomotion step; a pose transition keeps the selection away, even
// from a key that changes, until it ends: 0.1 s for one of 0.25 s, 0.8 s
// for one of 1 s.
#include "Game/Tests/PuppetKinds/Legged/World/LeggedWalkWorld.h"
#include "Game/Tests/PuppetKinds/Legged/MovingAnimations/MovingAnimTestPuppet.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class MovingAnimWorld : public LeggedWalkWorldFixture {
protected:
  Ptr<CMovingAnimationScheme> maw_pmas = mdlNewMovingAnimationScheme();
  void SetUp(void) override {
    LeggedWalkWorldFixture::SetUp();
    tstAddAllAnim(maw_pmas, "Idle", MAP_ANY, MAD_ANY, MAS_ANY);
    tstAddTransition(maw_pmas, "Short", MAP_STAND, MAP_CROUCH);
    tstAddTransition(maw_pmas, "Long", MAP_STAND, MAP_SWIM);
    tstGiveMovingAnims(lww_pmcCapsule, maw_pmas, {{"Idle", 1.0f}, {"Short", 0.25f}, {"Long", 1.0f}});
  }
  static std::string WholeBody(CLeggedPuppetEntity *pen) {
    for (const std::string &str : tstNewestAnimState(tstPuppetAnimQueue(pen))) {
      if (str.find("@1/") != std::string::npos) return str.substr(0, str.find('@'));
    }
    return "";
  }
};

TEST_F(MovingAnimWorld, ATransitionBlocksTheSelectionUntilItEnds) {
  const struct {
    EPuppetPose ppTo;
    const char *strAnim;
    INDEX ctBlockedTicks;
  } aCases[] = {{PP_CROUCH, "Short", 10}, {PP_SWIM, "Long", 80}};
  CLeggedPuppetEntity *pen =
    NewLegged<CLeggedPuppetEntity>(NewLeggedProperties<CLeggedPuppetProperties>(Vector3f(0, LWW_STANDING_Y, 0)));
  pen->SetDesiredTempoAndLookDir(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
  Steps(50);
  ASSERT_EQ(pen->en_ppPuppetPose, PP_STAND);
  EXPECT_EQ(WholeBody(pen), "Idle");
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strAnim);
    ASSERT_TRUE(pen->PlayPoseChangeAnimation(0.0f, PP_STAND, c.ppTo, TRUE));
    EXPECT_EQ(WholeBody(pen), c.strAnim);
    for (INDEX iTick = 1; iTick < c.ctBlockedTicks; iTick++) {
      // A new key every step: still nothing is selected.
      pen->en_ceCharacterEmotion = iTick % 2 ? CE_BRAVE : CE_NORMAL;
      Steps(1);
      ASSERT_EQ(WholeBody(pen), c.strAnim) << iTick;
    }
    Steps(2);
    EXPECT_EQ(WholeBody(pen), "Idle");
    pen->en_ceCharacterEmotion = CE_NORMAL;
    Steps(5);
  }
  pen->OnShutDown();
  pen->Delete();
  Steps(1);
}

}  // namespace
