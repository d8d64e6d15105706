// Calls of reflected functions by name with variants: lookup, argument
// conversion and defaults, results, and the errors of each.

#include "Engine/Reflection/Calls/FunctionCall.h"
#include "Engine/World/EventSender.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Base/Memory/Object.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Tells a call that was refused before the function ran from one that failed afterwards: the count
// stays the same in the first case and rises in the second.
INDEX _ctCallTestRuns = 0;

INDEX CallTestTimesTen(INDEX i) {
  _ctCallTestRuns++;
  return i * 10;
}
// The bar after each value makes an empty text visible: 7 with an empty string gives "7||".
CString CallTestJoin(INDEX i, const CString &str) {
  _ctCallTestRuns++;
  return CString::PrintF("%1|%2|", i, str);
}
CString CallTestBracket(const CString &str) { return CString("[") + str + "]"; }
// Returns its argument unchanged, so the result shows what the conversion to 16 bits did before
// the call.
SWORD CallTestNarrow(SWORD sw) { return sw; }
FLOAT CallTestHalf(FLOAT f) { return f * 0.5f; }
// Declared to return a structure, which no variant can hold.
void CallTestPoint(void) { _ctCallTestRuns++; }
void CallTestCount(void) { _ctCallTestRuns++; }
// Declared to return a type that nothing declares.
void CallTestMystery(void) {}
// Declared as a global like the functions, but it has no code to call; the look-up must refuse it
// by name.
INDEX call_iTestVariable = 5;

class CCallTestThing : public CObject {
public:
  INDEX ctt_iBase = 100;
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CCallTestThing>(); }
  // Adding a member's value proves that the call reached the given object: 5 gives 105 only with
  // its ctt_iBase of 100.
  INDEX Offset(INDEX i) { return ctt_iBase + i; }
};

constexpr SDeclArgument _adaOneIndex[] = {{"INDEX", "i"}};
constexpr SDeclArgument _adaJoin[] = {{"INDEX", "i"}, {"CString", "str"}};
// Declared as a reference, so this parameter also covers passing a CString through one.
constexpr SDeclArgument _adaBracket[] = {{"CString&", "str"}};
constexpr SDeclArgument _adaNarrow[] = {{"SWORD", "sw"}};
constexpr SDeclArgument _adaHalf[] = {{"FLOAT", "f"}};
// Index 0 is the record of Offset, which opens the table below; keep the two in step when records
// are moved.
constexpr SDeclTypeLink _adtlThingMethods[] = {mdByIndex(0)};

// The type names given here are what the calls go by. CallTestPoint and CallTestMystery are void
// in C++, so their refusal can come only from the declared result type.
constexpr SDeclRecord _adrCallTest[] = {
  MD_METHOD(0, CCallTestThing, Offset, "INDEX", _adaOneIndex),
  mdStruct<CCallTestThing>("CCallTestThing").Base("CObject").Methods(_adtlThingMethods),
  MD_FUNCTION(1, CallTestTimesTen, "INDEX", _adaOneIndex),
  MD_FUNCTION(2, CallTestJoin, "CString", _adaJoin),
  MD_FUNCTION(3, CallTestBracket, "CString", _adaBracket),
  MD_FUNCTION(4, CallTestNarrow, "SWORD", _adaNarrow),
  MD_FUNCTION(5, CallTestHalf, "FLOAT", _adaHalf),
  MD_FUNCTION(6, CallTestPoint, "DRPoint"),
  MD_FUNCTION(7, CallTestMystery, "CCallTestNoSuchType"),
  MD_FUNCTION(8, CallTestCount, "void"),
  MD_GLOBAL(call_iTestVariable, "INDEX"),
};
// SetUp asks for this block by its name "CallTest", so both places must use the same text.
MD_DECLARE_BLOCK("CallTest", "Calls", _adrCallTest);

class FunctionCall : public ::testing::Test {
protected:
  // Declares the block the tests call into and sets the run count back to 0, so each test can
  // expect exact counts.
  void SetUp() override {
    rttDeclareCore("CallTest");
    _ctCallTestRuns = 0;
  }
  // Calls a global function with the arguments.
  static CVariant Call(CExceptionContext &ec, const char *strName, std::initializer_list<CVariant> avnt,
                       const CMetaPointer &mp = CMetaPointer()) {
    // The call takes its arguments as an engine array, so the list is copied into one. An empty
    // list still passes an array, which is not the same as passing null. The final TRUE asks for
    // errors to be reported, and the default empty mp makes the name a global function's.
    CStaticStackArray<CVariant> avntArguments;
    for (const CVariant &vnt : avnt) avntArguments.Push(vnt);
    return vmGenericFunctionCall(ec, mp, strName, &avntArguments, TRUE);
  }
};

