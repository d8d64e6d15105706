/*
 * Builds rides and riders by hand in the test world and takes a rider through possessing a seat
 * step by step. NewRide writes each seat twice, into the puppet params by name and approach and
 * into rr_aSeats by offset, and the placement overrides answer from rr_aSeats. NewRider gives its
 * puppet a brain, which Possess asks for the seat before it steps the world twice. SetUp has to
 * declare the reflected types first, since the objects are allocated through mdTypeOf.
 */
#include "Game/Tests/AI/GenericBehaviors/Rides/RideBehaviorTestSupport.h"
#include "Game/Puppet/Params/PuppetParams.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareModules.h"

CDataType *CRbtRide::mdGetDataType(void) const { return mdTypeOf<CRbtRide>(); }
CDataType *CRbtRider::mdGetDataType(void) const { return mdTypeOf<CRbtRider>(); }
CDataType *CRbtBrain::mdGetDataType(void) const { return mdTypeOf<CRbtBrain>(); }

namespace {
constexpr SDeclRecord _adrRideBehaviorTest[] = {
  mdStruct<CRbtRide>("CRbtRide").Base("CAicPuppet"),
  mdStruct<CRbtRider>("CRbtRider").Base("CAicPuppet"),
  mdStruct<CRbtBrain>("CRbtBrain").Base("CAicBrain"),
};
}  // namespace
MD_DECLARE_BLOCK("RideBehaviorTest", "RideBehaviorTest", _adrRideBehaviorTest);

// The offset is added without the ride's rotation, so seats lie along the world's axes however the
// ride is turned. With two seats of one name the first wins.
Vector3f CRbtRide::SeatPosition(const IDENT &idSeat) const {
  for (const auto &seat : rr_aSeats) {
    if (IDENT(seat.first.c_str()) == idSeat) return ap_qvPlacement.v + seat.second;
  }
  return ap_qvPlacement.v;
}

QuatVect CRbtRide::GetWayToSeatPlacement(const IDENT &idSeat, INDEX iWay) {
  // For a ride at (10, 0, 0) with the seat at offset (0, 0, 1), way 1 gives (12, 0, 2).
  return QuatVect(mthAnglesToQuaternion(Vector3f(RBT_APPROACH_HEADING, 0, 0)),
                  SeatPosition(idSeat) + Vector3f(2.0f, 0.0f, (FLOAT)iWay));
}

Matrix34f CRbtRide::GetSeatMatrix(const IDENT &idSeat) {
  return QuatVect(Quaternion::Identity(), SeatPosition(idSeat)).ToMatrix();
}

void CRbtRider::PlayEnteringIntoRideSequence(const Handle<CPuppetEntity> &henOwner,
                                             const Handle<CPuppetEntity> &henRide, const IDENT &idSeat, INDEX iWay) {
  // A handle that no longer resolves is noted as "-" instead of being followed. The base class is
  // not called, so the entering stays open until FinishEntering.
  const CPuppetEntity *penOwner = henOwner.Get(), *penRide = henRide.Get();
  rr_astrEnterings.push_back(std::string(penOwner != nullptr ? penOwner->en_idPuppet.GetName() : "-") + "/" +
                             (penRide != nullptr ? penRide->en_idPuppet.GetName() : "-") + "/" + idSeat.GetName() +
                             "/" + std::to_string(iWay));
}

void RideBehaviorFixture::SetUp(void) {
  PuppetAIFixture::SetUp();
  // The module outlives a single test, so later tests find it and declare just its blocks.
  if (modFindModule("RideBehaviorTest") == nullptr) mdDeclareModule("RideBehaviorTest");
  else mdDeclareModuleBlocks("RideBehaviorTest");
}

CRbtRide *RideBehaviorFixture::NewRide(const char *strName, const Vector3f &vPosition,
                                       const std::vector<SRbtSeat> &aSeats) {
  CRbtRide *pen = new (mdTypeOf<CRbtRide>()) CRbtRide;
  wldAddEntity(pen);
  pen->en_idPuppet = IDENT(strName);
  pen->ap_qvPlacement.v = vPosition;
  pen->en_pnfNetFlags |= PNF_ALIVE;
  pen->en_psState = PS_IDLE;
  Ptr<CPuppetParams> ppp(new (mdTypeOf<CPuppetParams>()) CPuppetParams);
  for (const SRbtSeat &rs : aSeats) {
    CPuppetSeatData &psd = ppp->pp_csoSeats.Push();
    psd.psd_idSeatName = IDENT(rs.rs_strName);
    psd.psd_idApproachFromSeat = IDENT(rs.rs_strApproachFrom);
    pen->rr_aSeats.emplace_back(rs.rs_strName, rs.rs_vOffset);
  }
  pen->en_pppPuppetParams = ppp;
  return pen;
}

CRbtRider *RideBehaviorFixture::NewRider(const Vector3f &vPosition) {
  CRbtRider *pen = new (mdTypeOf<CRbtRider>()) CRbtRider;
  wldAddEntity(pen);
  pen->en_idPuppet = IDENT("Rider");
  pen->ap_qvPlacement.v = vPosition;
  pen->en_pnfNetFlags |= PNF_ALIVE;
  CRbtBrain *pbr = new (mdTypeOf<CRbtBrain>()) CRbtBrain;
  wldAddEntity(pbr);
  // Both directions are linked: the brain finds its puppet, and GetBrain, which the helpers below
  // go through, finds the brain.
  pbr->en_henPuppet = pen;
  pen->en_henBrain = pbr;
  return pen;
}

// Null when the current behaviour is missing or of another type; the puppet itself must have a
// brain.
CPossessRideEntity *RideBehaviorFixture::PossessionOf(CPuppetEntity *pen) {
  return dynamic_cast<CPossessRideEntity *>(pen->GetBrain()->en_henBehavior.Get());
}

CPossessRideEntity *RideBehaviorFixture::Possess(CRbtRider *pen, CPuppetEntity *penRide, const char *strSeat,
                                                 INDEX iWay) {
  pen->GetBrain()->PossessRide(penRide, IDENT(strSeat), iWay, TRUE);
  // The brain makes the behaviour at its next step, and the behaviour
  // starts at the step after.
  Wait(0.00001f);
  CPossessRideEntity *penPossess = PossessionOf(pen);
  Wait(0.00001f);
  return penPossess;
}

void RideBehaviorFixture::Arrive(CRbtRider *pen) {
  // The place is written before the notice, so the goal handler finds the rider exactly on the
  // point.
  pen->ap_qvPlacement.v = pen->en_vGoalPoint;
  pen->StopMoving();
  pen->OnGoalPointReached();
}
