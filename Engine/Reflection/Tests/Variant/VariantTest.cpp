// Variants: arithmetic and comparisons across kinds, texts, refusals and the
// implementations as reflected classes.

#include "Engine/Reflection/Variant/VariantImp.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include <gtest/gtest.h>
#include <climits>
#include <cstdio>
#include <memory>

namespace {

// Declares the core types before each test, because the tests look up data types by name and by
// C++ type. The helpers call the implementation methods directly: a is the object the call
// dispatches on and b is the argument, so swapping them can reach another implementation.
class Variant : public ::testing::Test {
protected:
  void SetUp() override {
    rttDeclareCore();
  }
  // The result of an operation as a variant (Void when there is none).
  static CVariant Result(CVariantImp *pvi) { return CVariant(pvi); }
  static CVariant Add(const CVariant &a, const CVariant &b) { return Result(a.vnt_pviVariantImp->Add(b.vnt_pviVariantImp)); }
  // For two integers the receiver is what gets subtracted from, so INT_MIN with 1 wraps to
  // INT_MAX. With a string as b the receiver is the part to remove, so 5 with "5abc" gives "abc".
  static CVariant Subtract(const CVariant &a, const CVariant &b) { return Result(a.vnt_pviVariantImp->Subtract(b.vnt_pviVariantImp)); }
  static CVariant Multiply(const CVariant &a, const CVariant &b) { return Result(a.vnt_pviVariantImp->Multiply(b.vnt_pviVariantImp)); }
  static CVariant Divide(const CVariant &a, const CVariant &b) { return Result(a.vnt_pviVariantImp->Divide(b.vnt_pviVariantImp)); }
  static BOOL Equal(const CVariant &a, const CVariant &b) { return a.vnt_pviVariantImp->IsEqual(b.vnt_pviVariantImp); }
  static BOOL Greater(const CVariant &a, const CVariant &b) { return a.vnt_pviVariantImp->IsGreater(b.vnt_pviVariantImp); }
};

CVariant I(INDEX i) { return CVariant::FromIndex(i); }
CVariant F(FLOAT f) { return CVariant::FromFloat(f); }
CVariant S(const char *str) { return CVariant::FromString(str); }

TEST_F(Variant, NumbersAndStringsMeetThroughTheirTexts) {
  const CVariant vntSum1 = Add(I(7), S("x"));
  ASSERT_TRUE(vntSum1.IsString());
  EXPECT_STREQ(vntSum1.GetString(), "7x");
  // The temporary variant lives until the end of the full expression, so the text it returns can
  // still be compared here.
  EXPECT_STREQ(Add(S("x"), I(7)).GetString(), "x7");
  EXPECT_STREQ(Add(F(2.5f), S("m")).GetString(), "2.5m");

  // Subtracting a number from a string removes its text from the front, if there.
  EXPECT_STREQ(Subtract(I(5), S("5abc")).GetString(), "abc");
  // There is no "5" in front, so the string comes back unchanged instead of being refused.
  EXPECT_STREQ(Subtract(I(5), S("abc")).GetString(), "abc");

  // The comparison must not cut the float down to an integer: 2.5 would become 2 and the two would
  // count as equal.
  EXPECT_FALSE(Equal(F(2.5f), I(2)));
  EXPECT_TRUE(Greater(I(2), F(1.5f)));
  EXPECT_TRUE(Equal(S("Hello"), S("hELLO")));
  EXPECT_TRUE(Equal(I(12), S("12")));
  EXPECT_TRUE(Greater(I(12), S("11")));
  EXPECT_FALSE(Greater(I(12), S("many")));  // does not read as a number
  EXPECT_TRUE(Greater(S("b"), S("A")));

  // Strings refuse the other operations with a Void.
  EXPECT_TRUE(Multiply(S("x"), I(2)).IsVoid());
  EXPECT_EQ(CVariant(S("x").vnt_pviVariantImp->Negate()).IsVoid(), TRUE);
}

TEST_F(Variant, IntegerArithmeticWrapsAndDivisionByZeroHasNoValue) {
  // Signed overflow is undefined in plain C++, so the implementation has to wrap on purpose:
  // 2147483647 + 1 becomes -2147483648.
  EXPECT_EQ(GetVariantInt(Add(I(INT_MAX), I(1))), INT_MIN);
  EXPECT_EQ(GetVariantInt(Subtract(I(INT_MIN), I(1))), INT_MAX);
  // The product is 2 to the power of 32, whose low 32 bits are all zero.
  EXPECT_EQ(GetVariantInt(Multiply(I(0x10000), I(0x10000))), 0);
  // 2147483648 does not fit an INDEX, so the negated value wraps back to INT_MIN.
  EXPECT_EQ(GetVariantInt(CVariant(I(INT_MIN).vnt_pviVariantImp->Negate())), INT_MIN);
  EXPECT_EQ(GetVariantInt(Divide(I(-7), I(2))), -3);  // truncating
  // The one integer quotient that overflows. Some processors trap on this division, so it needs
  // its own handling just as a zero divisor does.
  EXPECT_EQ(GetVariantInt(Divide(I(INT_MIN), I(-1))), INT_MIN);

  const CVariant vntQuotient = Divide(I(7), I(0));
  EXPECT_TRUE(vntQuotient.IsVoid());
  EXPECT_FALSE(vntQuotient.HasValue());

  // Mixed with a float, the integer turns into a float.
  EXPECT_FLOAT_EQ(Divide(I(3), F(2.0f)).GetFLOAT(), 1.5f);
  EXPECT_FLOAT_EQ(Multiply(F(1.5f), I(4)).GetFLOAT(), 6.0f);
}

TEST_F(Variant, VectorsCompareWithNumbersByLength) {
  // The length of (3, 4, 0) is the square root of 9 + 16, which is 5, so the numbers below lie at
  // and just under it.
  const CVariant vntV = CVariant::FromVector3f(Vector3f(3, 4, 0));
  EXPECT_TRUE(Equal(vntV, F(5.0f)));
  EXPECT_TRUE(Greater(vntV, F(4.5f)));
  EXPECT_TRUE(Equal(Multiply(vntV, I(2)), CVariant::FromVector3f(Vector3f(6, 8, 0))));
  EXPECT_TRUE(Equal(Divide(vntV, F(2.0f)), CVariant::FromVector3f(Vector3f(1.5f, 2, 0))));
  // Only vectors add to vectors.
  EXPECT_EQ(vntV.vnt_pviVariantImp->Add(I(1).vnt_pviVariantImp), nullptr);
  EXPECT_STREQ(vntV.ToString(), "3, 4, 0");
}

TEST_F(Variant, RotationsRefuseWhatTheyCannotDoAndLogIt) {
  const CVariant vntQ = CVariant::FromQuaternion(Quaternion::Identity());
  const CVariant vntQV = CVariant::FromQuatVect(QuatVect::Identity());
  // Must exist before the refused operations, since the lines they log are looked up in it
  // afterwards.
  CLogLines ll(LL_ERROR);
  EXPECT_EQ(vntQ.vnt_pviVariantImp->Add(I(1).vnt_pviVariantImp), nullptr);
  EXPECT_EQ(vntQ.vnt_pviVariantImp->Negate(), nullptr);
  // A refused comparison has no null to return, so it answers FALSE and only the log tells it from
  // a real "not greater".
  EXPECT_FALSE(Greater(vntQ, vntQ));
  EXPECT_EQ(vntQV.vnt_pviVariantImp->Divide(vntQV.vnt_pviVariantImp), nullptr);
  EXPECT_TRUE(ll.Has("Quaternion variant can't perform adding\n"));
  EXPECT_TRUE(ll.Has("Quaternion variant can't perform negation\n"));
  EXPECT_TRUE(ll.Has("Quaternion variant doesn't have \"is greater\" operator\n"));
  EXPECT_TRUE(ll.Has("QuatVect variant can't perform division\n"));

  // A quaternion times a vector turns by those angles.
  const Vector3f vAngles(0.3f, -0.2f, 0.1f);
  // vntQ is the identity, so the product must equal the rotation made from the angles alone.
  const CVariant vntTurned = Multiply(vntQ, CVariant::FromVector3f(vAngles));
  const Quaternion q = vntTurned.GetQuaternion();
  const Quaternion qExpected = mthAnglesToQuaternion(vAngles);
  EXPECT_NEAR(q.x, qExpected.x, 1e-6f);
  EXPECT_NEAR(q.w, qExpected.w, 1e-6f);
  // Its text gives the angles in degrees.
  float fH = 0, fP = 1, fB = 1;
  // Half of pi as the first angle must read as 90 degrees in the text.
  const CString strAngles = CVariant::FromQuaternion(mthAnglesToQuaternion(Vector3f(0.5f * 3.14159265f, 0, 0))).ToString();
  // fP and fB start at 1, so the zeros expected below can only have come from the text.
  ASSERT_EQ(sscanf(strAngles, "%f, %f, %f", &fH, &fP, &fB), 3) << strAngles.ConstData();
  EXPECT_NEAR(fH, 90.0f, 1e-3f);
  EXPECT_EQ(fP, 0.0f);
  EXPECT_EQ(fB, 0.0f);

  // Placements compose: the other's position turned and moved.
  const QuatVect qvA(mthAnglesToQuaternion(Vector3f(0.5f * 3.14159265f, 0, 0)), Vector3f(1, 0, 0));
  const QuatVect qvB(Quaternion::Identity(), Vector3f(0, 0, -2));
  // The quarter turn of qvA carries (0, 0, -2) to (-2, 0, 0), and adding its position (1, 0, 0)
  // gives (-1, 0, 0).
  const QuatVect qvAB = Multiply(CVariant::FromQuatVect(qvA), CVariant::FromQuatVect(qvB)).GetQuatVect();
  EXPECT_NEAR(qvAB.v.x, -1.0f, 1e-5f);
  EXPECT_NEAR(qvAB.v.z, 0.0f, 1e-5f);
}

TEST_F(Variant, ObjectKindsHaveValuesOnlyWhileTheirObjectsDo) {
  CDataType *pdtInt = mdTypeOf<CVariantImpINDEX>();
  // Serves as a plain reflected object to point at. No variant owns it, so the test has to delete
  // it itself.
  CVariantImpINDEX *pviObject = mdNewVariantImp<CVariantImpINDEX>(5);
  const CVariant vntHandle = CVariant::FromHandle(CMetaHandle(pviObject, pdtInt));
  const CVariant vntPointer = CVariant::FromMetaPointer(CMetaPointer(pdtInt, pviObject));
  EXPECT_TRUE(vntHandle.HasValue());
  EXPECT_TRUE(vntPointer.HasValue());
  EXPECT_TRUE(Equal(vntHandle, CVariant::FromHandle(CMetaHandle(pviObject, pdtInt))));
  // The address is the same but the data type differs, and both count for equality.
  EXPECT_FALSE(Equal(vntPointer, CVariant::FromMetaPointer(CMetaPointer(nullptr, pviObject))));
  EXPECT_TRUE(std::string(vntHandle.ToString()).starts_with("CVariantImpINDEX: "));
  EXPECT_STREQ(CVariant::FromMetaPointer(CMetaPointer()).ToString(), "NULL data type: 0X000000");
  // Arithmetic on them gives a Void.
  EXPECT_TRUE(Add(vntHandle, I(1)).IsVoid());

  CStaticStackArray<CMetaHandle> amh;
  amh.Push(CMetaHandle(pviObject, pdtInt));
  amh.Push(CMetaHandle());
  const CVariant vntArray = CVariant::FromMetaHandleArray(amh);
  EXPECT_STREQ(vntArray.ToString(), "Meta handle array: 2 members, 1 are valid");
  // The empty handle has no say in the element type; the one valid element decides it.
  EXPECT_EQ(vntArray.vnt_pviVariantImp->GetValueDataType(), pdtInt);

  // From here on the handles lead to no object. The array keeps both members, and only its count
  // of valid ones drops.
  mdDeleteVariantImp(pviObject);
  EXPECT_FALSE(vntHandle.HasValue());
  EXPECT_STREQ(vntArray.ToString(), "Meta handle array: 2 members, 0 are valid");
  EXPECT_STREQ(CVariant::FromResourcePointer(nullptr).ToString(), "NULL resource.");
  EXPECT_FALSE(CVariant::FromResourcePointer(nullptr).HasValue());
}

TEST_F(Variant, HandleArraysTakeTheNearestCommonBaseOfTheirElements) {
  // A string and a float implementation are both implementations.
  CVariantImpString *pviString = mdNewVariantImp<CVariantImpString>("a");
  CVariantImpFLOAT *pviFloat = mdNewVariantImp<CVariantImpFLOAT>(1.0f);
  CStaticStackArray<CMetaHandle> amh;
  amh.Push(CMetaHandle(pviString, mdTypeOf<CVariantImpString>()));
  amh.Push(CMetaHandle(pviFloat, mdTypeOf<CVariantImpFLOAT>()));
  // The two classes are siblings, so the nearest type they share is their base.
  EXPECT_EQ(CVariant::FromMetaHandleArray(amh).vnt_pviVariantImp->GetValueDataType(), mdTypeOf<CVariantImp>());
  // The same float object again, this time typed as the base itself. The common type must stay the
  // base and not climb past it.
  amh.Push(CMetaHandle(pviFloat, mdTypeOf<CVariantImp>()));
  EXPECT_EQ(CVariant::FromMetaHandleArray(amh).vnt_pviVariantImp->GetValueDataType(), mdTypeOf<CVariantImp>());
  mdDeleteVariantImp(pviString);
  mdDeleteVariantImp(pviFloat);
}

TEST_F(Variant, ImplementationsAreReflectedWithTheirDefaults) {
  CDataType *pdtInt = mdFindDataTypeByName("CVariantImpINDEX");
  ASSERT_NE(pdtInt, nullptr);
  EXPECT_EQ(pdtInt, mdTypeOf<CVariantImpINDEX>());
  typedef void (*FConstruct)(CDataType *, void *);
  // Operations are stored under one general function type and must be cast to their real signature
  // before the call.
  FConstruct pfConstruct = (FConstruct)pdtInt->FindOperation(DTO_CONSTRUCT);
  ASSERT_NE(pfConstruct, nullptr);
  // Zeroed storage makes the check below tell something: a constructor that never ran would leave
  // 0, not -1.
  alignas(CVariantImpINDEX) UBYTE aub[sizeof(CVariantImpINDEX)] = {};
  pfConstruct(pdtInt, aub);
  EXPECT_EQ(reinterpret_cast<CVariantImpINDEX *>(aub)->vi_iValue, -1);
  // The object was built in a local buffer, so its destructor has to be called by hand and nothing
  // is freed.
  reinterpret_cast<CVariantImpINDEX *>(aub)->~CVariantImpINDEX();

  const CDataType_Struct *pdts = static_cast<const CDataType_Struct *>(pdtInt);
  EXPECT_STREQ(pdts->dtst_idDisplayName.GetName(), "INDEX");
  ASSERT_EQ(pdts->dtst_ctMembers, 1);
  EXPECT_STREQ(pdts->dtst_astmMembers[0].stm_idName.GetName(), "vi_iValue");
  EXPECT_EQ(pdts->GetBaseStruct(), mdTypeOf<CVariantImp>());
  EXPECT_TRUE((mdTypeOf<CVariantImp>()->dt_ulFlags & DTF_ABSTRACT) != 0);

  // The types of the values they hold.
  EXPECT_EQ(I(1).vnt_pviVariantImp->GetValueDataType(), mdFindDataTypeByName("INDEX"));
  EXPECT_EQ(S("a").vnt_pviVariantImp->GetValueDataType(), mdFindDataTypeByName("CString"));
  EXPECT_NE(mdFindDataTypeByName("CVariantList"), nullptr);
  // The variant takes over the new implementation and releases it with itself, so there is no
  // matching delete.
  EXPECT_EQ(CVariant(mdNewVariantImp<CVariantImpVariantList>()).vnt_pviVariantImp->GetValueDataType(),
            mdFindDataTypeByName("CVariantList"));
  EXPECT_EQ(CVariant().vnt_pviVariantImp->GetValueDataType(), nullptr);
}

TEST_F(Variant, CopiesOwnTheirImplementationsAndCountThem) {
  CDataType *pdtString = mdTypeOf<CVariantImpString>();
  // Other strings may be alive already, so the checks below compare with this count and not with
  // zero.
  const SLONG ctBefore = memGetTypeCounters(pdtString).mc_slLiveObjects;
  {
    CVariant vntA = S("one");
    CVariant vntB = vntA;
    EXPECT_NE(vntA.vnt_pviVariantImp, vntB.vnt_pviVariantImp);
    EXPECT_EQ(memGetTypeCounters(pdtString).mc_slLiveObjects, ctBefore + 2);
    CVariant &vntSelf = vntA;
    // The assignment must not release its own implementation before copying from it.
    vntA = vntSelf;
    EXPECT_STREQ(vntA.GetString(), "one");
    // Assigning another kind replaces the implementation, so the string one that vntB held is gone
    // and only that of vntA is left.
    vntB = I(3);
    EXPECT_EQ(memGetTypeCounters(pdtString).mc_slLiveObjects, ctBefore + 1);
    EXPECT_EQ(GetVariantInt(vntB), 3);
    // Asking for the wrong kind gives zero; the text "one" is not converted.
    EXPECT_EQ(GetVariantInt(vntA), 0);  // not an INDEX
    EXPECT_FLOAT_EQ(vntA.GetFLOAT(), 0.0f);
  }
  // The block above has ended, so its variants have released what they owned.
  EXPECT_EQ(memGetTypeCounters(pdtString).mc_slLiveObjects, ctBefore);
}

}  // namespace
