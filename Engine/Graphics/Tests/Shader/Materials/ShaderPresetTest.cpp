// Presets: platform finalisation, their ".mtr" form, deep copies, the layer
// list they hand the surface renderer, and drawing one whose layers lack a
// shader.
#include "Engine/Graphics/Tests/Shader/Materials/MaterialTestKit.h"
#include "Engine/Graphics/Shader/Render/SurfaceRendering.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <gtest/gtest.h>

namespace {

// The kit's recording shader as a class of its own, so that it can be
// stored and read with the material.
class CMtrShader : public CRtkShader {
public:
  // Uses the kit's argument class, so mtkNewArgs and mtkColor work with this shader too.
  CMtrShader() : CRtkShader(shaObtainArgsPrototype<CRtkArgs>()) {}
  // Without the override the object would report the type of its base class, and a stored material
  // could not name this class when it is written.
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CMtrShader>(); }
};

// The declared base is CShader, although the C++ class derives from it by way of CRtkShader.
constexpr SDeclRecord _adrShaderPresetTest[] = {
  mdStruct<CMtrShader>("CMtrShader").Base("CShader"),
};

}  // namespace

// The module name here must match the one SetUp passes to modFindModule and mdDeclareModuleBlocks.
MD_DECLARE_BLOCK("ShaderPresetTest", "Types", _adrShaderPresetTest);

namespace {

class ShaderPreset : public ::testing::Test {
protected:
  CRtkScene mtr_rs;
  Ptr<CRtkShader> mtr_psh = rtkNewShader(FALSE);
  void SetUp(void) override {
    // The module is declared once, by whichever test runs first, while its blocks are declared
    // again for each test so that the types derive from the engine's current ones.
    if (modFindModule("ShaderPresetTest") == nullptr) mdDeclareModule("ShaderPresetTest");
    mdDeclareModuleBlocks("ShaderPresetTest");
    mtkDeclareKitTypes();
  }
};

}  // namespace

TEST_F(ShaderPreset, FinalizingKeepsTheConfigurationsOfThePlatformInPlace) {
  Ptr<CShaderPreset> psp = mtkNewPreset(mtr_psh, {{0xFFFF0000UL, PLA_PC}, {0xFF00FF00UL, PLA_XENON},
                                                  {0xFF0000FFUL, PLA_PC | PLA_XENON}, {0xFFFFFF00UL, PLA_CELL}});
  // The address is kept to show that a surviving configuration still has the very same argument
  // object, not a copy.
  CShaderArgs *psaFirst = psp->sc_ascShaderConfigs[0].sc_pspParams;
  // The platform is a bit mask and a configuration stays when its mask holds the wanted bit. Here
  // that is the first and the third, which is for PC and Xenon, and the third moves up to index 1.
  psp->Finalize(PLA_PC);
  ASSERT_EQ(psp->sc_ascShaderConfigs.Count(), 2);
  EXPECT_EQ(psp->sc_ascShaderConfigs[0].sc_pspParams, psaFirst);
  EXPECT_EQ(mtkColor(psp->sc_ascShaderConfigs[0]), 0xFFFF0000UL);
  EXPECT_EQ(mtkColor(psp->sc_ascShaderConfigs[1]), 0xFF0000FFUL);
  EXPECT_EQ(psp->sc_ascShaderConfigs[1].sc_pshShader.Get(), mtr_psh.Get());
  // A platform none is meant for leaves nothing.
  psp->Finalize(PLA_XBOX);
  EXPECT_EQ(psp->sc_ascShaderConfigs.Count(), 0);
  EXPECT_EQ(psp->GetLayerList()->Count(), 0);
}

