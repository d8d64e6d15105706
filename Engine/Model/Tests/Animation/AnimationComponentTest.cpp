// The animation component plays, stops and removes animations in the queue
// of the model renderable it found, fading each change in over 0.2 s.

#include "Engine/Model/Animation/AnimationComponent.h"
#include "Engine/Model/Animation/EnvelopeEvaluation.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Model/Tests/AnimTestSupport.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Base/Tests/LogLines.h"
#include <vector>

namespace {

// A model renderable whose model's host holds "A" (the target at x = 1),
// "B" (x = 2) and "C" (x = 3), frames 0 to 9 at 10 frames a second.
class AnimationComponent : public CAnimTestFixture {
protected:
  // Made in SetUp and deleted by hand in TearDown, since a plain pointer does not free it.
  CModelRenderable *ac_pmr = nullptr;
  CAnimationComponent ac_eco;

  void SetUp() override {
    CAnimTestFixture::SetUp();
    Ptr<CModelConfiguration> pmc = new (mdTypeOf<CModelConfiguration>()) CModelConfiguration;
    CAnimSet *pas = mdlNewAnimSet();
    const char *astrNames[] = {"A", "B", "C"};
    for (INDEX i = 0; i < 3; i++) {
      CAnimation *pan = atsAddAnimation(pas, astrNames[i], 0, 9, 10.0f);
      // One key makes each animation a constant, so the x read back tells which animations
      // contribute and by how much. The length factor of 1 matches the length of 1 that TargetX()
      // passes, which leaves the values unscaled.
      atsAddEnvelope<CVec3LenAnimEnvelope>(pan, "Target", {{0, Vector3f((FLOAT)i + 1, 0, 0)}})->ae_fOneOverLength = 1.0f;
    }
    // Comes after the last envelope, because it completes the set from what has been added so far.
    pas->mdPostRead();
    pmc->mc_pahAnimHost->AddAnimSet(pas);
    ac_pmr = new (mdTypeOf<CModelRenderable>()) CModelRenderable;
    ac_pmr->as_ulFlags |= ASF_OWNERLESS;
    ac_pmr->SetModelConfiguration(pmc);
    // Set directly, as there is no owner through which Attach() could find the renderable.
    ac_eco.eco_pmrOwnersModelRenderable = ac_pmr;
    SetNow(100.0);
  }
  void TearDown() override {
    ac_pmr->DeleteSubtree();
    CAnimTestFixture::TearDown();
  }

  CAnimQueue *Queue(void) { return &ac_pmr->GetModelInstance()->mi_aqAnimQueue; }
  PlayedListImp &Newest(void) { return *Queue()->GetNewestState(); }
  // Names in list order, which goes by group first and by order of play within a group.
  std::vector<std::string> NewestNames(void) {
    std::vector<std::string> astr;
    for (INDEX i = 0; i < Newest().pli_apaPlayedAnims.Count(); i++) {
      astr.push_back(Newest().pli_apaPlayedAnims[i].pai_idAnimation.GetName());
    }
    return astr;
  }
  // Gives 0 when nothing is evaluated, a value that none of the three animations has. The
  // evaluation is ended even if it did not begin.
  FLOAT TargetX(void) {
    Vector3f v(0, 0, 0);
    if (mdlBeginEvaluation(Queue())) mdlEvaluatePositionChannel(v, 1.0f, IDENT("Target"));
    mdlEndEvaluation(Queue());
    return v.x;
  }
};

}  // namespace

TEST_F(AnimationComponent, ASecondAnimationFadesInOverTheFirstInPointTwoSeconds) {
  EXPECT_EQ(ac_eco.GetAnimQueue(), Queue());
  ac_eco.PlayAnim(IDENT("A"), PAF_LOOPING, 1.0f, 1.0f, 0);
  // One second is well past the 0.2 s fade, so "A" counts in full before "B" starts.
  SetNow(101.0);
  EXPECT_NEAR(TargetX(), 1.0f, 1e-5f);
  ac_eco.PlayAnim(IDENT("B"), PAF_LOOPING, 1.0f, 1.0f, 0);
  EXPECT_FLOAT_EQ(Newest().pli_fFadeTime, 0.2f);
  // The first plays on in the new state, under the second.
  EXPECT_EQ(NewestNames(), (std::vector<std::string>{"A", "B"}));
  // At the moment of the change the new state has a weight of 0, so the target does not jump.
  EXPECT_NEAR(TargetX(), 1.0f, 1e-5f);
  SetNow(101.1);
  // Halfway through the fade: 0.1 / 0.2 = 0.5, and 1 + 0.5 * (2 - 1) = 1.5.
  EXPECT_NEAR(TargetX(), 1.5f, 1e-4f);
  SetNow(101.2);
  EXPECT_NEAR(TargetX(), 2.0f, 1e-5f);
}

