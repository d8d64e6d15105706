// The two weapon parameter records: their defaults, how the files see them,
// and what reading does with values the weapon cannot use.
#include "Game/Weapons/Params/WeaponParams.h"
#include "Game/Weapons/Params/WeaponParamsChecks.h"
#include "Game/Tests/Support/GameTypesFixture.h"
#include "Engine/Base/Curves/GraphKinds.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Files/Fuzz/FuzzReadObject.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Types/DataTypeRecords.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace {

// Clearing the repair reports both before and after a test makes the once-only reports countable:
// a member reported by an earlier test would otherwise stay silent in this one.
class WeaponParamsRecords : public GameTypesFixture {
protected:
  void SetUp(void) override {
    GameTypesFixture::SetUp();
    // The vibrations' type lives in the input module.
    mdDeclareModuleBlocks("Input");
    wpnForgetParamsRepairReports();
  }
  void TearDown(void) override { wpnForgetParamsRepairReports(); }

  // The record goes out to bytes and comes back as a second object, so pt is left as the test
  // filled it. The result is null when the reader refuses the bytes, which is why callers assert
  // on it before use.
  template<class T> Ptr<T> WriteAndRead(T *pt) {
    const std::string str = filFuzzObjectBytes(mdTypeOf<T>(), pt);
    // EXPECT rather than ASSERT, because a fatal assertion needs a function that returns void.
    EXPECT_FALSE(str.empty());
    return Ptr<T>(filFuzzReadObject<T>(reinterpret_cast<const uint8_t *>(str.data()), str.size()));
  }
};

// Looks a member up by the name the files use. The cast is unchecked, so pdt must be a struct
// type. piIndex is written only on a match: a caller that starts with -1 still has -1 after a
// miss.
const CDataType_StructMember *FindWeaponParamsMember(CDataType *pdt, const char *strName, INDEX *piIndex = nullptr) {
  const CDataType_Struct *pdts = static_cast<const CDataType_Struct *>(pdt);
  for (INDEX i = 0; i < pdts->dtst_ctMembers; i++) {
    if (pdts->dtst_astmMembers[i].stm_idName == IDENT(strName)) {
      if (piIndex != nullptr) *piIndex = i;
      return &pdts->dtst_astmMembers[i];
    }
  }
  return nullptr;
}

TEST_F(WeaponParamsRecords, NewRecordsHoldTheirDefaults) {
  CBaseWeaponParams *pbwp = new (mdTypeOf<CBaseWeaponParams>()) CBaseWeaponParams;
  Ptr<CBaseWeaponParams> pKeep(pbwp);
  // EXPECT_EQ compares floats exactly, so a default has to be the very float its literal gives;
  // being one rounding step away fails.
  EXPECT_EQ(pbwp->bwp_fDoubleWeaponFireDelay, 0.2f);
  EXPECT_EQ(pbwp->bwp_fSpinUpTime, 0.5f);
  EXPECT_EQ(pbwp->bwp_fSpinDownTime, 3.0f);
  EXPECT_EQ(pbwp->bwp_fSpinSpeed, 500.0f);
  EXPECT_EQ(pbwp->bwp_bRemoveRecoilAnimOnEnd, 1);
  EXPECT_EQ(pbwp->bwp_fFrequencyX, 10.0f);
  EXPECT_EQ(pbwp->bwp_fFrequencyY, 8.0f);
  EXPECT_EQ(pbwp->bwp_ctFiresToReload, 0);
  EXPECT_EQ(pbwp->bwp_fOffsetZ, 0.4f);
  EXPECT_EQ(pbwp->bwp_fOffsetZExponent, 2.0f);
  EXPECT_TRUE(pbwp->bwp_bAutoaimingH && pbwp->bwp_bAutoaimingV);
  EXPECT_EQ(pbwp->bwp_pmcModel.Get(), nullptr);
  EXPECT_EQ(pbwp->bwp_pgrAutoAimingAngle, nullptr);
  CBaseWeaponRenderingParams *pbwrp = new (mdTypeOf<CBaseWeaponRenderingParams>()) CBaseWeaponRenderingParams;
  Ptr<CBaseWeaponRenderingParams> pKeepRendering(pbwrp);
  EXPECT_EQ(pbwrp->bwrp_vPosition, Vector3f(0.3f, -0.5f, -0.7f));
  EXPECT_EQ(pbwrp->bwrp_vPositionDoubleWeapon, Vector3f(0.3f, -0.5f, -0.7f));
  // Degrees: a quarter turn.
  EXPECT_EQ(pbwrp->bwrp_fFOV, 90.0f);
  EXPECT_EQ(pbwrp->bwrp_fFOVDoubleWeapon, 90.0f);
  EXPECT_EQ(pbwrp->bwrp_fFrontClipDist, 0.1f);
  EXPECT_EQ(pbwrp->bwrp_fBobbingMul, 1.0f);
}

