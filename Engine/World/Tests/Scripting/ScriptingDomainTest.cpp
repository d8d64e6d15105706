// Steppers, scheduled deletion and the domain's script interface.

#include "Engine/World/Tests/Scripting/ScriptingTestSupport.h"
#include <thread>

namespace {

// Declares Think as a method of the test entity. ScriptingFixture::SetUp declares this module by
// name, once, before it makes the domain.
constexpr SDeclRecord _adrScriptingTest[] = {
  MD_METHOD(0, CScrTestEntity, Think, "void"),
  mdStruct<CScrTestEntity>("CScrTestEntity").Base("CEntity"),
};

}  // namespace

MD_DECLARE_BLOCK("ScriptingTest", "ScriptingTest", _adrScriptingTest);

// Stands outside the unnamed namespaces because the support header declares it for other test
// files, which need external linkage.
FFunctionThunk scrtThinkThunk(void) { return &mdMethodThunk<&CScrTestEntity::Think>; }

namespace {

using ScriptingDomainSteppers = ScriptingFixture;

TEST_F(ScriptingDomainSteppers, StepByAscendingPrecedenceThenComponentsThenThinks) {
  const struct {
    const char *strName;
    INDEX iPrecedence;
  } aSteppers[] = {{"A", 5}, {"B", -3}, {"C", 0}, {"D", 7}};
  // Added out of order on purpose: sorted by precedence, B (-3), C (0), A (5) and D (7) step in
  // that order.
  for (const auto &s : aSteppers) m_psd->AddStepper(NewEntity(s.strName), s.iPrecedence);
  CScrTestEntity *penThinker = NewEntity("T");
  // With no delay the think is due in the very next step, where it still runs after all the
  // steppers. It runs once, so the second step shows none.
  penThinker->ScheduleThink(0.0f, scrtThinkThunk());
  m_psd->Step();
  EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"step B", "step C", "step A", "step D", "think T"}));
  // Sorted again at every step, with the same order.
  m_psd->Step();
  EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"step B", "step C", "step A", "step D"}));
}

TEST_F(ScriptingDomainSteppers, RemovedAndDeadSteppersAreSkippedAndLeaveAtTheNextSort) {
  CScrTestEntity *penA = NewEntity("A");
  CScrTestEntity *penB = NewEntity("B");
  CScrTestEntity *penC = NewEntity("C");
  m_psd->AddStepper(penA, 1);
  m_psd->AddStepper(penB, 2);
  m_psd->AddStepper(penC, 3);
  EXPECT_TRUE(m_psd->IsStepper(penB));
  // A removes B while the loop runs: B is not stepped in this loop.
  static CScrTestEntity *s_penToRemove;
  // ste_pfOnStep is a plain function pointer, so its lambda cannot capture, and the entity is
  // passed through a static.
  s_penToRemove = penB;
  penA->ste_pfOnStep = [](CScrTestEntity *) { wldGetCurrentScriptingDomain()->RemoveStepper(s_penToRemove); };
  // B stands between A and C, so this also checks that removing an entry during the loop does not
  // make the loop miss C.
  m_psd->Step();
  EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"step A", "step C"}));
  EXPECT_FALSE(m_psd->IsStepper(penB));
  penA->ste_pfOnStep = nullptr;
  // C dies between steps: its entry is cleared, then dropped.
  obDeleteObject(penC);
  m_psd->Step();
  EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"step A"}));
  m_psd->Step();
  EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"step A"}));
  EXPECT_EQ(m_psd->sd_aesStepperEntities.Count(), 1);
}

