// What scripts and the network reach of riding: the functions by name with
// their flags, a legged rider dropped by a script, the climbing sequences
// sent from the authority, the fall-out angles and the default riders.
#include "Game/Tests/Puppet/Rides/RidingFixture.h"
#include "Game/Tests/Rules/GameInfoSupport.h"
#include "Game/PuppetKinds/Legged/LeggedPuppetEntity.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Reflection/Calls/FunctionCall.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Values/MetaPointer.h"
#include "Engine/Reflection/Variant/VariantImp.h"
#include "Network/NetFunctionCaller.h"
#include "Network/NetworkState.h"

namespace {

using VS = std::vector<std::string>;

// Network state, interface and the received-call flag are global, so each test here must leave
// them as it found them or the next test would run as a client or server by accident.
class RidingScripts : public RidingFixture {
protected:
  SNetworkState rs_nsSaved;
  void SetUp(void) override {
    RidingFixture::SetUp();
    rs_nsSaved = netGetState();
  }
  void TearDown(void) override {
    // The interface a test sets is a local of its body and is gone by now, so the global pointer
    // is cleared before the rest of the tear-down runs.
    netSetNetworkInterface(nullptr);
    netSetState(rs_nsSaved);
    netGetFunctionCaller().nfc_bExecutingReceivedCall = FALSE;
    RidingFixture::TearDown();
  }
};

TEST_F(RidingScripts, ScriptsReachTheRidingFunctionsByNameWithTheirFlags) {
  const ULONG ulToClients = DTF_REMOTECALL | DTF_RELIABLE | DTF_SERVERSIDE;
  const struct {
    CDataType *pdtClass;
    const char *strName;
    ULONG ulFlags;
  } aCases[] = {
    {mdTypeOf<CPuppetEntity>(), "GetRide", DTF_WORLDDATA},
    {mdTypeOf<CPuppetEntity>(), "GetCountOfRidersInRide", DTF_WORLDDATA},
    {mdTypeOf<CPuppetEntity>(), "ExitAllRidersFromRide", DTF_WORLDDATA},
    {mdTypeOf<CPuppetEntity>(), "FallOutAllRidersFromRide", DTF_WORLDDATA},
    {mdTypeOf<CPuppetEntity>(), "PlayEnteringIntoRideSequence", ulToClients},
    {mdTypeOf<CPuppetEntity>(), "PlayExitingFromRideSequence", ulToClients},
    {mdTypeOf<CPuppetEntity>(), "FinishedRideFixing", 0},
    {mdTypeOf<CLeggedPuppetEntity>(), "FallOutFromTheRide", DTF_WORLDDATA},
  };
  // Only these four flags are compared. A case with 0 therefore means that none of the four is
  // set, not that the function has no flags at all.
  const ULONG ulMask = DTF_WORLDDATA | DTF_REMOTECALL | DTF_RELIABLE | DTF_SERVERSIDE;
  for (const auto &c : aCases) {
    CExceptionContext ec;
    CDeclaredGlobal *pdg = vmLookUpFunction(ec, c.strName, c.pdtClass, FALSE);
    // The assertion carries the function's name, since the loop stops at the first one that is not
    // found.
    ASSERT_NE(pdg, nullptr) << c.strName;
    CDataType_Function *pdtf = vmGetFunctionType(pdg);
    ASSERT_NE(pdtf, nullptr) << c.strName;
    EXPECT_EQ(pdtf->dt_ulFlags & ulMask, c.ulFlags) << c.strName;
  }
}

TEST_F(RidingScripts, AScriptDropsALeggedRiderOffItsRide) {
  CPuppetEntity *penRide = NewRide({"Back"});
  CLeggedPuppetEntity *penRider = CreateOf<CLeggedPuppetEntity>(NewProperties());
  // A ride's step drops riders that are not alive, so without this flag the count of 1 below would
  // not be reached.
  penRider->en_pnfNetFlags |= PNF_ALIVE;
  SitOn(penRider, penRide, "Back");
  ASSERT_EQ(penRide->GetCountOfRidersInRide(), 1);
  CExceptionContext ec;
  CStaticStackArray<CVariant> avnt;
  // The call goes by name through the script machine with an empty argument list, so it tests the
  // declared function and not just the C++ method.
  vmGenericFunctionCall(ec, CMetaPointer(mdTypeOf<CLeggedPuppetEntity>(), penRider), "FallOutFromTheRide", &avnt,
                        TRUE);
  EXPECT_FALSE(ec.HasException()) << ec.GetText();
  EXPECT_EQ(penRider->en_henRide.Get(), nullptr);
  EXPECT_EQ(penRide->GetCountOfRidersInRide(), 0);
}

TEST_F(RidingScripts, TheAuthoritySendsTheClimbingSequencesAndAClientRunsOnlyReceivedOnes) {
  CGitNetwork net;
  netSetNetworkInterface(&net);
  SNetworkState ns;
  // Server and authority together: in this state a climbing sequence is sent out and also run
  // here.
  ns.ns_bInterface = TRUE;
  ns.ns_bServer = TRUE;
  ns.ns_bAuthority = TRUE;
  netSetState(ns);
  CPuppetEntity *penRide = NewRide({"Back"});
  CPuppetEntity *penRider = NewRider();
  CRdtBrain *pbr = GiveBrain(penRider);
  SitOn(penRider, penRide, "Back");
  // The brain is put by hand into the state of a climb that is under way, so that ExitRide starts
  // from the middle of an exit.
  pbr->en_bsState = BS_EXITING_FROM_RIDE;
  penRider->ExitRide();
  // One name sent and the rider off the ride: the authority did both from the single ExitRide.
  EXPECT_EQ(net.gn_astrSent, VS({"PlayExitingFromRideSequence"}));
  EXPECT_EQ(penRider->en_henRide.Get(), nullptr);

  // A client waits for the server's call.
  net.gn_bClient = TRUE;
  SNetworkState nsClient;
  nsClient.ns_bInterface = TRUE;
  nsClient.ns_bConnectedClient = TRUE;
  netSetState(nsClient);
  // The rider sits down again, so that the two calls below start from the same situation and
  // differ only in the received-call flag.
  SitOn(penRider, penRide, "Back");
  pbr->en_bsState = BS_EXITING_FROM_RIDE;
  penRider->PlayExitingFromRideSequence(penRide, penRide, IDENT("Back"), 0);
  // Called locally on a client, the sequence does nothing: the rider stays, and the list still has
  // just the one entry from the server part.
  EXPECT_EQ(penRider->en_henRide.Get(), penRide);
  EXPECT_EQ(net.gn_astrSent.size(), 1u);
  // With this flag the same call counts as one that came from the network, and now it takes the
  // rider off.
  netGetFunctionCaller().nfc_bExecutingReceivedCall = TRUE;
  penRider->PlayExitingFromRideSequence(penRide, penRide, IDENT("Back"), 0);
  EXPECT_EQ(penRider->en_henRide.Get(), nullptr);
}

TEST_F(RidingScripts, ARideIsWithinTheFallOutAnglesUpToTheGameLimits) {
  plf_ggp.ggp_fWheeledVehicleFallOutPitch = 40.0f;
  plf_ggp.ggp_fWheeledVehicleFallOutBanking = 60.0f;
  const FLOAT fDeg = 3.14159265f / 180.0f;
  // Limits are 40 degrees of pitch and 60 of banking. The values lie one degree to either side,
  // and the negative ones show that the size of the angle counts. In the last case 30 and 50 pass
  // together, so the angles are not added up: 80 would exceed both limits.
  const struct {
    FLOAT fPitch, fBanking;
    BOOL bWithin;
  } aCases[] = {
    {0.0f, 0.0f, TRUE}, {39.0f, 0.0f, TRUE}, {-41.0f, 0.0f, FALSE}, {0.0f, 59.0f, TRUE},
    {0.0f, -61.0f, FALSE}, {30.0f, 50.0f, TRUE},
  };
  CPuppetEntity *penRide = NewRide({"Back"});
  for (const auto &c : aCases) {
    // The heading stays at 0.5 rad, about 29 degrees, so that a ride turned about the vertical is
    // judged by its pitch and banking alone.
    penRide->SetPlacement(QuatVect(mthAnglesToQuaternion(Vector3f(0.5f, c.fPitch * fDeg, c.fBanking * fDeg)),
                                   Vector3f(0, 0, 0)));
    EXPECT_EQ(penRide->IsWithinFallOutAngles(), c.bWithin) << c.fPitch << " " << c.fBanking;
  }
}

TEST_F(RidingScripts, DefaultRidersAreDeletedWithTheirList) {
  CPuppetEntity *penRide = NewRide({"Back", "Front"});
  // Handles are kept instead of pointers, because they can still be asked after the entity is
  // deleted and then give null.
  const Handle<CEntity> henBack(NewRider());
  const Handle<CEntity> henFront(NewRider());
  penRide->en_eaDefaultRiders.Push(henBack);
  penRide->en_eaDefaultRiders.Push(henFront);
  // One rider is gone before the list is worked through, so the list holds a handle to nothing,
  // and deleting the rest must get past it.
  henFront.Get()->Delete();
  penRide->DeleteDefaultRiders();
  EXPECT_EQ(henBack.Get(), nullptr);
  EXPECT_EQ(penRide->en_eaDefaultRiders.Count(), 0);
}

}  // namespace
