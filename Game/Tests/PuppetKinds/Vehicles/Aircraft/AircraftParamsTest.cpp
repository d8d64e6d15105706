// The aircraft's parameter records: what a new one holds, what editors show
// of them, files that name the leaning switches by their older names, and
// what reading repairs (actions outside their enumeration, values that are
// no number).
#include "Game/PuppetKinds/Vehicles/Aircraft/AircraftPuppetParams.h"
#include "Game/Tests/Puppet/Support/PuppetFuzzBytesFixture.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Files/Fuzz/FuzzReadObject.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Types/DataTypeRecords.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace {

// Fixture for tests that write a parameter record to bytes and read it back. Written and ReadBack
// are the two halves of that round trip, so a value set on one record can be compared with what
// loading makes of it.
class AircraftParams : public PuppetFuzzBytesFixture {
protected:
  void SetUp(void) override {
    PuppetFuzzBytesFixture::SetUp();
    mdDeclareModuleBlocks("BrovikVimo_Project");
  }
  // The record is allocated through its data type, and callers put the bare pointer into a Ptr at
  // once to hold it.
  static CAircraftPuppetParams *NewParams(void) {
    return new (mdTypeOf<CAircraftPuppetParams>()) CAircraftPuppetParams;
  }
  // An empty result only marks the test as failed and is still returned, so the caller goes on
  // with it.
  static std::string Written(CAircraftPuppetParams *papp) {
    const std::string str = filFuzzObjectBytes(mdTypeOf<CAircraftPuppetParams>(), papp);
    EXPECT_FALSE(str.empty());
    return str;
  }
  // The result can be null when the bytes give no record, so each test asserts on it before
  // looking at members.
  static Ptr<CAircraftPuppetParams> ReadBack(const std::string &str) {
    return Ptr<CAircraftPuppetParams>(filFuzzReadObject<CAircraftPuppetParams>(
      reinterpret_cast<const uint8_t *>(str.data()), str.size()));
  }
};

// Searches by stored name, not by display name or alias, and gives null when the type or the
// member isn't found. The pointer leads into the type's own member table, not to a copy, which is
// what lets CWithoutOlderName change the entry.
const CDataType_StructMember *FindMember(const char *strType, const char *strMember) {
  const CDataType_Struct *pdts = static_cast<CDataType_Struct *>(mdFindDataTypeByName(strType));
  if (pdts == nullptr) return nullptr;
  for (INDEX i = 0; i < pdts->dtst_ctMembers; i++) {
    if (pdts->dtst_astmMembers[i].stm_idName == IDENT(strMember)) return &pdts->dtst_astmMembers[i];
  }
  return nullptr;
}

TEST_F(AircraftParams, ANewRecordFliesWithTheDefaultTuning) {
  Ptr<CAircraftPuppetParams> papp(NewParams());
  const CAircraftPuppetParams &app = *papp;
  EXPECT_TRUE(app.app_bFrontDirInXZPlane);
  EXPECT_TRUE(app.app_bSlowDownWhenTurning);
  EXPECT_TRUE(app.app_bLeanPWhenMoving);
  EXPECT_TRUE(app.app_bLeanBWhenMoving);
  const struct {
    FLOAT fValue, fDefault;
    const char *strMember;
  } aFloats[] = {
    {app.app_fMaxLeanP, 20, "MaxLeanP"}, {app.app_fMaxLeanB, 60, "MaxLeanB"},
    {app.app_fMaxFrontVel, 30, "MaxFrontVel"}, {app.app_fFrontAcceleration, 30, "FrontAcceleration"},
    {app.app_fFrontDeceleration, 30, "FrontDeceleration"}, {app.app_fMaxUpVel, 15, "MaxUpVel"},
    {app.app_fUpAcceleration, 30, "UpAcceleration"}, {app.app_fUpDeceleration, 30, "UpDeceleration"},
    {app.app_fMaxRightVel, 15, "MaxRightVel"}, {app.app_fRightAcceleration, 30, "RightAcceleration"},
    {app.app_fRightDeceleration, 30, "RightDeceleration"}, {app.app_fAngAccelH, 500, "AngAccelH"},
    {app.app_fAngAccelP, 500, "AngAccelP"}, {app.app_fAngAccelB, 1000, "AngAccelB"},
    {app.app_fAngVelH, 60, "AngVelH"}, {app.app_fAngVelP, 30, "AngVelP"}, {app.app_fAngVelB, 80, "AngVelB"},
    {app.app_fAirResistanceForLeaningP, 2, "AirResistanceForLeaningP"},
    {app.app_fAirResistanceForLeaningB, 0.5f, "AirResistanceForLeaningB"},
  };
  // Exact comparison works here because each default, 0.5 included, has an exact FLOAT value. The
  // member's name is printed on a mismatch.
  for (const auto &f : aFloats) EXPECT_EQ(f.fValue, f.fDefault) << f.strMember;
  // Left and right turn; forward, back, up and down move; looking does nothing.
  const CAircraftPlayerControls &apc = app.app_apcPlayerControls;
  EXPECT_EQ(apc.apc_aaMoveLR, AA_ROT_H);
  EXPECT_EQ(apc.apc_aaMoveFB, AA_MOVE_FB);
  EXPECT_EQ(apc.apc_aaMoveUD, AA_MOVE_UD);
  EXPECT_EQ(apc.apc_aaLookLR, AA_NONE);
  EXPECT_EQ(apc.apc_aaLookFB, AA_NONE);
}

