// The go-to-point behaviour: the puppet is sent at the behaviour's first
// think, through the point, to stop there turned or to stop, and the
// arrival ends the behaviour.

#include "Game/Tests/AI/GenericBehaviors/GoToPointTestSupport.h"
#include "Game/AI/GenericBehaviors/GoToPointBehaviorEntity.h"
#include "Engine/Base/Memory/MemoryObjects.h"

namespace {
// The fixture supplies the walker and its brain, and every case below reuses that one pair.
class GoToPoint : public GoToPointFixture {};
}  // namespace

TEST_F(GoToPoint, ThePuppetIsSentAtTheFirstThinkAsTheFlagsSayAndTheArrivalEndsTheBehaviour) {
  const struct {
    BOOL bPassThrough;
    BOOL bRotate;
  } aCases[] = {{TRUE, TRUE}, {FALSE, TRUE}, {FALSE, FALSE}};
  const Vector3f vTurn(0.5f, 0.0f, 0.0f);
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.bPassThrough * 2 + c.bRotate);
    // The same brain and walker serve each round, so both are put back first; otherwise the goal
    // of the last round would spoil the MT_NONE check below.
    mf_pbr->en_bsState = BS_EXECUTING_GENERIC_ACTION;
    mf_pen->StopMoving();
    CGoToPointProperties *pep = new (mdTypeOf<CGoToPointProperties>()) CGoToPointProperties;
    pep->ep_henBrain = mf_pbr;
    pep->ep_vPoint = Vector3f(4, 0, 7);
    pep->ep_bPassThroughGoalPoint = c.bPassThrough;
    pep->ep_bRotateOnGoalPoint = c.bRotate;
    pep->ep_vGoalPointRotationEul = vTurn;
    CGoToPointEntity *pen = new (mdTypeOf<CGoToPointEntity>()) CGoToPointEntity;
    wldAddEntity(pen);
    pen->OnCreate(pep);
    // The properties are gone before the values are checked, so the entity must hold its own
    // copies after OnCreate.
    obDeleteObject(pep);
    mf_pbr->SetBehaviorEntity(pen);
    EXPECT_EQ(pen->en_vPoint, Vector3f(4, 0, 7));
    EXPECT_EQ(pen->en_vGoalPointRotationEul, vTurn);
    EXPECT_EQ(PendingCall(pen, mdTypeOf<CGoToPointEntity>()),
              &mdMethodThunk<&CGoToPointEntity::SendPuppetTowardsGoalPoint>);
    // OnCreate has only scheduled the sending, so the walker stands until the clock moves on.
    EXPECT_EQ(mf_pen->en_mtMoveType, MT_NONE);
    StepTo(Now() + ectDelay(0.00001f));
    EXPECT_EQ(mf_pen->en_mtMoveType, MT_GOAL_POINT);
    EXPECT_EQ(mf_pen->en_vGoalPoint, Vector3f(4, 0, 7));
    EXPECT_EQ(mf_pen->en_bPassThroughGoalPoint, c.bPassThrough);
    // Passing through wins over turning: with both flags set the walker is not asked to rotate,
    // and the rotation is compared only when it will stop and turn.
    EXPECT_EQ(mf_pen->en_bShouldRotateOnGP, !c.bPassThrough && c.bRotate);
    if (!c.bPassThrough && c.bRotate) EXPECT_EQ(mf_pen->en_vGoalPointRotationEul, vTurn);
    mf_pen->OnGoalPointReached();
    EXPECT_EQ(mf_pbr->en_henBehavior.Get(), nullptr);
    StepTo(Now() + ectDelay(0.00001f));
  }
}
