// The ovens: the texture oven bakes only static textures, sizes one that has
// none, hands the baker the object's target and counts the change; the
// light-map oven maps a light map that has a size through "Shadow".
#include "Engine/Graphics/Tests/Shader/Modifiers/ModifierTestKit.h"
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Graphics/Shader/Modifiers/OvenShaderModifiers.h"
#include "Engine/Graphics/Texture/Bakers/Base/TextureBaker.h"
#include "Engine/Graphics/Texture/Kinds/LightmapTexture.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Model/Instances/ModelInstance.h"

namespace {

// Fills every pixel with one colour and keeps what it was given.
class COvenTestBaker : public CTextureBaker {
public:
  // The tests compare pixels read back from the texture with this value, so it has to differ from
  // what an unbaked texture would hold.
  COLOR otb_col = 0xFF20A040UL;
  // Tells a skipped bake from one that ran, and a second bake from the first.
  INDEX otb_ctBakes = 0;
  // A copy of the last target, pixel pointer included. The tests read its sizes, model, placement
  // and map name; for the pixels they lock the texture instead of following the pointer.
  SBakeTarget otb_btLast;

  // There is no data type to hand out, so bakers here are made with memNewObject and not with the
  // typed allocator used for the modifiers.
  CDataType *mdGetDataType(void) const override { return nullptr; }
  // Copies the colour alone: the count and the last target describe what one object has done, so a
  // clone starts with zero bakes. The cast is unchecked, so tbOther has to be a COvenTestBaker.
  void CopyFrom(const CTextureBaker &tbOther) override {
    otb_col = static_cast<const COvenTestBaker &>(tbOther).otb_col;
  }
  CTextureBaker *Clone(void) const override {
    COvenTestBaker *ptb = memNewObject<COvenTestBaker>();
    ptb->CopyFrom(*this);
    return ptb;
  }
  void Bake(SBakeTarget &bt) override {
    otb_ctBakes++;
    otb_btLast = bt;
    // The cast applies to the width before the multiplication, so the product is formed in SQUAD
    // and not in the type of the two sizes. Depth and face count do not enter: the loop fills one
    // slice of one face, which fits the 1 and 1 the sizing test expects.
    for (SQUAD i = 0; i < (SQUAD)bt.bt_pixWidth * bt.bt_pixHeight; i++) bt.bt_pulPixels[i] = otb_col;
  }
};

// Returns a modifier that is ready to bake. ptbBaker receives a second pointer to the baker held
// in sm_ptbBaker, for reading its counts; it stays valid as long as that baker does, and the tests
// do not delete the baker through it.
CTextureOvenShaderModifier *NewOvenTestModifier(CTexture *ptx, COvenTestBaker *&ptbBaker) {
  CTextureOvenShaderModifier *psm =
    memNewTypedObject<CTextureOvenShaderModifier>(mdTypeOf<CTextureOvenShaderModifier>());
  psm->sm_valTex.value = ptx;
  psm->sm_valMap.value = IDENT("Detail");
  psm->sm_idDstTex = IDENT("base texture");
  psm->sm_idDstMap = IDENT("base uvmap");
  ptbBaker = memNewObject<COvenTestBaker>();
  psm->sm_ptbBaker = ptbBaker;
  return psm;
}

// Applies the modifier and reads the UV map and texture it wrote under the
// two names; the count of records it wrote.
INDEX ApplyOvenTestModifier(CShaderModifier *psm, const char *strMap, const char *strTex, IDENT &idMap,
                            CTexture *&ptxApplied) {
  // The overrides are read inside the callback, while the modifier's records are in force, and
  // carried out through the references. No test uses or deletes a modifier after handing it to
  // modApplyAndRead.
  return modApplyAndRead({psm}, [&]() {
    CShaderArgValUVMap savMap;
    shaApplyArgumentOverride(IDENT(strMap), savMap);
    idMap = savMap.value;
    CShaderArgValTexture savTex;
    shaApplyArgumentOverride(IDENT(strTex), savTex);
    ptxApplied = savTex.value.Get();
  });
}

}  // namespace