TEST_F(WeaponParamsRecords, TheFilesSeeTheMembersInOrderWithTheirLabels) {
  // The indexes count from 0 in declaration order. They run from the first member to the last, 29
  // of 30, so a member added or removed in between shifts the later rows. Adding one after index
  // 5, for example, would put bwp_fReloadDuration at 10 instead of 9.
  const struct {
    const char *strMember;
    INDEX iIndex;
    const char *strLabel;
  } aCases[] = {
    {"bwp_pmcModel", 0, "Model"},
    {"bwp_ctFiresToReload", 3, "Shoots to reload"},
    {"bwp_fChargingAutoFireTime", 5, "Full charged auto fire time"},
    {"bwp_fReloadDuration", 9, "Duration of reload"},
    {"bwp_fSpinSpeed", 21, "Spin speed"},
    {"bpw_pflpFiringFastLight", 23, "Firing fast light"},
    {"bwp_bAutoaimingH", 27, "Autoaim horizontally"},
    {"bwp_pgrAutoAimingAngle", 29, "Autoaiming angle (over distance)"},
  };
  CDataType *pdt = mdTypeOf<CBaseWeaponParams>();
  EXPECT_EQ(static_cast<CDataType_Struct *>(pdt)->dtst_ctMembers, 30);
  for (const auto &c : aCases) {
    INDEX iIndex = -1;
    const CDataType_StructMember *pstm = FindWeaponParamsMember(pdt, c.strMember, &iIndex);
    // Stops here on a missing member, since the label check below reads through the pointer. The
    // streamed name tells which row failed.
    ASSERT_NE(pstm, nullptr) << c.strMember;
    EXPECT_EQ(iIndex, c.iIndex) << c.strMember;
    EXPECT_STREQ(pstm->stm_idDisplayName.GetName(), c.strLabel) << c.strMember;
  }
  // The record owns its curve: a read or a copy makes its own.
  EXPECT_NE(FindWeaponParamsMember(pdt, "bwp_pgrAutoAimingAngle")->stm_ulFlags & MDF_OWNS, 0u);
  // The member's name starts with bpw_, unlike its neighbours, and the files know it by that
  // spelling. Renaming it to match the others would change what the files see, and this line would
  // fail.
  EXPECT_EQ(FindWeaponParamsMember(pdt, "bwp_pflpFiringFastLight"), nullptr);
  CDataType *pdtRendering = mdTypeOf<CBaseWeaponRenderingParams>();
  INDEX iIndex = -1;
  const CDataType_StructMember *pstm = FindWeaponParamsMember(pdtRendering, "bwrp_vPositionDoubleWeapon", &iIndex);
  ASSERT_NE(pstm, nullptr);
  EXPECT_EQ(iIndex, 4);
  EXPECT_STREQ(pstm->stm_idDisplayName.GetName(), "Position in double weapon mode");
  EXPECT_EQ(static_cast<CDataType_Struct *>(pdtRendering)->dtst_ctMembers, 8);
  // Scripts know them by their former names.
  EXPECT_EQ(mdFindDataTypeByFormerName(IDENT("SBaseWeaponParams")), pdt);
  // The pointers are compared, so a former name has to lead to the same type object, not to a
  // second type that looks like it.
  EXPECT_EQ(mdFindDataTypeByFormerName(IDENT("SBaseWeaponRenderingParams")), pdtRendering);
}

