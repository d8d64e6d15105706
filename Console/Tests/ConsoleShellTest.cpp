// Commands run through the global shell, also from scripts by name.

#include "Console/ConsoleShell.h"
#include "Engine/Reflection/Calls/FunctionCall.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The fixed answer 7 differs from the 0 returned without a shell, so a test can tell that the call
// got through.
class CRecordingShell : public IConsoleShell {
public:
  std::vector<std::string> rs_astrCommands;
  INDEX ExecuteCommand(const char *strCommand, BOOL) override {
    rs_astrCommands.push_back(strCommand);
    return 7;
  }
};

TEST(ConsoleShell, WithoutAShellNothingRunsAndTheGuardReportsOnce) {
  conSetShell(nullptr);
  // The count runs on across tests, so only its growth is compared: two calls, one report.
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  EXPECT_EQ(conExecuteString("quit", FALSE), 0);
  EXPECT_EQ(conExecuteString("quit", FALSE), 0);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
}

TEST(ConsoleShell, CommandsReachTheShellAlsoFromScripts) {
  rttDeclareCore();
  CRecordingShell rs;
  conSetShell(&rs);
  EXPECT_EQ(conExecuteString("say hi", FALSE), 7);

  CStaticStackArray<CVariant> avnt;
  avnt.Push(CVariant::FromString("map intro"));
  CExceptionContext ec;
  // The function is found by name with a null object, and the script gets a void result although
  // the C++ call returns 7.
  const CVariant vnt = vmGenericFunctionCall(ec, CMetaPointer(), "ExecuteString", &avnt, TRUE);
  EXPECT_FALSE(ec.HasException()) << ec.GetText();
  EXPECT_TRUE(vnt.IsVoid());
  EXPECT_EQ(rs.rs_astrCommands, (std::vector<std::string>{"say hi", "map intro"}));
  // The shell is a local object, so the global pointer must be cleared before it goes out of
  // scope.
  conSetShell(nullptr);
}

}  // namespace
