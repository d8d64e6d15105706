#pragma once
// For the tests of rides and riders: a ride whose parameters (seats and
// mounted characters) go through an ".ep" file of their own, on a box model
// with a seat attachment for each seat; box riders; and a rider class made
// from its parameters' type as mounted characters are.

#include "Game/Tests/Puppet/Lifecycle/PuppetLifecycleSupport.h"
#include "Game/Tests/Support/CoreFileTypesScope.h"
#include "Engine/Base/Tests/LogLines.h"

// A generic rider: "CTestRiderPuppetParams" make "CTestRiderCharacterProperties",
// which make this puppet on a box model.
class CTestRiderPuppetParams : public CPuppetParams {
public:
  CDataType *mdGetDataType(void) const override;
};
class CTestRiderCharacterProperties : public CPuppetProperties {
public:
  CDataType *mdGetDataType(void) const override;
};
class CTestRiderPuppetEntity : public CPuppetEntity {
public:
  CDataType *mdGetDataType(void) const override;
  Ptr<CModelConfiguration> GetModel(void) override;
};
// Parameters whose class name asks for properties that make no puppet.
class CTestCratePuppetParams : public CPuppetParams {
public:
  CDataType *mdGetDataType(void) const override;
};
class CTestCrateCharacterProperties : public CBaseProperties {
public:
  CDataType *mdGetDataType(void) const override;
};
// Parameters whose class name names no character at all.
class CTestCargoParams : public CPuppetParams {
public:
  CDataType *mdGetDataType(void) const override;
};

// One seat of the test ride: its name, its attachment's place on the ride
// and its flags.
struct SRideTestSeat {
  const char *rts_strName;
  Vector3f rts_vPosition;
  ULONG rts_ulFlags = 0;
};

class RideFixture : public PuppetLifecycleFixture {
protected:
  static constexpr const char *RF_PARAMS_FILE = "Temp/RideTest/Ride.ep";
  CCoreFileTypesScope rf_cft;

  void SetUp(void) override;
  void TearDown(void) override;

  // Ride parameters with the seats, each attached at "<name>Attachment"
  // with its rider sitting in "Sit" and attached to the ride's part "Root";
  // the ride's model has the attachments.
  Ptr<CPuppetParams> NewRideParams(std::initializer_list<SRideTestSeat> arts);
  // The parameters written to the ride's ".ep" file with the parts it
  // holds (mounted characters' parameters) and read back.
  Ptr<CPuppetParams> WriteRideParams(Ptr<CPuppetParams> ppp, std::initializer_list<CResource *> apresParts = {});
  // A booted ride at the position with the parameters and a box model
  // carrying the seats' attachments.
  CPuppetEntity *NewRide(const Ptr<CPuppetParams> &ppp, const Vector3f &vPosition = Vector3f(0, 0, 0),
                         CCharacterMounts *pcmsInstance = nullptr);
  // Deleted entities leave the world.
  void FlushDeleted(void);
  // A booted box rider whose model has the sitting animation "Sit".
  CPuppetEntity *NewRider(const Vector3f &vPosition = Vector3f(0, 0, 5));

private:
  std::vector<SRideTestSeat> rf_artsSeats;
};

// Mounts of (seat, parameters) in order; the caller owns the record.
CCharacterMounts *rtsNewMounts(std::initializer_list<std::pair<const char *, CEntityParams *>> amounts);
// Whether the puppet's model plays the animation.
BOOL rtsPlays(CPuppetEntity *pen, const char *strAnimation);
// A seat's name on the rider of the ride, or "" for none.
std::string rtsSeatOf(CPuppetEntity *penRider);