TEST_F(AircraftParams, EditorsShowTheMembersInOrderUnderTheirNames) {
  const CDataType_Struct *pdts = static_cast<CDataType_Struct *>(mdTypeOf<CAircraftPuppetParams>());
  EXPECT_EQ(pdts->dtst_idDisplayName, IDENT("Aircraft parameters"));
  const char *const astrDisplay[] = {
    "Player controls", "Front dir in XZ plane", "Slow down when turning", "Lean P when moving", "Max lean P",
    "Lean B when moving", "Max lean B", "Max front velocity", "Front acceleration", "Front deceleration",
    "Max up velocity", "Up acceleration", "Up deceleration", "Max right velocity", "Right acceleration",
    "Right deceleration", "Angular acceleration H", "Angular acceleration P", "Angular acceleration B",
    "Angular velocity H [deg/s]", "Angular velocity P [deg/s]", "Angular velocity B [deg/s]",
    "Air resistance for leaning P", "Air resistance for leaning B",
  };
  // Fatal, because the loop below indexes astrDisplay by member number. The 24 names are the
  // controls, 4 switches and 19 numbers, so a new member needs its name added at its place in the
  // order.
  ASSERT_EQ(pdts->dtst_ctMembers, (INDEX)std::size(astrDisplay));
  for (INDEX i = 0; i < pdts->dtst_ctMembers; i++) {
    EXPECT_EQ(pdts->dtst_astmMembers[i].stm_idDisplayName, IDENT(astrDisplay[i])) << i;
  }
  const CDataType_Struct *pdtsControls = static_cast<CDataType_Struct *>(mdTypeOf<CAircraftPlayerControls>());
  const char *const astrControls[] = {"Move left/right", "Move forward/back", "Move up/down", "Look left/right",
                                      "Look forward/back"};
  ASSERT_EQ(pdtsControls->dtst_ctMembers, (INDEX)std::size(astrControls));
  for (INDEX i = 0; i < pdtsControls->dtst_ctMembers; i++) {
    EXPECT_EQ(pdtsControls->dtst_astmMembers[i].stm_idDisplayName, IDENT(astrControls[i])) << i;
  }
  const char *const astrActions[] = {"None", "Rotate H", "Rotate P", "Rotate B", "Move forward/back",
                                     "Move left/right", "Move up/down", "Strafe"};
  // The enumeration value is itself the index, so the names must stand in value order from AA_NONE
  // at 0, and a new action before or at AA_LAST needs its own entry.
  for (INDEX i = AA_NONE; i <= AA_LAST; i++) {
    EXPECT_STREQ(mdGetEnumValueName(IDENT("AircraftAction"), i), astrActions[i]) << i;
  }
}