TEST_F(FunctionCall, GlobalsAreCalledByNameAndTheObsoletePrefixWarns) {
  CExceptionContext ec;
  EXPECT_EQ(GetVariantInt(Call(ec, "CallTestTimesTen", {CVariant::FromIndex(4)})), 40);

  // Created after the plain call, so the warning can come only from the prefixed one.
  CLogLines ll(LL_WARNING);
  const CVariant vnt = Call(ec, "macCallTestTimesTen", {CVariant::FromIndex(5)});
  EXPECT_FALSE(ec.HasException()) << ec.GetText();
  EXPECT_EQ(GetVariantInt(vnt), 50);
  EXPECT_TRUE(ll.Has("Macro called the global function 'CallTestTimesTen' with a 'mac' prefix which is obsolete and "
                     "should be removed.\n"));
  // One run for each of the two calls: the prefixed name ran the function once, after the prefix
  // was dropped.
  EXPECT_EQ(_ctCallTestRuns, 2);
}

// Called by name alone: what succeeds says nothing; what fails, before the
// function or after it ran, is one error line.
TEST_F(FunctionCall, GlobalFunctionByNameLogsWhatWentWrong) {
  CLogLines ll(LL_ERROR | LL_WARNING);
  vmCallGlobalFunctionByName("CallTestCount");
  EXPECT_EQ(_ctCallTestRuns, 1);
  EXPECT_TRUE(ll.Lines().empty());

  vmCallGlobalFunctionByName("CallTestPoint");
  // The count rose from 1 to 2, so this function ran and the error concerns its result.
  EXPECT_EQ(_ctCallTestRuns, 2);
  vmCallGlobalFunctionByName("CallTestMissing");
  vmCallGlobalFunctionByName(nullptr);
  // Neither the missing name nor the null one ran anything; null is reported as an empty name.
  EXPECT_EQ(_ctCallTestRuns, 2);
  EXPECT_EQ(ll.Lines(), (std::vector<std::string>{
                          "Function \"CallTestPoint\" returns the an unsupported result type (\"DRPoint\").\n",
                          "Unknown global function \"CallTestMissing\".\n",
                          "Unknown global function \"\".\n",
                        }));
  // Two of the three lines contain this text; the one about the result type does not.
  EXPECT_EQ(ll.Count(LL_ERROR, "global function"), 2);
}

TEST_F(FunctionCall, UnknownNamesAndVariablesAreNotCalled) {
  CExceptionContext ec;
  EXPECT_TRUE(Call(ec, "CallTestMissing", {}).IsVoid());
  EXPECT_STREQ(ec.GetText(), "Unknown global function \"CallTestMissing\".");
  // A new context for the second failure, so the text compared cannot be left over from the first.
  CExceptionContext ecVariable;
  Call(ecVariable, "call_iTestVariable", {});
  EXPECT_STREQ(ecVariable.GetText(), "Unknown global function \"call_iTestVariable\".");
  // Without reporting the lookup stays silent.
  CExceptionContext ecQuiet;
  // The null argument array does not matter here, because the name is not found and FALSE keeps
  // that quiet.
  vmGenericFunctionCall(ecQuiet, CMetaPointer(), "CallTestMissing", nullptr, FALSE);
  EXPECT_FALSE(ecQuiet.HasException());
}

TEST_F(FunctionCall, ArgumentCountsAndDefaults) {
  CExceptionContext ec;
  // One argument too many is an error and stops the call before the function runs, while too few
  // are filled in, as below.
  Call(ec, "CallTestTimesTen", {CVariant::FromIndex(1), CVariant::FromIndex(2)});
  EXPECT_STREQ(ec.GetText(), "Function \"CallTestTimesTen\" takes 1 arguments, not 2.");
  EXPECT_EQ(_ctCallTestRuns, 0);

  // The missing second argument gets its parameter's default.
  CExceptionContext ecDefault;
  EXPECT_STREQ(Call(ecDefault, "CallTestJoin", {CVariant::FromIndex(7)}).GetString(), "7||");
  // A Void reaches a CString parameter as the empty text.
  EXPECT_STREQ(Call(ecDefault, "CallTestJoin", {CVariant::FromIndex(8), CVariant()}).GetString(), "8||");
  EXPECT_FALSE(ecDefault.HasException());

  CExceptionContext ecNoArray;
  // Null instead of an array is refused for a function with parameters, although an array that is
  // too short is accepted.
  vmGenericFunctionCall(ecNoArray, CMetaPointer(), "CallTestJoin", nullptr, TRUE);
  EXPECT_STREQ(ecNoArray.GetText(), "Invalid argument array for generic function call on function \"CallTestJoin\".");
}

