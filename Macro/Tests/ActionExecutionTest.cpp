// The action statements at work in a running interpreter: calls on objects
// and arrays, calls that wait, Run and RunAsync, Print, assignments, type
// hints and Wait.

#include "Macro/Tests/MacroTestSupport.h"
#include "Macro/Runtime/MacroInterpreter.h"
#include "Macro/Runtime/MacroWaitLink.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Base/Memory/Object.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Game/Tests/Project/FixedTimeGame.h"

namespace {
// What the called functions did, in order: "<object><argument>".
std::vector<std::string> _astrActCalls;
}  // namespace

class CActTarget : public CObject {
public:
  char at_chName = '?';
  CMacroWaitLink at_mwlLink;
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CActTarget>(); }
  void Hit(INDEX i) { _astrActCalls.push_back(at_chName + std::to_string(i)); }
  // Starts an operation that ends when the test releases it.
  CString Latent(void) { return at_mwlLink.Arm(); }
};

// Has no Hit.
class CActOther : public CObject {
public:
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CActOther>(); }
};

namespace {

void ActGlobal(INDEX i) { _astrActCalls.push_back("G" + std::to_string(i)); }
void ActConsoleOnly(void) { _astrActCalls.push_back("console"); }
FLOAT act_fSetting = 1.0f;

constexpr SDeclArgument _adaActIndex[] = {{"INDEX", "i"}};
constexpr SDeclTypeLink _adtlActTarget[] = {mdByIndex(0), mdByIndex(1)};

constexpr SDeclRecord _adrActionExecution[] = {
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 0, CActTarget, Hit, "void", _adaActIndex),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 1, CActTarget, Latent, "CString"),
  mdStruct<CActTarget>("CActTarget").Base("CObject").Methods(_adtlActTarget),
  mdStruct<CActOther>("CActOther").Base("CObject"),
  MD_WORLD_FUNCTION(2, ActGlobal, "void", _adaActIndex),
  mdFunctionType<&ActConsoleOnly>(3, "", "ActConsoleOnly", "void"),
  mdFunctionGlobal<&ActConsoleOnly>("ActConsoleOnly", 3).Flags(MDGF_CONSOLEVAR | MDGF_CONSOLEMARK),
  MD_GLOBAL(act_fSetting, "FLOAT").Flags(MDGF_CONSOLEVAR | MDGF_CONSOLEMARK),
};
MD_DECLARE_BLOCK("ActionExecutionTest", "Actions", _adrActionExecution);

// Targets A, B, C, an object without the function, and an interpreter
// whose variables name them: t (A), g [A, B, C], mixed [A, other, B].
class ActionExecution : public MacroTest {
protected:
  CActTarget *m_apat[3] = {};
  CActOther *m_paoOther = nullptr;
  CMacroInterpreter *m_pmi = nullptr;
  Ptr<CMacroProgram> m_pmp;  // the threads hold it too

  void SetUp() override {
    MacroTest::SetUp();
    rttDeclareCore("ActionExecutionTest");
    _astrActCalls.clear();
    for (INDEX i = 0; i < 3; i++) {
      m_apat[i] = memNewTypedObject<CActTarget>(mdTypeOf<CActTarget>());
      m_apat[i]->at_chName = (char)('A' + i);
    }
    m_paoOther = memNewTypedObject<CActOther>(mdTypeOf<CActOther>());
    m_pmi = memNewTypedObject<CMacroInterpreter>(mdTypeOf<CMacroInterpreter>());
    SetVariable("t", CVariant::FromHandle(Handle(0)));
    SetVariable("g", Group({Handle(0), Handle(1), Handle(2)}));
    SetVariable("mixed", Group({Handle(0), CMetaHandle(m_paoOther, mdTypeOf<CActOther>()), Handle(1)}));
  }
  void TearDown() override {
    obDeleteObject(m_pmi);
    m_pmp = nullptr;
    for (CActTarget *pat : m_apat) obDeleteObject(pat);
    obDeleteObject(m_paoOther);
    MacroTest::TearDown();
  }
  CMetaHandle Handle(INDEX i) { return CMetaHandle(m_apat[i], mdTypeOf<CActTarget>()); }
  static CVariant Group(std::initializer_list<CMetaHandle> amhMembers) {
    CStaticStackArray<CMetaHandle> amh;
    for (const CMetaHandle &mh : amhMembers) amh.Push(mh);
    return CVariant::FromMetaHandleArray(amh);
  }
  void SetVariable(const char *strName, const CVariant &vnt) { m_pmi->mi_pmii->SetVariable(IDENT(strName), vnt); }
  CVariant GetVariable(const char *strName) { return m_pmi->mi_pmii->GetVariable(IDENT(strName)); }
  // Parses the program and starts its Main.
  void Start(const char *strText) {
    m_pmp = mttParse(strText);
    ASSERT_EQ(mttErrors(), std::vector<std::string>{});
    m_pmp->mdPostChange();  // identifiers and parents, as after an edit
    m_pmi->StartFunction(m_pmp, IDENT("Main"), CVariant(), FALSE);
  }
  std::vector<std::string> Calls(void) {
    std::vector<std::string> astr = _astrActCalls;
    _astrActCalls.clear();
    return astr;
  }
};

