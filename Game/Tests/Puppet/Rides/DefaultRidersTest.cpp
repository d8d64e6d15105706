// The characters a ride carries from the start: their class follows from
// their parameters' type, they sit on their seats at once, and bad mount
// lists are reported and skipped.
#include "Game/Tests/Puppet/Rides/RideTestSupport.h"
#include "Game/Puppet/Rides/GenericCharacter.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include <gtest/gtest.h>

namespace {

class DefaultRiders : public RideFixture {
protected:
  // The lines but the notes that test parameters come from no file.
  static std::vector<std::string> Reported(const CLogLines &ll) {
    // Order and duplicates are kept, so a caller can compare the result with an exact list: one
    // extra or missing line fails the test just as a wrong text does.
    std::vector<std::string> astr;
    for (const std::string &str : ll.Lines()) {
      if (str.find("uses local resource") == std::string::npos) astr.push_back(str);
    }
    return astr;
  }
  // Instance mounts set after the ride's boot: MountDefaultRiders alone
  // makes its riders.
  void SetInstanceMounts(CPuppetEntity *penRide, CCharacterMounts *pcms) {
    // The ride holds its list by a plain pointer, so the old list must be deleted by hand before
    // the field is overwritten, or it would leak. From here on pcms belongs to the ride and the
    // tests never delete it themselves.
    if (penRide->en_hcpInstanceMounts != nullptr) {
      memDeleteTypedObject(penRide->en_hcpInstanceMounts, mdTypeOf<CCharacterMounts>());
    }
    penRide->en_hcpInstanceMounts = pcms;
  }
};

// The suffix "PuppetParams" is matched without regard to case and swapped for
// "CharacterProperties": "CTestRiderPuppetParams" keeps "CTestRider" and becomes
// "CTestRiderCharacterProperties". The bare suffix works too, with nothing in front. A name one
// letter short of it, or with a letter after it, gives an empty string and not an error.
TEST(GenericCharacterClass, ComesFromTheParametersTypeName) {
  const struct {
    const char *strType, *strClass;
  } acases[] = {
    {"CTestRiderPuppetParams", "CTestRiderCharacterProperties"},
    {"CTestRiderPUPPETPARAMS", "CTestRiderCharacterProperties"},
    {"PuppetParams", "CharacterProperties"},
    {"CPuppetParams", "CCharacterProperties"},
    {"CTestCargoParams", ""},
    {"uppetParams", ""},
    {"CPuppetParamsX", ""},
    {"", ""},
  };
  for (const auto &c : acases) {
    EXPECT_STREQ(jorrGenericCharacterClassName(c.strType).ConstData(), c.strClass) << c.strType;
  }
  // A null name is accepted and gives the same empty result as a name without the suffix.
  EXPECT_STREQ(jorrGenericCharacterClassName(nullptr).ConstData(), "");
}

// The same parameters and placement go into the refused calls and the accepted one, so the class
// name alone decides the outcome.
TEST_F(DefaultRiders, OnlyPuppetPropertiesClassesMakeGenericCharacters) {
  Ptr<CPuppetParams> ppp(new (mdTypeOf<CTestRiderPuppetParams>()) CTestRiderPuppetParams);
  const QuatVect qv(Quaternion::Identity(), Vector3f(1, 2, 3));
  // Three different reasons for refusal: a declared class based on CBaseProperties and not on
  // CPuppetProperties, a name that was never declared, and a declared class that holds parameters
  // instead of properties.
  for (const char *strClass : {"CTestCrateCharacterProperties", "CNoSuchCharacterProperties", "CPuppetParams"}) {
    CLogLines ll(LL_INFO);
    EXPECT_EQ(jorrCreateGenericCharacter(qv, strClass, ppp, Ptr<CCharacterBehavior>()), nullptr) << strClass;
    EXPECT_TRUE(ll.Has(std::string("Function jorrCreateGenericCharacter() is unable to create generic character of "
                                   "class ") + strClass + "\n"))
      << strClass << ::testing::PrintToString(ll.Lines());
  }
  // Counted after the refused calls, so the increase of one checked below belongs to the
  // successful call alone.
  const INDEX ctBefore = CountOf(mdTypeOf<CTestRiderPuppetEntity>());
  CPuppetEntity *pen = jorrCreateGenericCharacter(qv, "CTestRiderCharacterProperties", ppp, Ptr<CCharacterBehavior>());
  ASSERT_NE(pen, nullptr);
  // The entity class is not named in the call: it follows from the pairing with the properties
  // class that RideFixture::SetUp registers.
  EXPECT_EQ(pen->mdGetDataType(), mdTypeOf<CTestRiderPuppetEntity>());
  // Pointer equality: the new character shares the given parameters and does not get a copy of
  // them.
  EXPECT_EQ(pen->en_pppPuppetParams.Get(), ppp.Get());
  EXPECT_NEAR(Length(pen->GetPlacement().v - qv.v), 0.0f, 1e-4f);
  EXPECT_EQ(CountOf(mdTypeOf<CTestRiderPuppetEntity>()), ctBefore + 1);
}

// Three mounts compete for two seats. The parameters' mount names no seat and gets "Driver", the
// instance's first mount gets "Gunner", and its second finds "Driver" taken, which leaves two
// riders.
TEST_F(DefaultRiders, SitOnTheirSeatsFromTheParametersAndThenTheInstance) {
  Ptr<CPuppetParams> pppRider(new (mdTypeOf<CTestRiderPuppetParams>()) CTestRiderPuppetParams);
  Ptr<CPuppetParams> pppRide = NewRideParams({{"Driver", Vector3f(0, 1, 0)}, {"Gunner", Vector3f(0, 1, 1)}});
  // The mounts have to be in place before the parameters are written, since the ride below is
  // built from what is read back.
  pppRide->pp_hcmGenericMounts = rtsNewMounts({{"", pppRider.Get()}});
  // The rider's parameters are the ride file's part.
  pppRide = WriteRideParams(pppRide, {pppRider.Get()});
  ASSERT_NE(pppRide.Get(), nullptr);
  ASSERT_NE(pppRide->pp_hcmGenericMounts, nullptr);
  // A bare pointer into the parameters just read: the mount list in pppRide keeps the object alive
  // until rtsNewMounts takes its own references.
  CEntityParams *pepRiderRead = pppRide->pp_hcmGenericMounts->cm_acmMounts[0].cm_pppPuppetParams.Get();
  ASSERT_NE(pepRiderRead, nullptr);
  EXPECT_EQ(pepRiderRead->mdGetDataType(), mdTypeOf<CTestRiderPuppetParams>());

  CPuppetEntity *penRide =
    NewRide(pppRide, Vector3f(0, 0, 0), rtsNewMounts({{"Gunner", pepRiderRead}, {"Driver", pepRiderRead}}));
  // Made once at creation; the boot finds both seats taken.
  EXPECT_EQ(CountOf(mdTypeOf<CTestRiderPuppetEntity>()), 2);
  ASSERT_EQ(penRide->en_eaRiders.Count(), 2);
  // The order matters as well as the names. Had the instance's list gone first, "Gunner" would
  // stand at index 0.
  const char *astrSeats[] = {"Driver", "Gunner"};
  for (INDEX i = 0; i < 2; i++) {
    CPuppetEntity *penRider = dynamic_cast<CPuppetEntity *>(penRide->en_eaRiders[i].Get());
    ASSERT_NE(penRider, nullptr);
    EXPECT_EQ(rtsSeatOf(penRider), astrSeats[i]);
    EXPECT_TRUE(penRider->en_bMountee);
    EXPECT_TRUE(penRider->IsMountee());
    EXPECT_EQ(penRider->en_henRide.Get(), penRide);
    EXPECT_EQ(penRider->en_rsRidingState, RS_RIDING);
  }
  // The boot keeps the riders but forgets having made them.
  EXPECT_EQ(penRide->en_eaDefaultRiders.Count(), 0);
}

// One ride and one mount list serve both calls of MountDefaultRiders, so only the template flag
// can explain why the first makes nobody and the second makes one rider.
TEST_F(DefaultRiders, AreDeletedWithTheirRideAndNotMadeForATemplate) {
  Ptr<CPuppetParams> pppRider(new (mdTypeOf<CTestRiderPuppetParams>()) CTestRiderPuppetParams);
  CPuppetEntity *penRide = NewRide(NewRideParams({{"Driver", Vector3f(0, 1, 0)}, {"Gunner", Vector3f(0, 1, 1)}}));
  // "Gunner" is the second seat, so a rider found there got it from the mount's seat name and not
  // by falling back to the default seat.
  SetInstanceMounts(penRide, rtsNewMounts({{"Gunner", pppRider.Get()}}));
  penRide->en_bMultiSpawnerTemplate = TRUE;
  penRide->MountDefaultRiders();
  EXPECT_EQ(penRide->en_eaDefaultRiders.Count(), 0);
  penRide->en_bMultiSpawnerTemplate = FALSE;
  penRide->MountDefaultRiders();
  ASSERT_EQ(penRide->en_eaDefaultRiders.Count(), 1);
  CPuppetEntity *penRider = dynamic_cast<CPuppetEntity *>(penRide->en_eaDefaultRiders[0].Get());
  ASSERT_NE(penRider, nullptr);
  EXPECT_EQ(penRide->GetRiderOnSeat(IDENT("Gunner")).Get(), penRider);
  EXPECT_TRUE(penRider->en_bMountee);
  EXPECT_EQ(penRider->en_rsRidingState, RS_RIDING);
  // Sitting also means being attached: the rider's mechanism has the ride's mechanism as its
  // parent.
  EXPECT_EQ(penRider->en_pmch->mch_hmchParentMechanism.Get(), penRide->en_pmch);
  EXPECT_EQ(penRide->en_eaRiders.Count(), 1);
  // The list is empty as soon as this returns, but the entities are only scheduled for deletion.
  // They can be counted as gone only after FlushDeleted.
  penRide->DeleteDefaultRiders();
  EXPECT_EQ(penRide->en_eaDefaultRiders.Count(), 0);
  FlushDeleted();
  EXPECT_EQ(CountOf(mdTypeOf<CTestRiderPuppetEntity>()), 0);
}

// Six mounts give one rider and three log lines. The mount without parameters and the one whose
// type yields no class name are skipped without a line, as nothing is logged between the missing
// seat and the crate's class.
TEST_F(DefaultRiders, BadMountListsAreReportedAndSkipped) {
  Ptr<CPuppetParams> pppRider(new (mdTypeOf<CTestRiderPuppetParams>()) CTestRiderPuppetParams);
  Ptr<CPuppetParams> pppCrate(new (mdTypeOf<CTestCratePuppetParams>()) CTestCratePuppetParams);
  Ptr<CPuppetParams> pppCargo(new (mdTypeOf<CTestCargoParams>()) CTestCargoParams);
  CPuppetEntity *penRide = NewRide(NewRideParams({{"Driver", Vector3f(0, 1, 0)}, {"Gunner", Vector3f(0, 1, 1)}}));
  // The name appears in the expected messages, so it is set before any mounting.
  penRide->en_idPuppet = IDENT("Buggy");
  // Opened after the ride is made, so that lines from its creation stay out of the comparison. All
  // three levels are caught because the whole log is compared.
  CLogLines ll(LL_INFO | LL_WARNING | LL_ERROR);
  SetInstanceMounts(penRide, rtsNewMounts({
                               {"Roof", pppRider.Get()},   // no such seat
                               {"Driver", nullptr},        // no parameters
                               {"Driver", pppCargo.Get()}, // no character class
                               {"Driver", pppCrate.Get()}, // not a puppet class
                               {"Gunner", pppRider.Get()},
                               {"Gunner", pppRider.Get()}, // taken by now
                             }));
  penRide->MountDefaultRiders();
  EXPECT_EQ(Reported(ll),
            (std::vector<std::string>{
              "Can't find seat: \"Roof\" to mount character \"\" onto character \"Buggy\".\n",
              "Function jorrCreateGenericCharacter() is unable to create generic character of class "
              "CTestCrateCharacterProperties\n",
              "Generic character \"\" can't be created as mountee\n",
            }));
  ASSERT_EQ(penRide->en_eaDefaultRiders.Count(), 1);
  // A failed mount must not keep its seat: three mounts named "Driver" and none of them left
  // anybody on it.
  EXPECT_EQ(penRide->GetRiderOnSeat(IDENT("Driver")).Get(), nullptr);
  EXPECT_NE(penRide->GetRiderOnSeat(IDENT("Gunner")).Get(), nullptr);

  // A ride without seats mounts nothing of the list.
  CPuppetEntity *penBare = NewRide(NewRideParams({}));
  penBare->en_idPuppet = IDENT("Cart");
  // Empties the log, so the next comparison holds only what the second ride reports.
  ll.Take();
  SetInstanceMounts(penBare, rtsNewMounts({{"Gunner", pppRider.Get()}, {"", pppRider.Get()}, {"", pppRider.Get()}}));
  penBare->MountDefaultRiders();
  // Three mounts but two lines: the named seat is reported as not found, while the two mounts with
  // an empty seat name share a single line about the ride having no seats.
  EXPECT_EQ(Reported(ll), (std::vector<std::string>{
                          "Can't find seat: \"Gunner\" to mount character \"\" onto character \"Cart\".\n",
                          "Riders can't be mounted onto ride (Cart) that has no seats\n",
                        }));
  EXPECT_EQ(penBare->en_eaDefaultRiders.Count(), 0);
}

// Parameters that mount characters of their own kind end at a depth.
TEST_F(DefaultRiders, ParametersMountingThemselvesStopNesting) {
  Ptr<CPuppetParams> pppRider(new (mdTypeOf<CTestRiderPuppetParams>()) CTestRiderPuppetParams);
  // The rider needs a seat of its own, or its mount list would have nowhere to put the next rider
  // and the nesting would end at once.
  CPuppetSeatData &psd = pppRider->pp_csoSeats.Push();
  psd.psd_idSeatName = IDENT("Back");
  // Each character made from these parameters asks for another one made from the same parameters,
  // so only the depth limit ends the chain.
  pppRider->pp_hcmGenericMounts = rtsNewMounts({{"", pppRider.Get()}});
  CPuppetEntity *penRide = NewRide(NewRideParams({{"Driver", Vector3f(0, 1, 0)}}));
  CLogLines ll(LL_WARNING);
  SetInstanceMounts(penRide, rtsNewMounts({{"", pppRider.Get()}}));
  penRide->MountDefaultRiders();
  EXPECT_TRUE(ll.HasPrefix("Mounted characters nest too deep on ride")) << ::testing::PrintToString(ll.Lines());
  // The ride lists just the rider on its own seat; the nested ones sit on other riders.
  EXPECT_EQ(penRide->en_eaDefaultRiders.Count(), 1);
  // An upper bound and not an exact count, so the depth limit may be lowered without touching this
  // test.
  EXPECT_LE(CountOf(mdTypeOf<CTestRiderPuppetEntity>()), 8);
  // The parameters hold themselves: the cycle is broken for their release.
  CCharacterMounts *pcms = pppRider->pp_hcmGenericMounts;
  // The field is cleared before the list is deleted, so the parameters never point at a deleted
  // list. The list's reference to them goes with it, which leaves the local pppRider to release
  // them.
  pppRider->pp_hcmGenericMounts = nullptr;
  memDeleteTypedObject(pcms, mdTypeOf<CCharacterMounts>());
}

}  // namespace
