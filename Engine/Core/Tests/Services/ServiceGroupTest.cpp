// Moving service groups between run levels: start and stop order, manual
// services, modules declared late, and refused requests.
#include "Engine/Core/Services/Service.h"
#include "Engine/Core/Services/ServiceGroup.h"
#include "Engine/Core/Startup/StaticRegistration.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Tests/LogLines.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Each test service logs +id when started and -id when stopped.
std::vector<INDEX> &Events(void) {
  // A static inside the function is built on the first call, so its use doesn't depend on the
  // order in which globals are initialized.
  static std::vector<INDEX> ai;
  return ai;
}
// A service takes a plain function without arguments, so the id travels as a template parameter
// and each id gets functions of its own. Ids have to be positive, or a start couldn't be told from
// a stop.
template<INDEX iId> void TestStart(void) { Events().push_back(iId); }
template<INDEX iId> void TestStop(void) { Events().push_back(-iId); }

// The id also becomes part of the variable name, as in svcTest17, so it must be unique in this
// file.
#define TEST_SERVICE(iId, strModule, strGroup, strName, iLevel, iPriority, sst) \
  CService svcTest##iId(strModule, strGroup, strName, iLevel, iPriority, sst, TestStart<iId>, TestStop<iId>)

// Defined out of order on purpose: the group orders them.
TEST_SERVICE(11, "SvcTestOrderA", "SvcTestOrder", "Zeta", 0, 5, SST_AUTOMATIC);
TEST_SERVICE(12, "SvcTestOrderB", "SvcTestOrder", "Alpha", 0, 5, SST_AUTOMATIC);
// A byte comparison would put "beta" after "Zeta"; the tests expect 13 before 11, which holds only
// if case is ignored.
TEST_SERVICE(13, "SvcTestOrderA", "SvcTestOrder", "beta", 0, 5, SST_AUTOMATIC);
TEST_SERVICE(14, "SvcTestOrderA", "SvcTestOrder", "Gamma", 0, 1, SST_AUTOMATIC);
TEST_SERVICE(15, "SvcTestOrderA", "SvcTestOrder", "Delta", 2, 0, SST_AUTOMATIC);
TEST_SERVICE(16, "SvcTestOrderA", "SvcTestOrder", "Eps", 1, 9, SST_AUTOMATIC);
// Its priority 0 places it ahead of 16 and 19 within level 1, so it is the last of that level to
// stop when it has been started by name.
TEST_SERVICE(17, "SvcTestOrderA", "SvcTestOrder", "Manual", 1, 0, SST_MANUAL);
TEST_SERVICE(18, "SvcTestOrderB", "SvcTestOrder", "Top", 5, 0, SST_AUTOMATIC);
// Equal to 16 in level and priority, so the module name decides: SvcTestOrderA comes before
// SvcTestOrderB.
TEST_SERVICE(19, "SvcTestOrderB", "SvcTestOrder", "Mid", 1, 9, SST_AUTOMATIC);

// A module stays declared and a group remembers the levels it reached for
// the life of the process. Tests of a first declaration or a first raise
// therefore make their services per run, with the run's number after every
// module, group and service name ("_<run>": the same ending keeps their
// order). The registry keeps the records for good.
std::string SvcTestRunName(const char *strName, INDEX iRun) { return strName + ("_" + std::to_string(iRun)); }
// The run number changes the names but not iId, so the expected event lists are the same in every
// run. The temporary strings live until the constructor returns, which keeps the pointers from
// c_str valid throughout it.
template<INDEX iId>
CService *NewRunService(INDEX iRun, const char *strModule, const char *strGroup, const char *strName, INDEX iLevel,
                        SvcStartType sst) {
  return new CService(SvcTestRunName(strModule, iRun).c_str(), SvcTestRunName(strGroup, iRun).c_str(),
                      SvcTestRunName(strName, iRun).c_str(), iLevel, 0, sst, TestStart<iId>, TestStop<iId>);
}
// One counter serves all tests that make their own services, so neither another test nor a repeat
// in the same process meets a name already in use.
INDEX SvcTestNextRun(void) {
  static INDEX iRun = 0;
  return iRun++;
}

TEST_SERVICE(41, "SvcTestErrMod", "SvcTestErr", "ErrOne", 0, 0, SST_AUTOMATIC);
// No test may declare this module: a declaration lasts for the whole process, and
// RefusesBadRequests needs the service to stay unknown.
TEST_SERVICE(42, "SvcTestNeverDeclared", "SvcTestErr", "Hidden", 0, 0, SST_AUTOMATIC);

