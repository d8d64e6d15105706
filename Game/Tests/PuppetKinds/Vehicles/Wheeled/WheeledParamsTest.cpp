// The wheeled vehicle's parameters: what a new record holds, what editors
// and files know its members by, and what reading repairs.
#include "Game/PuppetKinds/Vehicles/Wheeled/WheeledVehiclePuppetParams.h"
#include "Game/Tests/Puppet/Support/PuppetFuzzBytesFixture.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Files/Fuzz/FuzzReadObject.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Types/DataTypeRecords.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace {

// The tests check the reflected description of the parameter record and send records through bytes
// and back. NewParams makes a record with its defaults, Written turns it into file bytes, and
// ReadBack builds a second record from them, on which the repairs done by reading can be seen.
// SetUp declares the project's module after the base fixture is ready.
class WheeledParams : public PuppetFuzzBytesFixture {
protected:
  void SetUp(void) override {
    PuppetFuzzBytesFixture::SetUp();
    mdDeclareModuleBlocks("BrovikVimo_Project");
  }
  static CWheeledVehiclePuppetParams *NewParams(void) {
    // The result is a bare pointer that the tests hand to a Ptr at once.
    return new (mdTypeOf<CWheeledVehiclePuppetParams>()) CWheeledVehiclePuppetParams;
  }
  static std::string Written(CWheeledVehiclePuppetParams *pwwpp) {
    const std::string str = filFuzzObjectBytes(mdTypeOf<CWheeledVehiclePuppetParams>(), pwwpp);
    EXPECT_FALSE(str.empty());
    return str;
  }
  static Ptr<CWheeledVehiclePuppetParams> ReadBack(const std::string &str) {
    // The result can be null when the bytes cannot be read, so callers assert on it before they
    // use a member.
    return Ptr<CWheeledVehiclePuppetParams>(filFuzzReadObject<CWheeledVehiclePuppetParams>(
      reinterpret_cast<const uint8_t *>(str.data()), str.size()));
  }
};

TEST_F(WheeledParams, EditorsAndFilesKnowTheMembersByTheirNamesAndNumbers) {
  const CDataType_Struct *pdts = static_cast<CDataType_Struct *>(mdTypeOf<CWheeledVehiclePuppetParams>());
  EXPECT_EQ(pdts->dtst_idDisplayName, IDENT("Wheeled vehicle parameters"));
  Ptr<CWheeledVehiclePuppetParams> pwwpp(NewParams());
  const struct {
    const char *strMember, *strId, *strDisplay;
    FLOAT fDefault;
  } aMembers[] = {
    {"wwpp_fMaxSpeed", "1", "Max speed", 30},
    {"wwpp_fVehicleAcceleration", "2", "Vehicle acceleration", 30},
    {"wwpp_fVehicleDecceleration", "3", "Vehicle deceleration", 10},
    {"wwpp_fWheelSteeringTorque", "5", "Wheel steering torque", 4000},
    {"wwpp_fWheelSteeringSpeed", "4", "Wheel steering speed", 90},
  };
  // This is fatal because the loop uses the member count to index aMembers, and a longer record
  // would run past the table.
  ASSERT_EQ(pdts->dtst_ctMembers, (INDEX)std::size(aMembers));
  for (INDEX i = 0; i < pdts->dtst_ctMembers; i++) {
    const CDataType_StructMember &stm = pdts->dtst_astmMembers[i];
    EXPECT_EQ(stm.stm_idName, IDENT(aMembers[i].strMember)) << i;
    // The alias is the number that stands for the member, and it need not follow the order of
    // declaration: the torque has 5 and comes before the speed with 4.
    EXPECT_EQ(stm.stm_idAlias, IDENT(aMembers[i].strId)) << i;
    EXPECT_EQ(stm.stm_idDisplayName, IDENT(aMembers[i].strDisplay)) << i;
    // The value is read through the reflected offset, so a wrong offset fails here too. The cast
    // holds only while every member is a FLOAT.
    const FLOAT fValue = *reinterpret_cast<const FLOAT *>(reinterpret_cast<const UBYTE *>(pwwpp.Get()) + stm.stm_slOffset);
    EXPECT_EQ(fValue, aMembers[i].fDefault) << aMembers[i].strMember;
  }
  // A file round trip keeps every value.
  pwwpp->wwpp_fMaxSpeed = 12.0f;
  pwwpp->wwpp_fWheelSteeringSpeed = 45.0f;
  Ptr<CWheeledVehiclePuppetParams> pwwppRead = ReadBack(Written(pwwpp.Get()));
  ASSERT_NE(pwwppRead.Get(), nullptr);
  EXPECT_EQ(pwwppRead->wwpp_fMaxSpeed, 12.0f);
  EXPECT_EQ(pwwppRead->wwpp_fWheelSteeringSpeed, 45.0f);
  // The torque was not changed, so it shows that untouched members survive next to changed ones.
  EXPECT_EQ(pwwppRead->wwpp_fWheelSteeringTorque, 4000.0f);
}

TEST_F(WheeledParams, ReadingGivesValuesThatAreNoNumbersTheirDefaults) {
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  const FLOAT fInf = std::numeric_limits<FLOAT>::infinity();
  Ptr<CWheeledVehiclePuppetParams> pwwpp(NewParams());
  // Both infinities and NaN are covered, since a test for NaN alone would let the infinities
  // through.
  pwwpp->wwpp_fMaxSpeed = fNaN;
  pwwpp->wwpp_fVehicleAcceleration = fInf;
  pwwpp->wwpp_fVehicleDecceleration = -fInf;
  pwwpp->wwpp_fWheelSteeringTorque = fNaN;
  pwwpp->wwpp_fWheelSteeringSpeed = 7.0f;  // a number stays
  const std::string str = Written(pwwpp.Get());
  // The log is caught only from here on, after writing, so the lines counted below come from
  // reading.
  CLogLines ll(LL_WARNING);
  Ptr<CWheeledVehiclePuppetParams> pwwppRead = ReadBack(str);
  ASSERT_NE(pwwppRead.Get(), nullptr);
  EXPECT_EQ(pwwppRead->wwpp_fMaxSpeed, 30.0f);
  EXPECT_EQ(pwwppRead->wwpp_fVehicleAcceleration, 30.0f);
  EXPECT_EQ(pwwppRead->wwpp_fVehicleDecceleration, 10.0f);
  EXPECT_EQ(pwwppRead->wwpp_fWheelSteeringTorque, 4000.0f);
  EXPECT_EQ(pwwppRead->wwpp_fWheelSteeringSpeed, 7.0f);
  INDEX ctOwn = 0;
  const std::vector<std::string> astr = ll.Take();
  // Only lines that begin with this class's own prefix count; lines with any other beginning are
  // left out. The four broken members give one line each, and the valid 7 gives none.
  for (const std::string &strLine : astr) ctOwn += strLine.find("CWheeledVehiclePuppetParams::mdPostRead()") == 0;
  EXPECT_EQ(ctOwn, 4) << ::testing::PrintToString(astr);
}

}  // namespace