// The older stored name taken away for the scope: files written by its
// own name.
class CWithoutOlderName {
public:
  // Changes the type description shared by every record, not one object, so all writing inside the
  // scope is affected. The const_cast is needed because FindMember gives a const entry. An unknown
  // member leaves won_pstm null and changes nothing.
  explicit CWithoutOlderName(const char *strMember)
    : won_pstm(const_cast<CDataType_StructMember *>(FindMember("CAircraftPuppetParams", strMember))) {
    if (won_pstm == nullptr) return;
    // Saved before it is emptied, as the destructor has no other source for the name.
    won_idAlias = won_pstm->stm_idAlias;
    won_pstm->stm_idAlias = IDENT();
  }
  ~CWithoutOlderName() {
    if (won_pstm != nullptr) won_pstm->stm_idAlias = won_idAlias;
  }
  // A copy would put the alias back at the end of its own life, perhaps while the first object
  // should still be hiding it.
  CWithoutOlderName(const CWithoutOlderName &) = delete;
  CWithoutOlderName &operator=(const CWithoutOlderName &) = delete;
  IDENT won_idAlias;

private:
  CDataType_StructMember *won_pstm;
};

// Writes the same record twice, once with the aliases in place and once without, then loads both.
// The switches are set to FALSE because a new record has them TRUE, so a name that was not matched
// on loading would show.
TEST_F(AircraftParams, TheLeaningSwitchesLoadFromTheirOlderNamesAndTheirOwn) {
  Ptr<CAircraftPuppetParams> papp(NewParams());
  papp->app_bLeanPWhenMoving = FALSE;
  papp->app_bLeanBWhenMoving = FALSE;
  const std::string strOlder = Written(papp.Get());
  EXPECT_NE(strOlder.find("app_bLeanPWhenMovingFB"), std::string::npos);
  EXPECT_NE(strOlder.find("app_bLeanBWhenMovingFBRotatingH"), std::string::npos);
  std::string strOwn;
  {
    CWithoutOlderName wonP("app_bLeanPWhenMoving");
    CWithoutOlderName wonB("app_bLeanBWhenMoving");
    EXPECT_EQ(wonP.won_idAlias, IDENT("app_bLeanPWhenMovingFB"));
    EXPECT_EQ(wonB.won_idAlias, IDENT("app_bLeanBWhenMovingFBRotatingH"));
    strOwn = Written(papp.Get());
  }
  // The search is for the longer older name, since the present name is its beginning and would be
  // found in both strings.
  EXPECT_EQ(strOwn.find("app_bLeanPWhenMovingFB"), std::string::npos);
  // The cast gives both pointers the same type, which the braced list needs to deduce its element
  // type.
  for (const std::string *pstr : {&strOlder, static_cast<const std::string *>(&strOwn)}) {
    Ptr<CAircraftPuppetParams> pappRead = ReadBack(*pstr);
    ASSERT_NE(pappRead.Get(), nullptr);
    EXPECT_FALSE(pappRead->app_bLeanPWhenMoving);
    EXPECT_FALSE(pappRead->app_bLeanBWhenMoving);
    EXPECT_TRUE(pappRead->app_bFrontDirInXZPlane);
  }
}

