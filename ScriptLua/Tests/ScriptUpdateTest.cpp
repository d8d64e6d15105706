// The per-frame step of the script interface service.
#include "ScriptLua/Interface/ScriptInterface.h"
#include "ScriptLua/Interface/ScriptInterfaceService.h"
#include <gtest/gtest.h>

namespace {

// Records the steps it is given and which interface was current then.
class CSutRecordingInterface : public CScriptInterface {
public:
  INDEX ri_ctSteps = 0;
  // Noted inside the step, because the service has already put the previous interface back by the
  // time the test can look.
  CScriptInterface *ri_psiCurrentInStep = nullptr;
  Time ri_tmLast{0};

  CDataType *mdGetDataType(void) const override { return nullptr; }
  void Start(EScriptEnvironment) override {}
  void Stop(void) override {}
  void ReleaseObjectReference(ULONG) override {}
  BOOL IsEventNeeded(const ULONG *, const IDENT &) override { return FALSE; }
  void SignalEvent(const ULONG *, CScriptEvent *) override {}
  void SignalEventNoParams(const ULONG *, const IDENT &) override {}
  BOOL CheckSyntax(const char *, SScriptSyntaxError *) override { return TRUE; }
  BOOL RunChunkWithVariables(const char *, const CStaticStackArray<SScriptVariable> *, ULONG) override { return TRUE; }
  BOOL RunChunk(const char *, ULONG) override { return TRUE; }
  void SetCurrentTime(Time) override {}
  // The only call that records anything; the other overrides are there to make the class complete.
  void ProcessSignaledFilters(Time tm) override {
    ri_ctSteps++;
    ri_psiCurrentInStep = conGetCurrentConsole();
    ri_tmLast = tm;
  }
};

}  // namespace

TEST(ScriptUpdateTest, StepRunsTheConsoleAsCurrentAndRestoresThePrevious) {
  CScriptInterface *psiMainBefore = conGetMainConsole();
  CScriptInterface *psiCurrentBefore = conGetCurrentConsole();
  // Two recorders tell the roles apart: riConsole is the main console and should be stepped, while
  // riWorld is merely current and should not.
  CSutRecordingInterface riConsole, riWorld;
  conSetMainConsole(&riConsole);
  conSetCurrentConsole(&riWorld);
  const Time tmBefore = timGetRealTime();
  scrUpdateScriptInterface(nullptr);
  EXPECT_EQ(riConsole.ri_ctSteps, 1);
  EXPECT_EQ(riConsole.ri_psiCurrentInStep, &riConsole);
  // The step gets the real time, read after tmBefore. Equal values are allowed, as the clock may
  // not have advanced between the two reads.
  EXPECT_GE(riConsole.ri_tmLast.value, tmBefore.value);
  EXPECT_EQ(riWorld.ri_ctSteps, 0);
  EXPECT_EQ(conGetCurrentConsole(), &riWorld);
  // Without a console interface the step does nothing.
  conSetMainConsole(nullptr);
  scrUpdateScriptInterface(nullptr);
  EXPECT_EQ(riConsole.ri_ctSteps, 1);
  // Both recorders are locals, so the earlier interfaces must be back before the test returns. The
  // checks are all EXPECT, so a failed one doesn't skip this.
  conSetMainConsole(psiMainBefore);
  conSetCurrentConsole(psiCurrentBefore);
}