TEST_F(AnimationComponent, StoppingAllRemovesOnlyGroupZero) {
  ac_eco.PlayAnim(IDENT("C"), PAF_LOOPING, 1.0f, 1.0f, 1);
  ac_eco.PlayAnim(IDENT("A"), PAF_LOOPING, 1.0f, 1.0f, 0);
  ac_eco.PlayAnim(IDENT("B"), PAF_LOOPING, 1.0f, 1.0f, 0);
  // "C" was played first but is in group 1, so it is listed after both animations of group 0.
  EXPECT_EQ(NewestNames(), (std::vector<std::string>{"A", "B", "C"}));
  const ULONG ulState = Newest().pli_ulIdent;
  SetNow(101.0);
  ac_eco.StopAllAnims();
  // A different identifier shows that stopping opened a new state, which is what allows the old
  // one to fade out.
  EXPECT_NE(Newest().pli_ulIdent, ulState);
  EXPECT_FLOAT_EQ(Newest().pli_fFadeTime, 0.2f);
  EXPECT_EQ(NewestNames(), (std::vector<std::string>{"C"}));
  SetNow(101.2);
  // The fade is over, so only "C" is left at its x of 3.
  EXPECT_NEAR(TargetX(), 3.0f, 1e-5f);
}

TEST_F(AnimationComponent, StoppingFadesOutInANewStateRemovingDoesNot) {
  ac_eco.PlayAnim(IDENT("A"), PAF_LOOPING, 1.0f, 1.0f, 0);
  ac_eco.PlayAnim(IDENT("B"), PAF_LOOPING, 1.0f, 1.0f, 0);
  ac_eco.PlayAnim(IDENT("C"), PAF_LOOPING, 1.0f, 1.0f, 0);
  // Whether this identifier changes tells a new state from an edit of the current one.
  ULONG ulState = Newest().pli_ulIdent;
  ac_eco.StopAnim(IDENT("B"));
  EXPECT_NE(Newest().pli_ulIdent, ulState);
  EXPECT_FLOAT_EQ(Newest().pli_fFadeTime, 0.2f);
  EXPECT_EQ(NewestNames(), (std::vector<std::string>{"A", "C"}));
  ulState = Newest().pli_ulIdent;
  ac_eco.RemoveAnim(IDENT("C"));
  // The same state is still the newest: removing edits its list in place, so "C" goes at once with
  // no fade.
  EXPECT_EQ(Newest().pli_ulIdent, ulState);
  EXPECT_EQ(NewestNames(), (std::vector<std::string>{"A"}));
  // The plain state operations reach the same queue.
  ac_eco.NewClearState(0.5f);
  EXPECT_TRUE(NewestNames().empty());
  EXPECT_FLOAT_EQ(Newest().pli_fFadeTime, 0.5f);
}

TEST_F(AnimationComponent, RemovingTakesOnlyTheNewestPlayOfTheName) {
  // The same name may be played twice in one group, and both plays stay in the list.
  for (const char *strName : {"C", "A", "C"}) ac_eco.PlayAnim(IDENT(strName), PAF_LOOPING, 1.0f, 1.0f, 0);
  ASSERT_EQ(NewestNames(), (std::vector<std::string>{"C", "A", "C"}));
  ac_eco.RemoveAnim(IDENT("C"));
  // The later "C" is gone while the earlier one keeps its place at the front.
  EXPECT_EQ(NewestNames(), (std::vector<std::string>{"C", "A"}));
}

TEST_F(AnimationComponent, LengthsComeFromTheModelsHostAndAMissingOneIsReported) {
  // Frames 0 to 9 span nine steps, 9 / 10 = 0.9 s. Looping adds the step from the last frame back
  // to the first, which makes 1.0 s.
  EXPECT_FLOAT_EQ(ac_eco.GetAnimLength(IDENT("A"), FALSE), 0.9f);
  EXPECT_FLOAT_EQ(ac_eco.GetAnimLength(IDENT("A"), TRUE), 1.0f);
  CLogLines ll;
  for (BOOL bLooping : {FALSE, TRUE}) {
    EXPECT_EQ(ac_eco.GetAnimLength(IDENT("Z"), bLooping), 0.0f);
  }
  // Two calls give two lines, so the report is made on each call and not just once for a name.
  EXPECT_EQ(ll.Lines().size(), 2u);
  for (const std::string &str : ll.Lines()) {
    // Searching backwards from position 0 can only match at the start, so this tests the beginning
    // of the line.
    EXPECT_EQ(str.rfind("GetAnimLength() called for invalid animation on model", 0), 0u) << str;
  }
}

TEST_F(AnimationComponent, WithoutARenderableNothingPlays) {
  CAnimationComponent eco;
  EXPECT_EQ(eco.GetAnimQueue(), nullptr);
  // With no queue to play in, the result is null, which callers have to expect.
  EXPECT_EQ(eco.PlayAnim(IDENT("A"), 0, 1.0f, 1.0f, 0), nullptr);
  eco.StopAllAnims();
  eco.StopAnim(IDENT("A"));
  eco.RemoveAnim(IDENT("A"));
  EXPECT_EQ(eco.GetAnimLength(IDENT("A"), TRUE), 0.0f);
  // Attaching without an owner finds nothing.
  eco.Attach();
  EXPECT_EQ(eco.eco_pmrOwnersModelRenderable, nullptr);
}