TEST_F(WeaponParamsRecords, AReadRecordKeepsItsValuesAndItsOwnCurve) {
  CBaseWeaponParams *pbwp = new (mdTypeOf<CBaseWeaponParams>()) CBaseWeaponParams;
  Ptr<CBaseWeaponParams> pKeep(pbwp);
  // Both values differ from the defaults, 0 and 500, so a read that dropped them and kept a fresh
  // record's values would fail.
  pbwp->bwp_ctFiresToReload = 8;
  pbwp->bwp_fSpinSpeed = 250.0f;
  // The curve gets no points: the test asks whether a separate curve comes back, not what it
  // holds.
  pbwp->bwp_pgrAutoAimingAngle = new (mdTypeOf<CLinearGraph>()) CLinearGraph;
  ASSERT_NE(pbwp->bwp_pgrAutoAimingAngle, nullptr);
  // Listening starts just before the read, and the check at the end wants no line at all: a record
  // with usable values must cause no repair report.
  CLogLines ll(LL_WARNING | LL_ERROR);
  Ptr<CBaseWeaponParams> pRead = WriteAndRead(pbwp);
  ASSERT_NE(pRead.Get(), nullptr);
  EXPECT_EQ(pRead->bwp_ctFiresToReload, 8);
  EXPECT_EQ(pRead->bwp_fSpinSpeed, 250.0f);
  ASSERT_NE(pRead->bwp_pgrAutoAimingAngle, nullptr);
  EXPECT_NE(pRead->bwp_pgrAutoAimingAngle, pbwp->bwp_pgrAutoAimingAngle);
  EXPECT_TRUE(ll.Lines().empty());
}