TEST_F(ShaderModifiers, TextureOvenSizesAStaticTextureBakesItUploadsItAndCountsTheChange) {
  // Both tests that call UpdateForInstance hold a CCurrentDevice; those that just apply or edit a
  // modifier do without.
  CCurrentDevice cd;
  Ptr<CStaticTexture> ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  COvenTestBaker *ptb = nullptr;
  CTextureOvenShaderModifier *psm = NewOvenTestModifier(ptx, ptb);
  CModelInstance mi;
  Matrix34f mPlacement = Matrix34f::Identity();
  // Makes the placement differ from the identity, so a target left with a default matrix would
  // fail the check of m03 below.
  mPlacement.m03 = 5.0f;
  // Read before the update because the test checks differences, one more per bake, and not
  // absolute values.
  const UQUAD uqChanges = ptx->rs_uqChangeCounter;
  psm->UpdateForInstance(&mi, mPlacement);
  EXPECT_EQ(ptx->GetWidth(), 256);
  EXPECT_EQ(ptx->GetHeight(), 256);
  EXPECT_EQ(ptx->GetFormat(), TXF_RGB8);
  EXPECT_TRUE(ptx->GetFlags() & TXF_MIPMAPS);
  EXPECT_EQ(ptx->GetWrapU(), GFX_CLAMP);
  EXPECT_EQ(ptx->GetWrapV(), GFX_CLAMP);
  EXPECT_EQ(ptx->rs_uqChangeCounter, uqChanges + 1);
  EXPECT_NE(ptx->GetGfxTexture(), 0);
  // Stops the test here if nothing was baked, since otb_btLast holds a target only after a Bake.
  ASSERT_EQ(ptb->otb_ctBakes, 1);
  const SBakeTarget &bt = ptb->otb_btLast;
  EXPECT_EQ(bt.bt_pixWidth, 256);
  EXPECT_EQ(bt.bt_pixHeight, 256);
  EXPECT_EQ(bt.bt_ctDepth, 1);
  EXPECT_EQ(bt.bt_ctFaces, 1);
  EXPECT_EQ(bt.bt_ptxTarget, ptx.Get());
  EXPECT_EQ(bt.bt_pmiModel, &mi);
  EXPECT_EQ(bt.bt_mPlacement.m03, 5.0f);
  EXPECT_EQ(bt.bt_idUVMap, IDENT("Detail"));
  // The baked colour is the texture's content now.
  const ULONG *pul = (const ULONG *)ptx->LockPixels(TEX_LOCK_READ);
  ASSERT_NE(pul, nullptr);
  EXPECT_EQ(pul[0], 0xFF20A040UL);
  // The last pixel, index 65535, shows that the baker was given room for the whole 256 x 256 area
  // and that all of it reached the texture.
  EXPECT_EQ(pul[256 * 256 - 1], 0xFF20A040UL);
  // A second bake keeps the size the texture has.
  psm->UpdateForInstance(&mi, mPlacement);
  EXPECT_EQ(ptb->otb_ctBakes, 2);
  EXPECT_EQ(ptx->rs_uqChangeCounter, uqChanges + 2);
  obDeleteObject(psm);
}

TEST_F(ShaderModifiers, TextureOvenSkipsEverythingButAStaticTextureWithABaker) {
  CCurrentDevice cd;
  CModelInstance mi;
  // A light map is not a static texture.
  Ptr<CLightmapTexture> ptxLightmap = new (mdTypeOf<CLightmapTexture>()) CLightmapTexture;
  COvenTestBaker *ptb = nullptr;
  CTextureOvenShaderModifier *psm = NewOvenTestModifier(ptxLightmap, ptb);
  psm->UpdateForInstance(&mi, Matrix34f::Identity());
  EXPECT_EQ(ptb->otb_ctBakes, 0);
  // No texture, and no baker.
  psm->sm_valTex.value = nullptr;
  psm->UpdateForInstance(&mi, Matrix34f::Identity());
  // The count is never reset, so 0 here covers the light map and the null texture together.
  EXPECT_EQ(ptb->otb_ctBakes, 0);
  Ptr<CStaticTexture> ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  psm->sm_valTex.value = ptx.Get();
  // From here ptb points to a deleted object, so the last case checks the texture and not the bake
  // count. The member is cleared at once, so that neither the update nor the deletion of psm meets
  // the old pointer.
  obDeleteObject(psm->sm_ptbBaker);
  psm->sm_ptbBaker = nullptr;
  psm->UpdateForInstance(&mi, Matrix34f::Identity());
  // Without a baker the texture is not even sized: the width stays 0 instead of becoming 256.
  EXPECT_EQ(ptx->GetWidth(), 0);
  obDeleteObject(psm);
}

