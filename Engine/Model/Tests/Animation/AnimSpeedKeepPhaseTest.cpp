// A playing animation changes its speed from where it stands: its position
// does not jump, and from then on it moves at the new rate.
#include "Engine/Model/Tests/AnimTestSupport.h"
#include "Engine/Base/Log/CodeGuard.h"
#include <cmath>
#include <limits>

namespace {

// Puts a 100-frame "Walk" in a host and hands that host straight to a test queue, so positions can
// be read without a model or a renderable.
class AnimSpeedKeepPhase : public CAnimTestFixture {
protected:
  Ptr<CAnimSet> skp_pas = mdlNewAnimSet();
  Ptr<CAnimHost> skp_pah = mdlNewAnimHost();
  CAnimTestQueue skp_aq;
  void SetUp() override {
    CAnimTestFixture::SetUp();
    // 100 frames at 10 a second.
    atsAddAnimation(skp_pas, "Walk", 0, 99, 10.0f);
    skp_pah->AddAnimSet(skp_pas);
    skp_aq.atq_pah = skp_pah;
    SetNow(0.0);
    CAnimQueue::NewClearState(&skp_aq, 0.0f);
  }
  // Evaluates the first animation of the newest state at the current test time. Index 0 is taken
  // unchecked, so an animation must have been added first.
  FLOAT PositionNow(void) {
    PlayedListImp *ppli = skp_aq.GetNewestState();
    const PlayedAnimImp &pai = ppli->pli_apaPlayedAnims[0];
    return CAnimQueue::EvaluatePlayedAnim(tim_tmCurrentTime, ppli, &pai,
                                          CAnimHost::FindAnimation(skp_pah, pai.pai_idAnimation))
      .pae_fPosition;
  }
};

}  // namespace

TEST_F(AnimSpeedKeepPhase, ThePositionGoesOnFromWhereItStoodAtTheNewRate) {
  const struct {
    ULONG ulFlags;
    FLOAT fOldSpeed, fNewSpeed;
  } aCases[] = {{PAF_LOOPING, 1.0f, 2.0f}, {PAF_LOOPING | PAF_REVERSE, 2.0f, 0.5f}, {0, 1.0f, 0.25f}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.ulFlags);
    SetNow(10.0);
    // A fresh state for each case keeps index 0 on this case's animation instead of the one
    // before.
    CAnimQueue::NewClearState(&skp_aq, 0.0f);
    CAnimQueue::AddAnim(&skp_aq, IDENT("Walk"), c.ulFlags, c.fOldSpeed, 1.0f, 1);
    SetNow(12.0);
    // After 2 s the first case has covered 2 * 10 * 1 = 20 frames and the reversed one 2 * 10 * 2
    // = 40, both short of a loop end that would upset the difference taken below.
    const FLOAT fBefore = PositionNow();
    ASSERT_TRUE(CAnimQueue::SetAnimSpeedKeepPhase(&skp_aq, IDENT("Walk"), c.fNewSpeed));
    EXPECT_NEAR(PositionNow(), fBefore, 1e-3f);
    SetNow(13.0);
    // One second later, 10 frames at the new speed further (or back).
    const FLOAT fMoved = PositionNow() - fBefore;
    // The reversed case moves down, so only the size counts: 20, 5 and 2.5 frames.
    EXPECT_NEAR(std::fabs(fMoved), 10.0f * c.fNewSpeed, 1e-2f);
  }
}

TEST_F(AnimSpeedKeepPhase, NothingChangesForAMissingAnimationOrASpeedThatIsNoPositiveNumber) {
  CAnimQueue::AddAnim(&skp_aq, IDENT("Walk"), PAF_LOOPING, 1.0f, 1.0f, 1);
  SetNow(1.0);
  // The age is kept to show that a refused call leaves the queue unmarked as well as the speed
  // unchanged.
  const ULONG ulAge = skp_aq.aq_paqi->aq_ulAge;
  for (FLOAT f : {0.0f, -1.0f, std::numeric_limits<FLOAT>::quiet_NaN(), std::numeric_limits<FLOAT>::infinity()}) {
    EXPECT_FALSE(CAnimQueue::SetAnimSpeedKeepPhase(&skp_aq, IDENT("Walk"), f)) << f;
  }
  // The speed is valid here, so the refusal can only come from the name.
  EXPECT_FALSE(CAnimQueue::SetAnimSpeedKeepPhase(&skp_aq, IDENT("Run"), 2.0f));
  EXPECT_EQ(skp_aq.aq_paqi->aq_ulAge, ulAge);
  EXPECT_EQ(skp_aq.GetNewestState()->pli_apaPlayedAnims[0].pai_fSpeedMul, 1.0f);
}
