// The stream ring of the GL device: aligned offsets within the current part,
// the next part when a write does not fit or a frame ends, the same buffer
// all along, and the bytes where the offsets say, mapped persistently or not.
#include "Engine/Graphics/Tests/DeviceOGL/OGLTestDevice.h"
#include "Engine/Graphics/DeviceOGL/OGLStreamRing.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

class OGLStreamRing : public testing::Test {
protected:
  CGfxDeviceOGL *osr_pgd = nullptr;
  void SetUp() override {
    std::string strWhy;
    if (!COGLTestEnvironment::Start(strWhy)) GTEST_SKIP() << strWhy;
    osr_pgd = COGLTestEnvironment::Device();
    ASSERT_NE(osr_pgd, nullptr);
  }
};

// The bytes of the ring's buffer at the offset.
std::vector<UBYTE> OGLStreamRingBytes(const COGLStreamRing &sr, SLONG slOffset, SLONG slBytes) {
  std::vector<UBYTE> aub((size_t)slBytes);
  glBindBuffer(GL_COPY_READ_BUFFER, sr.sr_uiBuffer);
  glGetBufferSubData(GL_COPY_READ_BUFFER, slOffset, slBytes, aub.data());
  return aub;
}

TEST_F(OGLStreamRing, WritesGoToAlignedOffsetsOfOnePartAtATimeInOneBuffer) {
  for (const BOOL bPersistent : {TRUE, FALSE}) {
    if (bPersistent && !osr_pgd->ogl_bPersistentMaps) continue;
    COGLStreamRing sr;
    ASSERT_TRUE(sr.Create(osr_pgd, 250, 3, 64, bPersistent)) << bPersistent;
    EXPECT_EQ(sr.IsPersistent(), bPersistent);
    EXPECT_EQ(sr.sr_slPartSize, 256);
    const GLuint uiBuffer = sr.sr_uiBuffer;
    struct SWrite {
      SLONG w_slBytes;
      SLONG w_slExpected;  // offset in the buffer; -1 refused
    };
    // 100 at 0, 100 at 128, 100 does not fit the rest (228..256): part 1;
    // a part's size fits; more than a part never does.
    const SWrite aw[] = {{100, 0}, {100, 128}, {100, 256}, {40, 384}, {256, 512}, {257, -1}, {1, 0}};
    const ULONG ulEnteredBefore = sr.sr_ulEntered;
    for (size_t i = 0; i < sizeof(aw) / sizeof(aw[0]); i++) {
      std::vector<UBYTE> aub((size_t)aw[i].w_slBytes);
      for (size_t j = 0; j < aub.size(); j++) aub[j] = (UBYTE)(i * 31 + j);
      const SLONG slOffset = sr.Write(osr_pgd, aub.data(), aw[i].w_slBytes);
      EXPECT_EQ(slOffset, aw[i].w_slExpected) << bPersistent << " " << i;
      if (slOffset >= 0) {
        EXPECT_EQ(OGLStreamRingBytes(sr, slOffset, aw[i].w_slBytes), aub) << bPersistent << " " << i;
      }
    }
    // Three parts entered past the first, the last by going round.
    EXPECT_EQ(sr.sr_ulEntered - ulEnteredBefore, 3u);
    EXPECT_EQ(sr.sr_ctOverflows, 3u);
    sr.NextPart(osr_pgd);
    EXPECT_EQ(sr.sr_iPart, 1);
    EXPECT_EQ(sr.sr_slWrite, 0);
    EXPECT_EQ(sr.sr_uiBuffer, uiBuffer);
    sr.Release(osr_pgd);
    EXPECT_EQ(sr.sr_uiBuffer, 0u);
  }
}

TEST_F(OGLStreamRing, APartIsWrittenAgainOnlyAfterTheDrawsThatReadItAreDone) {
  COGLStreamRing sr;
  ASSERT_TRUE(sr.Create(osr_pgd, 64, 2, 16, osr_pgd->ogl_bPersistentMaps));
  const UBYTE aub[16] = {1};
  sr.Write(osr_pgd, aub, sizeof(aub));
  // Leaving a written part fences it; coming back to it waits and forgets
  // the fence.
  sr.NextPart(osr_pgd);
  EXPECT_NE(sr.sr_asyFences[0], nullptr);
  EXPECT_EQ(sr.sr_asyFences[1], nullptr);
  sr.NextPart(osr_pgd);
  EXPECT_EQ(sr.sr_iPart, 0);
  EXPECT_EQ(sr.sr_asyFences[0], nullptr);
  // A part left unwritten needs no fence.
  EXPECT_EQ(sr.sr_asyFences[1], nullptr);
  sr.Release(osr_pgd);
}

}  // namespace
