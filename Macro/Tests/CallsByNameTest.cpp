// Calls by name from macros: the obsolete prefix, members of base classes,
// argument counts and defaults, what level content may not call, the group
// functions and the obsolete utility functions.

#include "Engine/Base/Math/Numeric/Random.h"
#include "Macro/Tests/MacroTestSupport.h"
#include "Macro/Calls/MacroFunctionCall.h"
#include "Macro/Calls/MacroGroups.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Reflection/Calls/FunctionCall.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Base/Memory/Object.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include <climits>
#include <cmath>

// Target of the member calls. Both functions are linked as methods of the class, but only Pair's
// record carries DTF_WORLDDATA, and that is the difference the tests rely on.
class CCallsBase : public CObject {
public:
  // Counts runs of the body, so a test can tell a call that was refused from one that ran and then
  // reported an error.
  INDEX cb_ctForbiddenRuns = 0;
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CCallsBase>(); }
  // Shows both arguments: the integer in the tens.
  FLOAT Pair(INDEX i, FLOAT f) { return (FLOAT)i * 10.0f + f; }
  // A member the console offers, which macros may not call.
  void Forbidden(void) { cb_ctForbiddenRuns++; }
};

// Adds no methods, so a call on it succeeds only if the lookup goes on to the base class.
class CCallsDerived : public CCallsBase {
public:
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CCallsDerived>(); }
};

namespace {

// Stays 0 while macros are refused and becomes 1 when the console's own call gets through.
INDEX _ctCallsConsoleRuns = 0;
void CallsConsoleOnly(void) { _ctCallsConsoleRuns++; }
// Declared without the world flag: closed to content though nothing names it.
INDEX _ctCallsPlainRuns = 0;
void CallsPlain(void) { _ctCallsPlainRuns++; }
// A variable, not a function: calling its name with an argument must neither find it nor assign to
// it.
FLOAT calls_fSetting = 1.0f;

// No default is given for f, so a call that leaves it out shows what the caller fills in: Pair(3)
// yields 30, meaning f was 0.
constexpr SDeclArgument _adaCallsPair[] = {{"INDEX", "i"}, {"FLOAT", "f"}};
constexpr SDeclTypeLink _adtlCallsBase[] = {mdByIndex(0), mdByIndex(1)};

// Sets up the cases side by side: Pair open to content, Forbidden and CallsConsoleOnly offered to
// the console, calls_fSetting a console variable, and CallsPlain with no flags at all. Numbers 0
// and 1 are the ones _adtlCallsBase links to.
constexpr SDeclRecord _adrCallsByName[] = {
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 0, CCallsBase, Pair, "FLOAT", _adaCallsPair),
  mdFunctionType<&CCallsBase::Forbidden>(1, "CCallsBase", "Forbidden", "void"),
  mdFunctionGlobal<&CCallsBase::Forbidden>("CCallsBase::Forbidden", 1).Flags(MDGF_CONSOLEVAR),
  mdStruct<CCallsBase>("CCallsBase").Base("CObject").Methods(_adtlCallsBase),
  mdStruct<CCallsDerived>("CCallsDerived").Base("CCallsBase"),
  mdFunctionType<&CallsConsoleOnly>(2, "", "CallsConsoleOnly", "void"),
  mdFunctionGlobal<&CallsConsoleOnly>("CallsConsoleOnly", 2).Flags(MDGF_CONSOLEVAR | MDGF_CONSOLEMARK),
  MD_GLOBAL(calls_fSetting, "FLOAT").Flags(MDGF_CONSOLEVAR | MDGF_CONSOLEMARK),
  MD_FUNCTION(3, CallsPlain, "void"),
};
MD_DECLARE_BLOCK("CallsByNameTest", "Calls", _adrCallsByName);

class CallsByName : public MacroTest {
protected:
  void SetUp() override {
    MacroTest::SetUp();
    rttDeclareCore("CallsByNameTest");
    // The module may be there already, for instance from an earlier test in the same process, so
    // it is declared only when the lookup finds none.
    if (modFindModule("ScriptLua") == nullptr) mdDeclareModule("ScriptLua");
  }
  // Calls strName the way a macro does. Without an object the meta pointer is empty and the name
  // is looked up as a global function; with one, it is looked up as a member. Failures are left in
  // ec for the test to inspect.
  static CVariant Call(CExceptionContext &ec, const char *strName, std::initializer_list<CVariant> avnt,
                       CObject *pob = nullptr) {
    CStaticStackArray<CVariant> avntArguments;
    for (const CVariant &vnt : avnt) avntArguments.Push(vnt);
    // The type comes from the virtual mdGetDataType, so a CCallsDerived passed as CObject is still
    // called as CCallsDerived.
    const CMetaPointer mp = pob != nullptr ? CMetaPointer(pob->mdGetDataType(), pob) : CMetaPointer();
    return macGenericFunctionCall(ec, mp, strName, &avntArguments, TRUE);
  }
};

