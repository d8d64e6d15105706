// The named debug values of each kind: found again by their key, their
// value set each time, a timed or other-kind object of the key left alone,
// and their panel text.

#include "Debug/Objects/DebugValues.h"
#include <gtest/gtest.h>

namespace {

// Checks the accessors of the named debug values, which look up an object by owner, category, name
// and kind, make it if there is none, and store the value passed in. A repeated call therefore
// returns the same pointer with the newer value, while a timed object is passed over. The texts
// are then read from fresh objects. All tests share one owner and category, so TearDown has to
// empty the list between them.
class DebugValueKinds : public ::testing::Test {
protected:
  void TearDown() override { dbgRemoveAllDebugObjects(); }
};

// Made from a plain number without a type, this handle serves only as a part of the key; nothing
// here expires objects by their owner.
const CMetaHandle dvk_mhOwner = CMetaHandle::FromValue(21, nullptr);
const IDENT dvk_idCategory = IDENT::FromString("DebugValueKindsTestCategory");

TEST_F(DebugValueKinds, EachKindIsFoundByItsKeyAndTakesTheNewValue) {
  CDebugBool *pdb = dbgGetDebugBool(dvk_mhOwner, dvk_idCategory, "Flag", TRUE);
  // The names differ only in case, so this is the same object and its value turns to FALSE.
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
  // Ten calls, two for each of the five kinds, leave five objects.
  EXPECT_EQ(dbgGetDebugObjectCount(), 5);
  EXPECT_EQ(pdb->do_mhOwner, dvk_mhOwner);
  EXPECT_EQ(pdb->do_idCategory, dvk_idCategory);
}

TEST_F(DebugValueKinds, AnObjectOfTheKeyOfAnotherKindOrTimedGetsACompanion) {
  CDebugFloat *pdf = dbgGetDebugFloat(dvk_mhOwner, dvk_idCategory, "Value", 1.0f);
  CDebugBool *pdb = dbgGetDebugBool(dvk_mhOwner, dvk_idCategory, "Value", TRUE);
  EXPECT_NE((CDebugObject *)pdb, (CDebugObject *)pdf);
  EXPECT_EQ(pdf->df_fValue, 1.0f);
  CDebugAngle *pdaTimed = dbgGetDebugAngle(dvk_mhOwner, dvk_idCategory, "Timed", 1.0f);
  // Marking it timed takes it out of the accessor's reach: the next call makes a new angle and
  // leaves the value 1 in this one.
  pdaTimed->do_bTimed = TRUE;
  CDebugAngle *pda = dbgGetDebugAngle(dvk_mhOwner, dvk_idCategory, "Timed", 2.0f);
  EXPECT_NE(pda, pdaTimed);
  EXPECT_EQ(pdaTimed->da_fValue, 1.0f);
  // The float, the bool, the timed angle and its untimed companion.
  EXPECT_EQ(dbgGetDebugObjectCount(), 4);
}

TEST_F(DebugValueKinds, TheTextsShowAnglesInDegrees) {
  EXPECT_STREQ(dbgGetDebugBool(dvk_mhOwner, dvk_idCategory, "b", TRUE)->GetText().ConstData(), "b: TRUE\n");
  // The angle is held in radians and turned into degrees only for the text: half of pi reads as
  // 90. The vector's numbers below are printed as they are.
  EXPECT_STREQ(dbgGetDebugAngle(dvk_mhOwner, dvk_idCategory, "a", 3.14159265f / 2.0f)->GetText().ConstData(),
               "a: 90\n");
  EXPECT_STREQ(dbgGetDebugVector3f(dvk_mhOwner, dvk_idCategory, "v", Vector3f(1, 2, 3))->GetText().ConstData(),
               "v: 1, 2, 3\n");
}

}  // namespace
