// The program tests' reference pictures: one that is mostly black pins
// nothing of what a player sees, and the test that reads it fails; one that
// shows a drawn picture is read back as written.
#include "Game/Tests/ProgramOGL/ReferencePictures.h"
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr PIX RPT_SIDE = 16;

struct ReferencePictures : ::testing::Test {
  char rp_strFolder[32] = "/tmp/VimoReferenceXXXXXX";
  void SetUp() override { ASSERT_NE(mkdtemp(rp_strFolder), nullptr); }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(rp_strFolder, ec);
  }
  // A reference whose pixels in the given share are grey, the rest black.
  std::string Packed(FLOAT fDrawn) {
    std::vector<ULONG> aul(RPT_SIDE * RPT_SIDE, 0xFF000000UL);
    for (size_t i = 0; i < (size_t)(fDrawn * aul.size()); i++) aul[i] = 0xFF808080UL;
    const std::string strPacked = std::string(rp_strFolder) + "/Packed.ppm.gz";
    prg::PackReference(strPacked, std::string(rp_strFolder) + "/Written.ppm", RPT_SIDE, RPT_SIDE, aul);
    return strPacked;
  }
};

TEST_F(ReferencePictures, AMostlyBlackReferenceFailsTheTestThatReadsIt) {
  // The variable that writes new references must not write over this one.
  ASSERT_EQ(getenv("VIMO_WRITE_REFERENCE"), nullptr);
  const std::vector<ULONG> aul(RPT_SIDE * RPT_SIDE, 0xFF808080UL);
  std::vector<ULONG> aulReference;
  const std::string strBlack = Packed(0.2f);
  bool bRead = true;
  EXPECT_NONFATAL_FAILURE(
    bRead = prg::ReadPackedReference(strBlack, rp_strFolder, RPT_SIDE, RPT_SIDE, aul, aulReference),
    "mostly black");
  EXPECT_FALSE(bRead);
  // Another size than the picture's fails too.
  EXPECT_NONFATAL_FAILURE(
    bRead = prg::ReadPackedReference(strBlack, rp_strFolder, RPT_SIDE * 2, RPT_SIDE, aul, aulReference),
    "cannot be read");
  EXPECT_FALSE(bRead);
}

TEST_F(ReferencePictures, ADrawnReferenceReadsBackAsWritten) {
  ASSERT_EQ(getenv("VIMO_WRITE_REFERENCE"), nullptr);
  const std::vector<ULONG> aul(RPT_SIDE * RPT_SIDE, 0xFF808080UL);
  std::vector<ULONG> aulReference;
  ASSERT_TRUE(prg::ReadPackedReference(Packed(0.9f), rp_strFolder, RPT_SIDE, RPT_SIDE, aul, aulReference));
  // The black tenth differs from the all-grey picture, the rest does not.
  const FLOAT fDifferent =
    prg::DifferentShare(aul, aulReference, RPT_SIDE, prg::SPicRegion{0, 0, RPT_SIDE, RPT_SIDE}, 24);
  EXPECT_NEAR(fDifferent, 0.1f, 1.0f / RPT_SIDE);
}

}  // namespace
