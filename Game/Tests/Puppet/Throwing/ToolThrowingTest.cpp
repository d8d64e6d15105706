// Arming a throw, the random launch of a tool and the aimed launch's
// choice of description.
#include "Game/Tests/Puppet/Tools/ToolFixture.h"
#include "Game/Tests/Rules/GameInfoSupport.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/Tools/CharacterTool.h"
#include "Game/Puppet/Tools/LaunchVelocities.h"
#include "Engine/Base/Math/Numeric/Constants.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Calls/FunctionCall.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Values/MetaPointer.h"
#include "Engine/Reflection/Variant/VariantImp.h"
#include "Engine/Base/Log/Exception.h"
#include "ScriptLua/GenericArgStack.h"
#include "Network/NetFunctionCaller.h"
#include "Network/NetworkState.h"
#include <string>
#include <vector>
#include <gtest/gtest.h>

namespace {

using ToolThrowing = ToolFixture;

// A network that keeps the arguments of the last call it sends (after the
// target entity's handle), as they would arrive on the other side.
class CThrowCallNetwork : public CGitNetwork {
public:
  // Holds only the latest call; each send clears it first.
  CStaticStackArray<CVariant> tcn_avntSent;
  // The base class handles the call first, then the arguments are copied from index 1 on. Leaving
  // out the entity's handle makes the list fit a later call in which the puppet is passed
  // separately. The stack must be a CGenericArgStack, or the test fails here.
  void SendRemoteCall_t(CExceptionContext &ec, IArgumentStack &as, const IDENT &idFunction, ULONG ulKey,
                        BOOL bReliable) override {
    CGitNetwork::SendRemoteCall_t(ec, as, idFunction, ulKey, bReliable);
    const CGenericArgStack *pgas = dynamic_cast<const CGenericArgStack *>(&as);
    ASSERT_NE(pgas, nullptr);
    tcn_avntSent.Clear();
    for (INDEX i = 1; i < pgas->gas_avnt.Count(); i++) tcn_avntSent.Push() = pgas->gas_avnt[i];
  }
};

TEST_F(ToolThrowing, ANewToolLaunchesWithinItsRangesFromSixDrawsInOrder) {
  Ptr<CCharacterTool> pct = NewTool("Rock");
  const CLaunchVelocities &lv = pct->ct_lvLaunchVelocities;
  EXPECT_EQ(lv.lv_fMinVelocity, 5.0f);
  EXPECT_EQ(lv.lv_fMaxVelocity, 20.0f);
  EXPECT_EQ(lv.lv_fMinHeading, -45.0f);
  EXPECT_EQ(lv.lv_fMaxHeading, 45.0f);
  EXPECT_EQ(lv.lv_fMinPitch, 30.0f);
  EXPECT_EQ(lv.lv_fMaxPitch, 60.0f);
  mthSetRandomSeed(12345, 678);
  // A copy of the freshly seeded state. Drawing from it predicts the six values without advancing
  // the global generator that the launch will use.
  SRandomState rs = mth_rsRandom;
  FLOAT afR[6];
  for (FLOAT &f : afR) f = mthRndFOf(rs);
  // With the puppet at identity, the expected direction can be written directly in world axes.
  tf_pen->ttp_pmr->SetAbsolutePlacement(QuatVect::Identity());
  Vector3f vLinear, vAngular;
  lv.GetLaunchVelocities(tf_pen, IDENT(), vLinear, vAngular);
  // The global state must have advanced exactly as far as the copy did, so an extra or missing
  // draw in the launch shows here.
  EXPECT_EQ(mth_rsRandom.rs_ulA, rs.rs_ulA);
  const FLOAT fDeg = MTH_PI / 180.0f;
  // Each draw is scaled into its range, and the heading changes sign. A draw of 0.5 for each gives
  // heading 0, pitch 45 degrees and a speed of 12.5.
  const Vector3f vAngles(-(-45.0f + 90.0f * afR[0]) * fDeg, (30.0f + 30.0f * afR[1]) * fDeg, 0.0f);
  const Vector3f vWant = mthAnglesToDirection(vAngles) * (5.0f + 15.0f * afR[2]);
  EXPECT_NEAR(Length(vLinear - vWant), 0.0f, 1e-4f);
  // The remaining three draws set the spin, with ranges of 180, 90 and 10 degrees to either side
  // of zero.
  EXPECT_NEAR(vAngular.x, (-180.0f + 360.0f * afR[3]) * fDeg, 1e-4f);
  EXPECT_NEAR(vAngular.y, (-90.0f + 180.0f * afR[4]) * fDeg, 1e-4f);
  EXPECT_NEAR(vAngular.z, (-10.0f + 20.0f * afR[5]) * fDeg, 1e-4f);
}

TEST_F(ToolThrowing, AThrowAtAGoneTargetFallsBackToTheLookTargetAndWithNeitherDoesNothing) {
  for (BOOL bLookTarget : {TRUE, FALSE}) {
    Ptr<CCharacterTool> pct = NewTool("Rock");
    // The tool is made both desired and attached, because arming a throw shows in both places: it
    // leaves the desired tools and its attachment gets the detach type TDT_THROW.
    tf_pen->SetDesiredTool(pct.Get(), FALSE, nullptr);
    tf_pen->AttachTool(pct.Get(), CTA_DRAWN, nullptr);
    CToolTestProp *penLook = NewProp();
    tf_pen->en_henLookTarget = bLookTarget ? Handle<CEntity>(penLook) : Handle<CEntity>();
    // The target was there when the script took it and is gone now.
    CToolTestProp *penGone = NewProp();
    // The handle is taken while the prop exists. Deleting the prop empties it, which the assertion
    // confirms before the throw is tried.
    const Handle<CEntity> henGone(penGone);
    obDeleteObject(penGone);
    ASSERT_EQ(henGone.Get(), nullptr);
    tf_pen->ThrowToolAtTargetEntity(pct.Get(), IDENT("Lob"), henGone);
    CAttachedCharacterTool *pact = tf_pen->FindAttachedTool(pct.Get());
    ASSERT_NE(pact, nullptr);
    // With a look target the throw is armed and the tool is no longer desired. Without one the
    // tool stays desired and the attachment keeps its defaults.
    EXPECT_EQ(tf_pen->HasDesiredTool(pct.Get()), !bLookTarget) << bLookTarget;
    EXPECT_EQ(pact->act_tdtDetachType, bLookTarget ? TDT_THROW : TDT_AUTO) << bLookTarget;
    EXPECT_EQ(pact->act_henTargetEntity.Get(), bLookTarget ? penLook : nullptr) << bLookTarget;
    EXPECT_EQ(pact->act_idThrowingDescription, bLookTarget ? IDENT("Lob") : IDENT()) << bLookTarget;
    // The puppet's handle is cleared and its tools are detached before the prop is deleted, so the
    // next pass starts with nothing left over.
    tf_pen->en_henLookTarget = Handle<CEntity>();
    tf_pen->DetachAllTools();
    tf_pen->RemoveDesiredTool(pct.Get());
    obDeleteObject(penLook);
  }
}

TEST_F(ToolThrowing, AnUnknownDescriptionIsWarnedOfAndANamedOneIsFound) {
  // The puppet's name is set because the expected warning quotes it.
  tf_pen->en_idPuppet = IDENT("Ogre");
  Ptr<CCharacterTool> pct = NewTool("Rock");
  CAttachedCharacterTool *pact = tf_pen->AttachTool(pct.Get(), CTA_DRAWN, nullptr);
  ASSERT_NE(pact, nullptr);
  CToolTestProp *penTarget = NewProp();
  penTarget->ttp_qvPlacement.v = Vector3f(10, 0, 0);
  pact->act_idThrowingDescription = IDENT("Nowhere");
  // The velocity itself is not checked here. The call is made for the single warning it must log
  // before it goes on with the default parameters.
  tf_pen->GetAimedThrowVelocity(*pact, penTarget, QuatVect::Identity());
  const std::vector<std::string> astr = tf_ll.Take();
  ASSERT_EQ(astr.size(), 1u);
  EXPECT_EQ(astr[0], "Can't find throw description \"Nowhere\" in puppet \"Ogre\". Using default throwing "
                     "parameters.\n");
  EXPECT_EQ(tf_pen->FindThrowDescription(IDENT("Nowhere")), nullptr);
  tf_pen->DetachAllTools();
  obDeleteObject(penTarget);
}

TEST_F(ToolThrowing, TheAuthorityHandsAThrowToItsClientsWhichArmItOnlyAsTheServersCall) {
  CExceptionContext ec;
  CDeclaredGlobal *pdg = vmLookUpFunction(ec, "srvThrowTool", mdTypeOf<CPuppetEntity>(), FALSE);
  ASSERT_NE(pdg, nullptr);
  const ULONG ulToClients = DTF_REMOTECALL | DTF_RELIABLE | DTF_SERVERSIDE;
  // All three flags must be set together, so the masked value is compared with the whole mask;
  // other flags are free to vary.
  EXPECT_EQ(vmGetFunctionType(pdg)->dt_ulFlags & ulToClients, ulToClients);

  // Sending and arming are separate outcomes: the server does both, a client acting alone does
  // neither, and a client running a received call arms without sending anything on.
  const struct {
    const char *strCase;
    BOOL bServer, bReceived;
    std::vector<std::string> astrSent;
    BOOL bArmed;
  } aCases[] = {
    {"server", TRUE, FALSE, {"srvThrowTool"}, TRUE},
    {"client on its own", FALSE, FALSE, {}, FALSE},
    {"client running the server's call", FALSE, TRUE, {}, TRUE},
  };
  for (const auto &c : aCases) {
    CThrowCallNetwork net;
    net.gn_bClient = !c.bServer;
    netSetNetworkInterface(&net);
    SNetworkState ns;
    ns.ns_bInterface = TRUE;
    ns.ns_bServer = c.bServer;
    ns.ns_bAuthority = c.bServer;
    ns.ns_bConnectedClient = !c.bServer;
    netSetState(ns);
    Ptr<CCharacterTool> pct = NewTool("Rock");
    tf_pen->SetDesiredTool(pct.Get(), FALSE, nullptr);
    tf_pen->AttachTool(pct.Get(), CTA_DRAWN, nullptr);
    CToolTestProp *penTarget = NewProp();
    // Set only around the call, since this flag is what separates the second case from the third;
    // their network states are the same.
    netGetFunctionCaller().nfc_bExecutingReceivedCall = c.bReceived;
    tf_pen->ScriptSrvThrowTool(pct, IDENT("Lob"), Handle<CEntity>(penTarget));
    netGetFunctionCaller().nfc_bExecutingReceivedCall = FALSE;
    EXPECT_EQ(net.gn_astrSent, c.astrSent) << c.strCase;
    const CAttachedCharacterTool *pact = tf_pen->FindAttachedTool(pct.Get());
    ASSERT_NE(pact, nullptr) << c.strCase;
    // The four checks describe one event. An armed throw removes the tool from the desired ones
    // and records the detach type, description and target; otherwise all of them stay as they
    // were.
    EXPECT_EQ(tf_pen->HasDesiredTool(pct.Get()), !c.bArmed) << c.strCase;
    EXPECT_EQ(pact->act_tdtDetachType, c.bArmed ? TDT_THROW : TDT_AUTO) << c.strCase;
    EXPECT_EQ(pact->act_idThrowingDescription, c.bArmed ? IDENT("Lob") : IDENT()) << c.strCase;
    EXPECT_EQ(pact->act_henTargetEntity.Get(), c.bArmed ? penTarget : nullptr) << c.strCase;
    tf_pen->DetachAllTools();
    tf_pen->RemoveDesiredTool(pct.Get());
    obDeleteObject(penTarget);
    // The network is a local of this pass, so the global pointer to it must be cleared before the
    // pass ends.
    netSetNetworkInterface(nullptr);
    netSetState(SNetworkState());
  }
}

TEST_F(ToolThrowing, AThrowTheServerSendsArmsTheSameThrowOnTheClient) {
  CThrowCallNetwork net;
  netSetNetworkInterface(&net);
  SNetworkState ns;
  ns.ns_bInterface = TRUE;
  ns.ns_bServer = TRUE;
  ns.ns_bAuthority = TRUE;
  netSetState(ns);
  Ptr<CCharacterTool> pct = NewTool("Rock");
  CToolTestProp *penTarget = NewProp();
  // The tool is not attached yet, so this step is about what gets sent: the call's name and its
  // three arguments, namely the tool, the description and the target.
  tf_pen->srvThrowTool(pct.Get(), IDENT("Lob"), Handle<CEntity>(penTarget));
  ASSERT_EQ(net.gn_astrSent, std::vector<std::string>{"srvThrowTool"});
  ASSERT_EQ(net.tcn_avntSent.Count(), 3);

  // The client's puppet holds the tool; the network runs the server's call.
  net.gn_bClient = TRUE;
  // A fresh state, so the server and authority flags set earlier do not carry over. The same
  // puppet and network now play the client.
  SNetworkState nsClient;
  nsClient.ns_bInterface = TRUE;
  nsClient.ns_bConnectedClient = TRUE;
  netSetState(nsClient);
  tf_pen->SetDesiredTool(pct.Get(), FALSE, nullptr);
  tf_pen->AttachTool(pct.Get(), CTA_DRAWN, nullptr);
  netGetFunctionCaller().nfc_bExecutingReceivedCall = TRUE;
  CExceptionContext ec;
  // The captured arguments go through the reflected call by name, so this also checks that they
  // convert back to the parameters srvThrowTool takes.
  vmGenericFunctionCall(ec, CMetaPointer(tf_pen->mdGetDataType(), tf_pen), "srvThrowTool", &net.tcn_avntSent, TRUE);
  netGetFunctionCaller().nfc_bExecutingReceivedCall = FALSE;
  EXPECT_FALSE(ec.HasException()) << ec.GetText();
  const CAttachedCharacterTool *pact = tf_pen->FindAttachedTool(pct.Get());
  ASSERT_NE(pact, nullptr);
  EXPECT_FALSE(tf_pen->HasDesiredTool(pct.Get()));
  EXPECT_EQ(pact->act_tdtDetachType, TDT_THROW);
  EXPECT_EQ(pact->act_idThrowingDescription, IDENT("Lob"));
  EXPECT_EQ(pact->act_henTargetEntity.Get(), penTarget);
  // Only the server hands calls on.
  EXPECT_EQ(net.gn_astrSent.size(), 1u);
  tf_pen->DetachAllTools();
  obDeleteObject(penTarget);
  netSetNetworkInterface(nullptr);
  netSetState(SNetworkState());
}

TEST(ThrowDescription, MissingCurvesGiveTheDefaults) {
  const CThrowDescription td;
  // Each variable starts at a value other than its expected default, so one that was never written
  // would fail.
  FLOAT fPitch = 0, fUnderhit = 1, fPrediction = 0;
  td.EvaluateThrowDescription(12.0f, fPitch, fUnderhit, fPrediction);
  // The default pitch is a quarter of pi, which is 45 degrees in radians.
  EXPECT_NEAR(fPitch, 0.7853982f, 1e-6f);
  EXPECT_EQ(fUnderhit, 0.0f);
  EXPECT_EQ(fPrediction, 1.0f);
}

}  // namespace
