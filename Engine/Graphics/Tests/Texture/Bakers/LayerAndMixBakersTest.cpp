// Bake layers of the multi-layer baker (missing bakers, channels, swizzles,
// activity, clear colour, blend types) and the mix-textures baker (missing
// bakers, masks, modes, opacity).

#include "Engine/Graphics/Tests/Texture/Bakers/BakerTestSupport.h"
#include "Engine/Base/Color/ColorFunctions.h"
#include "Engine/Graphics/Texture/Bakers/Layers/MultiLayerBaker.h"
#include "Engine/Graphics/Texture/Bakers/Mix/MixTexturesBaker.h"
#include "Engine/Graphics/Texture/Bakers/Simple/SimpleBakers.h"
#include <gtest/gtest.h>

namespace {

class LayerAndMixBakers : public CBakerTest {
protected:
  static CTextureBaker *ColourBaker(COLOR col) {
    CTextureBakerSimpleColor *ptb = NewBaker<CTextureBakerSimpleColor>();
    ptb->tb_colColor = col;
    return ptb;
  }
  // A multi-layer baker of one new layer, which the caller sets up.
  static CMultiLayerBaker *OneLayerBaker(CBakeLayer *&pbl) {
    CMultiLayerBaker *ptb = NewBaker<CMultiLayerBaker>();
    pbl = new (mdTypeOf<CBakeLayer>()) CBakeLayer;
    ptb->tb_cblLayers.Add(pbl);
    return ptb;
  }
};

const std::vector<ULONG> _aulLayerStart = {0xFF204060UL, 0x80FF0000UL, 0x00000000UL, 0x7F7F7F7FUL};

TEST_F(LayerAndMixBakers, ANewLayerIsActiveWithTheDefaults) {
  CBakeLayer *pbl = new (mdTypeOf<CBakeLayer>()) CBakeLayer;
  EXPECT_TRUE(pbl->bl_bActive);
  EXPECT_EQ(pbl->mdGetName(), CString("New layer"));
  EXPECT_EQ(pbl->bl_lbLayerBlending.lb_lmmMixMode, LBT_BLEND);
  EXPECT_EQ((ULONG)pbl->bl_lbLayerBlending.lb_lcChannels, 15UL);
  EXPECT_EQ(pbl->bl_lbLayerBlending.lb_strChannelSwizzling, CString("RGBA"));
  obDeleteObject(pbl);
}

// Missing bakers are opaque white and a full mask, and a = (255 x 255) >> 8
// = 254 stops one step short of the layer; the channels say which bytes
// change; an inactive layer changes nothing.
TEST_F(LayerAndMixBakers, ALayerWithoutBakersBlendsTowardsWhite) {
  CBakeLayer *pbl = nullptr;
  CMultiLayerBaker *ptb = OneLayerBaker(pbl);
  std::vector<ULONG> aul = Bake(*ptb, 2, 2, _aulLayerStart);
  for (INDEX i = 0; i < 4; i++) EXPECT_EQ(aul[i], colLerp(_aulLayerStart[i], 0xFFFFFFFFUL, 254)) << i;
  pbl->bl_lbLayerBlending.lb_lcChannels = LC_A;
  aul = Bake(*ptb, 2, 2, _aulLayerStart);
  for (INDEX i = 0; i < 4; i++) {
    EXPECT_EQ(aul[i] & 0x00FFFFFFUL, _aulLayerStart[i] & 0x00FFFFFFUL) << i;
    EXPECT_EQ(aul[i] >> 24, colLerp(_aulLayerStart[i], 0xFFFFFFFFUL, 254) >> 24) << i;
  }
  pbl->bl_lbLayerBlending.lb_lcChannels = (LayerChannels)15;
  pbl->bl_lbLayerBlending.lb_lmmMixMode = LBT_ADD;
  pbl->bl_bActive = FALSE;
  EXPECT_EQ(Bake(*ptb, 2, 2, _aulLayerStart), _aulLayerStart);
  obDeleteObject(ptb);
}

// A swizzle that is not four letters is the identity; BGRA exchanges red
// and blue; RGB1 leaves alpha 0, so the layer weighs nothing.
TEST_F(LayerAndMixBakers, SwizzlesReorderTheLayersChannels) {
  SSwizzleMatrix sm;
  EXPECT_TRUE(CLayerBlending::GetSwizzleMatrix("BGR", sm));
  EXPECT_EQ(texApplySwizzle(0x80112233UL, sm), 0x80112233UL);
  EXPECT_TRUE(CLayerBlending::GetSwizzleMatrix("bgra", sm));
  EXPECT_EQ(texApplySwizzle(0x80112233UL, sm), 0x80332211UL);
  EXPECT_TRUE(CLayerBlending::GetSwizzleMatrix("RGB1", sm));
  EXPECT_EQ(texApplySwizzle(0x80112233UL, sm), 0x00112233UL);
  EXPECT_TRUE(CLayerBlending::GetSwizzleMatrix("RRRA", sm));
  EXPECT_EQ(texApplySwizzle(0x80112233UL, sm), 0x80111111UL);
  EXPECT_FALSE(CLayerBlending::GetSwizzleMatrix("1234", sm));
  EXPECT_EQ(texApplySwizzle(0x80112233UL, sm), 0u);

  CBakeLayer *pbl = nullptr;
  CMultiLayerBaker *ptb = OneLayerBaker(pbl);
  pbl->bl_ctbTextureBaker = ColourBaker(0xC0102030UL);
  pbl->bl_lbLayerBlending.lb_strChannelSwizzling = "RGBA";
  const std::vector<ULONG> aulIdentity = Bake(*ptb, 2, 2, _aulLayerStart);
  pbl->bl_lbLayerBlending.lb_strChannelSwizzling = "BGR";
  EXPECT_EQ(Bake(*ptb, 2, 2, _aulLayerStart), aulIdentity);
  pbl->bl_lbLayerBlending.lb_strChannelSwizzling = "RGB1";
  EXPECT_EQ(Bake(*ptb, 2, 2, _aulLayerStart), _aulLayerStart);
  obDeleteObject(ptb);
}

// A clear colour of alpha 255 under a zero mask leaves the cleared pixels;
// the mask policies pick the byte that weighs the layer.
TEST_F(LayerAndMixBakers, ClearColourAndMaskPolicies) {
  CBakeLayer *pbl = nullptr;
  CMultiLayerBaker *ptb = OneLayerBaker(pbl);
  pbl->bl_ctbTextureBaker = ColourBaker(0xFF00FF00UL);
  pbl->bl_ctbMaskBaker = ColourBaker(0x00000000UL);
  pbl->bl_lbLayerBlending.lb_colCanvasClear = 0xFF123456UL;
  for (ULONG ul : Bake(*ptb, 2, 2, _aulLayerStart)) EXPECT_EQ(ul, 0xFF123456UL);
  // Opaque: the weighed alpha with the layer's colour; the mask's red
  // (0x80) weighs the layer to (255 x 128) >> 8 = 127.
  texDeleteBaker(pbl->bl_ctbMaskBaker);
  pbl->bl_ctbMaskBaker = ColourBaker(0x20804010UL);
  pbl->bl_lbLayerBlending.lb_lmmMixMode = LBT_OPAQUE;
  struct { MaskAlphaPolicy map; ULONG ulExpected; } atc[] = {
    {MAP_ALPHA_MASKS, 0x1F00FF00UL},
    {MAP_R_MASKS, 0x7F00FF00UL},
    {MAP_G_MASKS, 0x3F00FF00UL},
    {MAP_B_MASKS, 0x0F00FF00UL},
    {MAP_RGB_MASKS, 0x4400FF00UL},
    {MAP_ALPHA_MASKS_RGB_SHADES, 0x1F007F00UL},
  };
  for (const auto &tc : atc) {
    pbl->bl_lbLayerBlending.lb_mapMaskAlphaPolicy = tc.map;
    EXPECT_EQ(Bake(*ptb, 1, 1, {0xFF000000UL})[0], tc.ulExpected) << tc.map;
  }
  // Value 6 is the complement of the opaque result.
  pbl->bl_lbLayerBlending.lb_mapMaskAlphaPolicy = MAP_R_MASKS;
  pbl->bl_lbLayerBlending.lb_lmmMixMode = LBT_INVERT_OPAQUE;
  EXPECT_EQ(Bake(*ptb, 1, 1, {0xFF000000UL})[0], (ULONG)~0x7F00FF00UL);
  obDeleteObject(ptb);
}

// The blend types on one pixel, by their formulas.
TEST_F(LayerAndMixBakers, BlendTypesCombineByTheirFormulas) {
  CBakeLayer *pbl = nullptr;
  CMultiLayerBaker *ptb = OneLayerBaker(pbl);
  pbl->bl_ctbTextureBaker = ColourBaker(0xFF80C040UL);
  const ULONG ulBelow = 0xFF406080UL;
  struct { LayerBlendType lbt; ULONG ulExpected; } atc[] = {
    {LBT_BLEND, colLerp(ulBelow, 0xFF80C040UL, 254)},
    {LBT_SHADE, 0xFF3F8F40UL},
    {LBT_ADD, 0xFFBFFFBFUL},
    {LBT_MULTIPLY, 0xFE204820UL},
    {LBT_GRAYFADE, 0x8080A860UL},
    {(LayerBlendType)7, ulBelow},
  };
  for (const auto &tc : atc) {
    pbl->bl_lbLayerBlending.lb_lmmMixMode = tc.lbt;
    EXPECT_EQ(Bake(*ptb, 1, 1, {ulBelow})[0], tc.ulExpected) << tc.lbt;
  }
  obDeleteObject(ptb);
}

TEST_F(LayerAndMixBakers, AMixWithoutBakersMixesTwoOpaqueReds) {
  CTextureBakerMixTextures *ptb = NewBaker<CTextureBakerMixTextures>();
  for (ULONG ul : Bake(*ptb, 3, 2)) EXPECT_EQ(ul, 0xFFFF0000UL);
  obDeleteObject(ptb);
}

// "0000" keeps the first image; "1111" with the second texture lays it
// over the first by its alpha, whatever the opacity; a blend at opacity 0
// gives the first image swizzled.
TEST_F(LayerAndMixBakers, MixMasksAndModes) {
  CTextureBakerMixTextures *ptb = NewBaker<CTextureBakerMixTextures>();
  ptb->tb_ptbTextureBaker1 = ColourBaker(0xFF102030UL);
  ptb->tb_ptbTextureBaker2 = ColourBaker(0x80F0E0D0UL);
  ptb->tb_strMask = "0000";
  for (ULONG ul : Bake(*ptb, 2, 2)) EXPECT_EQ(ul, 0xFF102030UL);
  ptb->tb_strMask = "1111";
  ptb->tb_mtmMixMode = MTM_TEXTURE_2;
  for (FLOAT fOpacity : {0.0f, 0.3f, 1.0f}) {
    ptb->tb_fOpacity = fOpacity;
    for (ULONG ul : Bake(*ptb, 2, 2)) EXPECT_EQ(ul, colLerp(0xFF102030UL, 0x80F0E0D0UL, 0x80)) << fOpacity;
  }
  ptb->tb_mtmMixMode = MTM_BLEND;
  ptb->tb_fOpacity = 0.0f;
  ptb->tb_strSwizzle1 = "BGRA";
  for (ULONG ul : Bake(*ptb, 2, 2)) EXPECT_EQ(ul, 0xFF302010UL);
  // A mask text of the wrong length mixes every channel; "+" marks one too.
  ptb->tb_strSwizzle1 = "RGBA";
  ptb->tb_mtmMixMode = MTM_ADD;
  ptb->tb_fOpacity = 1.0f;
  ptb->tb_strMask = "11";
  EXPECT_EQ(Bake(*ptb, 1, 1)[0], 0xFFFFFFFFUL);
  ptb->tb_strMask = "+00+";
  EXPECT_EQ(Bake(*ptb, 1, 1)[0], 0xFFFF2030UL);
  obDeleteObject(ptb);
}

}  // namespace
