// The kinds that reach the entity's scripts: the function-call event calls
// the entity's handler function "OnAnimEvent" + its name, and the macro
// event posts its script event from the entity.

#include "Engine/Model/Tests/AnimEvents/KindTestSupport.h"
#include "Engine/Model/Tests/AnimTestSupport.h"
#include "Engine/Model/AnimEvents/AnimEventEvaluation.h"
#include "Engine/Model/AnimEvents/AnimEventHolder.h"
#include "Engine/Model/AnimEvents/Kinds/MacroEvent.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Tests/LogLines.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include <string>
#include <vector>

namespace {

// Starts function-call and macro events straight on a recording handler and checks what reaches
// the entity, the global handler function or the current script interface. The fixture makes a
// fresh entity and handler for each test and links them by a handle, and the tests clear or break
// that link to choose where a call may go. Start is expected to answer FALSE throughout, since
// these events are over as soon as they have acted. One test goes the longer way, through an
// animation in a queue, to see several events evaluated in one step.
class ScriptKinds : public CAnimTestFixture {
protected:
  CKindTestEntity *sk_pen = nullptr;
  CKindTestHandler *sk_pkth = nullptr;

  void SetUp() override {
    CAnimTestFixture::SetUp();
    kttDeclare();
    sk_pen = memNewTypedObject<CKindTestEntity>(mdTypeOf<CKindTestEntity>());
    sk_pkth = memNewTypedObject<CKindTestHandler>(mdTypeOf<CKindTestHandler>());
    // The handler reaches the entity by handle, not by pointer, so a test can delete the entity
    // and still start events on the handler.
    sk_pkth->saeh_henEntity = Handle<CEntity>(sk_pen);
  }
  void TearDown() override {
    obDeleteObject(sk_pkth);
    // The macro event test deletes the entity itself and clears the pointer; without this check it
    // would be deleted twice.
    if (sk_pen != nullptr) obDeleteObject(sk_pen);
    CAnimTestFixture::TearDown();
  }
  // Takes the name without its prefix: "DeathAir" ends up at OnAnimEventDeathAir. The caller
  // deletes the event unless it adds it to an animation's holder.
  CJorrFunctionCallAnimEvent *NewCall(const char *strFunction, FLOAT fFrame = 0.0f) {
    CJorrFunctionCallAnimEvent *pjfcae =
      memNewTypedObject<CJorrFunctionCallAnimEvent>(mdTypeOf<CJorrFunctionCallAnimEvent>());
    pjfcae->sfcae_idFunction = IDENT(strFunction);
    pjfcae->ae_fFrame = fFrame;
    return pjfcae;
  }
};

TEST_F(ScriptKinds, AFunctionEventCallsTheEntitysHandlerFunctionWithItself) {
  CJorrFunctionCallAnimEvent *pjfcae = NewCall("DeathAir");
  CLogLines ll(LL_WARNING | LL_ERROR);
  EXPECT_FALSE(pjfcae->Start(sk_pkth, nullptr, 1, 1));
  EXPECT_EQ(sk_pen->kte_ctDeathAir, 1);
  EXPECT_EQ(sk_pen->kte_pjfcaeLast, pjfcae);
  EXPECT_TRUE(ll.Lines().empty());
  obDeleteObject(pjfcae);
}

TEST_F(ScriptKinds, WithoutAnEntityTheGlobalHandlerFunctionIsCalled) {
  CJorrFunctionCallAnimEvent *pjfcae = NewCall("GlobalCue");
  sk_pkth->saeh_henEntity = Handle<CEntity>();
  // The counter is global and the fixture does not reset it, so only the difference counts.
  const INDEX ctBefore = ktt_ctGlobalCues;
  EXPECT_FALSE(pjfcae->Start(sk_pkth, nullptr, 1, 1));
  EXPECT_EQ(ktt_ctGlobalCues, ctBefore + 1);
  // On an entity the name is looked for among the entity's functions only.
  sk_pkth->saeh_henEntity = Handle<CEntity>(sk_pen);
  CLogLines ll(LL_WARNING);
  EXPECT_FALSE(pjfcae->Start(sk_pkth, nullptr, 1, 1));
  // Still one more than before: the second Start, with an entity set, did not fall back to the
  // global function.
  EXPECT_EQ(ktt_ctGlobalCues, ctBefore + 1);
  EXPECT_EQ(ll.Count(LL_WARNING, "OnAnimEventGlobalCue"), 1);
  obDeleteObject(pjfcae);
}

TEST_F(ScriptKinds, AMissingOrClosedFunctionIsAWarningOnly) {
  struct SCase {
    const char *strFunction;
    const char *strWarning;
  } acase[] = {
    {"Missing", "Function \"OnAnimEventMissing\" is unknown for an object of type \"CKindTestEntity\".\n"},
    // Declared, but not open to level content: as if it were missing.
    {"Closed", "Function \"OnAnimEventClosed\" is unknown for an object of type \"CKindTestEntity\".\n"},
  };
  for (const SCase &c : acase) {
    CJorrFunctionCallAnimEvent *pjfcae = NewCall(c.strFunction);
    CLogLines ll(LL_WARNING | LL_ERROR);
    EXPECT_FALSE(pjfcae->Start(sk_pkth, nullptr, 1, 1));
    EXPECT_EQ(ll.Lines(), std::vector<std::string>{c.strWarning});
    // The capture takes warnings and errors alike, so the text alone would not show at which level
    // the line was logged.
    EXPECT_EQ(ll.Count(LL_WARNING, c.strWarning), 1);
    obDeleteObject(pjfcae);
  }
  // The function exists on the entity's class and would have counted a call, so zero shows that it
  // was refused and not merely reported.
  EXPECT_EQ(sk_pen->kte_ctClosed, 0);
}

TEST_F(ScriptKinds, EvaluationGoesOnAfterAFailedCall) {
  Ptr<CAnimSet> pas = mdlNewAnimSet();
  Ptr<CAnimHost> pah = mdlNewAnimHost();
  pah->AddAnimSet(pas);
  CAnimTestQueue aq;
  aq.atq_pah = pah;
  CAnimation *pan = atsAddAnimation(pas, "Die", 0, 9, 10.0f);
  pan->an_paehHolder = memNewTypedObject<CAnimEventHolder>(mdTypeOf<CAnimEventHolder>());
  pan->an_paehHolder->aeh_caeEvents.Add(NewCall("Missing", 1.0f));
  pan->an_paehHolder->aeh_caeEvents.Add(NewCall("DeathAir", 2.0f));
  // A sound event comes last as a witness: the handler records it only if evaluation got past both
  // function calls.
  CJorrSoundAnimEvent *pjsae = memNewTypedObject<CJorrSoundAnimEvent>(mdTypeOf<CJorrSoundAnimEvent>());
  pjsae->ssae_idSound = IDENT("Thud");
  pjsae->ae_fFrame = 3.0f;
  pan->an_paehHolder->aeh_caeEvents.Add(pjsae);
  SetNow(0.0);
  CAnimQueue::NewClearState(&aq, 0.0f);
  CAnimQueue::AddAnim(&aq, IDENT("Die"), 0, 1.0f, 1.0f, 0);
  CLogLines ll(LL_WARNING);
  // At 10 frames per second, 0.5 s is frame 5, so the events at frames 1, 2 and 3 all fall into
  // this single step.
  SetNow(0.5);
  sk_pkth->EvaluateAnimEvents(&aq);
  EXPECT_EQ(ll.Count(LL_WARNING, "OnAnimEventMissing"), 1);
  EXPECT_EQ(sk_pen->kte_ctDeathAir, 1);
  ASSERT_EQ(sk_pkth->kth_astrCalls.size(), 1u);
  // rfind with position 0 matches only at the start of the string, so this tests the prefix and
  // leaves the event's serial open.
  EXPECT_EQ(sk_pkth->kth_astrCalls[0].rfind("StartSound Thud ", 0), 0u);
}

// A script interface that says it handles the events it is told to, and
// records what it is asked and sent.
class CRecordingScripts : public CScriptInterface {
public:
  // Names for which IsEventNeeded answers TRUE; any other event is logged as asked about and
  // declined.
  std::vector<std::string> rs_astrHandled;
  // Questions and posts share one log, so comparing it also checks that the question comes before
  // the post.
  std::vector<std::string> rs_astrLog;
  CDataType *mdGetDataType(void) const override { return nullptr; }
  void Start(EScriptEnvironment senv) override { si_senvEnvironment = senv; }
  void Stop(void) override {}
  void ReleaseObjectReference(ULONG) override {}
  BOOL IsEventNeeded(const ULONG *pulHandle, const IDENT &idEvent) override {
    rs_astrLog.push_back("needed? " + std::string(idEvent.GetName()) + " " + std::to_string(*pulHandle));
    for (const std::string &str : rs_astrHandled) {
      if (str == idEvent.GetName()) return TRUE;
    }
    return FALSE;
  }
  // Not recorded: a post made with parameters would leave no "sent" line, and the test below would
  // fail.
  void SignalEvent(const ULONG *, CScriptEvent *) override {}
  void SignalEventNoParams(const ULONG *pulHandle, const IDENT &idEvent) override {
    rs_astrLog.push_back("sent " + std::string(idEvent.GetName()) + " " + std::to_string(*pulHandle));
  }
  BOOL CheckSyntax(const char *, SScriptSyntaxError *) override { return TRUE; }
  BOOL RunChunkWithVariables(const char *, const CStaticStackArray<SScriptVariable> *, ULONG) override { return TRUE; }
  BOOL RunChunk(const char *, ULONG) override { return TRUE; }
  void SetCurrentTime(Time) override {}
  void ProcessSignaledFilters(Time) override {}
};

TEST_F(ScriptKinds, AMacroEventPostsItsEventWhereAScriptHandlesIt) {
  CRecordingScripts rs;
  rs.rs_astrHandled = {"DoorOpened"};
  CScriptInterface *psiOld = conSetCurrentConsole(&rs);
  CJorrMacroEvent *pjme = memNewTypedObject<CJorrMacroEvent>(mdTypeOf<CJorrMacroEvent>());
  // Taken while the entity is alive, as the log lines hold the handle's value as text.
  const std::string strHandle = std::to_string(sk_pkth->saeh_henEntity.GetValue());

  pjme->sme_idEvent = IDENT("DoorOpened");
  EXPECT_FALSE(pjme->Start(sk_pkth, nullptr, 1, 1));
  EXPECT_EQ(rs.rs_astrLog, (std::vector<std::string>{"needed? DoorOpened " + strHandle, "sent DoorOpened " + strHandle}));
  // An event no script handles is asked about and not sent.
  rs.rs_astrLog.clear();
  pjme->sme_idEvent = IDENT("DoorClosed");
  EXPECT_FALSE(pjme->Start(sk_pkth, nullptr, 1, 1));
  EXPECT_EQ(rs.rs_astrLog, std::vector<std::string>{"needed? DoorClosed " + strHandle});
  // Without a name, a handler of an entity, or an entity, nothing is asked.
  rs.rs_astrLog.clear();
  pjme->sme_idEvent = IDENT();
  EXPECT_FALSE(pjme->Start(sk_pkth, nullptr, 1, 1));
  pjme->sme_idEvent = IDENT("DoorOpened");
  CAnimEventHandler *paehPlain = memNewTypedObject<CAnimEventHandler>(mdTypeOf<CAnimEventHandler>());
  EXPECT_FALSE(pjme->Start(paehPlain, nullptr, 1, 1));
  EXPECT_FALSE(pjme->Start(nullptr, nullptr, 1, 1));
  // The handler keeps its handle, which now leads to no entity. The pointer is cleared for
  // TearDown.
  obDeleteObject(sk_pen);
  sk_pen = nullptr;
  EXPECT_FALSE(pjme->Start(sk_pkth, nullptr, 1, 1));
  EXPECT_TRUE(rs.rs_astrLog.empty());
  obDeleteObject(paehPlain);
  obDeleteObject(pjme);
  // The recorder lives on this test's stack, so the old interface must be back before it goes. The
  // checks above are EXPECTs, which carry on after a failure, so this line is still reached.
  conSetCurrentConsole(psiOld);
}

}  // namespace
