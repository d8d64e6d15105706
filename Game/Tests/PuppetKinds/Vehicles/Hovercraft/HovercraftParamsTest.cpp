// The hovercraft's parameter record: what a new one holds, what editors
// show of it, and what reading repairs (values that are no number).
#include "Game/PuppetKinds/Vehicles/Hovercraft/HovercraftPuppetParams.h"
#include "Game/Tests/Puppet/Support/PuppetFuzzBytesFixture.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Files/Fuzz/FuzzReadObject.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Types/DataTypeRecords.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <string>

namespace {

// Checks the parameter record through its reflected type: the tests walk the struct's member list,
// match it by index with the table _ahpmMembers and reach each value by its byte offset. For
// reading, a record is built in memory, turned into bytes by Written and read again by ReadBack,
// so repairs show up as differences between the two objects. ReadBack gives null for data that
// can't be read, and callers must check for that before they use the result.
class HovercraftParams : public PuppetFuzzBytesFixture {
protected:
  void SetUp(void) override {
    PuppetFuzzBytesFixture::SetUp();
    mdDeclareModuleBlocks("BrovikVimo_Project");
  }
  static CHovercraftPuppetParams *NewHovercraftParams(void) {
    return new (mdTypeOf<CHovercraftPuppetParams>()) CHovercraftPuppetParams;
  }
  static std::string Written(CHovercraftPuppetParams *phpp) {
    const std::string str = filFuzzObjectBytes(mdTypeOf<CHovercraftPuppetParams>(), phpp);
    // An EXPECT rather than an ASSERT, since a fatal assertion can't be used in a function that
    // returns a value.
    EXPECT_FALSE(str.empty());
    return str;
  }
  static Ptr<CHovercraftPuppetParams> ReadBack(const std::string &str) {
    return Ptr<CHovercraftPuppetParams>(filFuzzReadObject<CHovercraftPuppetParams>(
      reinterpret_cast<const uint8_t *>(str.data()), str.size()));
  }
};

// The members in order with their display names and defaults.
const struct {
  // Rows are matched with the reflected members by index, so a new, removed or moved member needs
  // the same change here.
  const char *strMember;
  const char *strDisplay;
  FLOAT fDefault;
} _ahpmMembers[] = {
  {"hpp_fAngAccelH", "Acceleration H", 500},
  {"hpp_fAngAccelB", "Acceleration B", 500},
  {"hpp_fMaxHVelocity", "Velocity H", 150},
  {"hpp_fMaxBVelocity", "Velocity B", 30},
  {"hpp_fMaxLeanBanking", "Max lean B", 90},
  {"hpp_fFrontAcceleration", "Forward acceleration", 30},
  {"hpp_fFrontDecceleration", "Forward deceleration", 20},
  {"hpp_fMaxVelForward", "Forward velocity", 20},
  {"hpp_fMaxVelBackward", "Backward velocity", 10},
  {"hpp_fSideAcceleration", "Strafe acceleration", 30},
  {"hpp_fSideDecceleration", "Strafe deceleration", 20},
  {"hpp_fMaxVelSide", "Strafe velocity", 10},
  {"hpp_fMinJumpingPeriod", "Min jumping period", 0.5f},
  {"hpp_fMaxValidSlopeForJump", "Max jump slope", 70},
  {"hpp_fMinJumpVelocity", "Min jump velocity", 5},
  {"hpp_fMaxJumpVelocity", "Max jump velocity", 20},
  {"hpp_fSpringCoef", "Spring coefficient", 30},
  {"hpp_fDampingCoef", "Damping coefficient", 0.25f},
};

// Holds only for members of type FLOAT, since the bytes at the offset are taken as one. The
// reference also lets a test write the member.
FLOAT &MemberOf(CHovercraftPuppetParams &hpp, const CDataType_StructMember &stm) {
  return *reinterpret_cast<FLOAT *>(reinterpret_cast<UBYTE *>(&hpp) + stm.stm_slOffset);
}

TEST_F(HovercraftParams, EditorsShowTheMembersInOrderWithTheirDefaults) {
  const CDataType_Struct *pdts = static_cast<CDataType_Struct *>(mdTypeOf<CHovercraftPuppetParams>());
  EXPECT_EQ(pdts->dtst_idDisplayName, IDENT("Hovercraft parameters"));
  // Fatal on a mismatch, because the loop below uses one index for both lists and could run past
  // the end of the table.
  ASSERT_EQ(pdts->dtst_ctMembers, (INDEX)std::size(_ahpmMembers));
  Ptr<CHovercraftPuppetParams> phpp(NewHovercraftParams());
  for (INDEX i = 0; i < pdts->dtst_ctMembers; i++) {
    const CDataType_StructMember &stm = pdts->dtst_astmMembers[i];
    EXPECT_EQ(stm.stm_idName, IDENT(_ahpmMembers[i].strMember)) << i;
    EXPECT_EQ(stm.stm_idDisplayName, IDENT(_ahpmMembers[i].strDisplay)) << i;
    EXPECT_EQ(MemberOf(*phpp, stm), _ahpmMembers[i].fDefault) << _ahpmMembers[i].strMember;
  }
}

TEST_F(HovercraftParams, ReadingGivesEveryNonNumberItsDefaultAndKeepsNumbers) {
  const FLOAT afBad[] = {std::numeric_limits<FLOAT>::quiet_NaN(), std::numeric_limits<FLOAT>::infinity(),
                         -std::numeric_limits<FLOAT>::infinity()};
  const CDataType_Struct *pdts = static_cast<CDataType_Struct *>(mdTypeOf<CHovercraftPuppetParams>());
  Ptr<CHovercraftPuppetParams> phpp(NewHovercraftParams());
  for (INDEX i = 0; i < pdts->dtst_ctMembers; i++) {
    // The three bad values take turns: members 0, 1 and 2 get NaN, plus and minus infinity, member
    // 3 gets NaN again.
    MemberOf(*phpp, pdts->dtst_astmMembers[i]) = afBad[i % std::size(afBad)];
  }
  phpp->hpp_fMaxVelForward = 7.0f;  // a number stays
  phpp->pp_maMovingAbilities.ma_maMovingAbilities = (MoveAbilities)(MA_WALK | MA_CANSTRAFEH);
  const std::string str = Written(phpp.Get());
  CLogLines ll(LL_WARNING);
  Ptr<CHovercraftPuppetParams> phppRead = ReadBack(str);
  ASSERT_NE(phppRead.Get(), nullptr);
  for (INDEX i = 0; i < pdts->dtst_ctMembers; i++) {
    const FLOAT fExpected = std::string(_ahpmMembers[i].strMember) == "hpp_fMaxVelForward" ? 7.0f
                                                                                           : _ahpmMembers[i].fDefault;
    EXPECT_EQ(MemberOf(*phppRead, pdts->dtst_astmMembers[i]), fExpected) << _ahpmMembers[i].strMember;
  }
  EXPECT_EQ(phppRead->pp_maMovingAbilities.ma_maMovingAbilities, (MoveAbilities)(MA_WALK | MA_CANSTRAFEH));
  // One warning a repaired member, naming it.
  const std::vector<std::string> astr = ll.Take();
  INDEX ctOwn = 0;
  for (const std::string &strLine : astr) {
    // Counts just the lines that start with this class's own reader, so warnings from elsewhere
    // don't disturb the count.
    if (strLine.find("CHovercraftPuppetParams::mdPostRead()") == 0) ctOwn++;
  }
  // The member set to 7 needs no repair, so 18 members give 17 warnings.
  EXPECT_EQ(ctOwn, pdts->dtst_ctMembers - 1) << ::testing::PrintToString(astr);
}

TEST_F(HovercraftParams, ACutOrDamagedRecordReadsWithoutAFault) {
  Ptr<CHovercraftPuppetParams> phpp(NewHovercraftParams());
  const std::string strWhole = Written(phpp.Get());
  EXPECT_EQ(ReadBack(std::string()).Get(), nullptr);
  EXPECT_EQ(ReadBack(strWhole.substr(0, strWhole.size() / 2)).Get(), nullptr);
  // The step spreads at most 48 damaged bytes over the record and is never 0: 480 bytes give a
  // step of 11 and 44 positions.
  for (size_t i = 0; i < strWhole.size(); i += strWhole.size() / 48 + 1) {
    std::string str = strWhole;
    // XOR with a value other than 0 changes the byte whatever it held, so each round reads a
    // record that really differs.
    str[i] = (char)(str[i] ^ 0x5A);
    Ptr<CHovercraftPuppetParams> phppRead = ReadBack(str);
    // Refusing a damaged record is a valid outcome. One that is accepted must still hold finite
    // numbers.
    if (phppRead.Get() == nullptr) continue;
    EXPECT_TRUE(std::isfinite(phppRead->hpp_fMaxVelForward)) << "byte " << i;
    EXPECT_TRUE(std::isfinite(phppRead->hpp_fSpringCoef)) << "byte " << i;
  }
}

}  // namespace
