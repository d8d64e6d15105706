// The prop over the network: its priority by the distance to the closest
// player and its sleep, the thresholds past which the server rewrites
// placement and velocity, the client following them (unless it carries the
// prop), the model and the visibility, received values that are no number,
// and the baseline of a carried prop.

#include "Game/Tests/WorldObjects/Physical/PropTestSupport.h"
#include "Game/Tests/Support/NetTwin.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Network/NetworkState.h"
#include <limits>

namespace {

class PropReplication : public PropWorldFixture {
protected:
  CGitNetwork pr_net;
  // A prop and its client twin made from properties of the same model.
  CPropEntity *NewProp(CModelConfiguration *pmc, const Vector3f &vAt = Vector3f(0, 0, 0)) {
    return PlaceProp(tstNewPropProperties(pmc, QuatVect(Quaternion::Identity(), vAt)));
  }
  // The server's state as the client receives it.
  static void Replicate(CPropEntity *pen, CPropEntity *penTwin) {
    pen->PrepareNetSync();
    ASSERT_TRUE(netCopyUpdateMembers(pen, penTwin));
    penTwin->ApplyReceivedState(0);
  }
};

TEST_F(PropReplication, ThePriorityFallsWithTheDistanceToTheClosestPlayerAndWhileAsleep) {
  CPropEntity *pen = NewProp(tstBoxMechanismModel(0.5f));
  pen->WakeUp();
  // No player at all: the distance counts as 1.
  EXPECT_FLOAT_EQ(pen->GetNetworkPriority(), 5.025f);
  CPlayerPuppetEntity *ppup = NewPlayer(3, "Ann", Vector3f(0, 0, 250));
  const struct {
    FLOAT fDistance;
    FLOAT fAwake;
  } aCases[] = {{250.0f, 0.05f}, {200.0f, 0.05f}, {100.0f, 2.55f}, {0.5f, 5.025f}};
  for (const auto &c : aCases) {
    Place(ppup, Vector3f(0, 0, c.fDistance));
    pen->WakeUp();
    EXPECT_FLOAT_EQ(pen->GetNetworkPriority(), c.fAwake) << c.fDistance;
    pen->GoToSleep();
    EXPECT_FLOAT_EQ(pen->GetNetworkPriority(), c.fAwake / 10.0f) << c.fDistance;
  }
  // Without a mechanism nothing sleeps.
  Place(ppup, Vector3f(0, 0, 250));
  pen->DisablePhysics();
  EXPECT_FLOAT_EQ(pen->GetNetworkPriority(), 0.05f);
}

TEST_F(PropReplication, AnAwakePropRewritesPlacementAndVelocityOnlyPastTheThresholds) {
  CPropEntity *pen = NewProp(tstBoxMechanismModel(0.5f));
  CMechanism *pmch = pen->GetMechanism();
  ASSERT_NE(pmch, nullptr);
  pen->WakeUp();
  pen->PrepareNetSync();
  EXPECT_TRUE(pen->en_bNetActive);
  const QuatVect qvSent = pen->en_qvNetPlacement;
  pmch->SetPlacement(QuatVect(Quaternion::Identity(), qvSent.v + Vector3f(0.005f, 0, 0)));
  pen->GetFirstBody()->bo_vVelocity = Vector3f(1e-6f, 0, 0);
  pen->PrepareNetSync();
  EXPECT_EQ(pen->en_qvNetPlacement.v, qvSent.v);
  EXPECT_EQ(pen->en_vNetVelocity, Vector3f(0, 0, 0));
  pmch->SetPlacement(QuatVect(Quaternion::Identity(), qvSent.v + Vector3f(0.02f, 0, 0)));
  pen->GetFirstBody()->bo_vVelocity = Vector3f(1e-4f, 0, 0);
  pen->PrepareNetSync();
  EXPECT_NEAR(pen->en_qvNetPlacement.v.x, qvSent.v.x + 0.02f, 1e-6f);
  EXPECT_FLOAT_EQ(pen->en_vNetVelocity.x, 1e-4f);
  // Asleep, every drift is copied.
  pmch->SetPlacement(QuatVect(Quaternion::Identity(), qvSent.v + Vector3f(0.021f, 0, 0)));
  pen->GoToSleep();
  pen->PrepareNetSync();
  EXPECT_FALSE(pen->en_bNetActive);
  EXPECT_NEAR(pen->en_qvNetPlacement.v.x, qvSent.v.x + 0.021f, 1e-6f);
}

TEST_F(PropReplication, TheClientFollowsTheServersMechanismModelAndVisibility) {
  Ptr<CModelConfiguration> pmc = tstBoxMechanismModel(0.5f);
  CPropEntity *pen = NewProp(pmc);
  CPropEntity *penTwin = NewProp(pmc);
  pen->WakeUp();
  pen->GetMechanism()->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(3, 4, 5)));
  pen->GetMechanism()->SetLinearVelocity(Vector3f(0, 2, 0));
  Replicate(pen, penTwin);
  EXPECT_TRUE(IsAwake(penTwin));
  EXPECT_NEAR(Length(penTwin->GetMechanism()->GetPlacement().v - Vector3f(3, 4, 5)), 0.0f, 1e-5f);
  EXPECT_EQ(penTwin->GetMechanism()->GetVelocity(), Vector3f(0, 2, 0));
  // Asleep on the server, asleep on the client.
  pen->GoToSleep();
  Replicate(pen, penTwin);
  EXPECT_FALSE(IsAwake(penTwin));
  // Another model, then none: the client changes, then hides.
  Ptr<CModelConfiguration> pmcOther = tstBoxMechanismModel(1.0f);
  pen->ChangeToModel(pmcOther);
  Replicate(pen, penTwin);
  EXPECT_EQ(penTwin->GetModelRenderable()->GetModelConfiguration(), pmcOther.Get());
  EXPECT_NE(penTwin->GetMechanism(), nullptr);
  // As the last phase leaves it.
  pen->HideRenderable();
  pen->DeleteMechanism();
  pen->en_pmcCurrentModel = nullptr;
  Replicate(pen, penTwin);
  EXPECT_TRUE(penTwin->GetModelRenderable()->IsHidden());
  EXPECT_EQ(penTwin->GetMechanism(), nullptr);
  EXPECT_EQ(penTwin->en_pmcCurrentModel.Get(), nullptr);
  // Visibility alone.
  CPropEntity *penShown = NewProp(pmc);
  CPropEntity *penShownTwin = NewProp(pmc);
  penShown->GetModelRenderable()->Hide();
  Replicate(penShown, penShownTwin);
  EXPECT_TRUE(penShownTwin->GetModelRenderable()->IsHidden());
  penShown->GetModelRenderable()->Show();
  Replicate(penShown, penShownTwin);
  EXPECT_FALSE(penShownTwin->GetModelRenderable()->IsHidden());
}