const IDENT idOrder("Group.SvcTestOrder");

class ServiceGroup : public ::testing::Test {
protected:
  // The events are cleared last because lowering the group may itself record stops, which would
  // otherwise show up in the test's first check.
  void SetUp() override {
    svcDeclareModuleServices(IDENT("SvcTestOrderA"));
    svcDeclareModuleServices(IDENT("SvcTestOrderB"));
    svcSetGroupRunLevel(idOrder, -1);
    Events().clear();
  }
  void TearDown() override { svcSetGroupRunLevel(idOrder, -1); }
  // Empties the list as it returns it, so each check sees only what happened since the previous
  // one.
  static std::vector<INDEX> TakeEvents(void) {
    std::vector<INDEX> ai = Events();
    Events().clear();
    return ai;
  }
};

TEST_F(ServiceGroup, RaiseAndLowerInExactOrder) {
  // Level, then priority, then module name, then service name without case;
  // the manual one stays down.
  EXPECT_EQ(svcSetGroupRunLevel(idOrder, 5), -1);
  // At level 0, 14 leads with priority 1. The others share priority 5: module A gives 13 (beta)
  // and 11 (Zeta), then module B gives 12. Level 1 adds 16 and 19, level 2 adds 15, and level 5
  // adds 18. Levels 3 and 4 are empty and are simply passed.
  EXPECT_EQ(TakeEvents(), (std::vector<INDEX>{14, 13, 11, 12, 16, 19, 15, 18}));
  EXPECT_FALSE(svcTest17.IsRunning());
  EXPECT_TRUE(svcTest18.IsRunning());

  EXPECT_EQ(svcSetGroupRunLevel(idOrder, -1), 5);
  // The exact mirror of the start order, so a service stops before those that were started ahead
  // of it.
  EXPECT_EQ(TakeEvents(), (std::vector<INDEX>{-18, -15, -19, -16, -12, -11, -13, -14}));
  EXPECT_FALSE(svcTest14.IsRunning());
}

// The rows form a chain: each iPrevious is the level on which the row before it ended, so they
// can't be reordered or run singly.
TEST_F(ServiceGroup, PartialMovesAndNoOps) {
  struct SStep {
    INDEX iTarget;
    INDEX iPrevious;
    std::vector<INDEX> aiEvents;
  } aSteps[] = {
    {1, -1, {14, 13, 11, 12, 16, 19}},
    {1, 1, {}},
    {0, 1, {-19, -16}},
    {2, 0, {16, 19, 15}},
    {-7, 2, {-15, -19, -16, -12, -11, -13, -14}},
    {-1, -1, {}},
  };
  // Lowering to 0 stops level 1 and keeps level 0 running, and the raise to 2 then starts only 16,
  // 19 and 15. A target of -7 counts as -1, as the last row shows by getting -1 back as the
  // previous level.
  for (const SStep &step : aSteps) {
    SCOPED_TRACE(step.iTarget);
    EXPECT_EQ(svcSetGroupRunLevel(idOrder, step.iTarget), step.iPrevious);
    EXPECT_EQ(TakeEvents(), step.aiEvents);
  }
}

TEST_F(ServiceGroup, ManualServiceStartsByNameAndStopsWithLowering) {
  svcSetGroupRunLevel(idOrder, 1);
  // Discards the starts of the raise, so the next check sees the manual service alone.
  TakeEvents();
  svcStartServiceByName("Service.Manual");
  EXPECT_EQ(TakeEvents(), (std::vector<INDEX>{17}));
  EXPECT_TRUE(svcTest17.IsRunning());
  svcSetGroupRunLevel(idOrder, 0);
  // Lowering stops whatever runs at the level, however it was started.
  EXPECT_EQ(TakeEvents(), (std::vector<INDEX>{-19, -16, -17}));
  EXPECT_FALSE(svcTest17.IsRunning());
}

