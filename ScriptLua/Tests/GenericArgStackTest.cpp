// The generic argument stack: positions, neutral values, resources and the
// typed operations.

#include "ScriptLua/GenericArgStack.h"
#include "Engine/Reflection/Variant/VariantImp.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include <gtest/gtest.h>

namespace {

// Pushes values onto a CGenericArgStack and reads them back by position, to pin down what a read
// gives when the slot holds another kind, a deleted object or nothing. Positions count from 0 at
// the first push and negative ones from the end, so -1 is the newest. A read leaves its slot in
// place, so a test can read one slot several times. The set-up declares the core types first, as
// several tests look types up with mdTypeOf.
class GenericArgStack : public ::testing::Test {
protected:
  void SetUp() override {
    rttDeclareCore();
  }
};

TEST_F(GenericArgStack, ReadsDoNotConvertBetweenKinds) {
  CGenericArgStack as;
  as.PushINDEX(5);
  as.PushFLOAT(7.5f);
  // The newest slot holds 7.5 as a FLOAT; an INDEX read of it gives 0, not a truncated 7.
  EXPECT_EQ(as.GetINDEX(-1), 0);
  EXPECT_FLOAT_EQ(as.GetFLOAT(-1), 7.5f);
  EXPECT_EQ(as.GetINDEX(0), 5);
  EXPECT_EQ(as.GetINDEX(-2), 5);
  EXPECT_EQ(as.GetIDENT(-1).GetName()[0], 0);
  as.PushSBYTE(-3);
  as.PushSWORD(-300);
  EXPECT_EQ(as.GetINDEX(2), -3);  // widened with the sign
  // -300 is 0xFED4 in 16 bits, and its low byte 0xD4 is -44 as an SBYTE. Between integer widths
  // the value is cut, not replaced by 0.
  EXPECT_EQ(as.GetSBYTE(3), (SBYTE)(-300 & 0xFF));
  as.PushString("word");
  // Text reads as a name too, whereas the FLOAT above gave an empty name.
  EXPECT_STREQ(as.GetIDENT(-1).GetName(), "word");

  // Past the end: zeros, not the identity; on another kind: the kind's default.
  EXPECT_EQ(as.GetQuaternion(10), Quaternion(0, 0, 0, 0));
  EXPECT_EQ(as.GetQuaternion(0), Quaternion::Identity());
  EXPECT_EQ(as.GetQuatVect(-10).q, Quaternion(0, 0, 0, 0));
  EXPECT_TRUE(as.GetVariant(10).IsVoid());
  EXPECT_STREQ(as.GetString(10), "");
}

TEST_F(GenericArgStack, TheListGrowsByWholeSteps) {
  CGenericArgStack as;
  EXPECT_EQ(as.gas_avnt.sa_ctCapacity, 0);
  for (INDEX i = 0; i < 16; i++) as.PushINDEX(i);
  EXPECT_EQ(as.gas_avnt.sa_ctCapacity, 16);
  // The 17th value does not fit in 16 places; the capacity goes to 32 at once, not to 17.
  as.PushINDEX(16);
  EXPECT_EQ(as.gas_avnt.sa_ctCapacity, 32);
  EXPECT_EQ(as.GetINDEX(-1), 16);
}

TEST_F(GenericArgStack, ObjectsAreReadOnlyAsTheirTypes) {
  CVariantImpINDEX *pvi = mdNewVariantImp<CVariantImpINDEX>(1);
  CGenericArgStack as;
  as.PushPointer(CMetaPointer(mdTypeOf<CVariantImpINDEX>(), pvi));
  as.PushHandle(CMetaHandle(pvi, mdTypeOf<CVariantImpINDEX>()));
  EXPECT_EQ(as.GetObjectOfType(0, mdTypeOf<CVariantImp>()), pvi);       // a base
  EXPECT_EQ(as.GetObjectOfType(0, mdTypeOf<CVariantImpFLOAT>()), nullptr);
  EXPECT_EQ(as.GetHandleOfType(1, mdTypeOf<CVariantImpINDEX>()), pvi);
  EXPECT_EQ(as.GetObjectOfType(1, mdTypeOf<CVariantImp>()), nullptr);  // a handle, not a pointer
  // The handle slot notices the deletion and reads null. Slot 0 still holds the plain pointer, so
  // it must not be read from here on.
  mdDeleteVariantImp(pvi);
  EXPECT_EQ(as.GetHandleOfType(1, mdTypeOf<CVariantImpINDEX>()), nullptr);

  // A null resource keeps its place as an empty variant.
  as.PushResource(nullptr);
  ASSERT_EQ(as.gas_avnt.Count(), 3);
  EXPECT_TRUE(as.GetVariant(2).IsVoid());
  EXPECT_EQ(as.GetResourceOfType(2, mdTypeOf<CObject>()), nullptr);
}

TEST_F(GenericArgStack, EnumerationsAndContainersTravelTyped) {
  // Both types are made by hand for this test and are deleted only at its end, after the last call
  // that takes them.
  CDataType_ValueField *pdtEnum = new (nullptr) CDataType_ValueField(IDENT("EGasTestEnum"), 0, nullptr, 4, 0, FALSE, 0, nullptr);
  CDataType_CDynamicContainer *pdtContainer = new (nullptr) CDataType_CDynamicContainer(
    IDENT("CDynamicContainer<CVariantImpINDEX>"), 0, nullptr, 16, 0, SDataTypeLink(mdTypeOf<CVariantImpINDEX>()));
  CGenericArgStack as;
  const INDEX iValue = 3;
  as.PushTyped(pdtEnum, &iValue);
  INDEX iRead = 0;
  as.GetTyped(0, pdtEnum, &iRead);
  EXPECT_EQ(iRead, 3);

  CDynamicContainer<CVariantImpINDEX> cEmpty;
  // An empty container still takes a slot, so the next push lands in slot 2.
  as.PushTyped(pdtContainer, &cEmpty);
  EXPECT_TRUE(as.GetVariant(1).IsMetaHandleArray());
  EXPECT_EQ(as.GetVariant(1).GetMetaHandleArray().Count(), 0);

  CVariantImpINDEX *pvi1 = mdNewVariantImp<CVariantImpINDEX>(1);
  CVariantImpINDEX *pvi2 = mdNewVariantImp<CVariantImpINDEX>(2);
  CDynamicContainer<CVariantImpINDEX> c;
  c.Add(pvi1);
  c.Add(pvi2);
  as.PushTyped(pdtContainer, &c);
  CDynamicContainer<CVariantImpINDEX> cRead;
  as.GetTyped(2, pdtContainer, &cRead);
  ASSERT_EQ(cRead.Count(), 2);
  EXPECT_EQ(cRead[0], pvi1);
  EXPECT_EQ(cRead[1], pvi2);

  // Handles of deleted objects are skipped.
  mdDeleteVariantImp(pvi1);
  mdDeleteVariantImp(pvi2);
  // A fresh container: its count of 0 comes from this read, not from leftovers of the read above.
  CDynamicContainer<CVariantImpINDEX> cAfter;
  as.GetTyped(2, pdtContainer, &cAfter);
  EXPECT_EQ(cAfter.Count(), 0);

  CLogLines ll(LL_ERROR);
  // A class type given to PushTyped and a container type given straight to GetTypedContainer are
  // both refused; the two calls together log two lines.
  as.PushTyped(mdTypeOf<CVariantImpINDEX>(), &iValue);
  as.GetTypedContainer(2, pdtContainer, &cAfter);
  EXPECT_EQ(ll.Count(LL_ERROR, "Unknown type couldn't be recognized\n"), 2);
  EXPECT_EQ(as.gas_avnt.Count(), 3);  // nothing appended
  mdDeleteDataType(pdtEnum);
  mdDeleteDataType(pdtContainer);
}

TEST_F(GenericArgStack, BoxesTravelAsTheirNumbers) {
  CGenericArgStack as;
  const Box3f box(-1, -2, -3, 4, 5, 6);
  as.PushTyped(mdTypeOf<Box3f>(), &box);
  EXPECT_EQ(as.gas_avnt.Count(), 1);
  Box3f boxRead = Box3f::Empty();
  as.GetTyped(0, mdTypeOf<Box3f>(), &boxRead);
  EXPECT_EQ(boxRead, box);
  // A number, or a list of another length, leaves the value as it was.
  as.PushFLOAT(1.0f);
  const Vector2f v(7, 8);
  as.PushTyped(mdTypeOf<Vector2f>(), &v);
  // Starts as a real box rather than an empty one, so a reset or a half-done write by either
  // refused read would show.
  Box3f boxKept = Box3f(0, 0, 0, 1, 1, 1);
  as.GetTyped(1, mdTypeOf<Box3f>(), &boxKept);
  as.GetTyped(2, mdTypeOf<Box3f>(), &boxKept);
  EXPECT_EQ(boxKept, Box3f(0, 0, 0, 1, 1, 1));
}

}  // namespace