TEST_F(CallsByName, ObsoletePrefixFindsTheFunctionWithBothWarnings) {
  CLogLines ll(LL_WARNING);
  CExceptionContext ec;
  const FLOAT f = Call(ec, "macRnd", {}).GetFLOAT();
  EXPECT_FALSE(ec.HasException()) << ec.GetText();
  EXPECT_GE(f, 0.0f);
  EXPECT_LT(f, 1.0f);
  conWarning("\n");  // completes the function's own warning, which has no line feed
  EXPECT_TRUE(ll.Has("Macro called the global function 'Rnd' with a 'mac' prefix which is obsolete and should be removed.\n"));
  EXPECT_TRUE(ll.Has("macRnd function is obsolete, you should use mthRndF function instead\n"));

  // Below 1 even for the outputs the float draw rounds up to it.
  const SRandomState rsOld = mth_rsRandom;
  // Puts the generator in a state whose draw lies at the top of the range. A float has 24
  // significant bits, so a 32-bit fraction that close to 1 would round to exactly 1.0f.
  mthSetRandomSeed(0, 0xFFFFFFFEUL);
  CExceptionContext ecHigh;
  EXPECT_LT(Call(ecHigh, "Rnd", {}).GetFLOAT(), 1.0f);
  conWarning("\n");
  // The generator is global; putting the saved state back keeps this forced seed from reaching
  // later draws.
  mthSetRandomSeed(rsOld.rs_ulA, rsOld.rs_ulB);

  // A doubled prefix is stripped again, each stripping warning.
  CExceptionContext ecDoubled;
  // Goes from macmacRnd to macRnd to Rnd. The first stripping names 'macRnd' in its warning, which
  // the single prefix above could not have produced.
  Call(ecDoubled, "macmacRnd", {});
  conWarning("\n");
  EXPECT_FALSE(ecDoubled.HasException()) << ecDoubled.GetText();
  EXPECT_TRUE(ll.Has("Macro called the global function 'macRnd' with a 'mac' prefix which is obsolete and should be removed.\n"));

  CExceptionContext ecMissing;
  Call(ecMissing, "macNoSuchFunction", {});
  // The error quotes the name as it was called, prefix included, and not the stripped one.
  EXPECT_STREQ(ecMissing.GetText(), "Unknown global function \"macNoSuchFunction\".");
}

TEST_F(CallsByName, BaseMembersArgumentDefaultsAndCounts) {
  CCallsDerived *pcd = memNewTypedObject<CCallsDerived>(mdTypeOf<CCallsDerived>());
  CExceptionContext ec;
  // The first argument converted to INDEX, the second parameter's default.
  EXPECT_FLOAT_EQ(Call(ec, "Pair", {CVariant::FromFloat(3.7f)}, pcd).GetFLOAT(), 30.0f);
  EXPECT_FALSE(ec.HasException()) << ec.GetText();
  // 2 * 10 + 0.5 = 20.5, so both arguments arrive in order. In the call above, 3.7 was cut to 3
  // and the absent f counted as 0, giving 30.
  EXPECT_FLOAT_EQ(Call(ec, "Pair", {CVariant::FromIndex(2), CVariant::FromFloat(0.5f)}, pcd).GetFLOAT(), 20.5f);
  // Found under the class that declares it.
  CLogLines ll(LL_WARNING);
  EXPECT_FLOAT_EQ(Call(ec, "macPair", {CVariant::FromIndex(1)}, pcd).GetFLOAT(), 10.0f);
  EXPECT_TRUE(ll.Has("Macro called the member function 'CCallsBase::Pair' with a 'mac' prefix which is obsolete and should be removed.\n"));

  CExceptionContext ecCount;
  // Too few arguments are filled in, but too many are an error and the call returns a void value.
  EXPECT_TRUE(Call(ecCount, "Pair", {CVariant::FromIndex(1), CVariant::FromIndex(2), CVariant::FromIndex(3)}, pcd).IsVoid());
  EXPECT_STREQ(ecCount.GetText(), "Function \"Pair\" takes 2 arguments, not 3.");
  obDeleteObject(pcd);
}

