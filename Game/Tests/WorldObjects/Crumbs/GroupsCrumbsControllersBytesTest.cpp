// Rendering groups, crumbs and speed controllers from outside bytes: each
// kind well-formed, cut short, with distances, sizes and speeds that are no
// numbers, or damaged byte by byte; the entity is set up, hands over what
// it holds, and goes.
#include "Game/Fuzz/WorldObjects/GroupsCrumbsControllersFuzzing.h"
#include "Game/Support/ValueRepairs.h"
#include "Game/Tests/Puppet/Support/PuppetFuzzBytesFixture.h"
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace {

class GroupsCrumbsControllersBytes : public PuppetFuzzBytesFixture {
protected:
  void SetUp(void) override {
    PuppetFuzzBytesFixture::SetUp();
    gccfDeclareTypes();
  }
  void TearDown(void) override {
    gmForgetValueRepairReports();
    PuppetFuzzBytesFixture::TearDown();
  }
};

BOOL GcbRun(const std::string &str) {
  return gccfFuzzPlaced(reinterpret_cast<const uint8_t *>(str.data()), str.size());
}

}  // namespace

TEST_F(GroupsCrumbsControllersBytes, AnEntityOfAnyReadPropertiesIsSetUpAndGoes) {
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  const FLOAT fInf = std::numeric_limits<FLOAT>::infinity();
  struct SCase {
    INDEX iKind;
    std::vector<FLOAT> afNumbers;  // the seed's own values
  };
  const SCase acs[] = {
    {GCCF_RENDERING_GROUP, {30.0f, 70.0f}},
    {GCCF_CRUMBS, {0.25f, 40.0f, 5.0f}},
    {GCCF_SPEED_CONTROLLER, {6.0f, 10.0f, 2.5f}},
  };
  for (const SCase &cs : acs) {
    SCOPED_TRACE(testing::Message() << "kind " << cs.iKind);
    const std::string strSeed = gccfSeed(cs.iKind);
    ASSERT_GT(strSeed.size(), 1u);
    EXPECT_TRUE(GcbRun(strSeed));
    EXPECT_FALSE(GcbRun(strSeed.substr(0, strSeed.size() / 2)));
    EXPECT_FALSE(GcbRun(std::string()));
    for (FLOAT fNumber : cs.afNumbers) {
      EXPECT_TRUE(GcbRun(tstWithWords(strSeed, fNumber, fNaN)));
      EXPECT_TRUE(GcbRun(tstWithWords(strSeed, fNumber, -fInf)));
    }
    for (size_t i = 1; i < strSeed.size(); i += 3) {
      std::string strDamaged = strSeed;
      strDamaged[i] = (char)(strDamaged[i] ^ 0x5A);
      GcbRun(strDamaged);
    }
  }
}