TEST_F(ShaderPreset, AStoredPresetReadsBackWithTheBoneLimitOfLoadedPresets) {
  // The shader is of the class declared above, since reading the material back has to create it
  // again from its type.
  Ptr<CShader> pshStored = memNewTypedObject<CMtrShader>(mdTypeOf<CMtrShader>());
  CStream strm;
  strm.CreateMemoryStream();
  {
    // The source preset lives in this block and is released at its end, so what is checked later
    // comes from the stream.
    Ptr<CShaderPreset> psp = mtkNewPreset(pshStored, {{0xFF102030UL, PLA_PC}, {0x80405060UL, PLA_XENON}});
    // Just the second configuration gets a modifier. The counts of 0 and 1 after reading then show
    // that modifiers return to the configuration they came from.
    psp->sc_ascShaderConfigs[1].sc_pspParams->sa_smlModifiers.Add(rtkNewModifier("base color", 0xFF0000FFUL));
    psp->mtr_pmaAttributes = new (mdTypeOf<CMaterialAttributes>()) CMaterialAttributes;
    // A value unlike the default, so that the check after reading can tell a restored 7 from a
    // limit that was set anew.
    psp->mtr_iMaxBoneMatrices = 7;
    psp->mtr_ulFlags = SPF_TRANSPARENT_FOR_LIGHT;
    CExceptionContext ec;
    mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CShaderPreset>(), psp.Get());
    ASSERT_FALSE(ec.HasException()) << ec.GetText();
  }
  CExceptionContext ec;
  // Writing left the position behind the data, so it goes back to the start before reading.
  strm.SetPos_t(ec, 0);
  CMetaPointer mp = mdReadMetaDataFile_t(ec, strm);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  // The type is checked first because the static_cast that follows checks nothing at run time.
  ASSERT_EQ(mp.mp_pdtDataType, mdTypeOf<CShaderPreset>());
  Ptr<CShaderPreset> psp = static_cast<CShaderPreset *>(mp.mp_pvObject);
  EXPECT_EQ(psp->mtr_iMaxBoneMatrices, MTR_MAXBONEMATRICES);
  EXPECT_EQ(psp->mtr_ulFlags, SPF_TRANSPARENT_FOR_LIGHT);
  EXPECT_NE(psp->mtr_pmaAttributes.Get(), nullptr);
  ASSERT_EQ(psp->sc_ascShaderConfigs.Count(), 2);
  const CShaderConfig &sc0 = psp->sc_ascShaderConfigs[0];
  const CShaderConfig &sc1 = psp->sc_ascShaderConfigs[1];
  EXPECT_EQ(mtkColor(sc0), 0xFF102030UL);
  EXPECT_EQ(mtkColor(sc1), 0x80405060UL);
  EXPECT_EQ(sc0.sc_plaPlatform, PLA_PC);
  EXPECT_EQ(sc1.sc_plaPlatform, PLA_XENON);
  ASSERT_NE(sc0.sc_pshShader.Get(), nullptr);
  EXPECT_EQ(sc0.sc_pshShader->mdGetDataType(), mdTypeOf<CMtrShader>());
  EXPECT_EQ(sc0.sc_pspParams->sa_smlModifiers.Count(), 0);
  EXPECT_EQ(sc1.sc_pspParams->sa_smlModifiers.Count(), 1);
  // An edit brings the limit back as well.
  psp->mtr_iMaxBoneMatrices = 3;
  psp->mdPostChange();
  EXPECT_EQ(psp->mtr_iMaxBoneMatrices, MTR_MAXBONEMATRICES);
}

TEST_F(ShaderPreset, ACopyIsDeepForArgumentsAndSharesShadersAndAttributes) {
  Ptr<CShaderPreset> pspSource = mtkNewPreset(mtr_psh, {{0xFF112233UL, PLA_PC}, {0xFF445566UL, PLA_XENON}});
  pspSource->sc_ascShaderConfigs[0].sc_pspParams->sa_smlModifiers.Add(rtkNewModifier("base color", 0xFF00FF00UL));
  pspSource->mtr_pmaAttributes = new (mdTypeOf<CMaterialAttributes>()) CMaterialAttributes;
  pspSource->mtr_iMaxBoneMatrices = 40;
  pspSource->mtr_ulFlags = SPF_TRANSPARENT_FOR_LIGHT;
  // The copy replaces what the target had.
  Ptr<CShaderPreset> pspCopy = mtkNewPreset(nullptr, {{1, PLA_PC}, {2, PLA_PC}, {3, PLA_PC}});
  // The target starts with three configurations and the source has two, so a count of 2 shows that
  // the old ones are replaced and not added to.
  pspCopy->CopyFrom(*pspSource);
  ASSERT_EQ(pspCopy->sc_ascShaderConfigs.Count(), 2);
  for (INDEX i = 0; i < 2; i++) {
    const CShaderConfig &scSource = pspSource->sc_ascShaderConfigs[i];
    const CShaderConfig &scCopy = pspCopy->sc_ascShaderConfigs[i];
    EXPECT_EQ(scCopy.sc_pshShader.Get(), mtr_psh.Get());
    EXPECT_NE(scCopy.sc_pspParams, scSource.sc_pspParams);
    EXPECT_EQ(mtkColor(scCopy), mtkColor(scSource));
    EXPECT_EQ(scCopy.sc_plaPlatform, scSource.sc_plaPlatform);
    EXPECT_EQ(scCopy.sc_pspParams->sa_smlModifiers.Count(), scSource.sc_pspParams->sa_smlModifiers.Count());
  }
  const CShaderModifier *psmCopy = pspCopy->sc_ascShaderConfigs[0].sc_pspParams->sa_smlModifiers[0];
  // The modifiers are copied as objects of their own as well, so an edit of a modifier in one
  // preset does not reach the other.
  EXPECT_NE(psmCopy, pspSource->sc_ascShaderConfigs[0].sc_pspParams->sa_smlModifiers[0]);
  EXPECT_EQ(static_cast<const CRtkModifier *>(psmCopy)->rm_savColor.value, 0xFF00FF00UL);
  EXPECT_EQ(pspCopy->mtr_pmaAttributes.Get(), pspSource->mtr_pmaAttributes.Get());
  // A copy carries the limit over as it is, unlike reading or an edit, which set it to
  // MTR_MAXBONEMATRICES.
  EXPECT_EQ(pspCopy->mtr_iMaxBoneMatrices, 40);
  EXPECT_EQ(pspCopy->mtr_ulFlags, SPF_TRANSPARENT_FOR_LIGHT);
  // Changing the copy leaves the source alone.
  static_cast<CRtkArgs *>(pspCopy->sc_ascShaderConfigs[0].sc_pspParams)->rta_colBase.value = 0;
  EXPECT_EQ(mtkColor(pspSource->sc_ascShaderConfigs[0]), 0xFF112233UL);
  // Copying a preset onto itself changes nothing.
  pspCopy->CopyFrom(*pspCopy);
  // A copy that emptied its target before reading the source would lose both configurations here.
  EXPECT_EQ(pspCopy->sc_ascShaderConfigs.Count(), 2);
}