TEST_F(CallsByName, WhatLevelContentMayNotCallIsAnUnknownFunction) {
  CCallsDerived *pcd = memNewTypedObject<CCallsDerived>(mdTypeOf<CCallsDerived>());
  // A null pob means a global call. The expected texts are those of a name that does not exist, so
  // content cannot tell a refused function from a missing one. The last row names CCallsDerived,
  // the object's own class, although Forbidden is declared in the base.
  const struct {
    const char *strName;
    CObject *pob;
    const char *strError;
  } acases[] = {
    {"ExecuteString", nullptr, "Unknown global function \"ExecuteString\"."},
    {"macExecuteString", nullptr, "Unknown global function \"macExecuteString\"."},
    {"ExecuteScript", nullptr, "Unknown global function \"ExecuteScript\"."},
    {"scrExecuteFile", nullptr, "Unknown global function \"scrExecuteFile\"."},
    {"cvarLoad", nullptr, "Unknown global function \"cvarLoad\"."},
    {"cvarSave", nullptr, "Unknown global function \"cvarSave\"."},
    {"prjAutoDetectQuality", nullptr, "Unknown global function \"prjAutoDetectQuality\"."},
    {"svcStartService_script", nullptr, "Unknown global function \"svcStartService_script\"."},
    {"conErrorF", nullptr, "Unknown global function \"conErrorF\"."},
    {"dbgActivateCodeGuard", nullptr, "Unknown global function \"dbgActivateCodeGuard\"."},
    {"CallsPlain", nullptr, "Unknown global function \"CallsPlain\"."},
    {"CallsConsoleOnly", nullptr, "Unknown global function \"CallsConsoleOnly\"."},
    {"calls_fSetting", nullptr, "Unknown global function \"calls_fSetting\"."},
    {"Forbidden", pcd, "Function \"Forbidden\" is unknown for an object of type \"CCallsDerived\"."},
  };
  // They exist: without the limit they would be found.
  for (const char *str : {"ExecuteString", "ExecuteScript", "scrExecuteFile", "cvarLoad", "cvarSave", "prjAutoDetectQuality",
                          "svcStartService_script", "conErrorF", "dbgActivateCodeGuard", "CallsConsoleOnly", "CallsPlain"}) {
    // Keeps a misspelt or undeclared name from passing as refused. calls_fSetting and Forbidden
    // are not in this list, being a variable and a member.
    CExceptionContext ecExists;
    EXPECT_NE(vmFindFunction(ecExists, str, nullptr, TRUE), nullptr) << str;
  }
  CLogLines ll(LL_WARNING);
  for (const auto &c : acases) {
    // The second try must fail just like the first, while the counts below show that the warning
    // is not repeated.
    for (INDEX iTry = 0; iTry < 2; iTry++) {
      CExceptionContext ec;
      // CallsPlain and CallsConsoleOnly take no arguments, yet the "x" brings no complaint about
      // the argument count: the refusal comes first.
      EXPECT_TRUE(Call(ec, c.strName, {CVariant::FromString("x")}, c.pob).IsVoid());
      EXPECT_STREQ(ec.GetText(), c.strError) << c.strName;
    }
  }
  EXPECT_EQ(_ctCallsConsoleRuns, 0);
  EXPECT_EQ(_ctCallsPlainRuns, 0);
  EXPECT_EQ(pcd->cb_ctForbiddenRuns, 0);
  EXPECT_EQ(calls_fSetting, 1.0f);
  // One warning per refused name, however often it is called.
  EXPECT_EQ(ll.Count(LL_WARNING, "Macro tried to call CallsConsoleOnly, which level content may not call."), 1);
  // The warning names the class that declares the function, CCallsBase, whereas the error names
  // the object's class.
  EXPECT_EQ(ll.Count(LL_WARNING, "Macro tried to call CCallsBase::Forbidden, which level content may not call."), 1);
  // The console's own calls still reach it.
  CExceptionContext ecConsole;
  // Has to follow the checks for zero runs, since this call does run the function.
  vmGenericFunctionCall(ecConsole, CMetaPointer(), "CallsConsoleOnly", nullptr, TRUE);
  EXPECT_EQ(_ctCallsConsoleRuns, 1);
  obDeleteObject(pcd);
}

