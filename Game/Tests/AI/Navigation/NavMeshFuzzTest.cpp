// The fuzz entries of navigation meshes, run on a few inputs: their seeds,
// damaged copies and bytes that hold no mesh.
#include "Game/AI/Fuzz/NavMeshFuzzing.h"
#include "Game/Tests/Support/GameTypesFixture.h"
#include <string>
#include <vector>

namespace {

class NavMeshFuzz : public GameTypesFixture {
protected:
  CWorld *nmf_pwo = nullptr;
  void SetUp(void) override {
    GameTypesFixture::SetUp();
    nmf_pwo = new (mdTypeOf<CWorld>()) CWorld;
    wldSetCurrentWorld(nmf_pwo, FALSE);
  }
  void TearDown(void) override {
    // The current world's reference was the only one.
    wldSetCurrentWorld(nullptr, FALSE);
    GameTypesFixture::TearDown();
  }
  // The seeds, cut short and with bytes flipped, and bytes of no mesh.
  static std::vector<std::string> Inputs(void) {
    std::vector<std::string> astr;
    for (const std::string &strSeed : {aiFuzzNavGridSeed(6, 4), aiFuzzNavGridSeed(1, 1)}) {
      astr.push_back(strSeed);
      for (size_t ct : {strSeed.size() / 2, strSeed.size() - 3, (size_t)4, (size_t)0}) {
        astr.push_back(strSeed.substr(0, ct));
      }
      for (size_t iStep : {(size_t)29, (size_t)7}) {
        std::string strFlipped = strSeed;
        for (size_t i = 24; i < strFlipped.size(); i += iStep) strFlipped[i] = (char)(strFlipped[i] ^ 0x5A);
        astr.push_back(strFlipped);
      }
    }
    astr.push_back(std::string(300, '\x7F'));
    return astr;
  }
  static const uint8_t *Bytes(const std::string &str) { return reinterpret_cast<const uint8_t *>(str.data()); }
};

}  // namespace

TEST_F(NavMeshFuzz, QueriesAndStepsOverSeedsAndDamagedMeshesAnswerSafely) {
  for (const std::string &str : Inputs()) EXPECT_TRUE(aiFuzzNavMeshQueries(Bytes(str), str.size(), nmf_pwo));
}

TEST_F(NavMeshFuzz, CuttingAndUncuttingSeedsAndDamagedMeshesGivesTheStaticPartBack) {
  for (const std::string &str : Inputs()) EXPECT_TRUE(aiFuzzNavMeshCut(Bytes(str), str.size()));
}
