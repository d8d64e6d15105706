// Mixing the materials of several components by priority into one result.
#include "Engine/Graphics/Tests/Shader/Materials/MaterialTestKit.h"
#include <gtest/gtest.h>

namespace {

class MaterialMixer : public ::testing::Test {
protected:
  CRtkScene mmx_rs;
  // Members are built in the order they are declared and destroyed in reverse, so the scene exists
  // before the shader and the mixer and outlasts both.
  Ptr<CRtkShader> mmx_psh = rtkNewShader(FALSE);
  CMaterialMixer mmx_mm;
  void SetUp(void) override { mtkDeclareKitTypes(); }

  // A component whose material has one configuration per colour.
  CMaterialComponent &AddComponent(INDEX iPriority, INDEX iID, std::initializer_list<SMtkLayer> aml,
                                   INDEX iMaxBones = MTR_MAXBONEMATRICES) {
    // The reference points into the mixer's component array. Callers finish with it before they
    // add the next component.
    CMaterialComponent &mc = mmx_mm.mm_amcComponents.Push();
    mc.mc_iPriority = iPriority;
    mc.mc_iUniqueID = iID;
    mc.mc_pspMaterial = mtkNewPreset(mmx_psh, aml);
    mc.mc_pspMaterial->mtr_iMaxBoneMatrices = iMaxBones;
    return mc;
  }
  // The colours of the result's configurations in order.
  std::vector<COLOR> ResultColors(void) {
    // An absent result gives the same empty list as a result without configurations, so a test
    // that cares about the difference has to check mm_pspResult itself.
    std::vector<COLOR> acol;
    CShaderPreset *psp = mmx_mm.mm_pspResult.Get();
    for (INDEX i = 0; psp != nullptr && i < psp->sc_ascShaderConfigs.Count(); i++) {
      acol.push_back(mtkColor(psp->sc_ascShaderConfigs[i]));
    }
    return acol;
  }
};

}  // namespace

TEST_F(MaterialMixer, ComponentsMixInOrderOfPriorityThenIdentifier) {
  AddComponent(5, 7, {{5, PLA_PC}});
  AddComponent(1, 8, {{1, PLA_PC}, {11, PLA_PC}});
  AddComponent(3, 9, {{3, PLA_PC}});
  AddComponent(3, 2, {{32, PLA_PC}});
  // The components were added with priorities 5, 1, 3, 3. Lower priorities come first, and the two
  // at 3 are ordered by identifier, 2 before 9, which puts colour 32 ahead of 3. Colours 1 and 11
  // belong to one component and stay together.
  mmx_mm.Mix();
  EXPECT_EQ(ResultColors(), (std::vector<COLOR>{1, 11, 32, 3, 5}));
  EXPECT_TRUE(mmx_mm.mm_bCached);
  EXPECT_TRUE(mmx_mm.mm_bCombineResult);
  EXPECT_TRUE(mmx_mm.mm_bOpaqueMaterial);
  // The result copies the arguments and shares the shader.
  const CShaderConfig &sc = mmx_mm.mm_pspResult->sc_ascShaderConfigs[0];
  // Mixing sorts the component array itself: index 0 is now the component of priority 1, though it
  // was added second. Taking away its material below therefore removes colours 1 and 11.
  EXPECT_NE(sc.sc_pspParams, mmx_mm.mm_amcComponents[0].mc_pspMaterial->sc_ascShaderConfigs[0].sc_pspParams);
  EXPECT_EQ(sc.sc_pshShader.Get(), mmx_psh.Get());
  // A cached result stays as it is until the owner clears the flag.
  mmx_mm.mm_amcComponents[0].mc_pspMaterial = nullptr;
  mmx_mm.Mix();
  EXPECT_EQ(ResultColors().size(), 5u);
  mmx_mm.mm_bCached = FALSE;
  CShaderPreset *pspResult = mmx_mm.mm_pspResult.Get();
  mmx_mm.Mix();
  EXPECT_EQ(ResultColors(), (std::vector<COLOR>{32, 3, 5}));
  // Mixing again refills the same preset object, so a pointer to the result stays good across
  // mixes.
  EXPECT_EQ(mmx_mm.mm_pspResult.Get(), pspResult);
}