TEST_F(ActionExecution, ActionsCallEachObjectAndGoOnPastFailures) {
  CLogLines ll(LL_WARNING | LL_ERROR);
  Start("Macro Main ?\n{\n"
        "  Action mixed.Hit(7)\n"
        "  Action g.Hit(1.9)\n"
        "  Action number.Hit(1)\n"
        "  Action nothing.Hit(2)\n"
        "  Action ActGlobal(3)\n"
        "  Action t.Hit()\n"
        "}\n");
  SetVariable("number", CVariant::FromIndex(3));
  m_pmi->Step();
  // The same arguments for every element, in array order; the element
  // without the function is logged and the next one still called.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"A7", "B7", "A1", "B1", "C1", "G3", "A0"}));
  EXPECT_EQ(ll.Count(LL_ERROR, "Function \"Hit\" is unknown for an object of type \"CActOther\".\n"), 1);
  EXPECT_TRUE(ll.Has("Macro action Hit requested on variable that is not handle nor array of handles.\n"));
  EXPECT_TRUE(ll.Has("Macro action Hit requested on empty variable.\n"));
}

TEST_F(ActionExecution, ConsoleFunctionsAndVariablesAreUnknownToMacros) {
  CLogLines ll(LL_ERROR | LL_WARNING);
  Start("Macro Main ?\n{\n"
        "  v=ExecuteString(\"x\")\n"
        "  Action ExecuteString(\"x\")\n"
        "  Action ActConsoleOnly()\n"
        "  Action act_fSetting(5)\n"
        "  Action t.Hit(1)\n"
        "}\n");
  m_pmi->Step();
  EXPECT_EQ(Calls(), std::vector<std::string>{"A1"});
  EXPECT_EQ(act_fSetting, 1.0f);
  // Called as an action and as a value.
  EXPECT_EQ(ll.Count(LL_ERROR | LL_WARNING, "Unknown global function \"ExecuteString\".\n"), 2);
  EXPECT_TRUE(ll.Has("Unknown global function \"ActConsoleOnly\".\n"));
  EXPECT_TRUE(ll.Has("Unknown global function \"act_fSetting\".\n"));
}

TEST_F(ActionExecution, AnActionWaitsForTheLatentOperationItStarted) {
  Start("Macro Main ?\n{\n"
        "  Action t.Latent()\n"
        "  Action t.Hit(1)\n"
        "  ActionAsync t.Latent()\n"
        "  Action t.Hit(2)\n"
        "}\n");
  m_pmi->Step();
  m_pmi->Step();
  EXPECT_EQ(Calls(), std::vector<std::string>{});
  // The end of the operation resumes the thread at once.
  m_apat[0]->at_mwlLink.Notify();
  EXPECT_EQ(Calls(), (std::vector<std::string>{"A1", "A2"}));
}