// Three objects and a group value made of them.
class CallsGroups : public CallsByName {
protected:
  // Slots 0 to 3 stand for the letters A to D in the tests' strings. A test that deletes an object
  // must set its slot to null, or TearDown would delete it again.
  CCallsBase *m_apcb[4] = {};
  void SetUp() override {
    // The base goes first because it declares the types that the objects are created with.
    CallsByName::SetUp();
    for (CCallsBase *&pcb : m_apcb) pcb = memNewTypedObject<CCallsBase>(mdTypeOf<CCallsBase>());
  }
  void TearDown() override {
    for (CCallsBase *pcb : m_apcb) obDeleteObject(pcb);
    CallsByName::TearDown();
  }
  CMetaHandle Handle(INDEX i) { return CMetaHandle(m_apcb[i], mdTypeOf<CCallsBase>()); }
  // "ABD" -> [A, B, D]
  CVariant Group(const char *strMembers) {
    CStaticStackArray<CMetaHandle> amh;
    // Each letter becomes a slot number, 'D' - 'A' = 3. Only A to D may be used, as the index is
    // not checked; an empty string gives a group without members.
    for (const char *pch = strMembers; *pch != 0; pch++) amh.Push(Handle(*pch - 'A'));
    return CVariant::FromMetaHandleArray(amh);
  }
  // The reverse of Group: one letter for each member in array order, '0' for a null handle and '?'
  // for an object that is none of the four.
  std::string Names(const CVariant &vnt) {
    EXPECT_TRUE(vnt.IsMetaHandleArray());
    std::string str;
    const CStaticStackArray<CMetaHandle> amh = vnt.GetMetaHandleArray();
    for (INDEX i = 0; i < amh.Count(); i++) {
      char ch = '?';
      for (INDEX j = 0; j < 4; j++) {
        if (amh[i].GetObject() == m_apcb[j]) ch = (char)('A' + j);
      }
      // The zero handle is tested last and wins. Once a slot has been set to null, a null object
      // compares equal to it, and a gone member would otherwise read as that slot's letter.
      str += amh[i].mh_ulHandle == 0 ? '0' : ch;
    }
    return str;
  }
};

TEST_F(CallsGroups, AddAndRemoveMembersByName) {
  // Removal fills the gap with the last member, so ABC without A becomes CB, not BC. It takes out
  // one occurrence for each name: ABCA without A moves the last A into the first place and gives
  // ABC, and D, which is not there, is ignored. Adding skips members already present, including
  // repeats within the added group.
  const struct {
    const char *strFunction;
    const char *strGroup;
    const char *strOthers;
    const char *strResult;
  } acases[] = {
    {"RemoveFromGroup", "ABC", "A", "CB"},
    {"RemoveFromGroup", "ABCA", "AD", "ABC"},
    {"RemoveFromGroup", "AB", "", "AB"},
    {"AddToGroup", "AB", "BBD", "ABD"},
    {"AddToGroup", "", "CC", "C"},
  };
  for (const auto &c : acases) {
    CExceptionContext ec;
    EXPECT_EQ(Names(Call(ec, c.strFunction, {Group(c.strGroup), Group(c.strOthers)})), c.strResult)
      << c.strFunction << " " << c.strGroup << " " << c.strOthers;
    EXPECT_FALSE(ec.HasException()) << ec.GetText();
  }
  // A void group is empty; a single handle is a group of one.
  CExceptionContext ec;
  EXPECT_EQ(Names(Call(ec, "AddToGroup", {CVariant(), CVariant::FromHandle(Handle(2))})), "C");
}

TEST_F(CallsGroups, MembersByIndexAndCount) {
  CExceptionContext ec;
  const CVariant vntGroup = Group("ABC");
  // Indices start at 0, so 1 in ABC is B.
  CObject *pob = static_cast<CObject *>(Call(ec, "GetMember", {vntGroup, CVariant::FromIndex(1)}).GetMetaHandle().GetObject());
  EXPECT_EQ(pob, m_apcb[1]);

  CLogLines ll(LL_WARNING);
  // The nearest invalid indices on both sides, as three members have 0 to 2. The result is a null
  // handle with a warning, not an exception, so the shared ec stays usable.
  for (INDEX iMember : {-1, 3}) {
    const CVariant vnt = Call(ec, "GetMember", {vntGroup, CVariant::FromIndex(iMember)});
    EXPECT_TRUE(vnt.IsHandle());
    EXPECT_EQ(vnt.GetMetaHandle().mh_ulHandle, 0u);
    EXPECT_TRUE(ll.HasSubstring(CString::PrintF(
      "GetMember() macro function called on variable with member index out of range (=%1)\n", iMember).ConstData()));
  }
  EXPECT_FALSE(ec.HasException()) << ec.GetText();

  // A gone member stays counted and reads as the null handle.
  const CVariant vntWithGone = Group("ABD");
  // Deleted after the group was made, so the group still holds a handle to it.
  obDeleteObject(m_apcb[3]);
  m_apcb[3] = nullptr;
  EXPECT_EQ(GetVariantInt(Call(ec, "GetMembersCount", {vntWithGone})), 3);
  EXPECT_EQ(Call(ec, "GetMember", {vntWithGone, CVariant::FromIndex(2)}).GetMetaHandle().mh_ulHandle, 0u);
  // The gone member keeps its place, and C is appended after it.
  EXPECT_EQ(Names(Call(ec, "AddToGroup", {vntWithGone, Group("C")})), "AB0C");
  EXPECT_EQ(GetVariantInt(Call(ec, "GetMembersCount", {CVariant::FromHandle(Handle(0))})), 1);
  // A value that is neither a group nor a handle counts as having no members and raises no
  // exception.
  EXPECT_EQ(GetVariantInt(Call(ec, "GetMembersCount", {CVariant::FromIndex(7)})), 0);
}