TEST_F(ShaderModifiers, TextureOvenAppliesTheUVMapThenTheTextureAndItsCloneOwnsAnotherBaker) {
  Ptr<CStaticTexture> ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  COvenTestBaker *ptb = nullptr;
  CTextureOvenShaderModifier *psm = NewOvenTestModifier(ptx, ptb);
  CTextureOvenShaderModifier *psmClone = static_cast<CTextureOvenShaderModifier *>(psm->Clone());
  EXPECT_NE(psmClone->sm_ptbBaker, nullptr);
  // The bakers must be two objects because each modifier is disposed of separately; the texture,
  // in contrast, is shared.
  EXPECT_NE(psmClone->sm_ptbBaker, psm->sm_ptbBaker);
  EXPECT_EQ(psmClone->sm_valTex.value.Get(), ptx.Get());
  IDENT idMap;
  CTexture *ptxApplied = nullptr;
  const INDEX ct = ApplyOvenTestModifier(psm, "base uvmap", "base texture", idMap, ptxApplied);
  // One record for the UV map and one for the texture.
  EXPECT_EQ(ct, 2);
  EXPECT_EQ(idMap, IDENT("Detail"));
  EXPECT_EQ(ptxApplied, ptx.Get());
  obDeleteObject(psmClone);
}

TEST_F(ShaderModifiers, LightmapOvenAppliesOnlyALightMapWithASize) {
  CLightmapOvenShaderModifier *psm =
    memNewTypedObject<CLightmapOvenShaderModifier>(mdTypeOf<CLightmapOvenShaderModifier>());
  // The test assigns no texture: the modifier comes with a light map of its own.
  CLightmapTexture *ptxLightmap = dynamic_cast<CLightmapTexture *>(psm->sm_valTex.value.Get());
  ASSERT_NE(ptxLightmap, nullptr);
  EXPECT_EQ(psm->sm_fAspectRatio, 1.0f);
  EXPECT_EQ(psm->sm_fImportance, 1.0f);
  // Cloned before the light map gets a size. As both modifiers refer to the same texture, the 16 x
  // 8 set below through ptxLightmap reaches the clone too.
  CLightmapOvenShaderModifier *psmSized = static_cast<CLightmapOvenShaderModifier *>(psm->Clone());
  EXPECT_EQ(psmSized->sm_valTex.value.Get(), ptxLightmap);  // shared
  // The light map has no size yet, so neither the map name nor the texture is written.
  EXPECT_EQ(modApplyAndRead({psm}, nullptr), 0);
  ptxLightmap->tx_pixSizeU = 16;
  ptxLightmap->tx_pixSizeV = 8;
  IDENT idMap;
  CTexture *ptxApplied = nullptr;
  const INDEX ct = ApplyOvenTestModifier(psmSized, "light uvmap", "light map", idMap, ptxApplied);
  EXPECT_EQ(ct, 2);
  EXPECT_EQ(idMap, IDENT("Shadow"));
  EXPECT_EQ(ptxApplied, ptxLightmap);
}

TEST_F(ShaderModifiers, LightmapOvenEditedToAnotherTextureKindGetsALightMapAgain) {
  CLightmapOvenShaderModifier lmo;
  Ptr<CStaticTexture> ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  lmo.sm_valTex.value = ptx.Get();
  EXPECT_TRUE(lmo.mdPostChange());
  EXPECT_NE(dynamic_cast<CLightmapTexture *>(lmo.sm_valTex.value.Get()), nullptr);
  // Once the value is a light map, a further mdPostChange has to leave the same object in place; a
  // new one per edit would drop what the old one held.
  CTexture *ptxKept = lmo.sm_valTex.value.Get();
  lmo.mdPostChange();
  EXPECT_EQ(lmo.sm_valTex.value.Get(), ptxKept);
  lmo.sm_valTex.value = nullptr;
  lmo.mdPostChange();
  EXPECT_NE(dynamic_cast<CLightmapTexture *>(lmo.sm_valTex.value.Get()), nullptr);
}
