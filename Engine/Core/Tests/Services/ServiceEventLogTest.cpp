// The service event log: what starting and stopping services and moving
// groups record, the module forms, and what an echoing log writes.
#include "Engine/Core/Services/ServiceEventLog.h"
#include "Engine/Core/Services/Service.h"
#include "Engine/Core/Services/ServiceGroup.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Tests/LogLines.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Written from inside a start operation, because sel_ctStarting is back at 0 by the time the group
// move returns and can't be read from the test then. The value -1 means that no log was installed
// at that moment.
INDEX sel_ctStartingSeen = 0;
// Runs as the start operation of svcSelOuter, so the start by name nests inside another start.
void SelStartOuter(void) { svcStartServiceByName("Service.SelInner"); }
void SelStartInner(void) {
  CServiceEventLog *psel = svcGetServiceEventLog();
  sel_ctStartingSeen = psel != nullptr ? psel->sel_ctStarting : -1;
}

CService svcSelOuter("SelTestMod", "SelTest", "SelOuter", 0, 0, SST_AUTOMATIC, SelStartOuter, nullptr);
// A manual service isn't started by raising its group, so only the start by name from
// SelStartOuter can bring this one up. That happens while the group is still at level 0, although
// the service belongs to level 1.
CService svcSelInner("SelTestMod", "SelTest", "SelInner", 1, 0, SST_MANUAL, SelStartInner, nullptr);
CService svcSelLate("SelTestLate", "SelLateTest", "SelLate", 0, 5, SST_AUTOMATIC, nullptr, nullptr);

const IDENT idSelGroup("Group.SelTest");
const IDENT idSelLateGroup("Group.SelLateTest");

class ServiceEventLog : public ::testing::Test {
protected:
  // The global log pointer refers to this member, so it has to be cleared before the fixture is
  // destroyed.
  CServiceEventLog sel_sel;
  void SetUp() override {
    // A module stays declared once it has been, and declaring it again adds nothing, so each test
    // can repeat the call.
    svcDeclareModuleServices(IDENT("SelTestMod"));
    sel_sel.sel_bEcho = TRUE;
    svcSetServiceEventLog(&sel_sel);
  }
  void TearDown() override {
    svcSetGroupRunLevel(idSelGroup, -1);
    svcSetGroupRunLevel(idSelLateGroup, -1);
    // Lowering the group from level 0 leaves the level-1 service that the
    // outer one started by name running.
    if (svcSelInner.IsRunning()) svcStopService(&svcSelInner);
    // Comes last, so that the stops above still find a live log.
    svcSetServiceEventLog(nullptr);
  }
  std::vector<INDEX> Kinds(void) const {
    std::vector<INDEX> ai;
    for (INDEX i = 0; i < sel_sel.sel_aseEvents.Count(); i++) ai.push_back(sel_sel.sel_aseEvents[i].se_iKind);
    return ai;
  }
};

