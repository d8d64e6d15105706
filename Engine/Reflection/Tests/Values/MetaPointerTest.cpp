// Meta pointers and meta handles: equality, resolution and dead handles.

#include "Engine/Reflection/Values/MetaPointer.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Base/Memory/Object.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Tests/ReflectionTestSupport.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include <gtest/gtest.h>

namespace {

// The override makes an object report its real class even through a base pointer, which the
// resolving test relies on.
class CMetaPtrBase : public CObject {
public:
  INDEX mpb_i = 1;
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CMetaPtrBase>(); }
};
class CMetaPtrDerived : public CMetaPtrBase {
public:
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CMetaPtrDerived>(); }
};

// Bases are given by name, so the text in Base has to match the name of the other record.
constexpr SDeclRecord _adrMetaPtr[] = {
  mdStruct<CMetaPtrBase>("CMetaPtrBase").Base("CObject"),
  mdStruct<CMetaPtrDerived>("CMetaPtrDerived").Base("CMetaPtrBase"),
};
MD_DECLARE_BLOCK("MetaPtrTest", "MetaPtr", _adrMetaPtr);

class MetaPointer : public ::testing::Test {
protected:
  void SetUp() override {
    mdDeclareBuiltinTypes();
    // The module stays declared after the first test, so the second one must not declare it again.
    if (modFindModule("MetaPtrTest") == nullptr) mdDeclareModule("MetaPtrTest");
  }
};

TEST_F(MetaPointer, PairsCompareWordByWord) {
  CDataType *pdtBase = mdTypeOf<CMetaPtrBase>();
  CDataType *pdtDerived = mdTypeOf<CMetaPtrDerived>();
  // Stops here if the declaration failed, since the comparisons below would then work with null
  // types.
  ASSERT_NE(pdtBase, nullptr);
  INDEX i = 0;
  EXPECT_TRUE(CMetaPointer(pdtBase, &i) == CMetaPointer(pdtBase, &i));
  // The address is the same and the types are related, but the pairs still differ: the type is
  // compared exactly.
  EXPECT_TRUE(CMetaPointer(pdtBase, &i) != CMetaPointer(pdtDerived, &i));
  EXPECT_FALSE(CMetaPointer().IsValid());
  // A type without an address doesn't make a valid pointer.
  EXPECT_FALSE(CMetaPointer(pdtBase, nullptr).IsValid());
  EXPECT_TRUE(CMetaPointer(pdtBase, &i).IsValid());
}

TEST_F(MetaPointer, ResolvesToTheMostDerivedTypeAndDiesWithItsObject) {
  CDataType *pdtBase = mdTypeOf<CMetaPtrBase>();
  CDataType *pdtDerived = mdTypeOf<CMetaPtrDerived>();
  // Size and data type are those of the derived class, although the object is held by a base
  // pointer.
  CMetaPtrBase *pob = ::new (memAllocate(sizeof(CMetaPtrDerived), pdtDerived)) CMetaPtrDerived;
  EXPECT_TRUE(mdResolveMetaPointer(pdtBase, pob) == CMetaPointer(pdtDerived, pob));
  // The relation holds in both directions, so the order of the arguments doesn't matter.
  EXPECT_TRUE(mdAreTypesRelated(pdtBase, pdtDerived));
  EXPECT_TRUE(mdAreTypesRelated(pdtDerived, pdtBase));
  EXPECT_FALSE(mdAreTypesRelated(nullptr, nullptr));

  // The handle keeps the type it is given and doesn't resolve it, so it yields the base type while
  // the class name behind it is the derived one.
  CMetaHandle mh(pob, pdtBase);
  EXPECT_NE(mh.mh_ulHandle, 0u);
  EXPECT_TRUE(mh.GetMetaPointer() == CMetaPointer(pdtBase, pob));
  EXPECT_EQ(obGetClassNameOfHandle(mh.mh_ulHandle), IDENT("CMetaPtrDerived"));

  // FindOperation returns an untyped operation, so it is cast to its real signature before the
  // call.
  typedef void (*FDelete)(CDataType *, void *, INDEX);
  ((FDelete)pdtBase->FindOperation(DTO_DELETE))(pdtBase, pob, -1);
  // Once the object is deleted the handle gives an empty pair and not the old address.
  EXPECT_TRUE(mh.GetMetaPointer() == CMetaPointer());
  // The type outlives the object in the handle; only the link to the object is lost.
  EXPECT_EQ(mh.mh_pdtDataType, pdtBase);
  EXPECT_TRUE(obGetClassNameOfHandle(mh.mh_ulHandle).IsEmpty());
}

}  // namespace
