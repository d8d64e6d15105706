// The client's portal from any bytes a server may send (the fuzz entry's
// body) on its seeds, cut and damaged.

#include "Game/Fuzz/WorldObjects/PortalReplicationFuzzing.h"
#include "Game/Tests/Puppet/Support/PuppetFuzzBytesFixture.h"
#include <string>

namespace {

class PortalReplicationBytes : public PuppetFuzzBytesFixture {
protected:
  static BOOL Run(const std::string &str) {
    return ptlFuzzReceived(reinterpret_cast<const uint8_t *>(str.data()), str.size());
  }
};

}  // namespace

TEST_F(PortalReplicationBytes, AnyUpdateLeavesTheClientsPortalSound) {
  const std::string strOpen = ptlFuzzSeed(FALSE);
  const std::string strClosing = ptlFuzzSeed(TRUE);
  // A length byte, "Activate" and the four flag bytes.
  ASSERT_EQ(strOpen.size(), 13u);
  ASSERT_EQ(strClosing.size(), strOpen.size() * 2 + 9u);
  EXPECT_FALSE(Run(std::string()));
  for (const std::string &strSeed : {strOpen, strClosing}) {
    EXPECT_TRUE(Run(strSeed));
    EXPECT_TRUE(Run(strSeed.substr(0, strSeed.size() / 2)));
    for (size_t i = 0; i < strSeed.size(); i++) {
      std::string strDamaged = strSeed;
      strDamaged[i] = (char)(strDamaged[i] ^ 0xA5);
      EXPECT_TRUE(Run(strDamaged)) << i;
    }
  }
}
