// A puppet in a test world throws its held tool at a target: the launch
// lands on the target under the world's gravity within the description's
// speeds, leads only horizontal motion and gives up above the steepest
// launch.
#include "Game/Tests/Puppet/World/PuppetWorldSupport.h"
#include "Game/Tests/Puppet/Tools/ToolFixture.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/Tools/CharacterTool.h"
#include "Game/Puppet/Tools/PuppetToolSupport.h"
#include "Game/Items/BaseItemEntity.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Resources/Configurations/ModelConfigChild.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include <gtest/gtest.h>
#include <cmath>

namespace {

// A mark in no world at a position, moving at a velocity.
class CMovingMark : public SBaseEntity {
public:
  QuatVect mm_qv = QuatVect::Identity();
  Vector3f mm_vVelocity = Vector3f(0, 0, 0);
  void GetPlacement(QuatVect &qv) const override { qv = mm_qv; }
  void GetLinearVelocity(Vector3f &v) override { v = mm_vVelocity; }
};

// Reaches the tool fixture's prop maker.
struct PropMaker : ToolFixture {
  using ToolFixture::NewProp;
};

// An item whose model hangs off its origin by the first attachment of its
// model; it keeps its placement and the velocities it is given.
class CThrownItem : public CBaseItemEntity {
public:
  CModelRenderable *ti_pmr = nullptr;  // owned
  QuatVect ti_qvPlacement = QuatVect::Identity();
  // Starts at a value no test expects, so finding zero later proves that the velocity was really
  // set.
  Vector3f ti_vLinear = Vector3f(-1, -1, -1);
  Vector3f ti_vAngular = Vector3f(-1, -1, -1);
  explicit CThrownItem(const QuatVect &qvModelOffset) {
    Ptr<CModelConfiguration> pmc = CModelConfiguration::CreateObject();
    pmc->mc_pmcchChildrenHolder = new (mdTypeOf<CModelConfigChildrenHolder>()) CModelConfigChildrenHolder;
    // The first child carries the offset. "Tag" follows with none given, so code that took the
    // last attachment instead of the first would be caught.
    pmc->mc_pmcchChildrenHolder->AddChild(IDENT("Body"))->SetTargetOffset(qvModelOffset);
    pmc->mc_pmcchChildrenHolder->AddChild(IDENT("Tag"));
    ti_pmr = new (mdTypeOf<CModelRenderable>()) CModelRenderable;
    ti_pmr->as_ulFlags |= ASF_OWNERLESS;
    ti_pmr->GetModelInstance()->SetConfiguration(pmc);
  }
  ~CThrownItem() override { ti_pmr->DeleteSubtree(); }
  CModelRenderable *GetModelRenderable(void) override { return ti_pmr; }
  void GetPlacement(QuatVect &qv) const override { qv = ti_qvPlacement; }
  void SetPlacement(const QuatVect &qv) override { ti_qvPlacement = qv; }
  void SetLinearVelocity(FLOAT fX, FLOAT fY, FLOAT fZ) override { ti_vLinear = Vector3f(fX, fY, fZ); }
  void SetAngularVelocity(FLOAT fX, FLOAT fY, FLOAT fZ) override { ti_vAngular = Vector3f(fX, fY, fZ); }
};

// The object is a CThrownItem, but it is created with the type record of CBaseItemEntity; the
// offset is passed on to the constructor.
CThrownItem *NewThrownItem(const QuatVect &qvModelOffset) {
  return memNewTypedObject<CThrownItem>(mdTypeOf<CBaseItemEntity>(), qvModelOffset);
}

BOOL SamePlacement(const QuatVect &qvA, const QuatVect &qvB) {
  // A quaternion and its negative are the same rotation, so a dot product of -1 counts as equal
  // just as 1 does.
  return Length(qvA.v - qvB.v) < 1e-4f && std::fabs(std::fabs(Dot(qvA.q, qvB.q)) - 1.0f) < 1e-5f;
}

class AimedThrow : public PuppetWorldFixture {
protected:
  CPwtWalkerPuppet *at_pen = nullptr;
  Ptr<CCharacterTool> at_pct;
  CMovingMark *at_penMark = nullptr;
  CAttachedCharacterTool *at_pact = nullptr;
  // Copied when the fixture is constructed, before SetUp can draw a random number, and put back as
  // the last act of TearDown.
  SRandomState at_rs = mth_rsRandom;

