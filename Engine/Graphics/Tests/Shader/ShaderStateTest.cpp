// Shader states: one shader asked through the effective arguments, and the
// layers of a surface merged into one answer.
#include "Engine/Graphics/Shader/ShaderState.h"
#include "Engine/Graphics/Shader/ShaderLayers.h"
#include "Engine/Graphics/Shader/Args/ShaderCommonParams.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <gtest/gtest.h>

namespace {

// Common parameters with a base texture, as most of the standard set has.
class CSstArgs : public CShaderCommonParams {
public:
  // The base texture starts out null, which the foreign arguments case below relies on when it
  // expects a state without a texture.
  CShaderArgValTexture sp_ptxBase;
  CShaderArgValUVMap sp_idBaseUVMap;
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CSstArgs>(); }
  // The base class takes its share first. The texture and the UV map follow only when the source
  // really is a CSstArgs; from any other class both keep their values.
  void CopyFrom(const CShaderArgs &saOther) override {
    CShaderCommonParams::CopyFrom(saOther);
    const CSstArgs *psa = dynamic_cast<const CSstArgs *>(&saOther);
    if (psa == nullptr) return;
    sp_ptxBase.CopyFrom(psa->sp_ptxBase);
    sp_idBaseUVMap.CopyFrom(psa->sp_idBaseUVMap);
  }
  CShaderArgs *Clone(void) const override { return shaCloneArgs(*this); }
};

// Reports the common state, its base texture for the diffuse kind, and the
// bone limit it is given.
class CSstShader : public CShader {
public:
  // Set by a test before it asks for a state. At 0 the shader reports no limit, and a list made of
  // such layers has none either.
  INDEX ss_iMaxBones = 0;
  CSstShader() { sh_psapPrototype = shaObtainArgsPrototype<CSstArgs>(); }
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CSstShader>(); }
  // The cast is unchecked, so psa must be a non-null CSstArgs. shaGetShaderState sees to the
  // class: it hands over the defaults when the arguments report another data type.
  void GetShaderState(CShaderArgs *psa, SShaderState *pss, INDEX iKind) override {
    const CSstArgs &sa = *static_cast<CSstArgs *>(psa);
    shaFillCommonShaderState(sa, pss);
    pss->iMaxBones = ss_iMaxBones;
    if (iKind == TMM_DIFFUSE) {
      pss->ptexTexture = sa.sp_ptxBase.value.Get();
      pss->idUVMap = sa.sp_idBaseUVMap.value;
      // Differs from the 1.0 of a state that lends no texture, so a test can tell whether the
      // mapping travelled with the texture through the merge.
      pss->fStretchU = 2.0f;
    }
  }
};

// Neither record lists members, so the texture and UV map fields are not declared to the
// reflection; the tests reach them directly in C++.
constexpr SDeclRecord _adrShaderStateTest[] = {
  mdStruct<CSstArgs>("CSstArgs").Base("CShaderCommonParams"),
  mdStruct<CSstShader>("CSstShader").Base("CShader"),
};

}  // namespace

MD_DECLARE_BLOCK("ShaderStateTest", "Types", _adrShaderStateTest);

namespace {

// Holds one shader, two distinct textures and a layer list that starts empty for each test. The
// textures are told apart by pointer, which shows the layer a merged state took its texture from.
class ShaderState : public ::testing::Test {
protected:
  Ptr<CSstShader> ss_psh;
  Ptr<CTexture> ss_ptexA, ss_ptexB;
  // Owns the arguments, in the order of the layers: ss_apsa[1] belongs to the second layer. The
  // tests change them through this array after the layers have been added.
  CStaticStackArray<CSstArgs *> ss_apsa;
  CShaderLayerList ss_sll;

