// Behaviour entities: the child they own, how an end travels up, what
// they forward, their start and stop lines, and what they gather.
#include "Game/Tests/AI/GenericBehaviors/GenericBehaviorTestSupport.h"
#include "Game/AI/Brains/AIConstants.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/World/Entities/RelatedEntities.h"
#include "Engine/World/Properties/WorldProperties.h"
#include <string>
#include <vector>

namespace {

class BehaviorEntities : public GenericBehaviorsFixture {
protected:
  // A null brain gives an orphan, a behaviour with nobody to report to. The properties are needed
  // just while OnCreate runs and are deleted right after it.
  CBehaviorEntity *NewBehavior(CBrainEntity *pbr) {
    CBehaviorProperties *pep = new (mdTypeOf<CBehaviorProperties>()) CBehaviorProperties;
    pep->ep_henBrain = pbr;
    CBehaviorEntity *pen = new (mdTypeOf<CBehaviorEntity>()) CBehaviorEntity;
    wldAddEntity(pen);
    pen->OnCreate(pep);
    obDeleteObject(pep);
    return pen;
  }
};

using VS = std::vector<std::string>;

}  // namespace

TEST_F(BehaviorEntities, ANewChildReplacesTheOldOneAtOnceAndGoesWithItsParent) {
  CAicBrain *pbr = NewBrain();
  CBehaviorEntity *penParent = NewBehavior(pbr);
  CBehaviorEntity *penFirst = NewBehavior(pbr);
  // The handle is taken while the entity still exists. It reads as null once the entity is
  // deleted, which a plain pointer could not show.
  const Handle<CBehaviorEntity> henFirst(penFirst);
  penParent->SetChildBehavior(penFirst);
  EXPECT_EQ(penFirst->en_henParentBehavior.Get(), penParent);
  CBehaviorEntity *penSecond = NewBehavior(pbr);
  const Handle<CBehaviorEntity> henSecond(penSecond);
  penParent->SetChildBehavior(penSecond);
  // No step of the world lies between the second SetChildBehavior and this check, so the old child
  // has to be deleted within the call itself.
  EXPECT_EQ(henFirst.Get(), nullptr);
  EXPECT_EQ(penParent->en_henChildBehavior.Get(), penSecond);
  // Also after the brain has gone the child goes with its parent.
  pbr->Delete();
  penParent->Delete();
  EXPECT_EQ(henSecond.Get(), nullptr);
}

TEST_F(BehaviorEntities, EndsReachTheParentOrTheBrainAndNothingWithoutEither) {
  CAicBrain *pbr = NewBrain();
  CBehaviorEntity *penParent = NewBehavior(pbr);
  CBehaviorEntity *penChild = NewBehavior(pbr);
  penParent->SetChildBehavior(penChild);
  // The base parent ignores its child's end; without a parent the brain
  // hears of it (the marker is reached).
  pbr->SetState(BS_EXECUTING_GENERIC_ACTION);
  // The brain gets the parent as its behaviour and an executing state, so there is something for
  // an end to clear. Without that the last check would pass even if no end ever arrived.
  pbr->SetBehaviorEntity(penParent);
  penChild->BehaviorFinished();
  penChild->Abort();
  // The child both finished and aborted, yet the brain still holds the parent: an end goes one
  // level up and stops there if the parent does nothing with it.
  EXPECT_EQ(pbr->en_henBehavior.Get(), penParent);
  penParent->BehaviorFinished();
  EXPECT_EQ(pbr->en_henBehavior.Get(), nullptr);
  // Without a brain nothing happens.
  CBehaviorEntity *penOrphan = NewBehavior(nullptr);
  // These calls have to get by with neither a parent nor a brain; the damage call answers 0.
  penOrphan->BehaviorFinished();
  penOrphan->Abort();
  EXPECT_EQ(penOrphan->OnPuppetDamaged(10), 0);
}

TEST_F(BehaviorEntities, StartAndStopAreLoggedOnlyWithTheirCategoryWhileDebuggingIsAllowed) {
  CAicBrain *pbr = NewBrain();
  pbr->en_strName = "Grunt";
  {
    CGbtDebugging dbg(TRUE, dbg_idBehaviorStartStop);
    CLogLines ll(LL_LOG);
    CBehaviorEntity *pen = NewBehavior(pbr);
    // The name is set after NewBehavior has already run OnCreate. This is why the expected start
    // line ends in an empty name, while the stop line names Wander.
    pen->en_strName = "Wander";
    pen->Delete();
    const CString strTime = CString::PrintF("%1", timToSeconds(prjGetCurrentTime()));
    // Each line begins with the game time in seconds. It can be worked out after the deletion
    // because the game time does not advance within this block.
    EXPECT_EQ(ll.Lines(), (VS{std::string(strTime) + "Brain Grunt starts behavior \n",
                              std::string(strTime) + "Brain Grunt stops behavior Wander\n"}));
  }
  // The same category is chosen but debugging is not allowed, so a start and a stop must both
  // leave the log empty.
  CGbtDebugging dbg(FALSE, dbg_idBehaviorStartStop);
  CLogLines ll(LL_LOG);
  NewBehavior(pbr)->Delete();
  EXPECT_TRUE(ll.Lines().empty());
}

TEST_F(BehaviorEntities, RelatedEntitiesAreThePuppetsAndTheBehaviourWithoutOne) {
  CAicBrain *pbr = NewBrain();
  CBehaviorEntity *pen = NewBehavior(pbr);
  pbr->SetBehaviorEntity(pen);
  // Gathering from the behaviour has to reach the brain, and through it the puppet and the foe
  // manager.
  CRelatedEntities re(nullptr);
  pen->GatherRelatedEntities(re);
  EXPECT_TRUE(re.re_cenEntities.Contains(pbr->GetPuppet()));
  EXPECT_TRUE(re.re_cenEntities.Contains(pbr));
  EXPECT_TRUE(re.re_cenEntities.Contains(pbr->GetFoeManager()));
  EXPECT_TRUE(re.re_cenEntities.Contains(pen));
  CBehaviorEntity *penOrphan = NewBehavior(nullptr);
  CRelatedEntities reOrphan(nullptr);
  penOrphan->GatherRelatedEntities(reOrphan);
  // Without a brain there is nothing to follow, so the set holds the behaviour alone.
  EXPECT_EQ(reOrphan.re_cenEntities.Count(), 1);
  EXPECT_TRUE(reOrphan.re_cenEntities.Contains(penOrphan));
}