TEST_F(PropReplication, ACarriedPropIgnoresTheReplicatedPlacementUntilThrown) {
  Ptr<CModelConfiguration> pmc = tstBoxMechanismModel(0.5f);
  CPropEntity *pen = NewProp(pmc);
  CPropEntity *penTwin = NewProp(pmc, Vector3f(0, 0, 9));
  pen->WakeUp();
  pen->GetMechanism()->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(1, 1, 1)));
  pen->PrepareNetSync();
  ASSERT_TRUE(netCopyUpdateMembers(pen, penTwin));
  // The client took the prop meanwhile: its own carry stands.
  penTwin->OnTaken();
  penTwin->ApplyReceivedState(0);
  EXPECT_NEAR(penTwin->GetMechanism()->GetPlacement().v.z, 9.0f, 1e-5f);
  penTwin->OnThrown();
  penTwin->ApplyReceivedState(0);
  EXPECT_NEAR(Length(penTwin->GetMechanism()->GetPlacement().v - Vector3f(1, 1, 1)), 0.0f, 1e-5f);
}

TEST_F(PropReplication, ReceivedPlacementsAndVelocitiesThatAreNoNumberAreIgnored) {
  Ptr<CModelConfiguration> pmc = tstBoxMechanismModel(0.5f);
  CPropEntity *penTwin = NewProp(pmc, Vector3f(0, 0, 9));
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  penTwin->en_bNetActive = TRUE;
  penTwin->en_qvNetPlacement = QuatVect(Quaternion::Identity(), Vector3f(fNaN, 0, 0));
  penTwin->en_vNetVelocity = Vector3f(0, std::numeric_limits<FLOAT>::infinity(), 0);
  penTwin->en_pfFlags = 0xFFFFFFF0UL;
  penTwin->ApplyReceivedState(0);
  EXPECT_NEAR(penTwin->GetMechanism()->GetPlacement().v.z, 9.0f, 1e-5f);
  EXPECT_EQ(penTwin->GetMechanism()->GetVelocity(), Vector3f(0, 0, 0));
  EXPECT_EQ(penTwin->en_pfFlags, 0u);
  // A rotation of no length is none.
  penTwin->en_qvNetPlacement = QuatVect(Quaternion(0, 0, 0, 0), Vector3f(2, 0, 0));
  penTwin->en_vNetVelocity = Vector3f(0, 0, 0);
  penTwin->ApplyReceivedState(0);
  EXPECT_EQ(penTwin->GetMechanism()->GetPlacement().q, Quaternion::Identity());
  EXPECT_NEAR(penTwin->GetMechanism()->GetPlacement().v.x, 2.0f, 1e-5f);
}

TEST_F(PropReplication, OnlyACarriedPropAdjustsAPropBaselineAndNotOnAClient) {
  Ptr<CModelConfiguration> pmc = tstBoxMechanismModel(0.5f);
  CPropEntity *pen = NewProp(pmc);
  CPropEntity *penBaseline = NewProp(pmc);
  pen->en_qvNetPlacement = QuatVect(Quaternion::Identity(), Vector3f(7, 0, 0));
  pen->en_vNetVelocity = Vector3f(0, 0, 3);
  pen->ScriptAdjustBaseline(0, Handle<CPropEntity>(penBaseline));
  EXPECT_EQ(penBaseline->en_qvNetPlacement.v, Vector3f(0, 0, 0));
  pen->en_pfFlags |= PRF_CARRIED;
  pr_net.gn_bClient = TRUE;
  netSetNetworkInterface(&pr_net);
  pen->ScriptAdjustBaseline(0, Handle<CPropEntity>(penBaseline));
  EXPECT_EQ(penBaseline->en_qvNetPlacement.v, Vector3f(0, 0, 0));
  pr_net.gn_bClient = FALSE;
  pen->ScriptAdjustBaseline(0, Handle<CPropEntity>(penBaseline));
  EXPECT_EQ(penBaseline->en_qvNetPlacement.v, Vector3f(7, 0, 0));
  EXPECT_EQ(penBaseline->en_vNetVelocity, Vector3f(0, 0, 3));
  // A baseline of another kind takes nothing.
  pen->AdjustBaseline(gi_pgie, 0);
  EXPECT_EQ(pen->IsReplicationParent(), TRUE);
  EXPECT_EQ(pen->GetNetBehavior(), NEB_DYNAMIC);
}

}  // namespace