TEST_F(ServiceGroup, GatherFiltersAndSortsTheWholeList) {
  CStaticStackArray<CService *> apsvc;
  // Already in the array before the call and expected last after it: sorting covers the whole
  // array, while the returned 3 counts only the services added.
  apsvc.Push(&svcTest18);
  // Level 0 of module A leaves out 12, which is at that level but belongs to module B.
  EXPECT_EQ(svcGatherServices(apsvc, idOrder, IDENT("SvcTestOrderA"), 0), 3);
  ASSERT_EQ(apsvc.Count(), 4);
  EXPECT_EQ(apsvc[0], &svcTest14);
  EXPECT_EQ(apsvc[1], &svcTest13);
  EXPECT_EQ(apsvc[2], &svcTest11);
  EXPECT_EQ(apsvc[3], &svcTest18);

  CStaticStackArray<CService *> apsvcAll;
  // An empty module and level -1 switch those filters off, which gives all nine services, 11 to
  // 19, with the manual one included.
  EXPECT_EQ(svcGatherServices(apsvcAll, idOrder, IDENT(), -1), 9);
  // An unknown group adds nothing and leaves the nine already gathered in place.
  EXPECT_EQ(svcGatherServices(apsvcAll, IDENT("Group.SvcTestNoSuchGroup"), IDENT(), -1), 0);
  EXPECT_EQ(apsvcAll.Count(), 9);
  EXPECT_EQ(svcCompareServices(&svcTest13, &svcTest11), -1);
  EXPECT_EQ(svcCompareServices(&svcTest11, &svcTest13), 1);
  EXPECT_EQ(svcCompareServices(&svcTest11, &svcTest11), 0);
}

TEST_F(ServiceGroup, LateModuleStartsAtLevelsAlreadyReached) {
  const INDEX iRun = SvcTestNextRun();
  CService *psvcLateZero = NewRunService<21>(iRun, "SvcTestLateMod", "SvcTestLate", "LateZero", 0, SST_AUTOMATIC);
  NewRunService<22>(iRun, "SvcTestLateMod", "SvcTestLate", "LateThree", 3, SST_AUTOMATIC);
  // Lies above level 4, the highest this test reaches, so 23 must not appear in any event list.
  NewRunService<23>(iRun, "SvcTestLateMod", "SvcTestLate", "LateNine", 9, SST_AUTOMATIC);
  NewRunService<24>(iRun, "SvcTestLateMod", "SvcTestLate2", "LateOther", 0, SST_AUTOMATIC);
  NewRunService<25>(iRun, "SvcTestLateMod", "SvcTestLate2", "LateManual", 1, SST_MANUAL);
  NewRunService<26>(iRun, "SvcTestLateBase", "SvcTestLate", "BaseZero", 0, SST_AUTOMATIC);
  const IDENT idLate(("Group." + SvcTestRunName("SvcTestLate", iRun)).c_str());
  const IDENT idLate2(("Group." + SvcTestRunName("SvcTestLate2", iRun)).c_str());
  const IDENT idModule(SvcTestRunName("SvcTestLateMod", iRun).c_str());
  const IDENT idLateZero(("Service." + SvcTestRunName("LateZero", iRun)).c_str());
  svcDeclareModuleServices(IDENT(SvcTestRunName("SvcTestLateBase", iRun).c_str()));
  // The group reaches levels 0 to 4 although only 26 can start. The module start further down
  // relies on those levels being remembered.
  svcSetGroupRunLevel(idLate, 4);
  svcSetGroupRunLevel(idLate2, 1);
  // The module is not declared yet: its services take no part.
  EXPECT_EQ(TakeEvents(), (std::vector<INDEX>{26}));
  EXPECT_EQ(svcFindService(idLateZero), nullptr);

  // Counts the newly declared services, 21 to 25; 26 belongs to the other module. The second call
  // finds nothing new.
  EXPECT_EQ(svcDeclareModuleServices(idModule), 5);
  EXPECT_EQ(svcDeclareModuleServices(idModule), 0);
  EXPECT_TRUE(svcIsModuleDeclared(idModule));
  EXPECT_EQ(svcFindService(idLateZero), psvcLateZero);
  svcStartModuleServices(idModule);
  // Level 0 gives 21 and level 3 gives 22, then 24 follows from the second group. 25 has its level
  // reached but is manual.
  EXPECT_EQ(TakeEvents(), (std::vector<INDEX>{21, 22, 24}));

  svcStopModuleServices(idModule);
  EXPECT_EQ(TakeEvents(), (std::vector<INDEX>{-24, -22, -21}));

  svcStartModuleServices(idModule);
  TakeEvents();
  // Services started through their module are stopped by their group like any others. At level 0,
  // 21 stops before 26, because SvcTestLateBase sorts ahead of SvcTestLateMod and stopping
  // reverses the order.
  svcSetGroupRunLevel(idLate, -1);
  EXPECT_EQ(TakeEvents(), (std::vector<INDEX>{-22, -21, -26}));
  svcSetGroupRunLevel(idLate2, -1);
  EXPECT_EQ(TakeEvents(), (std::vector<INDEX>{-24}));

  // Levels the groups no longer hold are passed over.
  svcStartModuleServices(idModule);
  EXPECT_EQ(TakeEvents(), (std::vector<INDEX>{}));
}