TEST_F(ActionExecution, RunEachResumesWhenTheThreadStartedLastFinishes) {
  Start("Macro Main ?\n{\n"
        "  Run each g.Worker\n"
        "  Action t.Hit(100)\n"
        "  RunAsync t.Worker\n"
        "  Action t.Hit(200)\n"
        "}\n"
        "Macro Worker ?\n{\n"
        "  Action This.Latent()\n"
        "  Action This.Hit(1)\n"
        "}\n");
  m_pmi->Step();
  EXPECT_EQ(Calls(), std::vector<std::string>{});
  // The thread on C was started last: its end resumes the caller while the
  // others still wait, and RunAsync goes on at once.
  m_apat[2]->at_mwlLink.Notify();
  EXPECT_EQ(Calls(), (std::vector<std::string>{"C1", "A100", "A200"}));
  // The RunAsync worker arms A's link again, which first resumes the older
  // waiter on A.
  m_pmi->Step();
  m_apat[1]->at_mwlLink.Notify();
  EXPECT_EQ(Calls(), (std::vector<std::string>{"A1", "B1"}));
}

TEST_F(ActionExecution, AssignmentsHintsWaitAndPrint) {
  CLogLines ll(LL_INFO);
  SetVariable("k", CVariant::FromIndex(1));
  Start("Macro Main ?\n{\n"
        "  k=5\n"
        "  j=3\n"
        "  global var INDEX j\n"
        "  j=4\n"
        "  Action t.Hit(j)\n"
        "  Wait True\n"
        "  Print \"first\"\n"
        "  Print k\n"
        "  global var INDEX k\n"
        "}\n");
  m_pmi->Step();
  // The interpreter's variable is assigned; the thread reads its own.
  EXPECT_EQ(Calls(), std::vector<std::string>{"A3"});
  EXPECT_EQ(GetVariantInt(GetVariable("k")), 5);
  EXPECT_EQ(GetVariantInt(GetVariable("j")), 4);
  // Wait does not complete on the step that reaches it.
  EXPECT_EQ(ll.Count(LL_INFO, ": first\n"), 0);
  m_pmi->Step();
  // Consecutive numbers, whatever printed before.
  std::vector<std::string> astrPrints;
  for (const std::string &str : ll.Lines()) {
    if (str.rfind("Macro", 0) == 0) astrPrints.push_back(str);
  }
  ASSERT_EQ(astrPrints.size(), 2u);
  const INDEX iFirst = atoi(astrPrints[0].c_str() + 5);
  EXPECT_EQ(astrPrints[0], "Macro" + std::to_string(iFirst) + ": first\n");
  EXPECT_EQ(astrPrints[1], "Macro" + std::to_string(iFirst + 1) + ": 5\n");
  EXPECT_TRUE(GetVariable("k").IsVoid());
  EXPECT_TRUE(m_pmi->mi_pmii->HasVariable(IDENT("k")));
}

// Events reach the threads that wait for them through the current world.
class ActionEvents : public ActionExecution {
protected:
  CFixedTimeGame m_game;
  CWorld *m_pwo = nullptr;
  void SetUp() override {
    ActionExecution::SetUp();
    prjSetProjectInstance(&m_game);
    m_pwo = new (mdTypeOf<CWorld>()) CWorld;
    wldSetCurrentWorld(m_pwo, FALSE);
  }
  void TearDown() override {
    // The threads go first: their registrations are in the world.
    obDeleteObject(m_pmi);
    m_pmi = nullptr;
    obDeleteObject(m_pwo);
    wldSetCurrentWorld(nullptr, FALSE);
    prjSetProjectInstance(nullptr);
    ActionExecution::TearDown();
  }
};

TEST_F(ActionEvents, SendEventReachesEachLiveObjectOfTheGroup) {
  Start("Macro Listen ?\n{\n"
        "  Wait event any(dead.Alarm, b.Alarm)\n"
        "  Action b.Hit(9)\n"
        "}\n"
        "Macro Main ?\n{\n"
        "  Wait True\n"
        "  Send event number.Alarm\n"
        "  Send event g.Alarm\n"
        "  Action t.Hit(1)\n"
        "}\n");
  SetVariable("number", CVariant::FromIndex(3));
  SetVariable("b", CVariant::FromHandle(Handle(1)));
  SetVariable("dead", CVariant::FromHandle(Handle(2)));
  m_pmi->StartFunction(m_pmp.Get(), IDENT("Listen"), CVariant(), FALSE);
  m_pmi->Step();
  // C is gone before the event is sent: A's and B's events are delivered,
  // and B's resumes the listener at once.
  obDeleteObject(m_apat[2]);
  m_apat[2] = nullptr;
  m_pmi->Step();
  EXPECT_EQ(Calls(), (std::vector<std::string>{"B9", "A1"}));
}

}  // namespace