  void SetUp(void) override {
    mdDeclareBuiltinTypes();
    mdDeclareModuleBlocks("Engine");
    mdDeclareModuleBlocks("ShaderStateTest");
    ss_psh = memNewTypedObject<CSstShader>(mdTypeOf<CSstShader>());
    ss_ptexA = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
    ss_ptexB = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  }
  // The list goes first because its layers refer to the arguments deleted right after it.
  void TearDown(void) override {
    ss_sll.Clear();
    for (INDEX i = 0; i < ss_apsa.Count(); i++) obDeleteObject(ss_apsa[i]);
  }
  // A layer of the test shader: blend type, depth compare, alpha threshold
  // (below 0: no alpha test) and base texture.
  CSstArgs &AddLayer(GfuBlendType bt, GfxComp gc, FLOAT fAlpha, CTexture *ptex) {
    CSstArgs *psa = memNewTypedObject<CSstArgs>(mdTypeOf<CSstArgs>());
    ss_apsa.Push(psa);
    psa->sp_eBlendType.value = bt;
    psa->sp_eDepthCompare.value = gc;
    psa->sp_bAlphaTest.value = fAlpha >= 0.0f;
    // Without an alpha test the threshold still gets a plausible 0.5, so a merged threshold of -1
    // proves that the flag was consulted and not just the value.
    psa->sp_fAlphaThreshold.value = fAlpha >= 0.0f ? fAlpha : 0.5f;
    psa->sp_ptxBase.value = ptex;
    psa->sp_idBaseUVMap.value = IDENT::FromString("Texture");
    ss_sll.AddLayer(ss_psh, psa);
    // The returned arguments are the ones the layer uses, so a test can set further fields after
    // the call.
    return *psa;
  }
};

}  // namespace

TEST_F(ShaderState, OneShaderAnswersForItsEffectiveArguments) {
  // A null shader leaves the state alone.
  SShaderState ss;
  ss.iMaxBones = 7;
  // The AddLayer call inside the arguments also fills ss_apsa[0], which the next request uses. The
  // bone limit of 7 would become 0 if anything were written to the state.
  shaGetShaderState(nullptr, &AddLayer(GFU_BT_ADD, GFX_LESS_EQUAL, -1.0f, ss_ptexA), &ss, TMM_DIFFUSE);
  EXPECT_EQ(ss.iMaxBones, 7);
  // The shader's own arguments.
  shaGetShaderState(ss_psh, ss_apsa[0], &ss, TMM_DIFFUSE);
  EXPECT_FALSE(ss.bOpaque);
  EXPECT_EQ(ss.eBlendType, GFU_BT_ADD);
  EXPECT_EQ(ss.ptexTexture, ss_ptexA.Get());
  // Arguments of another class (their data type decides): the shader
  // answers for its defaults.
  struct SForeign : public CSstArgs {
    // In C++ this is still a CSstArgs, so a dynamic_cast would accept it; only the reported data
    // type differs from the one the shader expects.
    CDataType *mdGetDataType(void) const override { return mdTypeOf<CShaderCommonParams>(); }
  } saForeign;
  // Additive blending would make the answer non-opaque, as it did above. An opaque answer
  // therefore shows that these arguments were passed over for the defaults.
  saForeign.sp_eBlendType.value = GFU_BT_ADD;
  SShaderState ssForeign;
  shaGetShaderState(ss_psh, &saForeign, &ssForeign, TMM_DIFFUSE);
  EXPECT_TRUE(ssForeign.bOpaque);
  EXPECT_EQ(ssForeign.ptexTexture, nullptr);
}

TEST_F(ShaderState, OneOpaqueLayerIsOpaqueWithoutTexture) {
  ss_psh->ss_iMaxBones = 71;
  AddLayer(GFU_BT_OPAQUE, GFX_LESS_EQUAL, -1.0f, ss_ptexA);
  SShaderState ss;
  // The return value is the merged bone limit, the same number that is left in the state.
  EXPECT_EQ(shaGetCombinedShaderState(&ss_sll, &ss), 71);
  EXPECT_TRUE(ss.bOpaque);
  EXPECT_EQ(ss.iMaxBones, 71);
  EXPECT_EQ(ss.eBlendType, GFU_BT_OPAQUE);
  EXPECT_EQ(ss.fAlphaThreshold, -1.0f);
  // The shader does offer ss_ptexA for the diffuse kind. The merge drops it, with its UV map and
  // stretch, because an opaque layer without an alpha test needs no texture to decide its
  // coverage.
  EXPECT_EQ(ss.ptexTexture, nullptr);
  EXPECT_EQ(ss.idUVMap, IDENT());
  EXPECT_EQ(ss.fStretchU, 1.0f);
}

