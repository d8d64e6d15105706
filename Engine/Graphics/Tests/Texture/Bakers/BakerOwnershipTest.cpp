// Bakers of every kind cloned bake the pixels of their originals; the array,
// mix and multi-layer bakers own their children (clones are deep, deleting
// a clone and its original frees each child once); a baker tree is stored
// and read back with its owner.

#include "Engine/Graphics/Tests/Texture/Bakers/BakerTestSupport.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Graphics/Texture/Bakers/Gradient/GradientBakers.h"
#include "Engine/Graphics/Texture/Bakers/Layers/MultiLayerBaker.h"
#include "Engine/Graphics/Texture/Bakers/Mix/MixTexturesBaker.h"
#include "Engine/Graphics/Texture/Bakers/Simple/SimpleBakers.h"
#include "Engine/Graphics/Texture/Bakers/Terrain/TerrainTextureBaker.h"
#include "Engine/Rendering/Terrain/TerrainSurface.h"
#include <gtest/gtest.h>
#include <string>

namespace {

// Builds baker trees and checks that a clone, a copy and a tree read from a stream bake the same
// pixels as the tree they came from. The helpers nest: a gradient goes into a multi-layer baker,
// both go into a mix, and the mix goes into an array beside another multi-layer baker. Each call
// makes new objects, so no child has two parents. Deleting a root takes its whole tree along, so
// the tests delete each root once and no child by itself.
class BakerOwnership : public CBakerTest {
protected:
  static CTextureBakerSimpleColor *OwnColour(COLOR col) {
    CTextureBakerSimpleColor *ptb = NewBaker<CTextureBakerSimpleColor>();
    ptb->tb_colColor = col;
    return ptb;
  }
  static CGradientBaker *OwnGradient(void) {
    CGradientBaker *ptb = NewBaker<CGradientBaker>();
    CColorKeyFrame &ckf = ptb->tb_grGradient.grad_ackfColorKeyFrames.Push();
    ckf.ckf_fRatio = 1.0f;
    ckf.ckf_colColor = 0x80FF0000UL;
    // The values here are chosen to affect the result, so that a member left out by a clone can
    // show up in the baked pixels.
    ptb->tb_fDisplace = 0.3f;
    ptb->tb_fDisplaceStretch = 2.0f;
    // One dark and one bright pixel, so the displacement is not the same everywhere.
    ptb->tb_ptxNoiseTexture = NewPixelTexture(2, 1, {0xFF100000UL, 0xFFE00000UL}).Get();
    return ptb;
  }
  static CMultiLayerBaker *OwnMultiLayer(void) {
    CMultiLayerBaker *ptb = NewBaker<CMultiLayerBaker>();
    CBakeLayer *pbl = new (mdTypeOf<CBakeLayer>()) CBakeLayer;
    pbl->bl_strLayerName = "Moss";
    pbl->bl_ctbTextureBaker = OwnGradient();
    pbl->bl_ctbMaskBaker = OwnColour(0x80FFFFFFUL);
    pbl->bl_lbLayerBlending.lb_lmmMixMode = LBT_SHADE;
    pbl->bl_lbLayerBlending.lb_strChannelSwizzling = "BGRA";
    ptb->tb_cblLayers.Add(pbl);
    // A second layer just as constructed, with no baker given to it: cloning, baking and storing
    // have to cope with that too.
    ptb->tb_cblLayers.Add(new (mdTypeOf<CBakeLayer>()) CBakeLayer);
    return ptb;
  }
  static CTextureBakerMixTextures *OwnMix(void) {
    CTextureBakerMixTextures *ptb = NewBaker<CTextureBakerMixTextures>();
    ptb->tb_mtmMixMode = MTM_MULTIPLY;
    ptb->tb_fOpacity = 0.75f;
    ptb->tb_strSwizzle2 = "GRBA";
    ptb->tb_strMask = "1101";
    ptb->tb_ptbTextureBaker1 = OwnGradient();
    // This makes the tree three levels deep below the mix: the multi-layer baker, its layer, and
    // the layer's own gradient and mask.
    ptb->tb_ptbTextureBaker2 = OwnMultiLayer();
    return ptb;
  }
  static CArrayBaker *OwnArray(void) {
    CArrayBaker *ptb = NewBaker<CArrayBaker>();
    ptb->tb_ctbBakers.Add(OwnMix());
    ptb->tb_ctbBakers.Add(OwnMultiLayer());
    return ptb;
  }
};

TEST_F(BakerOwnership, ACloneOfEachKindBakesTheSamePixels) {
  CTextureBakerSimpleTexture *ptbTexture = NewBaker<CTextureBakerSimpleTexture>();
  ptbTexture->tb_ptxTexture = NewPixelTexture(2, 2, {0xFF102030UL, 0x80405060UL, 0x40708090UL, 0xFFA0B0C0UL}).Get();
  ptbTexture->tb_fStretchU = 1.5f;
  ptbTexture->tb_colColor = 0xFFC08040UL;
  CHeightGradientBaker *ptbHeight = NewBaker<CHeightGradientBaker>();
  // A new height gradient already has a first key, so only its colour is changed here.
  ptbHeight->tb_grGradient.grad_ackfColorKeyFrames[0].ckf_colColor = 0xFF336699UL;
  CSlopeGradientBaker *ptbSlope = NewBaker<CSlopeGradientBaker>();
  ptbSlope->tb_bAllowNegativeSlope = TRUE;
  ptbSlope->tb_fDisplace = 0.5f;
  CTextureBakerTerrainTexture *ptbTerrain = NewBaker<CTextureBakerTerrainTexture>();
  ptbTerrain->tb_ptsTerrainSurface = new (mdTypeOf<CTerrainSurface>()) CTerrainSurface;
  ptbTerrain->tb_bdcDestination = BDC_G;
  // One root of each kind. The array, mix and multi-layer bakers bring whole trees, so their
  // clones are tested with children in place.
  CTextureBaker *aptb[] = {OwnColour(0x11223344UL), ptbTexture, OwnArray(), OwnGradient(), ptbHeight, ptbSlope,
                           OwnMix(), OwnMultiLayer(), ptbTerrain};
  for (CTextureBaker *ptb : aptb) {
    CTextureBaker *ptbClone = ptb->Clone();
    ASSERT_NE(ptbClone, nullptr);
    // Guards against a kind that inherits Clone from its base and so gives back a baker of the
    // base type.
    EXPECT_EQ(ptbClone->mdGetDataType(), ptb->mdGetDataType());
    // A size of 7 by 5 is neither square nor a power of two, so swapped sides would not go
    // unnoticed. The type's name in the message tells which kind failed.
    EXPECT_EQ(Bake(*ptbClone, 7, 5, {}, TRUE), Bake(*ptb, 7, 5, {}, TRUE)) << ptb->mdGetDataType()->GetNameText();
    obDeleteObject(ptbClone);
    obDeleteObject(ptb);
  }
}

// Clones own children of their own: deleting the clone leaves the original
// whole (AddressSanitizer would see a child freed twice or leaked).
TEST_F(BakerOwnership, ClonesOwnChildrenOfTheirOwn) {
  CArrayBaker *ptbArray = OwnArray();
  CArrayBaker *ptbArrayClone = static_cast<CArrayBaker *>(ptbArray->Clone());
  ASSERT_EQ(ptbArrayClone->tb_ctbBakers.Count(), 2);
  // From here the two trees are walked side by side, down through array, mix and layer to the
  // layer's own baker. The pointers must differ at every step, since a copy that shares children
  // at one depth would pass a check of the top level alone.
  EXPECT_NE(ptbArrayClone->tb_ctbBakers[0], ptbArray->tb_ctbBakers[0]);
  CTextureBakerMixTextures *ptbMix = static_cast<CTextureBakerMixTextures *>(ptbArray->tb_ctbBakers[0]);
  CTextureBakerMixTextures *ptbMixClone = static_cast<CTextureBakerMixTextures *>(ptbArrayClone->tb_ctbBakers[0]);
  EXPECT_NE(ptbMixClone->tb_ptbTextureBaker1, ptbMix->tb_ptbTextureBaker1);
  CMultiLayerBaker *ptbLayers = static_cast<CMultiLayerBaker *>(ptbMix->tb_ptbTextureBaker2);
  // The cast relies on OwnMix putting a multi-layer baker into the second slot.
  CMultiLayerBaker *ptbLayersClone = static_cast<CMultiLayerBaker *>(ptbMixClone->tb_ptbTextureBaker2);
  EXPECT_NE(ptbLayersClone->tb_cblLayers[0], ptbLayers->tb_cblLayers[0]);
  EXPECT_NE(ptbLayersClone->tb_cblLayers[0]->bl_ctbTextureBaker, ptbLayers->tb_cblLayers[0]->bl_ctbTextureBaker);
  EXPECT_EQ(ptbLayersClone->tb_cblLayers[0]->bl_strLayerName, CString("Moss"));
  // Baked while the clone still exists, to compare with the same bake after the clone and all its
  // children are gone.
  const std::vector<ULONG> aulOriginal = Bake(*ptbArray, 6, 6);
  obDeleteObject(ptbArrayClone);
  EXPECT_EQ(Bake(*ptbArray, 6, 6), aulOriginal);
  // Copying over a baker with children replaces them; a copy onto itself
  // keeps them.
  CArrayBaker *ptbOther = NewBaker<CArrayBaker>();
  ptbOther->tb_ctbBakers.Add(OwnColour(0xFF000000UL));
  ptbOther->CopyFrom(*ptbArray);
  // A copy that freed its own children first would have nothing left to copy from here.
  ptbOther->CopyFrom(*ptbOther);
  EXPECT_EQ(Bake(*ptbOther, 6, 6), aulOriginal);
  obDeleteObject(ptbOther);
  obDeleteObject(ptbArray);
}

// Written with its owner and read back, a tree keeps its kinds, members and
// pixels.
TEST_F(BakerOwnership, ABakerTreeIsStoredAndReadWithItsOwner) {
  CArrayBaker *ptbArray = OwnArray();
  CStream strm;
  strm.CreateMemoryStream();
  CExceptionContext ec;
  mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CArrayBaker>(), ptbArray);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  // The reader starts at the current position, so the stream is taken back to the beginning.
  strm.SetPos_t(ec, 0);
  const CMetaPointer mp = mdReadMetaDataFile_t(ec, strm);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  ASSERT_EQ(mp.mp_pdtDataType, mdTypeOf<CArrayBaker>());
  CArrayBaker *ptbRead = static_cast<CArrayBaker *>(mp.mp_pvObject);
  ASSERT_EQ(ptbRead->tb_ctbBakers.Count(), 2);
  // Checked casts here, unlike in the clone test: whether each child comes back as its own kind,
  // and in its old place, is what is being tested.
  const CTextureBakerMixTextures *ptbMix = dynamic_cast<CTextureBakerMixTextures *>(ptbRead->tb_ctbBakers[0]);
  ASSERT_NE(ptbMix, nullptr);
  EXPECT_EQ(ptbMix->tb_mtmMixMode, MTM_MULTIPLY);
  EXPECT_EQ(ptbMix->tb_strMask, CString("1101"));
  const CMultiLayerBaker *ptbLayers = dynamic_cast<CMultiLayerBaker *>(ptbRead->tb_ctbBakers[1]);
  ASSERT_NE(ptbLayers, nullptr);
  ASSERT_EQ(ptbLayers->tb_cblLayers.Count(), 2);
  EXPECT_EQ(ptbLayers->tb_cblLayers[0]->bl_strLayerName, CString("Moss"));
  EXPECT_EQ(ptbLayers->tb_cblLayers[0]->bl_lbLayerBlending.lb_lmmMixMode, LBT_SHADE);
  // This layer was stored as constructed, so the value is the one it started with, come through
  // the stream unchanged.
  EXPECT_TRUE(ptbLayers->tb_cblLayers[1]->bl_bActive);
  // Stands in for the members not compared one by one: a lost colour, opacity or noise texture can
  // change the pixels.
  EXPECT_EQ(Bake(*ptbRead, 5, 4), Bake(*ptbArray, 5, 4));
  // The tree that was read shares nothing with the one written, so both roots are deleted.
  obDeleteObject(ptbRead);
  obDeleteObject(ptbArray);
}

}  // namespace