TEST_F(ScriptingDomainSteppers, AStepperAddedDuringTheLoopStepsFromTheNextStep) {
  CScrTestEntity *penA = NewEntity("A");
  static CScrTestEntity *s_penNew;
  s_penNew = NewEntity("N");
  m_psd->AddStepper(penA, 0);
  penA->ste_pfOnStep = [](CScrTestEntity *pen) {
    // Precedence -10 would put N before A, yet N waits for the next step, where it comes first.
    wldGetCurrentScriptingDomain()->AddStepper(s_penNew, -10);
    // Clears itself, so that N is added only once.
    pen->ste_pfOnStep = nullptr;
  };
  m_psd->Step();
  EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"step A"}));
  m_psd->Step();
  EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"step N", "step A"}));
}

TEST_F(ScriptingDomainSteppers, PostPhysicsSteppersStepByPrecedenceAndDropDeadOnes) {
  CScrTestEntity *penA = NewEntity("A");
  CScrTestEntity *penB = NewEntity("B");
  m_psd->AddPostPhysicsStepper(penA, 4);
  m_psd->AddPostPhysicsStepper(penB, -4);
  m_psd->Step();
  m_psd->PostPhysicsStep();
  EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"post B", "post A"}));
  // B has the lower precedence, so its entry is at index 0. The next pass only clears the entry;
  // it is the following Step that drops it from the list.
  obDeleteObject(penB);
  m_psd->PostPhysicsStep();
  EXPECT_TRUE(m_psd->sd_aesPostPhysicsStepEntities[0].es_henEntity.IsNull());
  m_psd->Step();
  EXPECT_EQ(m_psd->sd_aesPostPhysicsStepEntities.Count(), 1);
  m_psd->PostPhysicsStep();
  // One event from the pass right after B's deletion and one from the pass after the Step. The
  // Step itself records nothing, as A is not an ordinary stepper.
  EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"post A", "post A"}));
}

TEST_F(ScriptingDomainSteppers, AnEntityScheduledTwiceIsDeletedOnce) {
  CScrTestEntity *penA = NewEntity("A");
  CScrTestEntity *penB = NewEntity("B");
  const Handle<CEntity> henA(penA), henB(penB);
  scrScheduleEntityDeletion(penA);
  scrScheduleEntityDeletion(penA);
  // Deleting B schedules nothing more, but a deletion scheduled from a step
  // is handled in the same pass.
  m_psd->ScheduleForDeletion(penB);
  // Scheduling does not filter duplicates: A takes two of the three entries, and its handle still
  // resolves until DeleteScheduledEntities runs.
  EXPECT_EQ(m_psd->sd_ahenEntitiesScheduledForDelete.Count(), 3);
  EXPECT_NE(henA.Get(), nullptr);
  m_psd->DeleteScheduledEntities();
  EXPECT_EQ(henA.Get(), nullptr);
  EXPECT_EQ(henB.Get(), nullptr);
  EXPECT_EQ(m_psd->sd_ahenEntitiesScheduledForDelete.Count(), 0);
  // The list gives up its memory as well as its entries.
  EXPECT_EQ(m_psd->sd_ahenEntitiesScheduledForDelete.sa_ctCapacity, 0);
}

