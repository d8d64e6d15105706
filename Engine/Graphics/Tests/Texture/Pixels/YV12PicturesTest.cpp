// Planar 4:2:0 pictures to 32-bit pixels: studio-range colours, shared
// chroma per 2 x 2 block, odd sizes, bottom-up strides and planes that
// cannot hold the picture.

#include "Engine/Graphics/Texture/Pixels/YV12Pictures.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

struct SYV12TestPicture {
  std::vector<UBYTE> ytp_aubY, ytp_aubU, ytp_aubV;
  SYV12Planes ytp_yp;
  // w x h with strides a little wider than the rows.
  SYV12TestPicture(PIX pixW, PIX pixH, UBYTE ubY, UBYTE ubU, UBYTE ubV) {
    const PIX pixStrideY = pixW + 3, pixStrideUV = (pixW + 1) / 2 + 2;
    ytp_aubY.assign((size_t)pixStrideY * pixH, ubY);
    ytp_aubU.assign((size_t)pixStrideUV * ((pixH + 1) / 2), ubU);
    ytp_aubV.assign(ytp_aubU.size(), ubV);
    ytp_yp.yp_pubY = ytp_aubY.data();
    ytp_yp.yp_pubU = ytp_aubU.data();
    ytp_yp.yp_pubV = ytp_aubV.data();
    ytp_yp.yp_slStrideY = pixStrideY;
    ytp_yp.yp_slStrideUV = pixStrideUV;
  }
};

}  // namespace

TEST(YV12Pictures, StudioRangeColoursConvert) {
  const struct { UBYTE ubY, ubU, ubV; ULONG ulExpected; } acases[] = {
    {16, 128, 128, 0xFF000000UL},   // black
    {235, 128, 128, 0xFFFFFFFFUL},  // white
    {81, 90, 240, 0xFFFF0000UL},    // red
    {126, 128, 128, 0xFF808080UL},  // grey
    {0, 0, 255, 0},                 // below black, strong chroma: clamped
  };
  for (const auto &c : acases) {
    SYV12TestPicture ytp(3, 3, c.ubY, c.ubU, c.ubV);
    std::vector<ULONG> aul(9, 0x12345678);
    texConvertYV12(ytp.ytp_yp, aul.data(), 3, 3);
    if (c.ubY == 0) {
      // Below black with strong red chroma: clamped, opaque.
      EXPECT_EQ(aul[0] >> 24, 0xFFu);
      EXPECT_EQ(aul[0] & 0xFFFFu, 0u);
      continue;
    }
    for (ULONG ul : aul) EXPECT_EQ(ul, c.ulExpected) << (int)c.ubY;
  }
}

TEST(YV12Pictures, ChromaIsSharedPerBlockAndBottomUpStridesWork) {
  // 3 x 3: chroma blocks of 2 x 2, the last row and column alone.
  SYV12TestPicture ytp(3, 3, 126, 128, 128);
  const PIX pixStrideUV = ytp.ytp_yp.yp_slStrideUV;
  ytp.ytp_aubV[1] = 240;                 // block (1, 0): pixels x = 2, y = 0..1
  ytp.ytp_aubU[pixStrideUV] = 240;       // block (0, 1): pixels x = 0..1, y = 2
  std::vector<ULONG> aul(9);
  texConvertYV12(ytp.ytp_yp, aul.data(), 3, 3);
  EXPECT_EQ(aul[0], 0xFF808080UL);
  EXPECT_GT(aul[2] & 0x00FF0000UL, aul[0] & 0x00FF0000UL) << "red from V";
  EXPECT_EQ(aul[5], aul[2]);
  EXPECT_EQ(aul[8], aul[0]);
  EXPECT_GT(aul[6] & 0xFFUL, aul[0] & 0xFFUL) << "blue from U";
  EXPECT_EQ(aul[7], aul[6]);

  // The same picture stored bottom up: pointers at the last rows, negative
  // strides.
  SYV12Planes ypUp = ytp.ytp_yp;
  std::vector<UBYTE> aubY = ytp.ytp_aubY, aubU = ytp.ytp_aubU, aubV = ytp.ytp_aubV;
  const PIX pixStrideY = ypUp.yp_slStrideY;
  for (PIX y = 0; y < 3; y++) std::copy_n(&ytp.ytp_aubY[(size_t)y * pixStrideY], pixStrideY, &aubY[(size_t)(2 - y) * pixStrideY]);
  for (PIX y = 0; y < 2; y++) {
    std::copy_n(&ytp.ytp_aubU[(size_t)y * pixStrideUV], pixStrideUV, &aubU[(size_t)(1 - y) * pixStrideUV]);
    std::copy_n(&ytp.ytp_aubV[(size_t)y * pixStrideUV], pixStrideUV, &aubV[(size_t)(1 - y) * pixStrideUV]);
  }
  ypUp.yp_pubY = &aubY[(size_t)2 * pixStrideY];
  ypUp.yp_pubU = &aubU[pixStrideUV];
  ypUp.yp_pubV = &aubV[pixStrideUV];
  ypUp.yp_slStrideY = -pixStrideY;
  ypUp.yp_slStrideUV = -pixStrideUV;
  std::vector<ULONG> aulUp(9);
  texConvertYV12(ypUp, aulUp.data(), 3, 3);
  EXPECT_EQ(aulUp, aul);
}

TEST(YV12Pictures, PlanesThatCannotHoldThePictureWriteNothing) {
  SYV12TestPicture ytp(4, 2, 126, 128, 128);
  SYV12Planes ypNarrow = ytp.ytp_yp;
  ypNarrow.yp_slStrideY = 3;
  SYV12Planes ypNarrowUV = ytp.ytp_yp;
  ypNarrowUV.yp_slStrideUV = 1;
  SYV12Planes ypNoV = ytp.ytp_yp;
  ypNoV.yp_pubV = nullptr;
  for (const SYV12Planes &yp : {ypNarrow, ypNarrowUV, ypNoV}) {
    EXPECT_FALSE(texAreYV12PlanesValid(yp, 4, 2));
    std::vector<ULONG> aul(8, 7);
    texConvertYV12(yp, aul.data(), 4, 2);
    EXPECT_EQ(aul, std::vector<ULONG>(8, 7));
  }
  EXPECT_TRUE(texAreYV12PlanesValid(ytp.ytp_yp, 4, 2));
  EXPECT_FALSE(texAreYV12PlanesValid(ytp.ytp_yp, 0, 2));
}
