// Objects made by class name and asked for their class, directly and as
// script functions called by name.

#include "Engine/Reflection/Calls/ObjectFactory.h"
#include "Engine/Reflection/Calls/FunctionCall.h"
#include "Engine/Reflection/Variant/VariantImp.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Base/Memory/Object.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include <gtest/gtest.h>

namespace {

class CFactoryTestThing : public CObject {
public:
  INDEX ftt_iValue = 3;
  // The type is asked through a CObject pointer, so the virtual override is what lets a caller
  // holding only the base learn the real class.
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CFactoryTestThing>(); }
};
class CFactoryTestDerived : public CFactoryTestThing {
public:
  // This must be overridden again here. Otherwise a derived object would report CFactoryTestThing,
  // and the type check in the first test would fail.
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CFactoryTestDerived>(); }
};
// A structure that no handle can name.
struct SFactoryTestPlain {
  INDEX ftp_i = 0;
};

constexpr SDeclMember _admFactoryThing[] = {MD_MEMBER(CFactoryTestThing, ftt_iValue, "INDEX")};
// Bases are given by name, forming the chain CFactoryTestDerived, CFactoryTestThing, CObject that
// the derivation checks climb. SFactoryTestPlain names no base, so it stays outside that chain.
constexpr SDeclRecord _adrFactoryTest[] = {
  mdStruct<CFactoryTestThing>("CFactoryTestThing").Base("CObject").Members(_admFactoryThing),
  mdStruct<CFactoryTestDerived>("CFactoryTestDerived").Base("CFactoryTestThing"),
  mdStruct<SFactoryTestPlain>("SFactoryTestPlain"),
};
// SetUp passes the same "FactoryTest" to rttDeclareCore, so change both together.
MD_DECLARE_BLOCK("FactoryTest", "Factory", _adrFactoryTest);

class ObjectFactory : public ::testing::Test {
protected:
  // Runs before each test of the fixture, so the types are declared before a test looks them up by
  // name.
  void SetUp() override {
    rttDeclareCore("FactoryTest");
  }
};

TEST_F(ObjectFactory, ObjectsAreMadeByClassNameAndKnowTheirClass) {
  const Handle<CObject> hob = mdCreateObjectByClassName("CFactoryTestDerived");
  CObject *pob = hob.Get();
  // Stops the test here on null, because the next lines dereference pob.
  ASSERT_NE(pob, nullptr);
  EXPECT_EQ(pob->mdGetDataType(), mdTypeOf<CFactoryTestDerived>());
  // The 3 comes from the member initialiser, so this shows that the object was constructed and not
  // merely allocated.
  EXPECT_EQ(static_cast<CFactoryTestThing *>(pob)->ftt_iValue, 3);
  EXPECT_STREQ(obGetClassName(hob).GetName(), "CFactoryTestDerived");
  EXPECT_TRUE(obIsObjectDerivedFromClass(hob, IDENT("CFactoryTestDerived")));
  EXPECT_TRUE(obIsObjectDerivedFromClass(hob, IDENT("CFactoryTestThing")));
  EXPECT_TRUE(obIsObjectDerivedFromClass(hob, IDENT("CObject")));

  // The capture has to exist before the call whose warning it checks.
  CLogLines ll(LL_WARNING);
  EXPECT_FALSE(obIsObjectDerivedFromClass(hob, IDENT("CFactoryTestNoSuchClass")));
  EXPECT_TRUE(ll.Has("obIsObjectDerivedFromClass(): Unknown class provided: CFactoryTestNoSuchClass\n"));

  // The type is read from the object while it still lives. Afterwards pob dangles, but hob can
  // still be asked: it answers FALSE even for CObject, and its class name is empty.
  mdDeleteObject(pob->mdGetDataType(), pob);
  EXPECT_FALSE(obIsObjectDerivedFromClass(hob, IDENT("CObject")));
  EXPECT_TRUE(obGetClassName(hob).GetName()[0] == 0);
}

TEST_F(ObjectFactory, UnknownClassesAndNonObjectsGiveTheEmptyHandle) {
  CLogLines ll(LL_WARNING);
  EXPECT_TRUE(mdCreateObjectByClassName("CFactoryTestUnknown").IsNull());
  EXPECT_TRUE(ll.Has("obCreateObjectOfClass(): data type for class \"CFactoryTestUnknown\" can't be found.\n"));

  // A structure is made, then deleted at once: nothing could name it.
  CDataType *pdtPlain = mdFindDataTypeByName("SFactoryTestPlain");
  ASSERT_NE(pdtPlain, nullptr);
  // Taken before the attempt as a baseline: if the structure were made and not deleted, the count
  // would end at ctLive + 1.
  const SLONG ctLive = pdtPlain->dt_mcMemory.mc_slLiveObjects;
  EXPECT_TRUE(mdCreateObjectByClassName("SFactoryTestPlain").IsNull());
  EXPECT_EQ(pdtPlain->dt_mcMemory.mc_slLiveObjects, ctLive);

  // An abstract class cannot be made.
  EXPECT_TRUE(mdCreateObjectByClassName("CObject").IsNull());
}

TEST_F(ObjectFactory, ScriptsCreateAndAskThroughCallsByName) {
  CExceptionContext ec;
  CStaticStackArray<CVariant> avnt;
  avnt.Push(CVariant::FromString("CFactoryTestThing"));
  const CVariant vntObject = vmGenericFunctionCall(ec, CMetaPointer(), "obCreateObjectOfClass", &avnt, TRUE);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  ASSERT_TRUE(vntObject.IsHandle());
  const CMetaHandle mh = vntObject.GetMetaHandle();
  EXPECT_EQ(mh.mh_pdtDataType, mdTypeOf<CFactoryTestThing>());  // its own type

  CStaticStackArray<CVariant> avntAsk;
  // Arguments go in call order, the object first and then the class name.
  avntAsk.Push(vntObject);
  avntAsk.Push(CVariant::FromString("CFactoryTestThing"));
  EXPECT_EQ(GetVariantInt(vmGenericFunctionCall(ec, CMetaPointer(), "obIsObjectDerivedFromClass", &avntAsk, TRUE)), 1);
  // Drops the class name, leaving the object as the single argument obGetClassName is given.
  avntAsk.Pop();
  EXPECT_STREQ(vmGenericFunctionCall(ec, CMetaPointer(), "obGetClassName", &avntAsk, TRUE).GetString(), "CFactoryTestThing");
  EXPECT_FALSE(ec.HasException()) << ec.GetText();

  // The test deletes the object it had made by script, through its own reported type. The variants
  // still refer to it, so this stays last.
  CObject *pob = static_cast<CObject *>(mh.GetObject());
  mdDeleteObject(pob->mdGetDataType(), pob);
}

}  // namespace