TEST_F(ScriptingDomainSteppers, TheDomainOwnsAStartedWorldScriptInterfaceMadeCurrentOnActivation) {
  CLuaScriptInterface *plsi = dynamic_cast<CLuaScriptInterface *>(m_psd->sd_psiScriptInterface);
  ASSERT_NE(plsi, nullptr);
  EXPECT_EQ(plsi->si_senvEnvironment, SENV_WORLD);
  EXPECT_NE(plsi->lsi_pState, nullptr);
  EXPECT_EQ(conGetCurrentConsole(), plsi);
  EXPECT_EQ(stmGetCurrentStateManager(), m_psd->sd_pstmStateManager);
  // A script waiting in the world's interface resumes in the domain's step.
  plsi->SetCurrentTime(sltSeconds(0));
  // RunChunk succeeds although the script stops at the wait; the line that sets the flag has not
  // run yet, so the check chunk raises an error and returns false.
  EXPECT_TRUE(plsi->RunChunk("Wait(Delay(0.5)) worldGlobals.done = 1", 0));
  const char *strCheck = "if worldGlobals.done ~= 1 then error('waiting') end";
  EXPECT_FALSE(plsi->RunChunk(strCheck, SCR_RUN_SILENT));
  // The time moves past the delay of 0.5 s, but the script resumes only when the domain steps.
  SetTime(1.0);
  m_psd->Step();
  EXPECT_TRUE(plsi->RunChunk(strCheck, SCR_RUN_SILENT));
  // Deactivation leaves no current state manager; the console stays.
  m_psd->Deactivate();
  EXPECT_EQ(stmGetCurrentStateManager(), nullptr);
  EXPECT_EQ(wldGetCurrentScriptingDomain(), nullptr);
  EXPECT_EQ(conGetCurrentConsole(), plsi);
  // A second domain deleted while current leaves no dangling current ones.
  CScriptingDomain *psd2 = new (mdTypeOf<CScriptingDomain>()) CScriptingDomain;
  psd2->Activate();
  obDeleteObject(psd2);
  EXPECT_EQ(conGetCurrentConsole(), nullptr);
  EXPECT_EQ(stmGetCurrentStateManager(), nullptr);
  EXPECT_EQ(wldGetCurrentScriptingDomain(), nullptr);
  // The domain is made active again because TearDown deactivates it, as after the other tests.
  m_psd->Activate();
}

// The step checks its entities' handles without a lock; the handle of an
// entity deleted on the main thread must read dead on any other thread too.
TEST_F(ScriptingDomainSteppers, AnEntityDeletedOnTheMainThreadIsDeadOnEveryThread) {
  CScrTestEntity *penA = NewEntity("A");
  CScrTestEntity *penB = NewEntity("B");
  m_psd->AddStepper(penA, 0);
  m_psd->AddStepper(penB, 1);
  penA->ScheduleThink(0.0f, scrtThinkThunk());
  penB->ScheduleThink(0.0f, scrtThinkThunk());
  const Handle<CEntity> henA(penA);
  const CMetaHandle mhA = penA->MetaHandle();
  // Looks the entity up through both kinds of handle on a new thread, which must agree. The thread
  // is joined at once, so the locals it captures by reference outlive it.
  auto AliveElsewhere = [&]() {
    BOOL bHandle = TRUE, bMetaHandle = TRUE;
    std::thread([&]() {
      bHandle = henA.Get() != nullptr;
      bMetaHandle = mhA.GetObject() != nullptr;
    }).join();
    EXPECT_EQ(bHandle, bMetaHandle);
    return bHandle;
  };
  // Checked while A lives, so that the later result shows the deletion and not a handle that never
  // resolves on another thread.
  EXPECT_TRUE(AliveElsewhere());
  scrScheduleEntityDeletion(penA);
  m_psd->DeleteScheduledEntities();
  EXPECT_FALSE(AliveElsewhere());
  EXPECT_EQ(henA.Get(), nullptr);
  // Neither its step nor its think runs.
  m_psd->Step();
  EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"step B", "think B"}));
}

// Does without the fixture, whose SetUp would install a factory, and so declares the script module
// itself. The state manager exists even without an interface.
TEST(ScriptingDomainFactory, WithoutAFactoryTheDomainHasNoInterface) {
  sltDeclareScriptLua("Engine");
  scrSetInterfaceFactory(nullptr);
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  CScriptingDomain *psd = new (mdTypeOf<CScriptingDomain>()) CScriptingDomain;
  EXPECT_EQ(psd->sd_psiScriptInterface, nullptr);
  EXPECT_NE(psd->sd_pstmStateManager, nullptr);
  // Accepts at most one new report, so a domain made without an interface may report that once or
  // not at all.
  EXPECT_LE(dbgGetCodeGuardReportCount(), ctReports + 1);
  obDeleteObject(psd);
}

}  // namespace
