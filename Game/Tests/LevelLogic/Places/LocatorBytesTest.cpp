// Locators from outside bytes: the fuzz entry's seeds, cut short, damaged
// and with stretches that are not finite, run their 10 s and leave nothing
// behind.
#include "Game/LevelLogic/Fuzz/LocatorFuzzing.h"
#include "Game/Support/ValueRepairs.h"
#include "Game/Tests/Puppet/Support/PuppetFuzzBytesFixture.h"
#include <gtest/gtest.h>
#include <limits>

namespace {

// Out-of-range values in the bytes are repaired with a report; TearDown drops those reports before
// the base fixture takes down the rest, so none carry over into the next test.
class LocatorBytes : public PuppetFuzzBytesFixture {
protected:
  void TearDown(void) override {
    gmForgetValueRepairReports();
    PuppetFuzzBytesFixture::TearDown();
  }
};

BOOL LobRun(const std::string &str) { return locFuzzLocators(reinterpret_cast<const uint8_t *>(str.data()), str.size()); }

// Counts by dynamic_cast, so derived locators count too. A deleted entity can still stand in the
// container, so those being deleted are skipped.
INDEX LobLocatorsLeft(void) {
  INDEX ct = 0;
  CDynamicContainer<CEntity> &cen = wldGetCurrentWorld()->wo_cenEntities;
  for (INDEX i = 0; i < cen.Count(); i++) {
    if (dynamic_cast<CLocatorEntity *>(cen[i]) != nullptr && !cen[i]->IsBeingDeleted()) ct++;
  }
  return ct;
}

}  // namespace

TEST_F(LocatorBytes, TheSeedsRunTheirTenSecondsWhateverTheValues) {
  for (BOOL bSphereOnPlayer : {FALSE, TRUE}) {
    const std::string strSeed = locFuzzLocatorSeed(bSphereOnPlayer);
    ASSERT_FALSE(strSeed.empty());
    EXPECT_TRUE(LobRun(strSeed));
    EXPECT_FALSE(LobRun(strSeed.substr(0, strSeed.size() / 2)));
    EXPECT_FALSE(LobRun(std::string()));
    // Stretches not finite: read and repaired.
    EXPECT_TRUE(LobRun(tstWithWords(strSeed, 4.0f, std::numeric_limits<FLOAT>::infinity())));
    EXPECT_TRUE(LobRun(tstWithWords(strSeed, 2.0f, std::numeric_limits<FLOAT>::quiet_NaN())));
    // Starts at 1 to leave the options byte alone. The result is not checked, as a changed byte
    // may give other usable values or bytes that are refused; the run just has to end.
    for (size_t i = 1; i < strSeed.size(); i += 5) {
      std::string strDamaged = strSeed;
      strDamaged[i] = (char)(strDamaged[i] ^ 0x5A);
      LobRun(strDamaged);
    }
    // The first byte goes through 0 to 7, every mix of its three low bits, before an otherwise
    // unchanged seed.
    for (char chOptions = 0; chOptions < 8; chOptions++) LobRun(std::string(1, chOptions) + strSeed.substr(1));
  }
  SPuppetFuzzWorld &pfw = pupFuzzWorld();
  // The scope makes the fuzz world current, and LobLocatorsLeft counts in the current world, so it
  // has to stand before the count.
  CPuppetFuzzScope pfs(pfw);
  EXPECT_EQ(LobLocatorsLeft(), 0);
}
