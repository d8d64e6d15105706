/*
 * Sets up what the riding tests act on: two test classes known to reflection, living rides and
 * riders put together by hand, and a simulation with a known step length. SetUp declares the
 * classes before a test creates objects of them, and TearDown gives the global step rate back. A
 * test makes a ride and a rider, adds brains where it wants notes, and seats the rider with SitOn.
 * From there it calls the riders' steps itself or lets RunFor step the whole simulation.
 */
#include "Game/Tests/Puppet/Rides/RidingFixture.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Files/Modules/ModuleServices.h"

CDataType *CRdtBrain::mdGetDataType(void) const { return mdTypeOf<CRdtBrain>(); }
CDataType *CRdtRide::mdGetDataType(void) const { return mdTypeOf<CRdtRide>(); }

namespace {
constexpr SDeclRecord _adrRidingTest[] = {
  mdStruct<CRdtBrain>("CRdtBrain").Base("CBrainEntity"),
  mdStruct<CRdtRide>("CRdtRide").Base("CPuppetEntity"),
};
}  // namespace

MD_DECLARE_BLOCK("PuppetRidingTest", "PuppetRidingTest", _adrRidingTest);

void RidingFixture::SetUp(void) {
  PuppetLifecycleFixture::SetUp();
  // The module can outlast one test: when its name is already found, only its blocks are declared
  // again.
  if (modFindModule("PuppetRidingTest") == nullptr) mdDeclareModule("PuppetRidingTest");
  else mdDeclareModuleBlocks("PuppetRidingTest");
  rf_fFixedRateSaved = sim_fFixedRate;
  sim_fFixedRate = 10.0f;
}

void RidingFixture::TearDown(void) {
  sim_fFixedRate = rf_fFixedRateSaved;
  PuppetLifecycleFixture::TearDown();
}

CPuppetEntity *RidingFixture::NewRide(std::initializer_list<const char *> astrSeats, const Vector3f &vPosition) {
  CPuppetEntity *pen = CreateOf<CRdtRide>(NewProperties(vPosition));
  Ptr<CPuppetParams> ppp = NewParams();
  for (const char *strSeat : astrSeats) ppp->pp_csoSeats.Push().psd_idSeatName = IDENT(strSeat);
  pen->en_pppPuppetParams = ppp;
  pen->en_idPuppet = IDENT("Buggy");
  pen->en_pnfNetFlags |= PNF_ALIVE;
  return pen;
}

CPuppetEntity *RidingFixture::NewRider(void) {
  CPuppetEntity *pen = Create(NewProperties());
  // Placed in the level (a puppet without an entity ID counts as mounted).
  static ULONG ulNextID = 1000;
  // The counter is static, so riders get 1000, 1001 and so on across tests, with no number given
  // twice.
  pen->en_ulEntityID = ulNextID++;
  pen->en_pnfNetFlags |= PNF_ALIVE;
  pen->en_pppPuppetParams = NewParams();
  pen->SetHealth(100);
  return pen;
}

CRdtBrain *RidingFixture::GiveBrain(CPuppetEntity *pen) {
  CRdtBrain *pbr = new (mdTypeOf<CRdtBrain>()) CRdtBrain;
  wldAddEntity(pbr);
  // The link is set on both sides, since puppet and brain each reach the other through their own
  // handle.
  pbr->en_henPuppet = pen;
  pen->en_henBrain = pbr;
  return pbr;
}

CPuppetSeatData *RidingFixture::SeatData(CPuppetEntity *penRide, const char *strSeat) {
  CPuppetParams *ppp = penRide->en_pppPuppetParams.Get();
  for (INDEX i = 0; i < ppp->pp_csoSeats.Count(); i++) {
    if (ppp->pp_csoSeats[i].psd_idSeatName == IDENT(strSeat)) return &ppp->pp_csoSeats[i];
  }
  return nullptr;
}

void RidingFixture::SitOn(CPuppetEntity *penRider, CPuppetEntity *penRide, const char *strSeat) {
  penRider->RegisterOnRide(penRide, IDENT(strSeat), 0);
  // The rider steps before the ride, so that the ride's step already sees a rider whose riding has
  // started.
  penRider->SetRiding();
  penRider->StepRiders();
  penRide->StepRiders();
}

void RidingFixture::RunFor(FLOAT fSeconds) {
  const Time tmEnd = plf_sim.sim_tmCurrent + Time{(SQUAD)(fSeconds * (DOUBLE)TIM_ONESECOND)};
  // At 10 steps a second, 5 seconds take about 50 steps. The cap of 10000 ends the loop even if
  // the clock stands still.
  for (INDEX i = 0; i < 10000 && plf_sim.sim_tmCurrent < tmEnd; i++) plf_sim.Step();
}

Ptr<CCharacterTool> RidingFixture::NewRidingTool(const char *strName) {
  Ptr<CCharacterTool> pct = Ptr<CCharacterTool>(new (mdTypeOf<CCharacterTool>()) CCharacterTool);
  pct->ct_idDynamicID = IDENT(strName);
  return pct;
}
