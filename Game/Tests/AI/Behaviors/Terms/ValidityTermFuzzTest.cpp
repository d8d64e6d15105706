// The fuzz entry of validity-term trees, run on a few inputs: its seeds,
// damaged copies, bytes that hold no term and a chain of 200 combiners.
#include "Game/AI/Fuzz/ValidityTermFuzzing.h"
#include "Game/Tests/Support/GameTypesFixture.h"
#include "Engine/Base/Log/CodeGuard.h"
#include <string>

namespace {

class ValidityTermFuzz : public GameTypesFixture {
protected:
  static BOOL Run(const std::string &str) {
    return aiFuzzValidityTerm(reinterpret_cast<const uint8_t *>(str.data()), str.size());
  }
};

TEST_F(ValidityTermFuzz, SeedsDamagedTreesAndOtherBytesAreEvaluatedSafely) {
  const std::string strSeed = aiFuzzTermSeed();
  EXPECT_TRUE(Run(strSeed));
  for (size_t ct : {strSeed.size() / 2, strSeed.size() - 3, (size_t)4, (size_t)0}) {
    EXPECT_TRUE(Run(strSeed.substr(0, ct))) << ct;
  }
  std::string strFlipped = strSeed;
  for (size_t i = 24; i < strFlipped.size(); i += 29) strFlipped[i] = (char)(strFlipped[i] ^ 0x5A);
  EXPECT_TRUE(Run(strFlipped));
  EXPECT_TRUE(Run(std::string(300, '\x7F')));
  // A term within the limit stays as it was.
  EXPECT_TRUE(Run(aiFuzzTermChainSeed(AI_TERM_MAX_NESTING, TC_AND)));
}

TEST_F(ValidityTermFuzz, AChainOf200CombinersIsFalseWithOneReport) {
  const std::string strChain = aiFuzzTermChainSeed(200, TC_OR);
  dbgRearmCodeGuardSites();
  const INDEX ctBefore = dbgGetCodeGuardReportCount();
  EXPECT_TRUE(Run(strChain));
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctBefore + 1);
}

}  // namespace
