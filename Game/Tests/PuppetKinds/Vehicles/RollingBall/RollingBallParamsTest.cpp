// The rolling ball's parameter record: what a new one holds, what editors
// show of it, and what reading repairs (values that are no number).
#include "Game/PuppetKinds/Vehicles/RollingBall/RollingBallPuppetParams.h"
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

class RollingBallParams : public PuppetFuzzBytesFixture {
protected:
  void SetUp(void) override {
    PuppetFuzzBytesFixture::SetUp();
    mdDeclareModuleBlocks("BrovikVimo_Project");
  }
  static CRollingBallPuppetParams *NewParams(void) {
    return new (mdTypeOf<CRollingBallPuppetParams>()) CRollingBallPuppetParams;
  }
  // Passes the record through bytes into a second object, so that the repair done on reading runs.
  // The caller compares the result with the record it wrote and must check it for null first.
  static Ptr<CRollingBallPuppetParams> WrittenAndReadBack(CRollingBallPuppetParams *prbpp) {
    const std::string str = filFuzzObjectBytes(mdTypeOf<CRollingBallPuppetParams>(), prbpp);
    EXPECT_FALSE(str.empty());
    return Ptr<CRollingBallPuppetParams>(filFuzzReadObject<CRollingBallPuppetParams>(
      reinterpret_cast<const uint8_t *>(str.data()), str.size()));
  }
};

TEST_F(RollingBallParams, ANewRecordHoldsTheDefaultsAndEditorsShowThemInOrder) {
  Ptr<CRollingBallPuppetParams> prbpp(NewParams());
  const CRollingBallPuppetParams &rbpp = *prbpp;
  const CDataType_Struct *pdts = static_cast<CDataType_Struct *>(mdTypeOf<CRollingBallPuppetParams>());
  EXPECT_EQ(pdts->dtst_idDisplayName, IDENT("Rolling ball parameters"));
  const struct {
    const char *strMember;
    const char *strDisplay;
    FLOAT fValue, fDefault;
  } aMembers[] = {
    {"rbpp_fMaxLinearVelocity", "Max linear velocity", rbpp.rbpp_fMaxLinearVelocity, 30},
    {"rbpp_fLinearAccel", "Linear acceleration", rbpp.rbpp_fLinearAccel, 10},
    {"rbpp_fMinJumpVelocity", "Min jump velocity", rbpp.rbpp_fMinJumpVelocity, 10},
    {"rbpp_fMaxJumpVelocity", "Max jump velocity", rbpp.rbpp_fMaxJumpVelocity, 25},
    {"rbpp_fMaxValidSlopeForJump", "Max valid slope for jump", rbpp.rbpp_fMaxValidSlopeForJump, 60},
    {"rbpp_fSeatRotationVelocity", "Seat rotation velocity", rbpp.rbpp_fSeatRotationVelocity, 360},
    {"rbpp_slAccumulatedImpulseNonBraking", "Accumulated damage for non braking",
     (FLOAT)rbpp.rbpp_slAccumulatedImpulseNonBraking, 50},
    {"rbpp_fNonBrakingPeriodAfterImpulse", "Non braking period after force impulse",
     rbpp.rbpp_fNonBrakingPeriodAfterImpulse, 1},
    {"rbpp_bDiscardVelocityUponImpulse", "Discard velocity upon impulse", (FLOAT)rbpp.rbpp_bDiscardVelocityUponImpulse,
     1},
  };
  // The loop below indexes aMembers by the type's own member count, so unequal counts must end the
  // test here. A member added to the record needs a row at the same position, as names are
  // compared in order.
  ASSERT_EQ(pdts->dtst_ctMembers, (INDEX)std::size(aMembers));
  for (INDEX i = 0; i < pdts->dtst_ctMembers; i++) {
    const auto &m = aMembers[i];
    EXPECT_EQ(pdts->dtst_astmMembers[i].stm_idName, IDENT(m.strMember)) << i;
    EXPECT_EQ(pdts->dtst_astmMembers[i].stm_idDisplayName, IDENT(m.strDisplay)) << m.strMember;
    EXPECT_EQ(m.fValue, m.fDefault) << m.strMember;
  }
}

TEST_F(RollingBallParams, EveryNonNumberTakesTheValueOfANewRecordAndNumbersStay) {
  Ptr<CRollingBallPuppetParams> prbpp(NewParams());
  Ptr<CRollingBallPuppetParams> prbppNew(NewParams());
  const CDataType_Struct *pdts = static_cast<CDataType_Struct *>(mdTypeOf<CRollingBallPuppetParams>());
  std::vector<INDEX> aiOffsets;
  for (INDEX i = 0; i < pdts->dtst_ctMembers; i++) {
    const CDataType_StructMember &stm = pdts->dtst_astmMembers[i];
    // Members are picked by name: the prefix "rbpp_f" marks the floats, while "rbpp_sl" and
    // "rbpp_b" are passed over. The write below treats each picked member as a FLOAT, so the
    // prefix has to match the type.
    if (std::string(stm.stm_idName.GetName()).rfind("rbpp_f", 0) != 0) continue;
    // The member's index chooses the bad value: indices 0, 2 and 4 get NaN, while 1, 3, 5 and 7
    // get minus infinity, so both kinds of non-number are covered.
    aiOffsets.push_back((INDEX)stm.stm_slOffset);
    *reinterpret_cast<FLOAT *>(reinterpret_cast<UBYTE *>(prbpp.Get()) + stm.stm_slOffset) =
      (i % 2 == 0) ? std::numeric_limits<FLOAT>::quiet_NaN() : -std::numeric_limits<FLOAT>::infinity();
  }
  // Six floats come before the damage threshold and one after it. Without this count, a changed
  // prefix would leave the loops below with nothing to check.
  ASSERT_EQ(aiOffsets.size(), 7u);
  // Both values differ from the defaults of 50 and TRUE, so a read that reset the whole record
  // instead of single members would show.
  prbpp->rbpp_slAccumulatedImpulseNonBraking = 120;
  prbpp->rbpp_bDiscardVelocityUponImpulse = FALSE;
  CLogLines ll(LL_WARNING);
  Ptr<CRollingBallPuppetParams> prbppRead = WrittenAndReadBack(prbpp.Get());
  ASSERT_NE(prbppRead.Get(), nullptr);
  for (const INDEX iOffset : aiOffsets) {
    const FLOAT fRead = *reinterpret_cast<const FLOAT *>(reinterpret_cast<const UBYTE *>(prbppRead.Get()) + iOffset);
    const FLOAT fNew = *reinterpret_cast<const FLOAT *>(reinterpret_cast<const UBYTE *>(prbppNew.Get()) + iOffset);
    // Exact comparison is enough: a NaN that survived reading equals nothing, and a surviving
    // infinity differs from the finite default.
    EXPECT_EQ(fRead, fNew) << iOffset;
  }
  EXPECT_EQ(prbppRead->rbpp_slAccumulatedImpulseNonBraking, 120);
  EXPECT_FALSE(prbppRead->rbpp_bDiscardVelocityUponImpulse);
  INDEX ctOwn = 0;
  for (const std::string &strLine : ll.Take()) {
    // Reading may log other warnings too, so only lines that name the record's own mdPostRead()
    // count, one for each repaired float.
    if (strLine.find("CRollingBallPuppetParams::mdPostRead()") != std::string::npos) ctOwn++;
  }
  EXPECT_EQ(ctOwn, 7);
}

}  // namespace
