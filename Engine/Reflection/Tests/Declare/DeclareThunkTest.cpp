// Functions and methods declared from function pointers, called through
// their thunks with an argument stack.

#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Base/Memory/Object.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Types/TypeCheck.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "ScriptLua/GenericArgStack.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// The values jump from 0 to 3, so a mood passed as its position in the entry list (1) could not
// pass for DTM_ANGRY. The underlying type is INDEX, which lets a test hand an INDEX variable over
// as the storage of a mood.
enum EDeclThunkMood : INDEX { DTM_CALM = 0, DTM_ANGRY = 3 };

// The methods differ in what a thunk has to convert: an integer, a float with an integer, three
// kinds of text, an enum, no argument at all, and results of void, FLOAT, CString and BOOL. Their
// effects go through dtc_iTotal and dtc_eMood, so a test can see on the object itself that a call
// arrived.
class CDeclThunkCounter : public CObject {
public:
  INDEX dtc_iTotal = 0;
  EDeclThunkMood dtc_eMood = DTM_CALM;
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CDeclThunkCounter>(); }

  void Add(INDEX iAmount) { dtc_iTotal += iAmount; }
  // The running total is added in, so the result proves that the thunk passed the right object as
  // well as the right arguments.
  FLOAT Scale(FLOAT fFactor, INDEX iTimes) const { return fFactor * (FLOAT)iTimes + (FLOAT)dtc_iTotal; }
  CString Greet(const CString &strName, const char *strMark, IDENT idTitle) {
    return CString(idTitle) + " " + strName + strMark;
  }
  void SetMood(EDeclThunkMood eMood) { dtc_eMood = eMood; }
  BOOL IsBusy(void) const { return dtc_iTotal != 0; }
};

// Derived objects pass as counters; unrelated objects do not.
class CDeclThunkBigCounter : public CDeclThunkCounter {
public:
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CDeclThunkBigCounter>(); }
};
class CDeclThunkStranger : public CObject {
public:
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CDeclThunkStranger>(); }
};

INDEX DeclThunkTwice(INDEX i) { return 2 * i; }

// Arguments are listed in the order of the C++ parameters, which is also the order in which they
// are pushed. The function type made from them keeps them reversed.
constexpr SDeclArgument _adaAdd[] = {{"INDEX", "iAmount"}};
constexpr SDeclArgument _adaScale[] = {{"FLOAT", "fFactor"}, {"INDEX", "iTimes"}};
// strMark is declared as CString although Greet takes a const char *, so here the declared name
// and the C++ parameter type differ.
constexpr SDeclArgument _adaGreet[] = {{"CString", "strName"}, {"CString", "strMark"}, {"IDENT", "idTitle"}};
constexpr SDeclArgument _adaSetMood[] = {{"EDeclThunkMood", "eMood"}};
constexpr SDeclArgument _adaTwice[] = {{"INDEX", "i"}};
constexpr SDeclEnumEntry _adeeMood[] = {{DTM_CALM, "DTM_CALM", "Calm"}, {DTM_ANGRY, "DTM_ANGRY", "Angry"}};
// The indices match the first argument of the MD_METHOD records, not positions in the record
// array: Add is 0 although the enum's record stands before it. The order here also fixes the order
// of dtst_adtlMethods, so Scale is found at [1].
constexpr SDeclTypeLink _adtlCounterMethods[] = {mdByIndex(0), mdByIndex(1), mdByIndex(2), mdByIndex(3), mdByIndex(4)};

// DeclThunkTwice has index 5, which the method list leaves out, and it stays a function without an
// owner.
constexpr SDeclRecord _adrCounter[] = {
  mdEnum<EDeclThunkMood>("EDeclThunkMood", _adeeMood),
  MD_METHOD(0, CDeclThunkCounter, Add, "void", _adaAdd),
  MD_METHOD(1, CDeclThunkCounter, Scale, "FLOAT", _adaScale),
  MD_METHOD(2, CDeclThunkCounter, Greet, "CString", _adaGreet),
  MD_METHOD(3, CDeclThunkCounter, SetMood, "void", _adaSetMood),
  MD_METHOD(4, CDeclThunkCounter, IsBusy, "BOOL"),
  mdStruct<CDeclThunkCounter>("CDeclThunkCounter").Base("CObject").Methods(_adtlCounterMethods),
  mdStruct<CDeclThunkBigCounter>("CDeclThunkBigCounter").Base("CDeclThunkCounter"),
  mdStruct<CDeclThunkStranger>("CDeclThunkStranger").Base("CObject"),
  MD_FUNCTION(5, DeclThunkTwice, "INDEX", _adaTwice),
};
MD_DECLARE_BLOCK("DeclTestThunks", "Counter", _adrCounter);

