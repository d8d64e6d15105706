/*
 * Builds the world in which riders climb on and off a test ride. SetUp() extends the base
 * fixture's model and shared parameters, so the base must be set up first and puppets made only
 * afterwards. A test then makes a ride, puts a rider at its approach point and lets EnterSeat()
 * run the climb tick by tick. TearDown() restores the network state, which outlives a single test.
 */
#include "Game/Tests/PuppetKinds/Legged/Rides/LeggedRidesWorld.h"
#include "Game/Tests/Support/TestAnimations.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareModules.h"

CDataType *CLrtRide::mdGetDataType(void) const { return mdTypeOf<CLrtRide>(); }

namespace {

constexpr SDeclRecord _adrLeggedRidesTest[] = {
  mdStruct<CLrtRide>("CLrtRide").Base("CGenericLeggedPuppetEntity"),
};

Ptr<CModelConfiguration> RidesModel(void) {
  Ptr<CModelConfiguration> pmc = tstLeggedCapsuleModel();
  pmc->mc_pmthMechanisms->mts_cmtMechanisms.Add(
    lgdNewCapsuleMechanismTemplate(IDENT("Sitting"), LCM_RADIUS * 2.0f, LCM_HEIGHT));
  // The counts are frames: 10 for 1 s and 5 for 0.5 s, so ten frames to the second.
  tstAddAnimations(pmc, {{"ClimbIn", 10}, {"Shake", 5}});
  return pmc;
}

CRideAndRiderAnim Step(const char *strRider, const char *strRide, BOOL bLerp, BOOL bReversed = FALSE) {
  CRideAndRiderAnim rra;
  rra.rra_idRiderAnim = IDENT(strRider);
  rra.rra_idRideAnim = IDENT(strRide);
  rra.rra_bLerpRiderPlacement = bLerp;
  rra.rra_bPlayReversed = bReversed;
  return rra;
}

}  // namespace

MD_DECLARE_BLOCK("LeggedRidesTest", "LeggedRidesTest", _adrLeggedRidesTest);

void LeggedRidesFixture::SetUp(void) {
  LeggedWalkWorldFixture::SetUp();
  // SetUp() runs before every test but the module stays declared, so later runs declare only its
  // blocks again.
  if (modFindModule("LeggedRidesTest") == nullptr) mdDeclareModule("LeggedRidesTest");
  else mdDeclareModuleBlocks("LeggedRidesTest");
  lrf_nsSaved = netGetState();
  lww_pmcCapsule = RidesModel();
  lww_plpp->pp_phpHealth.php_slMaxHealth = 1000;
  lww_plpp->lpp_lpbBody.lpbp_fMaxLookAroundAngleH = 60.0f;
  lww_plpp->lpp_lpbBody.lpbp_fMaxLookAroundAngleP = 30.0f;
  // Every seat gets one way with no steps, so way 0 always exists. "Driver" must stay first, as it
  // is the seat taken when no name is given.
  for (const char *strSeat : {"Driver", "Bench", "Stiff", "Instant", "Post"}) {
    CPuppetSeatData &psd = lww_plpp->pp_csoSeats.Push();
    psd.psd_idSeatName = IDENT(strSeat);
    psd.psd_idRidePartToAttachTo = IDENT("Root");
    psd.psd_csoWaysToSeat.Push();
  }
  // The reference is taken only after all seats are pushed, since a growing container may move its
  // elements.
  CWayToSeat &wtsDriver = Seat("Driver")->psd_csoWaysToSeat[0];
  wtsDriver.wts_csoEnteringAnimSequence.Push(Step("ClimbIn", "", TRUE));
  wtsDriver.wts_csoEnteringAnimSequence.Push(Step("", "Shake", FALSE));
  wtsDriver.wts_csoExitingAnimSequence.Push(Step("ClimbIn", "", TRUE, TRUE));
  Seat("Stiff")->psd_bRiderCanTurnHead = FALSE;
  Seat("Instant")->psd_csoWaysToSeat[0].wts_csoEnteringAnimSequence.Push(Step("", "Shake", TRUE));
  CPuppetSeatData *psdPost = Seat("Post");
  psdPost->psd_sfSeatFlags = SF_WAY_POINT_SEAT;
  psdPost->psd_csoWaysToSeat[0].wts_csoEnteringAnimSequence.Push(Step("", "Shake", TRUE));
}

void LeggedRidesFixture::TearDown(void) {
  LeggedWalkWorldFixture::TearDown();
  netSetNetworkInterface(nullptr);
  netSetState(lrf_nsSaved);
  netGetFunctionCaller().nfc_bExecutingReceivedCall = FALSE;
  netGetFunctionCaller().nfc_iSenderClient = -1;
}

CLrtRide *LeggedRidesFixture::NewRide(const Vector3f &vPosition) {
  return NewLegged<CLrtRide>(NewLeggedProperties<CGenericLeggedPuppetProperties>(vPosition));
}

CGenericLeggedPuppetEntity *LeggedRidesFixture::NewRiderBeside(CLrtRide *penRide) {
  const Vector3f vAt = penRide->GetWayToSeatPlacement(IDENT("Driver"), 0).v;
  return NewLegged<CGenericLeggedPuppetEntity>(NewLeggedProperties<CGenericLeggedPuppetProperties>(vAt));
}

CPuppetSeatData *LeggedRidesFixture::Seat(const char *strSeat) {
  for (INDEX i = 0; i < lww_plpp->pp_csoSeats.Count(); i++) {
    // SetUp() uses the result unchecked, which holds only for names pushed in its loop; any other
    // name gives null.
    if (lww_plpp->pp_csoSeats[i].psd_idSeatName == IDENT(strSeat)) return &lww_plpp->pp_csoSeats[i];
  }
  return nullptr;
}

INDEX LeggedRidesFixture::EnterSeat(CLeggedPuppetEntity *pen, CLrtRide *penRide, const char *strSeat, INDEX ctMost) {
  // As the brain's request does: registered on the seat, approaching.
  pen->StartEnteringRide(penRide, IDENT(strSeat), 0);
  pen->PlayEnteringIntoRideSequence(penRide, penRide, IDENT(strSeat), 0);
  // A result of ctMost can mean that the climb is still going on, so callers check the riding
  // state themselves.
  return TicksIn(pen, LPS_RIDING_IO, ctMost);
}
