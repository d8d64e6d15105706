// A character tool from outside bytes, drawn, stored, picked and thrown by
// test puppets: well-formed, cut short or damaged, the puppets end without
// a fault.
#include "Game/Puppet/Fuzz/PuppetToolsFuzzing.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Core/System/OutputOnceEnvironment.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Game/Tests/Puppet/Support/PuppetFuzzBytesFixture.h"
#include <gtest/gtest.h>

namespace {

using ToolBytes = PuppetFuzzBytesFixture;

TEST_F(ToolBytes, AnyToolFileIsDrawnStoredPickedAndThrownWithoutAFault) {
  const std::string strSeed = pupFuzzToolSeed();
  const auto Run = [](const std::string &str) {
    return pupFuzzTools(reinterpret_cast<const uint8_t *>(str.data()), str.size());
  };
  pupFuzzWorld();
  pupFuzzToolsModel();
  const INDEX ctGuards = dbgGetCodeGuardReportCount();
  // Drawn at once last, then thrown by the death throw.
  EXPECT_EQ(Run(strSeed), 0);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctGuards);
  EXPECT_EQ(Run(strSeed.substr(0, strSeed.size() / 2)), -1);
  EXPECT_EQ(Run(std::string()), -1);
  for (size_t i = 0; i < strSeed.size(); i += 7) {
    std::string str = strSeed;
    str[i] = (char)(str[i] ^ 0x5A);
    Run(str);
  }
}

}  // namespace