  void SetUp(void) override {
    PuppetWorldFixture::SetUp();
    at_pen = NewWalker(NewWalkerProperties(Vector3f(0, 0.6f, 0)));
    at_pct = Ptr<CCharacterTool>(new (mdTypeOf<CCharacterTool>()) CCharacterTool);
    at_pct->ct_idDynamicID = IDENT("Rock");
    at_pct->ct_idLimb = IDENT("RightHand");
    // Drawn with no entity attached. Tests that throw a real entity detach this tool and attach it
    // again as picked.
    at_pact = at_pen->AttachTool(at_pct.Get(), CTA_DRAWN, nullptr);
    at_penMark = memNewTypedObject<CMovingMark>(mdTypeOf<SBaseEntity>());
  }
  void TearDown(void) override {
    // The tools come off while the puppet still exists. The mark is in no world and is deleted
    // directly, whereas the puppet goes through Delete and is given a tick before the world is
    // torn down.
    at_pen->DetachAllTools();
    obDeleteObject(at_penMark);
    at_pen->Delete();
    Ticks(1);
    PuppetWorldFixture::TearDown();
    mth_rsRandom = at_rs;
  }
  // Asked anew on each call, so it follows the puppet; a test that needs the earlier place must
  // keep a copy.
  QuatVect Hand(void) { return at_pen->GetToolPlacement(at_pct.Get()); }
  // The launch at the mark placed relative to the hand.
  Vector3f ThrowAt(const Vector3f &vFromHand, const Vector3f &vMarkVelocity, const char *strDescription) {
    // Only the position is set. The offset is along the world's axes, not turned with the hand.
    at_penMark->mm_qv.v = Hand().v + vFromHand;
    at_penMark->mm_vVelocity = vMarkVelocity;
    at_pact->act_idThrowingDescription = IDENT(strDescription);
    return at_pen->GetAimedThrowVelocity(*at_pact, at_penMark, Hand());
  }
  void AddDescription(const char *strName, FLOAT fMin, FLOAT fMax) {
    // Fresh parameters replace the puppet's former ones, so a second call leaves only its own
    // description and does not add to the first.
    Ptr<CPuppetParams> ppp = Ptr<CPuppetParams>(new (mdTypeOf<CPuppetParams>()) CPuppetParams);
    CThrowDescription &td = ppp->pp_atdThrowDescs.Push();
    td.td_idName = IDENT(strName);
    td.td_fMinThrowingVelocity = fMin;
    td.td_fMaxThrowingVelocity = fMax;
    at_pen->en_pppPuppetParams = ppp;
  }
};

TEST_F(AimedThrow, TheLaunchLandsOnTheTargetUnderTheWorldsGravity) {
  // The upper bound is close to the largest float, so in practice the speed is not limited and the
  // launch can be whatever the distance needs.
  AddDescription("Lob", 0.0f, 3e38f);
  // Neither the empty name nor an unknown one names a description.
  for (const char *strDescription : {"", "Nowhere"}) {
    // Made anew for each name, so the one warning expected below belongs to this throw alone.
    CLogLines ll(LL_WARNING);
    const Vector3f vFromHand(6, 1, -8);
    const Vector3f vV = ThrowAt(vFromHand, Vector3f(0, 0, 0), strDescription);
    EXPECT_EQ(ll.Take().size(), 1u) << strDescription;
    const Vector3f vG = wldGetCurrentWorld()->GetGravity();
    // Flight time from the horizontal part alone, which gravity straight down does not change. The
    // horizontal distance here is 10, from 6 and 8, so a horizontal speed of 5 would give 2
    // seconds.
    const FLOAT fT = Length(Vector3f(vFromHand.x, 0, vFromHand.z)) / Length(Vector3f(vV.x, 0, vV.z));
    // Position after that time, v*t + g*t*t/2, must be the offset from the hand. The world's own
    // gravity is used, so the test does not depend on its value.
    EXPECT_NEAR(Length(vV * fT + vG * (0.5f * fT * fT) - vFromHand), 0.0f, 1e-2f) << strDescription;
    // The default pitch of a quarter turn over the line to the target.
    const FLOAT fLine = std::asin(vFromHand.y / Length(vFromHand));
    EXPECT_NEAR(std::atan2(vV.y, Length(Vector3f(vV.x, 0, vV.z))), fLine + 0.7853982f, 1e-3f) << strDescription;
  }
}

TEST_F(AimedThrow, EqualSpeedBoundsGiveThatSpeed) {
  AddDescription("Lob", 7.0f, 7.0f);
  // Checks only the speed. With both bounds at 7 the launch may fall short of the mark or pass it.
  EXPECT_NEAR(Length(ThrowAt(Vector3f(10, 0, 0), Vector3f(0, 0, 0), "Lob")), 7.0f, 1e-4f);
}

TEST_F(AimedThrow, ATargetSteeperThanTheHighestLaunchIsNotThrownAt) {
  AddDescription("Lob", 0.0f, 3e38f);
  // A refused throw is a zero velocity. In the second case 45 degrees of line plus the default 45
  // would make 90, so the launch is held at the steepest angle, which is still above the line. The
  // last two cases are 10 units away, one degree to either side of the 81 degree limit.
  const struct {
    Vector3f vFromHand;
    BOOL bThrown;
  } aCases[] = {
    {Vector3f(0.1f, 20, 0), FALSE},  // 89.7 degrees up
    {Vector3f(10, 10, 0), TRUE},     // 45 up: the launch is capped but still above
    // Just under and just over the steepest launch of 81 degrees.
    {mthAnglesToDirection(Vector3f(-1.5707964f, 80.0f * 0.017453292f, 0)) * 10.0f, TRUE},
    {mthAnglesToDirection(Vector3f(-1.5707964f, 82.0f * 0.017453292f, 0)) * 10.0f, FALSE},
  };
  for (const auto &c : aCases) {
    const Vector3f vV = ThrowAt(c.vFromHand, Vector3f(0, 0, 0), "Lob");
    EXPECT_EQ(Length(vV) > 0.0f, c.bThrown) << c.vFromHand.y;
  }
}

TEST_F(AimedThrow, OnlyTheTargetsHorizontalMotionIsLed) {
  AddDescription("Lob", 0.0f, 3e38f);
  const Vector3f vStill = ThrowAt(Vector3f(10, 0, 0), Vector3f(0, 0, 0), "Lob");
  const Vector3f vFalling = ThrowAt(Vector3f(10, 0, 0), Vector3f(0, -20, 0), "Lob");
  const Vector3f vRunning = ThrowAt(Vector3f(10, 0, 0), Vector3f(0, 0, 5), "Lob");
  // A mark falling at 20 gets the same launch as one at rest: vertical speed is left out of the
  // lead.
  EXPECT_NEAR(Length(vFalling - vStill), 0.0f, 1e-5f);
  // The still mark lies straight along x, so a sideways part in z can come only from leading the
  // runner. The bound shows the direction of the lead, not its exact size.
  EXPECT_GT(vRunning.z, 0.5f);
}

TEST_F(AimedThrow, ThePickedEntityIsPutAtTheHandAndBecomesTheLastThrown) {
  CToolTestProp *penProp = PropMaker::NewProp();
  // The tool drawn in SetUp has to come off first, so that the same tool can be attached again as
  // picked, this time with the prop.
  at_pen->DetachAllTools();
  at_pact = at_pen->AttachTool(at_pct.Get(), CTA_PICKED, penProp);
  ASSERT_NE(at_pact, nullptr);
  at_pen->ReleaseTool(at_pct.Get());
  // Releasing does not detach: the tool is still found on the puppet, with its action changed to
  // thrown.
  EXPECT_EQ(at_pen->FindAttachedTool(at_pct.Get())->act_ctaAction, CTA_THROWN);
  EXPECT_EQ(at_pen->GetLastThrownTool().Get(), penProp);
  EXPECT_NEAR(Length(penProp->ttp_qvPlacement.v - Hand().v), 0.0f, 1e-4f);
  EXPECT_EQ(penProp->ttp_astrCalls.back(), "Released");
  at_pen->DetachAllTools();
  // Both references to the prop, the attachment and the last thrown handle, are dropped before it
  // is deleted.
  at_pen->en_henLastThrownToolEntity = Handle<CEntity>();
  obDeleteObject(penProp);
}

TEST_F(AimedThrow, APickedItemOutOfReachDropsWhereTheHandWasWithItsModelThere) {
  AddDescription("Lob", 0.0f, 3e38f);
  // Turned about two axes as well as shifted, so that multiplying in the wrong order or leaving
  // out the rotation would show in the final placement.
  const QuatVect qvOffset(mthAnglesToQuaternion(Vector3f(1.0f, 0.0f, 0.3f)), Vector3f(0, 0.5f, 0.25f));
  CThrownItem *penItem = NewThrownItem(qvOffset);
  EXPECT_EQ(penItem->GetModelOffsetMatrix(), qvOffset.ToMatrix());
  at_pen->DetachAllTools();
  at_pact = at_pen->AttachTool(at_pct.Get(), CTA_PICKED, penItem);
  // Stops the test here, since at_pact is dereferenced below.
  ASSERT_NE(at_pact, nullptr);
  // Nearly straight above the hand: more than the steepest launch.
  at_penMark->mm_qv.v = Hand().v + Vector3f(0.1f, 20, 0);
  // ReleaseTool gets no target as an argument, so the target and the description are set on the
  // attached tool before the call.
  at_pact->act_henTargetEntity = Handle<CEntity>(at_penMark);
  at_pact->act_idThrowingDescription = IDENT("Lob");
  at_pen->ReleaseTool(at_pct.Get());
  EXPECT_EQ(at_pen->FindAttachedTool(at_pct.Get())->act_ctaAction, CTA_THROWN);
  EXPECT_EQ(at_pen->GetLastThrownTool().Get(), penItem);
  // The item began with -1 in each part, so these zeros were written by the release: it drops from
  // rest instead of keeping an old velocity.
  EXPECT_EQ(penItem->ti_vLinear, Vector3f(0, 0, 0));
  EXPECT_EQ(penItem->ti_vAngular, Vector3f(0, 0, 0));
  // The item's model, not its origin, stands where the hand was.
  EXPECT_TRUE(SamePlacement(penItem->ti_qvPlacement * qvOffset, Hand()));
  at_pen->DetachAllTools();
  at_pen->en_henLastThrownToolEntity = Handle<CEntity>();
  obDeleteObject(penItem);
}

TEST(ModelPlacement, TheEntityGoesWhereItsModelStandsAtThePlacement) {
  const QuatVect qvAt(mthAnglesToQuaternion(Vector3f(0.4f, -0.2f, 0.1f)), Vector3f(3, 1, -2));
  for (const QuatVect &qvOffset : {QuatVect::Identity(), QuatVect(Quaternion::Identity(), Vector3f(0, -0.5f, 0)),
                                   QuatVect(mthAnglesToQuaternion(Vector3f(-1.0f, 0.5f, 0.0f)), Vector3f(0, 0.5f, 1))}) {
    // The entity's placement times the offset must give qvAt, so the function has to undo the
    // offset on the right. For the offset of -0.5 in y without rotation, the entity ends up 0.5
    // above qvAt along that placement's own y axis.
    const QuatVect qvEntity = ptlPlacementForModelAt(qvAt, qvOffset.ToMatrix());
    EXPECT_TRUE(SamePlacement(qvEntity * qvOffset, qvAt)) << qvOffset.v.y;
  }
  // An offset without volume cannot be undone: the entity itself goes there.
  Matrix34f mFlat = Matrix34f::Identity();
  // With m11 at zero the determinant is 0, and the 4 in m13 does not change that, so no inverse
  // exists.
  mFlat.m11 = 0.0f;
  mFlat.m13 = 4.0f;
  EXPECT_TRUE(SamePlacement(ptlPlacementForModelAt(qvAt, mFlat), qvAt));
}

}  // namespace
