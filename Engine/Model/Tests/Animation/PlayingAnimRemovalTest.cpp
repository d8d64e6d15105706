// Removing an animation from a model renderable stops every play of it in the
// newest state of its model's queue at once, and leaves older states alone;
// the single removals take only the newest play.

#include "Engine/Model/Animation/AnimQueue.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Model/Tests/AnimTestSupport.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include <string>
#include <vector>

namespace {

using VS = std::vector<std::string>;

class PlayingAnimRemoval : public CAnimTestFixture {
protected:
  CModelRenderable *par_pmr = nullptr;

  void SetUp() override {
    CAnimTestFixture::SetUp();
    Ptr<CModelConfiguration> pmc = new (mdTypeOf<CModelConfiguration>()) CModelConfiguration;
    par_pmr = new (mdTypeOf<CModelRenderable>()) CModelRenderable;
    par_pmr->as_ulFlags |= ASF_OWNERLESS;
    par_pmr->SetModelConfiguration(pmc);
    SetNow(10.0);
  }
  void TearDown() override {
    par_pmr->DeleteSubtree();
    CAnimTestFixture::TearDown();
  }

  CModelAnimQueue *Queue(void) { return par_pmr->GetModelInstance()->GetAnimQueue(); }
  ULONG Age(void) { return Queue()->aq_paqi->aq_ulAge; }
  // Each state's animations as "name@group", oldest state first.
  std::vector<VS> States(void) {
    std::vector<VS> aastr;
    const CStaticStackArray<PlayedListImp> &apli = Queue()->aq_paqi->aq_aplLists;
    for (INDEX iState = 0; iState < apli.Count(); iState++) {
      VS astr;
      const CStaticStackArray<PlayedAnimImp> &apai = apli[iState].pli_apaPlayedAnims;
      for (INDEX i = 0; i < apai.Count(); i++) {
        astr.push_back(std::string(apai[i].pai_idAnimation.GetName()) + "@" +
                       std::to_string(apai[i].pai_iAnimationGroup));
      }
      aastr.push_back(astr);
    }
    return aastr;
  }
  void Play(const char *strName, INDEX iGroup) {
    par_pmr->GetModelInstance()->AddAnim(IDENT(strName), PAF_LOOPING, 1.0f, 1.0f, iGroup);
  }
};

}  // namespace

TEST_F(PlayingAnimRemoval, EveryPlayInTheNewestStateGoesAndEachCountsAsAChange) {
  // The older state plays "Wave" only; it fades out as it was.
  par_pmr->NewClearState(0.5f);
  Play("Wave", 0);
  Play("Walk", 0);
  par_pmr->NewClearState(0.5f);
  Play("Wave", 0);
  Play("Idle", 0);
  Play("Wave", 1);
  Play("Look", 1);
  Play("Wave", 2);
  Play("Walk", 2);

  struct SCase {
    const char *strRemoved;
    ULONG ulChanges;
    std::vector<VS> aastrAfter;
  } aCases[] = {
    {"Wave", 3, {{"Wave@0", "Walk@0"}, {"Idle@0", "Look@1", "Walk@2"}}},
    // Playing only in the older state, or not at all: nothing changes.
    {"Wave", 0, {{"Wave@0", "Walk@0"}, {"Idle@0", "Look@1", "Walk@2"}}},
    {"Jump", 0, {{"Wave@0", "Walk@0"}, {"Idle@0", "Look@1", "Walk@2"}}},
    {"Walk", 1, {{"Wave@0", "Walk@0"}, {"Idle@0", "Look@1"}}},
  };
  for (const SCase &c : aCases) {
    const ULONG ulAge = Age();
    par_pmr->RemoveAnimation(IDENT(c.strRemoved));
    EXPECT_EQ(Age() - ulAge, c.ulChanges) << c.strRemoved;
    EXPECT_EQ(States(), c.aastrAfter) << c.strRemoved;
  }
}

// The renderable's RemoveAnim and the instance's RemoveAnimation (used by
// the puppet's states and script calls and the animation component) take
// only the newest play of the name.
TEST_F(PlayingAnimRemoval, TheSingleRemovalsTakeOnlyTheNewestPlay) {
  struct SCase {
    const char *strName;
    void (*pRemove)(CModelRenderable *pmr, const IDENT &id);
  } const aCases[] = {
    {"renderable", [](CModelRenderable *pmr, const IDENT &id) { pmr->RemoveAnim(id); }},
    {"instance", [](CModelRenderable *pmr, const IDENT &id) { pmr->GetModelInstance()->RemoveAnimation(id); }},
  };
  for (const SCase &c : aCases) {
    par_pmr->NewClearState(0.0f);
    Play("Wave", 0);
    Play("Idle", 0);
    Play("Wave", 1);
    const ULONG ulAge = Age();
    c.pRemove(par_pmr, IDENT("Wave"));
    EXPECT_EQ(Age() - ulAge, 1u) << c.strName;
    EXPECT_EQ(States().back(), (VS{"Wave@0", "Idle@0"})) << c.strName;
  }
}

TEST_F(PlayingAnimRemoval, AQueueWithoutStatesIsLeftAsItIs) {
  ASSERT_EQ(Queue()->aq_paqi->aq_aplLists.Count(), 0);
  const ULONG ulAge = Age();
  CModelAnimQueue::RemovePlayingAnim(Queue(), IDENT("Wave"));
  EXPECT_EQ(Age(), ulAge);
  EXPECT_TRUE(States().empty());
}
