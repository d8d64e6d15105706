// The named debug values of each kind: found again by their key, their
// value set each time, an object of the key but of another kind left alone,
// and their panel lines.

#include "Debug/Objects/DebugValues.h"
#include <gtest/gtest.h>

namespace {

class DebugValueKinds : public ::testing::Test {
protected:
  void TearDown() override { dbgRemoveAllDebugObjects(); }
};

const CMetaHandle dvk_mhOwner = CMetaHandle::FromValue(21, nullptr);
const IDENT dvk_idCategory = IDENT::FromString("DebugValueKindsTestCategory");

TEST_F(DebugValueKinds, EachKindIsFoundByItsKeyAndTakesTheNewValue) {
  CDebugBool *pdb = dbgGetDebugBool(dvk_mhOwner, dvk_idCategory, "Flag", TRUE);
  EXPECT_EQ(dbgGetDebugBool(dvk_mhOwner, dvk_idCategory, "FLAG", FALSE), pdb);
  EXPECT_FALSE(pdb->db_bValue);
  CDebugAngle *pda = dbgGetDebugAngle(dvk_mhOwner, dvk_idCategory, "Angle", 1.0f);
  EXPECT_EQ(dbgGetDebugAngle(dvk_mhOwner, dvk_idCategory, "Angle", 2.0f), pda);
  EXPECT_EQ(pda->da_fValue, 2.0f);
  CDebugAngle3f *pda3 = dbgGetDebugAngle3f(dvk_mhOwner, dvk_idCategory, "Angles", Vector3f(1, 2, 3));
  EXPECT_EQ(dbgGetDebugAngle3f(dvk_mhOwner, dvk_idCategory, "Angles", Vector3f(4, 5, 6)), pda3);
  EXPECT_EQ(pda3->da3_vValue, Vector3f(4, 5, 6));
  CDebugVector3f *pdv = dbgGetDebugVector3f(dvk_mhOwner, dvk_idCategory, "Vector", Vector3f(1, 0, 0));
  EXPECT_EQ(dbgGetDebugVector3f(dvk_mhOwner, dvk_idCategory, "Vector", Vector3f(0, 1, 0)), pdv);
  EXPECT_EQ(pdv->dv3_vValue, Vector3f(0, 1, 0));
  const QuatVect qv(Quaternion::Identity(), Vector3f(7, 8, 9));
  CDebugQuatVect *pdqv = dbgGetDebugQuatVect(dvk_mhOwner, dvk_idCategory, "Placement", QuatVect::Identity());
  EXPECT_EQ(dbgGetDebugQuatVect(dvk_mhOwner, dvk_idCategory, "Placement", qv), pdqv);
  EXPECT_EQ(pdqv->dqv_qvValue.v, Vector3f(7, 8, 9));
  EXPECT_EQ(dbgGetDebugObjectCount(), 5);
  EXPECT_EQ(pdb->do_mhOwner, dvk_mhOwner);
  EXPECT_EQ(pdb->do_idCategory, dvk_idCategory);
}

TEST_F(DebugValueKinds, AnObjectOfTheKeyOfAnotherKindGetsACompanionATimedOneIsFoundAgain) {
  CDebugFloat *pdf = dbgGetDebugFloat(dvk_mhOwner, dvk_idCategory, "Value", 1.0f);
  CDebugBool *pdb = dbgGetDebugBool(dvk_mhOwner, dvk_idCategory, "Value", TRUE);
  EXPECT_NE((CDebugObject *)pdb, (CDebugObject *)pdf);
  EXPECT_EQ(pdf->df_fValue, 1.0f);
  CDebugAngle *pdaTimed = dbgGetDebugAngle(dvk_mhOwner, dvk_idCategory, "Timed", 1.0f);
  pdaTimed->SetSource(Time{0}, 2.0f);
  CDebugAngle *pda = dbgGetDebugAngle(dvk_mhOwner, dvk_idCategory, "Timed", 2.0f);
  EXPECT_EQ(pda, pdaTimed);
  EXPECT_EQ(pdaTimed->da_fValue, 2.0f);
  EXPECT_EQ(pdaTimed->do_fLifeTime, 2.0f);
  EXPECT_EQ(dbgGetDebugObjectCount(), 3);
}

TEST_F(DebugValueKinds, PanelLinesOfEveryKind) {
  const CMetaHandle mhNone;
  const QuatVect qv(Quaternion::Identity(), Vector3f(1, 2.5f, -3));
  const struct { CDebugObject *pdo; const char *strLine; } atc[] = {
    {dbgGetDebugBool(mhNone, dvk_idCategory, "b", TRUE), "b: True\n"},
    {dbgGetDebugBool(mhNone, dvk_idCategory, "c", FALSE), "c: False\n"},
    {dbgGetDebugAngle(mhNone, dvk_idCategory, "a", 3.14159265f / 2.0f), "a: 90.00\n"},
    {dbgGetDebugAngle3f(mhNone, dvk_idCategory, "a3", Vector3f(0, 3.14159265f, -3.14159265f / 4.0f)),
     "a3: 0.00 180.00 -45.00\n"},
    {dbgGetDebugVector3f(mhNone, dvk_idCategory, "v", Vector3f(1, 2, 3)), "v: 1 2 3\n"},
    {dbgGetDebugIndex(mhNone, dvk_idCategory, "i", -42), "i: -42\n"},
    {dbgGetDebugString(mhNone, dvk_idCategory, "s", "text"), "s: text\n"},
    {dbgGetDebugFloat(mhNone, dvk_idCategory, "f", 0.5f), "f: 0.5\n"},
    {dbgGetDebugQuatVect(mhNone, dvk_idCategory, "q", qv), "q: Pos: 1.00 2.50 -3.00 Euler: 0.00 0.00 0.00\n"},
  };
  for (const auto &tc : atc) {
    CString strLine;
    tc.pdo->GetInfoLine(strLine);
    EXPECT_STREQ(strLine.ConstData(), tc.strLine);
  }
}

}  // namespace