TEST_F(AircraftParams, ReadingGivesBadActionsNoActionAndNonNumbersTheirDefaults) {
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  const FLOAT fInf = std::numeric_limits<FLOAT>::infinity();
  Ptr<CAircraftPuppetParams> papp(NewParams());
  CAircraftPlayerControls &apc = papp->app_apcPlayerControls;
  // 8 is one past the last action, as the values run from 0 to 7; -1 and 0x7FFFFFFF below try the
  // negative side and the far end.
  apc.apc_aaMoveLR = (AircraftAction)8;
  apc.apc_aaMoveFB = (AircraftAction)-1;
  apc.apc_aaLookLR = AA_STRAFE_ACTION;  // the last value is kept
  apc.apc_aaLookFB = (AircraftAction)0x7FFFFFFF;
  papp->app_fMaxFrontVel = fNaN;
  papp->app_fAngVelH = fInf;
  papp->app_fAirResistanceForLeaningB = -fInf;
  papp->app_fMaxLeanP = 7.0f;  // a number stays
  const std::string str = Written(papp.Get());
  // Set up after the writing and before the reading, so that the lines taken below come from the
  // load.
  CLogLines ll(LL_WARNING);
  Ptr<CAircraftPuppetParams> pappRead = ReadBack(str);
  ASSERT_NE(pappRead.Get(), nullptr);
  const CAircraftPlayerControls &apcRead = pappRead->app_apcPlayerControls;
  EXPECT_EQ(apcRead.apc_aaMoveLR, AA_NONE);
  EXPECT_EQ(apcRead.apc_aaMoveFB, AA_NONE);
  EXPECT_EQ(apcRead.apc_aaMoveUD, AA_MOVE_UD);
  EXPECT_EQ(apcRead.apc_aaLookLR, AA_STRAFE_ACTION);
  EXPECT_EQ(apcRead.apc_aaLookFB, AA_NONE);
  EXPECT_EQ(pappRead->app_fMaxFrontVel, 30.0f);
  EXPECT_EQ(pappRead->app_fAngVelH, 60.0f);
  EXPECT_EQ(pappRead->app_fAirResistanceForLeaningB, 0.5f);
  EXPECT_EQ(pappRead->app_fMaxLeanP, 7.0f);
  // One warning a repaired member, naming it.
  const std::vector<std::string> astr = ll.Take();
  INDEX ctOwn = 0;
  for (const std::string &strLine : astr) {
    // Only lines that begin with this text count, so other warnings don't disturb the sum.
    if (strLine.find("CAircraftPuppetParams::mdPostRead()") == 0) ctOwn++;
  }
  // Three actions (MoveLR, MoveFB, LookFB) and three numbers (MaxFrontVel, AngVelH,
  // AirResistanceForLeaningB) make 6. The kept strafe action and the 7.0 add none.
  EXPECT_EQ(ctOwn, 6) << ::testing::PrintToString(astr);
}

TEST_F(AircraftParams, EveryNonNumberTakesTheValueOfANewRecord) {
  // Every FLOAT member of the record, written as no number, reads back as
  // a new record holds it.
  Ptr<CAircraftPuppetParams> papp(NewParams());
  Ptr<CAircraftPuppetParams> pappNew(NewParams());
  const CDataType_Struct *pdts = static_cast<CDataType_Struct *>(mdTypeOf<CAircraftPuppetParams>());
  std::vector<INDEX> aiOffsets;
  for (INDEX i = 0; i < pdts->dtst_ctMembers; i++) {
    const CDataType_StructMember &stm = pdts->dtst_astmMembers[i];
    // rfind with position 0 matches only at the start, so this is a prefix test. The members are
    // picked by name alone, so one named app_f must really be a FLOAT for the raw write below to
    // be right.
    if (std::string(stm.stm_idName.GetName()).rfind("app_f", 0) != 0) continue;
    aiOffsets.push_back((INDEX)stm.stm_slOffset);
    *reinterpret_cast<FLOAT *>(reinterpret_cast<UBYTE *>(papp.Get()) + stm.stm_slOffset) =
      std::numeric_limits<FLOAT>::quiet_NaN();
  }
  // Guards against the prefix matching nothing, which would let the comparison loop pass without
  // checking a value.
  ASSERT_EQ(aiOffsets.size(), 19u);
  CLogLines ll(LL_WARNING);
  Ptr<CAircraftPuppetParams> pappRead = ReadBack(Written(papp.Get()));
  ASSERT_NE(pappRead.Get(), nullptr);
  for (const INDEX iOffset : aiOffsets) {
    const FLOAT fRead = *reinterpret_cast<const FLOAT *>(reinterpret_cast<const UBYTE *>(pappRead.Get()) + iOffset);
    const FLOAT fNew = *reinterpret_cast<const FLOAT *>(reinterpret_cast<const UBYTE *>(pappNew.Get()) + iOffset);
    // A NaN compares unequal even to itself, so a member left unrepaired fails here. The offset
    // printed tells which one.
    EXPECT_EQ(fRead, fNew) << iOffset;
  }
}

}  // namespace
