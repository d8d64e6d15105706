#pragma once
// For the texture bakers' tests: the engine's types declared, bakers made
// and deleted as the reflection makes them, textures with given pixels, and
// a bake into a block of pixels.

#include "Engine/Graphics/Tests/Texture/TextureTypesTest.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Graphics/Texture/Bakers/Base/BakerNoise.h"
#include "Engine/Graphics/Texture/Bakers/Base/TextureBaker.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include <vector>

class CBakerTest : public CTextureTypesTest {
protected:
  // A model whose box is the unit cube, for the bakers that need one.
  Ptr<CModelConfiguration> bkt_pmcModel;
  CModelInstance bkt_miModel;

  void SetUp(void) override {
    CTextureTypesTest::SetUp();
    bkt_pmcModel = CModelConfiguration::CreateObject();
    bkt_pmcModel->mc_boxBoundingBox = Box3f(0, 0, 0, 1, 1, 1);
    bkt_miModel.mi_pmcConfiguration = bkt_pmcModel;
  }
  void TearDown(void) override { texReleaseBakerNoise(); }

  template<class TBaker> static TBaker *NewBaker(void) { return new (mdTypeOf<TBaker>()) TBaker; }

  // A texture of w x h with the pixels (rows top first).
  static Ptr<CStaticTexture> NewPixelTexture(PIX pixWidth, PIX pixHeight, const std::vector<ULONG> &aulPixels) {
    Ptr<CStaticTexture> ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
    ptx->Initialize(pixWidth, pixHeight, TXF_RGBA8, 0);
    ptx->SetContent((const UBYTE *)aulPixels.data(), FALSE);
    return ptx;
  }

  // A target of w x h over the pixels, with the test model when asked.
  SBakeTarget Target(std::vector<ULONG> &aulPixels, PIX pixWidth, PIX pixHeight, BOOL bModel = FALSE) {
    aulPixels.resize((size_t)pixWidth * pixHeight);
    SBakeTarget bt;
    bt.bt_pixWidth = pixWidth;
    bt.bt_pixHeight = pixHeight;
    bt.bt_pulPixels = aulPixels.data();
    bt.bt_pmiModel = bModel ? &bkt_miModel : nullptr;
    return bt;
  }

  // The pixels the baker gives a target that held the pixels given.
  std::vector<ULONG> Bake(CTextureBaker &tb, PIX pixWidth, PIX pixHeight, std::vector<ULONG> aulStart = {},
                          BOOL bModel = FALSE) {
    std::vector<ULONG> aul = aulStart;
    if (aul.empty()) aul.assign((size_t)pixWidth * pixHeight, 0xFF204060UL);
    SBakeTarget bt = Target(aul, pixWidth, pixHeight, bModel);
    tb.Bake(bt);
    return aul;
  }
};
