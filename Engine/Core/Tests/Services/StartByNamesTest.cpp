// Manual services started from a list of names, as the command line gives
// them.
#include "Engine/Core/Services/Service.h"
#include "Engine/Base/Tests/LogLines.h"
#include <gtest/gtest.h>
#include <string>

namespace {

std::string sbn_strStarted;
void SbnStartA(void) { sbn_strStarted += "A"; }
void SbnStartB(void) { sbn_strStarted += "B"; }

CService svcSbnA("SbnTestMod", "SbnTest", "SbnA", 1, 0, SST_MANUAL, SbnStartA, nullptr);
CService svcSbnB("SbnTestMod", "SbnTest", "SbnB", 1, 0, SST_MANUAL, SbnStartB, nullptr);

TEST(ServiceStartByNames, StartsEachListedServiceInOrder) {
  svcDeclareModuleServices(IDENT("SbnTestMod"));
  sbn_strStarted.clear();
  CLogLines ll(LL_ERROR);
  // Either form of the name, any of the separators; an unknown one is
  // reported and the rest still start.
  svcStartServicesByNames(" SbnB, Service.NoSuchSbn;Service.SbnA ");
  EXPECT_EQ(sbn_strStarted, "BA");
  EXPECT_TRUE(svcSbnA.IsRunning());
  EXPECT_TRUE(svcSbnB.IsRunning());
  EXPECT_TRUE(ll.Has("Can't start service 'Service.NoSuchSbn' because it isn't registered properly.\n"));
  svcStartServicesByNames("");
  svcStartServicesByNames(nullptr);
  EXPECT_EQ(sbn_strStarted, "BA");
  svcStopService(&svcSbnA);
  svcStopService(&svcSbnB);
}

}  // namespace