TEST_F(ShaderPreset, ResizingAndRemovingKeepTheOtherConfigurations) {
  Ptr<CShaderPreset> psp = mtkNewPreset(mtr_psh, {{10, PLA_PC}, {20, PLA_PC}, {30, PLA_PC}});
  // Held to show that removing the middle configuration moves the last one down with its own
  // argument object.
  CShaderArgs *psaLast = psp->sc_ascShaderConfigs[2].sc_pspParams;
  psp->RemoveConfig(1);
  ASSERT_EQ(psp->sc_ascShaderConfigs.Count(), 2);
  EXPECT_EQ(mtkColor(psp->sc_ascShaderConfigs[0]), 10u);
  EXPECT_EQ(psp->sc_ascShaderConfigs[1].sc_pspParams, psaLast);
  // Out of range: nothing happens.
  psp->RemoveConfig(2);
  // With two configurations left, index 2 is the first one past the end and -1 lies before the
  // start.
  psp->RemoveConfig(-1);
  EXPECT_EQ(psp->sc_ascShaderConfigs.Count(), 2);
  // Growing keeps the existing configurations and adds new ones that have neither shader nor
  // arguments.
  psp->ResizeConfigs(4);
  ASSERT_EQ(psp->sc_ascShaderConfigs.Count(), 4);
  EXPECT_EQ(mtkColor(psp->sc_ascShaderConfigs[1]), 30u);
  EXPECT_EQ(psp->sc_ascShaderConfigs[3].sc_pshShader.Get(), nullptr);
  EXPECT_EQ(psp->sc_ascShaderConfigs[3].sc_pspParams, nullptr);
  psp->ResizeConfigs(1);
  ASSERT_EQ(psp->sc_ascShaderConfigs.Count(), 1);
  EXPECT_EQ(mtkColor(psp->sc_ascShaderConfigs[0]), 10u);
  psp->ResizeConfigs(0);
  // Resizing to 0 gives up the array itself, not just its count.
  EXPECT_EQ(psp->sc_ascShaderConfigs.sa_pItems, nullptr);
}

