// Packing model squares into a batch texture in Z order, and the cache
// record that holds them.
#include "Engine/Graphics/Texture/ModelGroups/ModelGroupCache.h"
#include "Engine/Graphics/Texture/ModelGroups/SquarePacking.h"
#include "Engine/Graphics/Texture/Kinds/CanvasTexture.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// One packing case. c_aboxPlaces is matched to c_apixSides by index, so the boxes stand in input
// order even where the packer places a later square first.
struct SSqpCase {
  const char *c_strName;
  std::vector<PIX> c_apixSides;
  Vector2l c_vSize;
  std::vector<Box2l> c_aboxPlaces;  // in the order the squares were given
};

// Builds one record per side and adds it to atsi. The sides go in as given, zero and negative ones
// too, so any rounding or limiting is left to texPackSquares. The records are created through
// their reflected type, and each test calls rttDeclareCore before it gets here.
void SqpFill(CDynamicContainer<CTextureSpreadInfo, true> &atsi, const std::vector<PIX> &apix) {
  for (size_t i = 0; i < apix.size(); i++) {
    CTextureSpreadInfo *ptsi = memNewTypedObject<CTextureSpreadInfo>(mdTypeOf<CTextureSpreadInfo>());
    ptsi->tsi_iModel = (INDEX)i;
    ptsi->tsi_pixSize = ptsi->tsi_pixSizeClass = apix[i];
    atsi.Add(ptsi);
  }
}

// Boxes are half open, so squares that share an edge do not overlap: for (0, 0, 32, 32) and (32,
// 0, 64, 32) the test 32 < 32 fails.
BOOL SqpOverlap(const Box2l &a, const Box2l &b) {
  return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

}  // namespace

TEST(SquarePacking, SquaresFillTheQuadtreeInZOrder) {
  rttDeclareCore("Engine");
  // In "32 and 64" the smaller square takes the origin and the 64 starts at x = 64, a multiple of
  // its own side. In "five of 32" the first four fill a 64 x 64 quad and the fifth opens the next
  // one. The size is then 96 x 64, the extent really used and not a power of two.
  const SSqpCase acCases[] = {
    {"one of 64", {64}, Vector2l(64, 64), {Box2l(0, 0, 64, 64)}},
    {"32 and 64", {64, 32}, Vector2l(128, 64), {Box2l(64, 0, 128, 64), Box2l(0, 0, 32, 32)}},
    {"four of 32", {32, 32, 32, 32}, Vector2l(64, 64),
     {Box2l(0, 0, 32, 32), Box2l(32, 0, 64, 32), Box2l(0, 32, 32, 64), Box2l(32, 32, 64, 64)}},
    {"five of 32", {32, 32, 32, 32, 32}, Vector2l(96, 64),
     {Box2l(0, 0, 32, 32), Box2l(32, 0, 64, 32), Box2l(0, 32, 32, 64), Box2l(32, 32, 64, 64),
      Box2l(64, 0, 96, 32)}},
    {"none", {}, Vector2l(0, 0), {}},
  };
  for (const SSqpCase &c : acCases) {
    CDynamicContainer<CTextureSpreadInfo, true> atsi;
    SqpFill(atsi, c.c_apixSides);
    const Vector2l v = texPackSquares(atsi);
    EXPECT_EQ(v.x, c.c_vSize.x) << c.c_strName;
    EXPECT_EQ(v.y, c.c_vSize.y) << c.c_strName;
    for (size_t i = 0; i < c.c_aboxPlaces.size(); i++) {
      EXPECT_EQ(atsi[(INDEX)i]->tsi_boxPlace, c.c_aboxPlaces[i]) << c.c_strName << " square " << i;
    }
  }
}

// Mixed sizes never overlap and stay inside the returned size; sizes from
// stored data that are not powers of two or not positive still pack.
TEST(SquarePacking, MixedAndOddSizesNeverOverlap) {
  rttDeclareCore("Engine");
  CDynamicContainer<CTextureSpreadInfo, true> atsi;
  SqpFill(atsi, {16, 64, 16, 128, 32, 16, 16, 16, 64, 32, 8, 0, -4, 48, 1 << 30});
  const Vector2l v = texPackSquares(atsi);
  for (INDEX i = 0; i < atsi.Count(); i++) {
    const Box2l &box = atsi[i]->tsi_boxPlace;
    EXPECT_TRUE(box.x0 >= 0 && box.y0 >= 0 && box.x1 <= v.x && box.y1 <= v.y) << i;
    EXPECT_LT(box.x0, box.x1) << i;
    const SLONG slSide = box.x1 - box.x0;
    // A power of two shares no bit with the number below it: 64 & 63 is 0, while 48 & 47 is 32.
    EXPECT_EQ(slSide & (slSide - 1), 0) << i;
    EXPECT_LE(slSide, TEX_MAX_SQUARE_SIZE) << i;
    for (INDEX j = 0; j < i; j++) EXPECT_FALSE(SqpOverlap(box, atsi[j]->tsi_boxPlace)) << i << " " << j;
  }
  EXPECT_EQ(atsi[13]->tsi_boxPlace.x1 - atsi[13]->tsi_boxPlace.x0, 64);  // 48 packs as 64
}

TEST(ModelGroupCache, ANewRecordHasACanvasTextureAndNoBuffers) {
  rttDeclareCore("Engine");
  CModelGroupCache *pmgc = memNewTypedObject<CModelGroupCache>(mdTypeOf<CModelGroupCache>());
  EXPECT_NE(pmgc->mgc_pctTexture.Get(), nullptr);
  EXPECT_EQ(pmgc->mgc_ulIndexBufferID, 0xFFFFFFFFUL);
  EXPECT_EQ(pmgc->mgc_ulVertexBufferID, 0xFFFFFFFFUL);
  EXPECT_EQ(pmgc->mgc_vTextureSize.x, -1);
  EXPECT_EQ(pmgc->mgc_vBakeTextureSize.y, 0);
  EXPECT_EQ(pmgc->mgc_atsi.sa_ctAllocationStep, 16);
  const CTextureSpreadInfo tsi;
  // An inverted box, with its minimum at the largest integer and its maximum at the smallest, so
  // that growing it by a first box gives just that box. The smallest is written as a subtraction
  // because 2147483648 does not fit a 32-bit int.
  EXPECT_EQ(tsi.tsi_boxPlace, Box2l(2147483647, 2147483647, -2147483647 - 1, -2147483647 - 1));
  // Deleting the record deletes its squares (checked by the leak checker).
  SqpFill(pmgc->mgc_atsi, {32, 32});
  memDeleteObject(pmgc);
}
