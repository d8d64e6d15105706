#pragma once
// For the tests of riding: rides and riders made from the box model (each
// has a body and the mechanism "Default"), seats given in the ride's own
// parameters, brains that note what their puppets tell them, and a script
// interface that records riding's events.

#include "Game/Tests/Puppet/Lifecycle/PuppetLifecycleSupport.h"
#include "Game/Tests/Puppet/Damage/PuppetDamageSupport.h"
#include "Game/Puppet/Tools/CharacterTool.h"
#include <string>
#include <vector>

// A brain that notes its AI moments, exits and stopped-riding notices, and
// enters rides by teleporting when the test says so.
class CRdtBrain : public CBrainEntity {
public:
  std::vector<std::string> rb_astrNotes;
  BOOL rb_bTeleports = FALSE;
  CDataType *mdGetDataType(void) const override;
  BOOL EntersRidesByTeleport(void) override { return rb_bTeleports; }
  BOOL HandleAIMoment(const IDENT &idAIMoment) override {
    rb_astrNotes.push_back(idAIMoment.GetName());
    return CBrainEntity::HandleAIMoment(idAIMoment);
  }
  // Kept as the pending moment while moments are not handled, and noted once either way.
  void OnStartRiding(void) override {
    if (!(en_ulExecutionAbilities & EAF_AI_MOMENT_HANDLING)) rb_astrNotes.push_back("StartRiding");
    CBrainEntity::OnStartRiding();
  }
  void ExitFromRide(void) override {
    rb_astrNotes.push_back("exit");
    CBrainEntity::ExitFromRide();
  }
  void OnStoppedRiding(void) override {
    rb_astrNotes.push_back("stopped");
    CBrainEntity::OnStoppedRiding();
  }
};

// A ride a player may use: it offers to be taken.
class CRdtRide : public CPuppetEntity {
public:
  CDataType *mdGetDataType(void) const override;
  ULONG GetManipulationFlags(void) const override { return OMF_CAN_BE_TAKEN; }
};

class RidingFixture : public PuppetLifecycleFixture {
protected:
  FLOAT rf_fFixedRateSaved = 0.0f;

  void SetUp(void) override;
  void TearDown(void) override;
  // A living ride at the position with seats of those names (its own
  // parameters), and a living rider.
  CPuppetEntity *NewRide(std::initializer_list<const char *> astrSeats, const Vector3f &vPosition = Vector3f(0, 0, 0));
  CPuppetEntity *NewRider(void);
  // The puppet's new brain.
  CRdtBrain *GiveBrain(CPuppetEntity *pen);
  static CPuppetSeatData *SeatData(CPuppetEntity *penRide, const char *strSeat);
  // The rider registered on the seat and sitting there, seen by both steps.
  static void SitOn(CPuppetEntity *penRider, CPuppetEntity *penRide, const char *strSeat);
  // Simulation steps of 0.1 s for at least the seconds.
  void RunFor(FLOAT fSeconds);
  // A tool in no file that a rider may want to hold.
  static Ptr<CCharacterTool> NewRidingTool(const char *strName);
};
