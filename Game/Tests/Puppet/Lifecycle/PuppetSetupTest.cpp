// A puppet's collision category, mechanism switching and its brains.
#include "Game/Tests/Puppet/Lifecycle/PuppetLifecycleSupport.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Algebra/QuaternionAngles.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/World/Properties/WorldProperties.h"
#include <cmath>

namespace {

// Drives a puppet's setup calls one at a time and compares the entity's fields and the log with
// what each call should leave. Creating a puppet already asks for its mechanism, so a test that
// calls SetCurrentMechanism itself makes a further request. The brain tests run from CreateBrain
// through SetBrain and RestoreDefaultBrain to DeleteBrain and follow the handles for the current
// brain, the default brain and the operator. A log catcher has to exist before the call it
// watches, and Take empties it of earlier lines.
class PuppetSetup : public PuppetLifecycleFixture {};

TEST_F(PuppetSetup, CollisionCategoryFollowsTheBarrierKind) {
  // The last row casts a raw 7 to the enum: a kind that matches none of the named ones falls back
  // to "character", the same as BC_BLOCKED_BY_BARRIER.
  const struct {
    BarrierCollision bc;
    const char *strCategory;
  } acases[] = {
    {BC_BLOCKED_BY_BARRIER, "character"},
    {BC_PASS_THROUGH_BARRIER, "character_through_barrier"},
    {BC_BLOCKED_BY_CUSTOM_BARRIER, "character_blocked_by_custom_barrier"},
    {(BarrierCollision)7, "character"},
  };
  CLcpPuppetEntity *pen = Create(NewProperties());
  for (const auto &c : acases) {
    pen->en_bcBarrierCollision = c.bc;
    EXPECT_EQ(pen->GetCollisionCategoryName(), IDENT(c.strCategory));
  }
  pen->en_bcBarrierCollision = BC_PASS_THROUGH_BARRIER;
  // The category is worked out again from the barrier kind when the mechanism is set again, so a
  // changed kind reaches the mechanism through this call.
  EXPECT_TRUE(pen->ReSetMechanism());
  EXPECT_EQ(pen->en_idLastSetCollisionCategory, IDENT("character_through_barrier"));
}

TEST_F(PuppetSetup, MechanismsThatCannotBeBuiltAreReported) {
  CLogLines ll(LL_ERROR);
  CLcpPuppetEntity *pen = Create(NewProperties());
  ll.Take();
  EXPECT_FALSE(pen->SetCurrentMechanism(IDENT(), IDENT("character"), 0));
  EXPECT_TRUE(ll.Has("Invalid mechanism provided to CPuppetEntity::SetCurrentMechanism().\n"));
  EXPECT_EQ(pen->en_idCurrentMechanism, IDENT());

  CPuppetProperties *ppp = NewProperties();
  // Creation asks for "Default" by itself, so with this model the error is logged without any call
  // from the test.
  ppp->ep_pmcInstanceModel = lcpBareModel();
  ll.Take();
  CLcpPuppetEntity *penBare = Create(ppp);
  EXPECT_EQ(penBare->en_pmch, nullptr);
  EXPECT_EQ(penBare->en_idCurrentMechanism, IDENT());
  EXPECT_TRUE(ll.Has("ERROR: Puppet's model \"\" doesn't have mechanism \"Default\"\n"));
  // A name that looks like a template stays a name.
  ll.Take();
  EXPECT_FALSE(penBare->SetCurrentMechanism(IDENT("%1"), IDENT("character"), 0));
  EXPECT_TRUE(ll.Has("ERROR: Puppet's model \"\" doesn't have mechanism \"%1\"\n"));
  // The requested name is remembered even though the request failed, unlike en_idCurrentMechanism,
  // which stayed empty after the failed "Default" above.
  EXPECT_EQ(penBare->en_idLastSetMechanism, IDENT("%1"));
}

TEST_F(PuppetSetup, StraighteningKeepsTheHeadingAndFrictionCanBeCancelled) {
  CLcpPuppetEntity *pen = Create(NewProperties(Vector3f(0, 3, 0)));
  ASSERT_NE(pen->en_pre, nullptr);
  // The tilt has to be there before the mechanism is set, because the straightening happens inside
  // that call. Of the angles (0.7, 0.4, -0.3) only x, the heading, survives, which gives (0.7, 0,
  // 0).
  pen->en_pre->SetAbsolutePlacement(
    QuatVect(mthAnglesToQuaternion(Vector3f(0.7f, 0.4f, -0.3f)), pen->en_pre->GetAbsolutePlacement().v));
  ASSERT_TRUE(pen->SetCurrentMechanism(IDENT("Default"), IDENT("character"), MF_STRAIGHTEN_UP | MF_CANCEL_FRICTION));
  const Vector3f vAngles = mthQuaternionToAngles(pen->en_pre->GetAbsolutePlacement().q);
  EXPECT_NEAR(vAngles.x, 0.7f, 1e-4f);
  EXPECT_NEAR(vAngles.y, 0.0f, 1e-4f);
  EXPECT_NEAR(vAngles.z, 0.0f, 1e-4f);
  ASSERT_NE(pen->en_pbo, nullptr);
  EXPECT_FLOAT_EQ(pen->en_pbo->bo_fFrictionMultiplier, 0.0f);
  EXPECT_FLOAT_EQ(pen->en_pbo->bo_fBounceMultiplier, 1.0f);
  EXPECT_EQ(pen->en_ulCurrentMechanismFlags, (ULONG)(MF_STRAIGHTEN_UP | MF_CANCEL_FRICTION));
}

TEST_F(PuppetSetup, OnlyDeletingACorpsesMechanismIsReported) {
  CLogLines ll(LL_WARNING);
  CLcpPuppetEntity *pen = Create(NewProperties());
  pen->en_strName = "Grunt";
  pen->en_ulEntityID = 12;
  // Makes a corpse by hand: the entry in the corpse list together with the cleared alive flag is
  // the state in which a deletion is reported.
  plf_pwie->en_cenPuppetCorpses.Add(pen);
  pen->en_pnfNetFlags &= ~PNF_ALIVE;
  ll.Take();
  ASSERT_TRUE(pen->SetCurrentMechanism(IDENT("Default"), IDENT("character"), 0));
  // Setting a mechanism on a listed corpse stays silent; the warning comes from the explicit
  // deletion below.
  EXPECT_TRUE(ll.Take().empty());
  pen->DeleteCurrentMechanism(TRUE);
  EXPECT_EQ(pen->en_pmch, nullptr);
  EXPECT_EQ(pen->en_pbo, nullptr);
  EXPECT_TRUE(ll.Has("CPuppetEntity::DeleteCurrentMechanism(): Puppet Grunt ID=12 deletes mechanism but corpse is not "
                     "removed from the list of active corpses!\n"));
  plf_pwie->en_cenPuppetCorpses.Remove(pen);
}

TEST_F(PuppetSetup, BrainPropertiesAreNamedAfterThePuppetClass) {
  CLcpPuppetEntity *pen = Create(NewProperties());
  // The name is derived from the class name alone, with "PuppetEntity" giving way to
  // "BrainProperties". It comes back even for a kind that has no such class, and CreateBrain then
  // falls back to the plain brain.
  EXPECT_EQ(pen->GetBrainPropertiesClassName(), IDENT("CLcpBrainProperties"));
  CLcpWalkerPuppetEntity *penWalker = CreateOf<CLcpWalkerPuppetEntity>(NewProperties());
  EXPECT_EQ(penWalker->GetBrainPropertiesClassName(), IDENT("CLcpWalkerBrainProperties"));
  CPuppetEntity *penPlain = CreateOf<CPuppetEntity>(NewProperties());
  EXPECT_EQ(penPlain->GetBrainPropertiesClassName(), IDENT("CBrainProperties"));
}

TEST_F(PuppetSetup, CreatingTheBrainTwiceMakesOneOfTheKindsClass) {
  CLcpWalkerPuppetEntity *penWalker = CreateOf<CLcpWalkerPuppetEntity>(NewProperties());
  EXPECT_TRUE(penWalker->CreateBrain());
  EXPECT_FALSE(penWalker->CreateBrain());
  EXPECT_EQ(CountOf(mdTypeOf<CLcpWalkerBrain>()), 1);
  EXPECT_NE(dynamic_cast<CLcpWalkerBrain *>(penWalker->en_henBrain.Get()), nullptr);
  // A kind without brain properties of its own gets the plain brain.
  CLcpPuppetEntity *pen = Create(NewProperties());
  EXPECT_TRUE(pen->CreateBrain());
  // Compares the exact type, since a dynamic_cast would also accept a class derived from
  // CBrainEntity.
  EXPECT_EQ(pen->en_henBrain.Get()->mdGetDataType(), mdTypeOf<CBrainEntity>());
  EXPECT_EQ(pen->en_henDefaultBrain, pen->en_henBrain);
}

TEST_F(PuppetSetup, SwappingBrainsLinksTheOperatorAndRestoresTheDefault) {
  CLcpPuppetEntity *pen = Create(NewProperties());
  // Has to come before SetBrain, or there would be no default brain to go back to.
  pen->CreateBrain();
  CEntity *penDefault = pen->en_henDefaultBrain.Get();
  ASSERT_NE(penDefault, nullptr);
  CLcpOperatorBrain *pbr = new (mdTypeOf<CLcpOperatorBrain>()) CLcpOperatorBrain;
  wldAddEntity(pbr);
  // Any value other than 1 would do; it makes the reset by SetBrain visible.
  pen->en_fSpeedMultiplier = 0.25f;
  pen->SetBrain(pbr);
  EXPECT_EQ(pen->en_henBrain.Get(), pbr);
  EXPECT_EQ(pen->en_henOperator.Get(), pbr);
  EXPECT_EQ(pbr->en_henPuppet.Get(), pen);
  EXPECT_FLOAT_EQ(pen->en_fSpeedMultiplier, 1.0f);
  pen->RestoreDefaultBrain();
  EXPECT_EQ(pen->en_henBrain.Get(), penDefault);
  EXPECT_EQ(pen->en_henOperator.Get(), nullptr);
  EXPECT_EQ(pbr->ob_astrHeard, (std::vector<std::string>{"attached", "detached"}));
  // Deleting the brain while another one drives: that one is released,
  // the default one deleted.
  pen->SetBrain(pbr);
  // A handle reads null once its entity is deleted, whereas penDefault would be left dangling.
  const Handle<CEntity> henDefault(penDefault);
  pen->DeleteBrain(TRUE);
  EXPECT_EQ(henDefault.Get(), nullptr);
  EXPECT_EQ(pbr->ob_astrHeard.back(), "released");
  EXPECT_EQ(pen->LinkBrain(pbr).Get(), pbr);
}

}  // namespace