TEST_F(ServiceGroup, RaisingAgainAfterLoweringRemembersEachLevelOnce) {
  const INDEX iRun = SvcTestNextRun();
  NewRunService<31>(iRun, "SvcTestAgainMod", "SvcTestAgain", "AgainOne", 1, SST_AUTOMATIC);
  const IDENT idAgain(("Group." + SvcTestRunName("SvcTestAgain", iRun)).c_str());
  const IDENT idModule(SvcTestRunName("SvcTestAgainMod", iRun).c_str());
  svcSetGroupRunLevel(idAgain, 3);
  svcSetGroupRunLevel(idAgain, 0);
  // Level 1 is now reached for the second time. If it were remembered twice, the module start
  // would try 31 twice and log that it is already started, which the capture below would show.
  svcSetGroupRunLevel(idAgain, 5);
  CLogLines errors(LL_ERROR);
  svcDeclareModuleServices(idModule);
  svcStartModuleServices(idModule);
  EXPECT_EQ(TakeEvents(), (std::vector<INDEX>{31}));
  EXPECT_TRUE(errors.Lines().empty());
  svcSetGroupRunLevel(idAgain, -1);
  EXPECT_EQ(TakeEvents(), (std::vector<INDEX>{-31}));
}

TEST_F(ServiceGroup, RefusesBadRequests) {
  svcDeclareModuleServices(IDENT("SvcTestErrMod"));
  CService *psvc = svcFindService(IDENT("Service.ErrOne"));
  ASSERT_EQ(psvc, &svcTest41);
  {
    CLogLines errors(LL_ERROR);
    // Of these three calls only the middle one succeeds, which is why the error list has one line
    // for each of the others and the events hold a single 41.
    svcStopService(psvc);
    svcStartService(psvc);
    svcStartService(psvc);
    svcStartServiceByName("Service.NoSuchService");
    svcStartServiceByName("Service.Hidden");  // its module was never declared
    EXPECT_EQ(errors.Lines(), (std::vector<std::string>{
      "Can't stop service 'Service.ErrOne' because it isn't running.\n",
      "Can't start service 'Service.ErrOne' because it is already started.\n",
      "Can't start service 'Service.NoSuchService' because it isn't registered properly.\n",
      "Can't start service 'Service.Hidden' because it isn't registered properly.\n",
    }));
    EXPECT_EQ(TakeEvents(), (std::vector<INDEX>{41}));
    svcStopService(psvc);
    EXPECT_EQ(TakeEvents(), (std::vector<INDEX>{-41}));
  }

  // Null and empty arguments trip the code guard (once per site) and do
  // nothing.
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  // Each of the six calls passes through a different guard site, so the count rises by exactly
  // six.
  svcStartService(nullptr);
  svcStopService(nullptr);
  svcStartModuleServices(IDENT());
  svcStopModuleServices(IDENT());
  EXPECT_EQ(svcDeclareModuleServices(IDENT()), 0);
  // A refused move answers -1, the same value as for a group that holds no level.
  EXPECT_EQ(svcSetGroupRunLevel(IDENT(), 3), -1);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 6);
  EXPECT_EQ(TakeEvents(), (std::vector<INDEX>{}));
}

TEST_F(ServiceGroup, RegistrationFillsTheRecord) {
  // Static because the registry keeps the record after the test has ended.
  static CService svc("SvcTestRecordMod", "SvcTestRecord", "Record", 7, 42, SST_MANUAL, nullptr, nullptr);
  // Registration puts "Service." and "Group." before the names and leaves the module name as
  // given, so lookups need the prefixed form.
  EXPECT_STREQ(svc.svc_idName.GetName(), "Service.Record");
  EXPECT_STREQ(svc.svc_idGroup.GetName(), "Group.SvcTestRecord");
  EXPECT_STREQ(svc.svc_idModule.GetName(), "SvcTestRecordMod");
  EXPECT_EQ(svc.svc_ulFlags, 0u);
  EXPECT_EQ(svc.svc_iRunLevel, 7);
  EXPECT_EQ(svc.svc_iPriority, 42);
  EXPECT_EQ(svc.svc_sstType, SST_MANUAL);
  // Missing operations become the shared empty ones, never null.
  EXPECT_EQ(svc.svc_pfStart, &staEmptyOperation);
  EXPECT_EQ(svc.svc_pfStop, &staEmptyOperation);
}

}  // namespace