TEST_F(ShaderPreset, TheLayerListFollowsTheConfigurationsWithoutRebuildingPerDraw) {
  Ptr<CShaderPreset> psp = mtkNewPreset(mtr_psh, {{10, PLA_PC}, {20, PLA_XENON}});
  CShaderLayerList *psll = psp->GetLayerList();
  ASSERT_EQ(psll->Count(), 2);
  EXPECT_EQ((*psll)[0].sl_pshShader.Get(), mtr_psh.Get());
  EXPECT_EQ((*psll)[1].sl_psaArgs, psp->sc_ascShaderConfigs[1].sc_pspParams);
  // The address of the layer array is the evidence here: a list rebuilt at the second request
  // could have moved it.
  const SShaderLayer *pslItems = psll->sll_aslLayers.sa_pItems;
  EXPECT_EQ(psp->GetLayerList(), psll);
  EXPECT_EQ(psll->sll_aslLayers.sa_pItems, pslItems);
  // An edit of a configuration shows at the next request.
  CShaderConfig &sc = psp->sc_ascShaderConfigs[0];
  sc.sc_pshShader = nullptr;
  // The second pointer names the member that was changed.
  sc.mdPostChange(CMetaPointer(), CMetaPointer(nullptr, &sc.sc_pshShader));
  psp->GetLayerList();
  // The list is brought up to date in place, so psll from the first request still shows the
  // current layers.
  EXPECT_EQ((*psll)[0].sl_pshShader.Get(), nullptr);
  // A layer whose shader was taken away has no arguments either, though its configuration was made
  // with some.
  EXPECT_EQ((*psll)[0].sl_psaArgs, nullptr);
  psp->ResizeConfigs(3);
  EXPECT_EQ(psp->GetLayerList()->Count(), 3);
  // Both layers draw, and the combined state sees both.
  psp->ResizeConfigs(2);
  psp->sc_ascShaderConfigs[0].sc_pshShader = mtr_psh;
  // The shader and arguments are filled in after the resize and before the next request for the
  // list, which takes them over.
  psp->sc_ascShaderConfigs[0].sc_pspParams = mtkNewArgs(30);
  // The second configuration is meant for Xenon and still draws. The platform is applied by
  // Finalize, which was not called here, and not by the layer list.
  EXPECT_EQ(shaRenderSurfaces(psp->GetLayerList(), FALSE), 2);
  ASSERT_EQ(mtr_psh->rs_arcCalls.size(), 2u);
  EXPECT_EQ(mtr_psh->rs_arcCalls[0].rc_colBase, 30u);
  EXPECT_EQ(mtr_psh->rs_arcCalls[1].rc_colBase, 20u);
  static_cast<CRtkArgs *>(psp->sc_ascShaderConfigs[1].sc_pspParams)->rta_bOpaque.value = FALSE;
  SShaderState ss;
  EXPECT_EQ(shaGetCombinedShaderState(psp->GetLayerList(), &ss), 255);  // the recording shader's bones
  // The first layer is opaque and the second is not, and the two together still count as opaque.
  EXPECT_TRUE(ss.bOpaque);
}

TEST_F(ShaderPreset, LayersWithoutShaderOrArgumentsDrawTheDefaultShader) {
  // As a material from content may be: no shader, or a shader whose
  // arguments could not be read.
  Ptr<CShaderPreset> psp = mtkNewPreset(nullptr, {{10, PLA_PC}});
  // The added configuration has no arguments, and it is given just a shader next. That makes one
  // layer without a shader and one without arguments.
  psp->ResizeConfigs(2);
  psp->sc_ascShaderConfigs[1].sc_pshShader = mtr_psh;
  // Both layers count as drawn. The one without a shader goes to the scene's default shader, the
  // other to its own.
  EXPECT_EQ(shaRenderSurfaces(psp->GetLayerList(), FALSE), 2);
  EXPECT_EQ(mtr_rs.rs_pshDefault->rs_arcCalls.size(), 1u);
  ASSERT_EQ(mtr_psh->rs_arcCalls.size(), 1u);
  // The shader draws with its class defaults.
  EXPECT_EQ(mtr_psh->rs_arcCalls[0].rc_colBase, 0xFF808080UL);
  SShaderState ss;
  shaGetCombinedShaderState(psp->GetLayerList(), &ss);
  EXPECT_TRUE(ss.bOpaque);
}

TEST_F(ShaderPreset, ThePresetsCombinedStateIsItsLayersOrFreeWithoutShaders) {
  // Without configurations (or without a preset) a surface instances and
  // needs no dynamic lights.
  Ptr<CShaderPreset> pspEmpty = mtkNewPreset(mtr_psh, {});
  // The cast gives both list elements the same type. With a bare nullptr the type of the list
  // could not be deduced.
  for (CShaderPreset *psp : {(CShaderPreset *)nullptr, pspEmpty.Get()}) {
    SShaderState ss;
    // One bone matrix is the answer when there are no layers to ask, against the 255 that the
    // recording shader reports.
    EXPECT_EQ(shaGetCombinedShaderState(psp, &ss), 1);
    EXPECT_TRUE(ss.bInstancing);
    EXPECT_TRUE(ss.bFullBright);
  }
  Ptr<CShaderPreset> psp = mtkNewPreset(mtr_psh, {{10, PLA_PC}, {20, PLA_PC}});
  SShaderState ssPreset, ssLayers;
  // The preset and its layer list go through separate overloads. Each fills a state of its own, so
  // the two can be compared field by field.
  EXPECT_EQ(shaGetCombinedShaderState(psp, &ssPreset), shaGetCombinedShaderState(psp->GetLayerList(), &ssLayers));
  EXPECT_EQ(ssPreset.bInstancing, ssLayers.bInstancing);
  EXPECT_EQ(ssPreset.bFullBright, ssLayers.bFullBright);
  EXPECT_EQ(ssPreset.bOpaque, ssLayers.bOpaque);
}