TEST_F(MaterialMixer, ClearPreviousKeepsItselfAndWhatLiesAbove) {
  AddComponent(5, 7, {{5, PLA_PC}});
  AddComponent(1, 8, {{1, PLA_PC}});
  AddComponent(3, 9, {{3, PLA_PC}}).mc_bResetMixer = TRUE;
  mmx_mm.Mix();
  // The component of priority 3 resets the mix, so colour 1 below it is dropped while 3 itself and
  // 5 above it remain.
  EXPECT_EQ(ResultColors(), (std::vector<COLOR>{3, 5}));
  EXPECT_FALSE(mmx_mm.mm_bCombineResult);
}

TEST_F(MaterialMixer, TheBoneLimitIsTheSmallestOfTheUsedMaterials) {
  // The pair 40 and 255 is given in both orders so that neither the first nor the last limit can
  // win by position. The other two cases have limits above 0x4000, which is 16384, and the result
  // is held to that value.
  const struct {
    std::vector<INDEX> aiLimits;
    INDEX iExpected;
  } acase[] = {
    {{40, 255}, 40},
    {{255, 40}, 40},
    {{0x7FFFFFFF}, 0x4000},
    {{20000, 16385}, 0x4000},
  };
  for (const auto &c : acase) {
    CMaterialMixer &mm = mmx_mm;
    mm.mm_amcComponents.Clear();
    // Without this the mixer would hand back the result of the case before.
    mm.mm_bCached = FALSE;
    for (size_t i = 0; i < c.aiLimits.size(); i++) AddComponent((INDEX)i, 0, {{1, PLA_PC}}, c.aiLimits[i]);
    mm.Mix();
    EXPECT_EQ(mm.mm_pspResult->mtr_iMaxBoneMatrices, c.iExpected) << c.aiLimits[0];
  }
}

TEST_F(MaterialMixer, WithoutConfigurationsTheResultIsEmptyAndKeepsItsBoneLimit) {
  mmx_mm.Mix();
  ASSERT_NE(mmx_mm.mm_pspResult.Get(), nullptr);
  EXPECT_TRUE(ResultColors().empty());
  mmx_mm.mm_pspResult->mtr_iMaxBoneMatrices = 33;
  // Components without materials, or with empty ones.
  mmx_mm.mm_amcComponents.Push().mc_iPriority = 2;
  // This component carries the default bone limit but has no configurations, so its limit does not
  // count and the 33 set above survives.
  AddComponent(1, 1, {});
  mmx_mm.mm_bCached = FALSE;
  mmx_mm.Mix();
  EXPECT_TRUE(ResultColors().empty());
  EXPECT_EQ(mmx_mm.mm_pspResult->mtr_iMaxBoneMatrices, 33);
  EXPECT_TRUE(mmx_mm.mm_bOpaqueMaterial);
  EXPECT_TRUE(mmx_mm.mm_bCached);
}

TEST_F(MaterialMixer, ABlendedResultIsNotOpaque) {
  CMaterialComponent &mc = AddComponent(0, 0, {{1, PLA_PC}});
  // The flag has to be changed before Mix, because the result gets copies of the arguments.
  static_cast<CRtkArgs *>(mc.mc_pspMaterial->sc_ascShaderConfigs[0].sc_pspParams)->rta_bOpaque.value = FALSE;
  mmx_mm.Mix();
  EXPECT_FALSE(mmx_mm.mm_bOpaqueMaterial);
}

TEST(MaterialMixerOrder, CompareComponentsOrdersByPriorityThenIdentifier) {
  // The first two cases give the lower priority the higher identifier, so priority must decide
  // before the identifier is looked at. In the last case the difference of the priorities does not
  // fit in 32 bits, so a comparison by subtraction would give the wrong sign. The smallest value
  // is written as a difference because 2147483648 is not an int literal.
  const struct {
    INDEX iPriority0, iID0, iPriority1, iID1;
    int iExpected;
  } acase[] = {
    {1, 9, 3, 1, -1}, {3, 1, 1, 9, 1}, {2, 4, 2, 5, -1}, {2, 5, 2, 4, 1}, {2, 5, 2, 5, 0},
    {-2147483647 - 1, 0, 2147483647, 0, -1},
  };
  for (const auto &c : acase) {
    CMaterialComponent mc0, mc1;
    mc0.mc_iPriority = c.iPriority0;
    mc0.mc_iUniqueID = c.iID0;
    mc1.mc_iPriority = c.iPriority1;
    mc1.mc_iUniqueID = c.iID1;
    EXPECT_EQ(CMaterialMixer::CompareComponents(&mc0, &mc1), c.iExpected);
  }
}