TEST_F(ServiceEventLog, GroupMovesAndServicesAreRecordedAndEchoed) {
  // Created after SetUp, so only lines written by the test itself are captured.
  CLogLines ll(LL_INFO);
  svcSetGroupRunLevel(idSelGroup, 1);
  // Level 1 holds only the manual service, which the outer one started by
  // name from its own start: two starts were under way at once.
  EXPECT_EQ(sel_ctStartingSeen, 2);
  // Both nested starts have ended, and each took its own share off the count again.
  EXPECT_EQ(sel_sel.sel_ctStarting, 0);
  EXPECT_EQ(ll.Lines(), (std::vector<std::string>{
    "Starting services in 'Group.SelTest' runlevel '0'.\n",
    "Service: 'Service.SelOuter' starting [Module: 'SelTestMod', Priority: '0'].\n",
    "Service: 'Service.SelInner' starting [Module: 'SelTestMod', Priority: '0'].\n",
    "Service: 'Service.SelInner' started.\n",
    "Service: 'Service.SelOuter' started.\n",
    "Services in 'Group.SelTest' runlevel '0' started.\n",
    "Starting services in 'Group.SelTest' runlevel '1'.\n",
    "Services in 'Group.SelTest' runlevel '1' started.\n",
  }));
  // Drops the start lines; the comparison below expects stop lines alone.
  ll.Take();
  svcSetGroupRunLevel(idSelGroup, -1);
  EXPECT_EQ(ll.Lines(), (std::vector<std::string>{
    "Stopping services in 'Group.SelTest' runlevel '1'.\n",
    "Service: 'Service.SelInner' stopping [Module: 'SelTestMod', Priority: '0'].\n",
    "Service: 'Service.SelInner' stopped.\n",
    "Services in 'Group.SelTest' runlevel '1' stopped.\n",
    "Stopping services in 'Group.SelTest' runlevel '0'.\n",
    "Service: 'Service.SelOuter' stopping [Module: 'SelTestMod', Priority: '0'].\n",
    "Service: 'Service.SelOuter' stopped.\n",
    "Services in 'Group.SelTest' runlevel '0' stopped.\n",
  }));
  // Read beside the echoed lines, 4 and 5 enclose the raising of a level, 8 and 9 the lowering, 0
  // and 1 a service start, 2 and 3 a stop. The first six, 4 0 0 1 1 5, are level 0 with the inner
  // start nested in the outer one. The pair 4 5 is level 1, where nothing automatic is left to
  // start.
  EXPECT_EQ(Kinds(), (std::vector<INDEX>{4, 0, 0, 1, 1, 5, 4, 5, 8, 2, 3, 9, 8, 2, 3, 9}));
}

TEST_F(ServiceEventLog, ModuleServicesUseTheModuleForm) {
  // Raised before the module is declared, so the group reaches level 0 without starting SelLate.
  // That leaves the start to svcStartModuleServices, whose lines have the module form.
  svcSetGroupRunLevel(idSelLateGroup, 0);
  svcDeclareModuleServices(IDENT("SelTestLate"));
  CLogLines ll(LL_INFO);
  svcStartModuleServices(IDENT("SelTestLate"));
  // These lines give runlevel '-1' although the group itself still holds level 0; TearDown lowers
  // it.
  svcStopModuleServices(IDENT("SelTestLate"));
  EXPECT_EQ(ll.Lines(), (std::vector<std::string>{
    "Starting 'SelTestLate' module services in group 'Group.SelLateTest' runlevel '0'.\n",
    "Service: 'Service.SelLate' starting [Module: 'SelTestLate', Priority: '5'].\n",
    "Service: 'Service.SelLate' started.\n",
    "'SelTestLate' module services in group 'Group.SelLateTest' runlevel '0' started.\n",
    "Stopping 'SelTestLate' module services in group 'Group.SelLateTest' runlevel '-1'.\n",
    "Service: 'Service.SelLate' stopping [Module: 'SelTestLate', Priority: '5'].\n",
    "Service: 'Service.SelLate' stopped.\n",
    "'SelTestLate' module services in group 'Group.SelLateTest' runlevel '-1' stopped.\n",
  }));
}

TEST_F(ServiceEventLog, QuietLogRecordsTextsAndDescribesEveryKind) {
  sel_sel.sel_bEcho = FALSE;
  // Captures every level, so the emptiness check below would catch any line that a quiet log let
  // through.
  CLogLines ll(LL_ALL);
  // Added before the group moves, which makes it event 0, the one reported by hand further down.
  sel_sel.AddText(LL_WARNING, "free text\n");
  svcSetGroupRunLevel(idSelGroup, 0);
  EXPECT_TRUE(ll.Lines().empty());
  // Must be an assertion that ends the test, since event 0 is read next.
  ASSERT_GE(sel_sel.sel_aseEvents.Count(), 1);
  // Written when asked, at its own level.
  sel_sel.ReportEvent(sel_sel.sel_aseEvents[0]);
  EXPECT_EQ(ll.Count(LL_WARNING, "free text\n"), 1);

  SServiceEvent se;
  se.se_iKind = 13;
  EXPECT_STREQ(svcDescribeServiceEvent(&se), "<Error>");
  // Taken after the unknown kind and before the null, so the difference of one belongs to the null
  // call alone.
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  EXPECT_STREQ(svcDescribeServiceEvent(nullptr), "<Error>");
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
}

}  // namespace
