#pragma once
// For the tests of legged riders: the legged walking world with a capsule
// model that also has the mechanism "Sitting" and the climbing animations
// "ClimbIn" (1 s) and "Shake" (0.5 s), and a legged test ride whose seats
// sit 2 m above it, are approached 2 m to its +x side and whose camera
// stands at (0, 3, 5) from it. The shared parameters list the ride's seats:
//   "Driver": way 0 enters with ClimbIn (lerped) then the ride's Shake, and
//             leaves with ClimbIn reversed (lerped);
//   "Bench":  way 0 with no steps either way;
//   "Stiff":  as "Bench", but the rider may not turn its head;
//   "Instant": way 0 enters with the ride's Shake alone, lerped;
//   "Post":   a way-point seat whose way enters with Shake (lerped).
// All attach the rider to the ride's part "Root". The network role and the
// received-call mark are put back at the end.

#include "Game/Tests/PuppetKinds/Legged/World/LeggedWalkWorld.h"
#include "Game/Tests/PuppetKinds/Legged/World/LeggedCapsuleModel.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/Puppet/Params/PuppetAttackRecords.h"
#include "Game/PuppetKinds/Legged/LeggedPuppetProperties.h"
#include "Engine/Model/Resources/AnimHost.h"
#include "Engine/Model/Resources/AnimSet.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Network/NetFunctionCaller.h"
#include "Network/Interfaces/NetworkInterface.h"
#include "Network/NetworkState.h"

// A legged mount with seats at fixed offsets from it; it counts what the
// climbing riders ask of it.
class CLrtRide : public CGenericLeggedPuppetEntity {
public:
  INDEX lr_ctAligned = 0;
  INDEX lr_ctLookTaken = 0;
  static constexpr FLOAT LR_SEAT_HEIGHT = 2.0f;
  static constexpr FLOAT LR_APPROACH_X = 2.0f;
  CDataType *mdGetDataType(void) const override;
  Matrix34f GetSeatMatrix(const IDENT &idSeat) override {
    (void)idSeat;
    const QuatVect qv = GetPlacement();
    return QuatVect(qv.q, qv.v + Vector3f(0, LR_SEAT_HEIGHT, 0)).ToMatrix();
  }
  QuatVect GetWayToSeatPlacement(const IDENT &idSeat, INDEX iWay) override {
    (void)idSeat;
    (void)iWay;
    return QuatVect(Quaternion::Identity(), GetPlacement().v + Vector3f(LR_APPROACH_X, 0, 0));
  }
  Vector3f GetRideCameraPos(FLOAT fH, FLOAT fP, FLOAT fB) override {
    (void)fH;
    (void)fP;
    (void)fB;
    return GetPlacement().v + Vector3f(0, 3, 5);
  }
  void AlignSeatToRider(const IDENT &idSeat) override {
    (void)idSeat;
    lr_ctAligned++;
  }
  void TakeLookFromRider(const IDENT &idSeat) override {
    (void)idSeat;
    lr_ctLookTaken++;
  }
};

class LeggedRidesFixture : public LeggedWalkWorldFixture {
protected:
  SNetworkState lrf_nsSaved;

  void SetUp(void) override;
  void TearDown(void) override;

  // A booted ride at the position, and a booted rider standing at the
  // ride's approach point; both with brains.
  CLrtRide *NewRide(const Vector3f &vPosition = Vector3f(0, 0, 0));
  CGenericLeggedPuppetEntity *NewRiderBeside(CLrtRide *penRide);
  // The shared parameters' seat of that name.
  CPuppetSeatData *Seat(const char *strSeat);
  // Registers the rider on the ride's seat (way 0), plays its entering
  // sequence and steps until it is over (at most ctMost ticks); the ticks
  // it took.
  INDEX EnterSeat(CLeggedPuppetEntity *pen, CLrtRide *penRide, const char *strSeat, INDEX ctMost = 300);
  // Ticks while the puppet stays in the state; how many (at most ctMost).
  INDEX TicksIn(CPuppetEntity *pen, PuppetState ps, INDEX ctMost) {
    INDEX ct = 0;
    while (ct < ctMost && pen->en_psState == ps) {
      Steps(1);
      ct++;
    }
    return ct;
  }
};