TEST_F(FunctionCall, ArgumentsConvertToTheParameterTypes) {
  struct SCase {
    const char *strFunction;
    CVariant vntArgument;
    const char *strResult;
  };
  // Floats are cut toward zero: -2.7 becomes -2 and gives -20, where rounding down would give -30.
  // For the 16-bit parameter 0x12345 keeps its low half, 0x2345, which is 9029. The integer 3
  // becomes 3.0 and is halved to 1.5.
  const SCase acs[] = {
    {"CallTestTimesTen", CVariant::FromFloat(2.7f), "20"},
    {"CallTestTimesTen", CVariant::FromFloat(-2.7f), "-20"},
    {"CallTestBracket", CVariant(), "[]"},                 // Void: the empty text
    {"CallTestBracket", CVariant::FromString("a"), "[a]"}, // through a reference
    {"CallTestNarrow", CVariant::FromIndex(0x12345), "9029"},
    {"CallTestHalf", CVariant::FromIndex(3), "1.5"},
  };
  for (const SCase &cs : acs) {
    CExceptionContext ec;
    const CVariant vnt = Call(ec, cs.strFunction, {cs.vntArgument});
    EXPECT_FALSE(ec.HasException()) << ec.GetText();
    // Comparing as text lets one table hold integer, float and string results.
    EXPECT_STREQ(vnt.ToString(), cs.strResult) << cs.strFunction;
  }
  // NaN and numbers beyond 32 bits become the minimum before narrowing.
  EXPECT_EQ(vmTruncateFloat(3e9f), (INDEX)0x80000000UL);
  EXPECT_EQ(vmTruncateFloat(__builtin_nanf("")), (INDEX)0x80000000UL);
  // This value fits 32 bits exactly, so the minimum is its true conversion here and not the mark
  // of a number out of range.
  EXPECT_EQ(vmTruncateFloat(-2147483648.0f), (INDEX)0x80000000UL);
}

TEST_F(FunctionCall, RefusedArgumentsStopTheCall) {
  CExceptionContext ec;
  // Even a text made of digits is refused; strings are not parsed into numbers.
  Call(ec, "CallTestTimesTen", {CVariant::FromString("12")});
  EXPECT_STREQ(ec.GetText(),
               "Function argument 0 for function \"CallTestTimesTen\" is of type \"INDEX\" and can't receive a string value.");
  CExceptionContext ecHandle;
  // Argument 0 is valid and argument 1 is not, so the error names position 1; a quaternion does
  // not turn into text.
  Call(ecHandle, "CallTestJoin", {CVariant::FromIndex(1), CVariant::FromQuaternion(Quaternion::Identity())});
  EXPECT_STREQ(ecHandle.GetText(), "Function argument 1 for function \"CallTestJoin\" is of unknown type \"CString\".");
  // Both calls were stopped while their arguments were converted, before any function ran.
  EXPECT_EQ(_ctCallTestRuns, 0);
}

TEST_F(FunctionCall, AStructureResultIsRefused) {
  CExceptionContext ec;
  EXPECT_TRUE(Call(ec, "CallTestPoint", {}).IsVoid());
  EXPECT_STREQ(ec.GetText(), "Function \"CallTestPoint\" returns the an unsupported result type (\"DRPoint\").");
  EXPECT_EQ(_ctCallTestRuns, 1);  // it ran; only its result cannot be carried
  CExceptionContext ecMystery;
  // No type of this name exists, so the message can only repeat the name from the declaration.
  Call(ecMystery, "CallTestMystery", {});
  EXPECT_STREQ(ecMystery.GetText(),
               "Function \"CallTestMystery\" returns the an unsupported result type (\"CCallTestNoSuchType\").");
}

