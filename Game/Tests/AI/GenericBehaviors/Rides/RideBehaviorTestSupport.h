#pragma once
// For the tests of the ride behaviours: rides whose seats stand at offsets
// from the ride, each approached from a point 2 m to its +x (1 m further
// along +z for each way) facing heading 0.5; riders that walk nowhere by
// themselves, note the sequences they are asked to play and end their
// entering when the test says; and brains that may teleport into rides and
// count the rides they report to have started.

#include "Game/Tests/Puppet/AI/PuppetAISupport.h"
#include "Game/AI/GenericBehaviors/Rides/RideBehaviorEntities.h"
#include "Engine/World/Properties/WorldProperties.h"
#include <string>
#include <vector>

// One seat of a test ride.
struct SRbtSeat {
  const char *rs_strName;
  Vector3f rs_vOffset;
  const char *rs_strApproachFrom = "";
};

inline constexpr FLOAT RBT_APPROACH_HEADING = 0.5f;

class CRbtRide : public CAicPuppet {
public:
  std::vector<std::pair<std::string, Vector3f>> rr_aSeats;
  std::vector<Vector3f> rr_avRidersComingFrom;
  CDataType *mdGetDataType(void) const override;
  QuatVect GetWayToSeatPlacement(const IDENT &idSeat, INDEX iWay) override;
  Matrix34f GetSeatMatrix(const IDENT &idSeat) override;
  void TurnSeatTowards(const QuatVect &qvFrom) override { rr_avRidersComingFrom.push_back(qvFrom.v); }
  // Where the seat sits (the ride's place for an unknown seat).
  Vector3f SeatPosition(const IDENT &idSeat) const;
};

class CRbtRider : public CAicPuppet {
public:
  // "owner/ride/seat/way" for each entering asked for.
  std::vector<std::string> rr_astrEnterings;
  INDEX rr_ctExits = 0;
  CDataType *mdGetDataType(void) const override;
  FLOAT GetMaxSpeed(void) override { return 4.0f; }
  void PlayEnteringIntoRideSequence(const Handle<CPuppetEntity> &henOwner, const Handle<CPuppetEntity> &henRide,
                                    const IDENT &idSeat, INDEX iWay) override;
  void ExitRide(void) override {
    rr_ctExits++;
    CAicPuppet::ExitRide();
  }
};

class CRbtBrain : public CAicBrain {
public:
  BOOL rb_bTeleport = FALSE;
  INDEX rb_ctStartedRiding = 0;
  CDataType *mdGetDataType(void) const override;
  BOOL ShouldTeleportIntoRide(void) override { return rb_bTeleport; }
  void OnStartRiding(void) override {
    rb_ctStartedRiding++;
    CAicBrain::OnStartRiding();
  }
};

class RideBehaviorFixture : public PuppetAIFixture {
protected:
  void SetUp(void) override;

  // A living, idle ride of that name at the position.
  CRbtRide *NewRide(const char *strName, const Vector3f &vPosition, const std::vector<SRbtSeat> &aSeats);
  // A living rider with a brain at the position.
  CRbtRider *NewRider(const Vector3f &vPosition = Vector3f(0, 0, 10));
  static CRbtBrain *BrainOf(CPuppetEntity *pen) { return dynamic_cast<CRbtBrain *>(pen->GetBrain()); }
  static CPossessRideEntity *PossessionOf(CPuppetEntity *pen);
  // The brain asked to possess the seat, and stepped until the behaviour's
  // first think has run.
  CPossessRideEntity *Possess(CRbtRider *pen, CPuppetEntity *penRide, const char *strSeat, INDEX iWay = 0);
  // The scripting steps for the seconds.
  void Wait(FLOAT fSeconds) { StepTo(Now() + ectDelay(fSeconds)); }
  // The rider stops on its goal point, as its movement would arrive.
  static void Arrive(CRbtRider *pen);
  // The rider's entering sequence is over.
  static void FinishEntering(CRbtRider *pen) { pen->GetBrain()->OnPuppetActionFinished(); }
};