TEST_F(CallsByName, ObsoleteUtilityFunctions) {
  const struct {
    // Division cuts toward zero and the remainder takes the sign of the dividend: -7 = -3 * 2 - 1.
    // Dividing by zero gives 0 for both results. INT_MIN / -1 does not fit an INDEX and stays
    // INT_MIN with remainder 0; the plain C++ operators leave both of these cases undefined.
    INDEX iA, iB, iQuotient, iRemainder;
  } adivisions[] = {
    {7, 2, 3, 1}, {-7, 2, -3, -1}, {5, 0, 0, 0}, {INT_MIN, -1, INT_MIN, 0}, {INT_MIN, 0, 0, 0},
  };
  CExceptionContext ec;
  CLogLines ll(LL_WARNING);
  for (const auto &d : adivisions) {
    const CVariant vntA = CVariant::FromIndex(d.iA), vntB = CVariant::FromIndex(d.iB);
    EXPECT_EQ(GetVariantInt(Call(ec, "macDivI", {vntA, vntB})), d.iQuotient) << d.iA << "/" << d.iB;
    EXPECT_EQ(GetVariantInt(Call(ec, "ModI", {vntA, vntB})), d.iRemainder) << d.iA << "%" << d.iB;
  }
  EXPECT_FLOAT_EQ(Call(ec, "AbsF", {CVariant::FromFloat(-2.5f)}).GetFLOAT(), 2.5f);
  const CVariant vntV = Call(ec, "macV3f", {CVariant::FromFloat(1), CVariant::FromFloat(2), CVariant::FromFloat(3)});
  EXPECT_FLOAT_EQ(Call(ec, "GetZ", {vntV}).GetFLOAT(), 3.0f);
  EXPECT_FLOAT_EQ(Call(ec, "SetY", {vntV, CVariant::FromFloat(9)}).GetVector3f().y, 9.0f);

  // Angles in degrees, each replaced on its own.
  const CVariant vntQ = Call(ec, "Q", {CVariant::FromFloat(90), CVariant::FromFloat(30), CVariant::FromFloat(0)});
  // The angles come back out of a quaternion, hence the tolerance instead of an exact comparison.
  EXPECT_NEAR(Call(ec, "GetH", {vntQ}).GetFLOAT(), 90.0f, 1e-3f);
  EXPECT_NEAR(Call(ec, "GetP", {vntQ}).GetFLOAT(), 30.0f, 1e-3f);
  const CVariant vntQ2 = Call(ec, "SetB", {vntQ, CVariant::FromFloat(-45)});
  // Only the third angle was replaced, from 0 to -45; the other two must come through the
  // conversion to angles and back unchanged.
  const Vector3f vHPB = Call(ec, "GetHPB", {vntQ2}).GetVector3f();
  EXPECT_NEAR(vHPB.x, 90.0f, 1e-3f);
  EXPECT_NEAR(vHPB.y, 30.0f, 1e-3f);
  EXPECT_NEAR(vHPB.z, -45.0f, 1e-3f);

  const CVariant vntQV = Call(ec, "QV", {vntQ, vntV});
  const CVariant vntMoved = Call(ec, "SetV", {vntQV, CVariant::FromVector3f(Vector3f(4, 5, 6))});
  EXPECT_EQ(Call(ec, "GetV", {vntMoved}).GetVector3f(), Vector3f(4, 5, 6));
  // Compared exactly: replacing the position must leave the rotation as it was, with no conversion
  // in between.
  EXPECT_EQ(Call(ec, "GetQ", {vntMoved}).GetQuaternion(), vntQ.GetQuaternion());
  EXPECT_FALSE(ec.HasException()) << ec.GetText();
  conWarning("\n");  // the functions' warnings have no line feed of their own
  // A warning's text is never read as a template.
  EXPECT_TRUE(ll.HasSubstring("macModI function is obsolete, you should use modulo operator (%) instead"));
}

}  // namespace