TEST_F(FunctionCall, MethodsAreFoundOnTheObjectsType) {
  CCallTestThing thing;
  // Pairs the object with its type; the type is where the method's name is looked up, and the
  // address becomes the object it runs on.
  const CMetaPointer mpThing(mdTypeOf<CCallTestThing>(), &thing);
  CExceptionContext ec;
  EXPECT_EQ(GetVariantInt(Call(ec, "Offset", {CVariant::FromIndex(5)}, mpThing)), 105);
  EXPECT_FALSE(ec.HasException()) << ec.GetText();

  CLogLines ll(LL_WARNING);
  // The prefix is dropped for methods too: 100 + 1 is 101, and the warning names the class as
  // well.
  EXPECT_EQ(GetVariantInt(Call(ec, "macOffset", {CVariant::FromIndex(1)}, mpThing)), 101);
  EXPECT_TRUE(ll.Has("Macro called the member function 'CCallTestThing::Offset' with a 'mac' prefix which is "
                     "obsolete and should be removed.\n"));

  // The same context can be used again because the calls before it raised nothing.
  Call(ec, "Missing", {}, mpThing);
  EXPECT_STREQ(ec.GetText(), "Function \"Missing\" is unknown for an object of type \"CCallTestThing\".");
}

TEST_F(FunctionCall, HandleResultsAreTypedWithTheirObjectsOwnClass) {
  CCallTestThing *pthing = new (mdTypeOf<CCallTestThing>()) CCallTestThing;
  // Sets the global that GetEventSender reports, so the call below returns a handle to this
  // object.
  wld_hEventSender = pthing;
  CExceptionContext ec;
  const CVariant vntSender = Call(ec, "GetEventSender", {});
  EXPECT_FALSE(ec.HasException()) << ec.GetText();
  // Stops the test here if the result is no handle, since the next checks read it as one.
  ASSERT_TRUE(vntSender.IsHandle());
  // Declared as a handle of CObject, the result names the object's own class.
  EXPECT_EQ(vntSender.GetMetaHandle().mh_pdtDataType, mdTypeOf<CCallTestThing>());
  EXPECT_EQ(vntSender.GetMetaHandle().GetObject(), pthing);

  memUncount(pthing, mdTypeOf<CCallTestThing>());
  delete pthing;
  // wld_hEventSender was not cleared, yet the object is deleted: the result is still a handle, but
  // an empty one and not a pointer to freed memory.
  const CVariant vntGone = Call(ec, "GetEventSender", {});
  EXPECT_TRUE(vntGone.IsHandle());
  EXPECT_FALSE(vntGone.HasValue());
  // Clears the global so that later tests do not start with this sender.
  wld_hEventSender = nullptr;
}

}  // namespace

// The math functions of scripts, by name through the generic thunks: scalar
// results and math values alike.
TEST_F(FunctionCall, MathFunctionsAreCalledByName) {
  CExceptionContext ec;
  CVariant vnt = Call(ec, "mthMaxF", {CVariant::FromFloat(2.0f), CVariant::FromFloat(7.0f)});
  EXPECT_FALSE(ec.HasException()) << ec.GetText();
  EXPECT_EQ(vnt.GetFLOAT(), 7.0f);
  // A float and an integer may be mixed: -3 becomes -3.0, and the larger of the two is -1.0.
  // Negative values also show that the result is not simply the larger magnitude.
  vnt = Call(ec, "mthMaxF", {CVariant::FromFloat(-1.0f), CVariant::FromIndex(-3)});
  EXPECT_EQ(vnt.GetFLOAT(), -1.0f);

  // The integer 3 is converted for the third component, as a scalar argument would be.
  vnt = Call(ec, "mthVector3f", {CVariant::FromFloat(1.0f), CVariant::FromFloat(-2.0f), CVariant::FromIndex(3)});
  EXPECT_FALSE(ec.HasException()) << ec.GetText();
  EXPECT_EQ(vnt.GetVector3f(), Vector3f(1.0f, -2.0f, 3.0f));

  // A placement made from a quaternion and a vector keeps both.
  const Quaternion q = Quaternion::Identity();
  vnt = Call(ec, "mthQuatVect", {CVariant::FromQuaternion(q), CVariant::FromVector3f(Vector3f(4, 5, 6))});
  EXPECT_FALSE(ec.HasException()) << ec.GetText();
  EXPECT_EQ(vnt.GetQuatVect().v, Vector3f(4, 5, 6));
}