TEST_F(WeaponParamsRecords, ValuesTheWeaponCannotUseTakeDefaultsReportedOncePerClassAndMember) {
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  const FLOAT fInf = std::numeric_limits<FLOAT>::infinity();
  CBaseWeaponParams *pbwp = new (mdTypeOf<CBaseWeaponParams>()) CBaseWeaponParams;
  Ptr<CBaseWeaponParams> pKeep(pbwp);
  // Three bad values around a good one. NaN becomes the default 0.5, minus infinity becomes 0 and
  // the count -3 becomes 0, while 0.75 must come back untouched. That shows the repair works
  // member by member and does not reset the whole record.
  pbwp->bwp_fSpinUpTime = fNaN;
  pbwp->bwp_fMaxRecoilDuration = -fInf;
  pbwp->bwp_fChargingTime = 0.75f;
  pbwp->bwp_ctFiresToReload = -3;
  CBaseWeaponRenderingParams *pbwrp = new (mdTypeOf<CBaseWeaponRenderingParams>()) CBaseWeaponRenderingParams;
  Ptr<CBaseWeaponRenderingParams> pKeepRendering(pbwrp);
  // Only y is unusable, so 5, infinity, 6 must read back as 5, 0, 6: a vector is repaired by
  // component, and its report names the component as ".y".
  pbwrp->bwrp_vAngleDoubleWeapon = Vector3f(5, fInf, 6);
  pbwrp->bwrp_fFOV = fNaN;
  CLogLines ll(LL_WARNING);
  // The second read meets the same bad values, since reading changes the copy and not the source.
  // It must repair them again but add no further warning.
  for (INDEX iRead = 0; iRead < 2; iRead++) {
    Ptr<CBaseWeaponParams> pRead = WriteAndRead(pbwp);
    ASSERT_NE(pRead.Get(), nullptr);
    EXPECT_EQ(pRead->bwp_fSpinUpTime, 0.5f);
    EXPECT_EQ(pRead->bwp_fMaxRecoilDuration, 0.0f);
    EXPECT_EQ(pRead->bwp_fChargingTime, 0.75f);
    EXPECT_EQ(pRead->bwp_ctFiresToReload, 0);
    Ptr<CBaseWeaponRenderingParams> pReadRendering = WriteAndRead(pbwrp);
    ASSERT_NE(pReadRendering.Get(), nullptr);
    EXPECT_EQ(pReadRendering->bwrp_vAngleDoubleWeapon, Vector3f(5, 0, 6));
    EXPECT_EQ(pReadRendering->bwrp_fFOV, 90.0f);
  }
  // Each class and member once, however often it is read.
  const char *astrReported[][2] = {
    {"bwp_fSpinUpTime", "CBaseWeaponParams"},
    {"bwp_fMaxRecoilDuration", "CBaseWeaponParams"},
    {"bwp_ctFiresToReload", "CBaseWeaponParams"},
    {"bwrp_vAngleDoubleWeapon.y", "CBaseWeaponRenderingParams"},
    {"bwrp_fFOV", "CBaseWeaponRenderingParams"},
  };
  // The text looked for ends after " in ", so what the message names there is not checked.
  for (const auto &astr : astrReported) {
    EXPECT_EQ(ll.Count(LL_WARNING, std::string("Member ") + astr[0] + " of " + astr[1] + " in "), 1) << astr[0];
  }
  // With the five rows found once each, a total of five leaves no room for another warning, such
  // as one about the good bwp_fChargingTime.
  EXPECT_EQ(ll.Lines().size(), 5u);
}

TEST_F(WeaponParamsRecords, DamagedFilesAreRefusedOrReadIntoUsableRecords) {
  CBaseWeaponParams *pbwp = new (mdTypeOf<CBaseWeaponParams>()) CBaseWeaponParams;
  Ptr<CBaseWeaponParams> pKeep(pbwp);
  pbwp->bwp_ctFiresToReload = 2;
  const std::string strGood = filFuzzObjectBytes(mdTypeOf<CBaseWeaponParams>(), pbwp);
  ASSERT_FALSE(strGood.empty());
  CLogLines ll;  // the reader's own messages stay out of the test's output
  // About 48 places are tried whatever the size: 480 bytes give a step of 10. Under 48 bytes the
  // division gives 0, and the minimum of 1 keeps the loop moving.
  const INDEX ctStep = std::max<INDEX>(1, (INDEX)strGood.size() / 48);
  for (INDEX iCut = 0; iCut < (INDEX)strGood.size(); iCut += ctStep) {
    // Cut short, and with one byte turned over.
    std::string strFlipped = strGood;
    // Inverting the eight bits guarantees a changed byte, whatever it held.
    strFlipped[iCut] = (char)~strFlipped[iCut];
    // At iCut 0 the cut string is empty, so a file of no bytes is tried too.
    for (const std::string &str : {strGood.substr(0, iCut), strFlipped}) {
      Ptr<CBaseWeaponParams> pRead(
        filFuzzReadObject<CBaseWeaponParams>(reinterpret_cast<const uint8_t *>(str.data()), str.size()));
      // A refusal is a good outcome; only a record that was returned has to be usable.
      if (pRead.Get() == nullptr) continue;
      // The count is not compared with 2, as a turned byte may give another valid number. The
      // record only has to hold values within range.
      EXPECT_GE(pRead->bwp_ctFiresToReload, 0) << iCut;
      EXPECT_TRUE(std::isfinite(pRead->bwp_fSpinUpTime) && std::isfinite(pRead->bwp_fChargingTime)) << iCut;
    }
  }
}

}  // namespace