// The generic stack, with a method's object pushed as a meta pointer.
class CTestArgumentStack : public CGenericArgStack {
public:
  // The type travels with the address and is what the object is known by on the stack, so pass the
  // type the object really has.
  void PushObject(CDataType *pdt, void *pv) { PushPointer(CMetaPointer(pdt, pv)); }
  // Tells whether a call left a result, because the arguments stay on the stack after it.
  size_t Count(void) const { return (size_t)gas_avnt.Count(); }
};

class DeclareThunk : public ::testing::Test {
protected:
  void SetUp() override {
    rttDeclareCore("DeclTestThunks");
  }
  // Calls the declared function of that name with the stack.
  static void Call(const char *strName, CTestArgumentStack &as) {
    // Methods are found under "Class::Method", plain functions under their bare name. A failed
    // ASSERT returns from this helper only, and the calling test goes on.
    CDeclaredGlobal *pdg = mdFindGlobal(strName);
    ASSERT_NE(pdg, nullptr) << strName;
    pdg->GetThunk()(as);
  }
};

// The object is pushed first, then the arguments from first to last, and a result is read from the
// top at -1. A call does not remove what was pushed, so a new stack is used for each one. The
// calls share one counter, and their order matters: Scale and IsBusy rely on the total of 5 left
// by Add.
TEST_F(DeclareThunk, MethodsAreCalledThroughTheirThunks) {
  CDeclThunkCounter counter;
  CTestArgumentStack asAdd;
  asAdd.PushObject(mdTypeOf<CDeclThunkCounter>(), &counter);
  asAdd.PushINDEX(5);
  Call("CDeclThunkCounter::Add", asAdd);
  EXPECT_EQ(counter.dtc_iTotal, 5);
  EXPECT_EQ(asAdd.Count(), 2u);  // void: no result

  CTestArgumentStack asScale;
  asScale.PushObject(mdTypeOf<CDeclThunkCounter>(), &counter);
  asScale.PushFLOAT(2.5f);
  asScale.PushINDEX(4);
  Call("CDeclThunkCounter::Scale", asScale);
  // 2.5 * 4 + 5 = 15, where the 5 is the total left by Add.
  EXPECT_FLOAT_EQ(asScale.GetFLOAT(-1), 15.0f);

  CTestArgumentStack asGreet;
  asGreet.PushObject(mdTypeOf<CDeclThunkCounter>(), &counter);
  asGreet.PushString("Ann");
  asGreet.PushString("!");
  asGreet.PushString("Dr.");
  Call("CDeclThunkCounter::Greet", asGreet);
  EXPECT_STREQ(asGreet.GetString(-1), "Dr. Ann!");

  CTestArgumentStack asMood;
  asMood.PushObject(mdTypeOf<CDeclThunkCounter>(), &counter);
  const INDEX iAngry = DTM_ANGRY;
  // PushTyped gets the enum's type and the address of an INDEX, which works because the enum is
  // stored as an INDEX.
  asMood.PushTyped(mdTypeOf<EDeclThunkMood>(), &iAngry);
  Call("CDeclThunkCounter::SetMood", asMood);
  EXPECT_EQ(counter.dtc_eMood, DTM_ANGRY);

  CTestArgumentStack asBusy;
  asBusy.PushObject(mdTypeOf<CDeclThunkCounter>(), &counter);
  Call("CDeclThunkCounter::IsBusy", asBusy);
  // The BOOL result is read back as an INDEX; the total of 5 is not zero, so it is 1.
  EXPECT_EQ(asBusy.GetINDEX(-1), 1);

  CTestArgumentStack asTwice;
  asTwice.PushINDEX(21);
  Call("DeclThunkTwice", asTwice);
  EXPECT_EQ(asTwice.GetINDEX(-1), 42);
}