TEST_F(ShaderState, AnAlphaTestedLayerLendsItsTexture) {
  AddLayer(GFU_BT_OPAQUE, GFX_LESS_EQUAL, 0.5f, ss_ptexA);
  SShaderState ss;
  shaGetCombinedShaderState(&ss_sll, &ss);
  // Alpha testing either keeps or discards a pixel and blends nothing, so the list stays opaque
  // while carrying the threshold and the texture to test against.
  EXPECT_TRUE(ss.bOpaque);
  EXPECT_EQ(ss.fAlphaThreshold, 0.5f);
  EXPECT_EQ(ss.ptexTexture, ss_ptexA.Get());
  EXPECT_EQ(ss.idUVMap, IDENT::FromString("Texture"));
  EXPECT_EQ(ss.fStretchU, 2.0f);
  // Without any bone limit reported the list has none either.
  EXPECT_EQ(ss.iMaxBones, 0);
}

TEST_F(ShaderState, AnOverlayOnAnAlphaTestedLayerLeavesTheListOpaque) {
  AddLayer(GFU_BT_OPAQUE, GFX_LESS_EQUAL, 0.5f, ss_ptexA);
  // With an equal depth compare the overlay only reaches pixels whose depth the first layer has
  // already laid down, so nothing behind the surface can show through it.
  AddLayer(GFU_BT_TRANSLUCENT, GFX_EQUAL, -1.0f, ss_ptexB);
  SShaderState ss;
  shaGetCombinedShaderState(&ss_sll, &ss);
  EXPECT_TRUE(ss.bOpaque);
  EXPECT_EQ(ss.eBlendType, GFU_BT_OPAQUE);
  EXPECT_EQ(ss.ptexTexture, ss_ptexA.Get());

  // Drawn with its own depth, the same overlay blends the list.
  ss_apsa[1]->sp_eDepthCompare.value = GFX_LESS_EQUAL;
  SShaderState ssBlended;
  shaGetCombinedShaderState(&ss_sll, &ssBlended);
  EXPECT_FALSE(ssBlended.bOpaque);
  EXPECT_EQ(ssBlended.eBlendType, GFU_BT_TRANSLUCENT);
  EXPECT_EQ(ssBlended.ptexTexture, ss_ptexB.Get());
  // The merged state can mix layers: texture and blend type now come from the overlay, the
  // threshold still from the alpha-tested layer below it.
  EXPECT_EQ(ssBlended.fAlphaThreshold, 0.5f);
}

TEST_F(ShaderState, TheSmallestBoneLimitAndSharedFlagsWin) {
  ss_psh->ss_iMaxBones = 20;
  AddLayer(GFU_BT_OPAQUE, GFX_LESS_EQUAL, -1.0f, ss_ptexA).sp_bDoubleSided.value = TRUE;
  Ptr<CSstShader> pshFew = memNewTypedObject<CSstShader>(mdTypeOf<CSstShader>());
  pshFew->ss_iMaxBones = 8;
  CSstArgs &saSecond = AddLayer(GFU_BT_OPAQUE, GFX_EQUAL, -1.0f, ss_ptexB);
  saSecond.sp_bFullBright.value = TRUE;
  // AddLayer gives every layer the fixture's shader, so the second one is exchanged afterwards.
  // The limits are then 20 and 8, and the merge must return 8, since a surface can use no more
  // bones than its most limited layer.
  ss_sll[1].sl_pshShader = pshFew.Get();
  SShaderState ss;
  EXPECT_EQ(shaGetCombinedShaderState(&ss_sll, &ss), 8);
  // Double-sided was set on the first layer alone and still reaches the result, whereas full
  // bright, set on the second alone, does not.
  EXPECT_TRUE(ss.bDoubleSided);
  EXPECT_FALSE(ss.bFullBright);  // the first layer is lit
  EXPECT_TRUE(ss.bOccluding);
}

TEST_F(ShaderState, NullAndEmptyListsLeaveTheStateAlone) {
  SShaderState ss;
  ss.iMaxBones = 5;
  ss.bOpaque = FALSE;
  EXPECT_EQ(shaGetCombinedShaderState(nullptr, &ss), 0);
  // An empty list returns 1 and a null one 0. Neither is the 5 held by the state, so the result is
  // not read back from it.
  EXPECT_EQ(shaGetCombinedShaderState(&ss_sll, &ss), 1);
  EXPECT_EQ(ss.iMaxBones, 5);
  EXPECT_FALSE(ss.bOpaque);
}