TEST_F(DeclareThunk, MethodRunsOnlyOnObjectsOfItsClass) {
  CDeclThunkBigCounter big;
  CTestArgumentStack asBig;
  // Pushed under the derived type: the thunk of the base class accepts it because
  // CDeclThunkBigCounter is declared with CDeclThunkCounter as its base.
  asBig.PushObject(mdTypeOf<CDeclThunkBigCounter>(), &big);
  asBig.PushINDEX(3);
  Call("CDeclThunkCounter::Add", asBig);
  EXPECT_EQ(big.dtc_iTotal, 3);

  // An unrelated object, or none: nothing runs, a result gets its default.
  CDeclThunkStranger stranger;
  CTestArgumentStack asStranger;
  asStranger.PushObject(mdTypeOf<CDeclThunkStranger>(), &stranger);
  asStranger.PushFLOAT(2.0f);
  asStranger.PushINDEX(2);
  Call("CDeclThunkCounter::Scale", asStranger);
  // The object, two arguments and the default result make 4 entries; the arguments stay even when
  // the method is not run.
  ASSERT_EQ(asStranger.Count(), 4u);
  EXPECT_FLOAT_EQ(asStranger.GetFLOAT(-1), 0.0f);

  CTestArgumentStack asNone;
  asNone.PushINDEX(7);
  Call("CDeclThunkCounter::Add", asNone);
  // Add returns void, so there is no default to push and the 7 remains alone.
  EXPECT_EQ(asNone.Count(), 1u);
}

TEST_F(DeclareThunk, FunctionTypesDescribeTheSignatures) {
  CDataType_Struct *pdtsCounter = static_cast<CDataType_Struct *>(mdTypeOf<CDeclThunkCounter>());
  ASSERT_NE(pdtsCounter, nullptr);
  ASSERT_EQ(pdtsCounter->dtst_ctMethods, 5);

  CDeclaredGlobal *pdgScale = mdFindGlobal("CDeclThunkCounter::Scale");
  ASSERT_NE(pdgScale, nullptr);
  CDataType *pdtScale = pdgScale->dg_dtlType.GetDataType();
  ASSERT_NE(pdtScale, nullptr);
  ASSERT_EQ(pdtScale->dt_slKind, DTK_FUNCTION);
  // The class's method list and the global lead to the same type object, not to two equal ones.
  EXPECT_EQ(pdtsCounter->dtst_adtlMethods[1].GetDataType(), pdtScale);
  CDataType_Function *pdtf = static_cast<CDataType_Function *>(pdtScale);
  EXPECT_STREQ(pdtf->GetNameText(), "Scale");
  EXPECT_EQ(pdtf->dt_slSize, 0);
  EXPECT_EQ(pdtf->dtfn_dtlOwner.GetDataType(), pdtsCounter);
  EXPECT_EQ(pdtf->dtfn_dtlReturn.GetDataType(), mdFindDataTypeByName("FLOAT"));
  // Arguments are kept last first.
  ASSERT_EQ(pdtf->dtfn_ctArguments, 2);
  EXPECT_STREQ(pdtf->dtfn_afnaArguments[0].fna_strName, "iTimes");
  EXPECT_STREQ(pdtf->dtfn_afnaArguments[1].fna_strName, "fFactor");
  EXPECT_EQ(pdtf->dtfn_afnaArguments[1].fna_dtlType.GetDataType(), mdFindDataTypeByName("FLOAT"));
  EXPECT_EQ(pdgScale->dg_ulFlags, 0u);
  EXPECT_EQ(pdgScale->dg_pmodModule, modFindModule("DeclTestThunks"));

  // Checking numbers the methods after the base chain's (CObject has none).
  EXPECT_TRUE(mdCheckDataType(SDataTypeLink("CDeclThunkCounter"), "<root>"));
  // Scale is second in the method list and no inherited methods come before it, so its number is 0
  // + 1 = 1.
  EXPECT_EQ(pdtf->dtfn_iMethodNumber, 1);

  CDataType_Function *pdtfTwice = static_cast<CDataType_Function *>(mdFindGlobal("DeclThunkTwice")->dg_dtlType.GetDataType());
  ASSERT_NE(pdtfTwice, nullptr);
  EXPECT_TRUE(pdtfTwice->dtfn_dtlOwner.IsEmpty());
}

}  // namespace
