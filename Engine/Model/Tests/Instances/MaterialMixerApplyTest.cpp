// A material mixer drawn on a model instance, with a constant modifier of a
// named argument carried over to the instance.

#include "Engine/Model/Instances/MaterialMixerApply.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Instances/ModelMutator.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include "Engine/Graphics/Shader/Args/ShaderArgValues.h"
#include "Engine/Graphics/Shader/Modifiers/ConstantShaderModifier.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include <gtest/gtest.h>

namespace {

class MaterialMixerApply : public ::testing::Test {
protected:
  void SetUp(void) override {
    thrRegisterMainThread();
    // Declared once: declaring the engine's blocks again would make new
    // types under the test types that other tests declared on the old ones.
    rttDeclareCore("Engine");
  }
};

FLOAT MixedConstantValue(const CShaderModifier *psm) {
  const CConstantShaderModifier *pcsm = dynamic_cast<const CConstantShaderModifier *>(psm);
  const CShaderArgValFLOAT *psav = pcsm != nullptr ? dynamic_cast<const CShaderArgValFLOAT *>(pcsm->csm_psav) : nullptr;
  return psav != nullptr ? psav->value : -1.0f;
}

TEST_F(MaterialMixerApply, TheInstanceDrawsCopiesOfTheMixersModifiersWithTheirLatestValues) {
  CModelInstance mi;
  CMaterialMixer mm;
  mm.mm_psmlModifiers = memNewTypedObject<CShaderModifierList>(mdTypeOf<CShaderModifierList>());
  CConstantShaderModifier *pcsm = memNewTypedObject<CConstantShaderModifier>(mdTypeOf<CConstantShaderModifier>());
  pcsm->csm_idDst = IDENT("burn out power");
  pcsm->csm_psav = memNewTypedObject<CShaderArgValFLOAT>(mdTypeOf<CShaderArgValFLOAT>(), 0.0f);
  mm.mm_psmlModifiers->Add(pcsm);

  mdlApplyMaterialMixer(&mi, mm);
  CModelMutator *pmm = mi.mi_pmmMutator;
  ASSERT_NE(pmm, nullptr);
  // An empty mix overrides nothing, stays opaque and combines.
  EXPECT_EQ(pmm->mm_pmtrMaterial.Get(), nullptr);
  EXPECT_FALSE(pmm->mm_bForceTranslucent);
  EXPECT_TRUE(pmm->mm_bCombineMaterials);
  EXPECT_TRUE(mm.mm_bCached);
  ASSERT_NE(pmm->mm_psmlModifiers, nullptr);
  ASSERT_EQ(pmm->mm_psmlModifiers->Count(), 1);
  CShaderModifier *psmCopy = (*pmm->mm_psmlModifiers)[0];
  EXPECT_NE(psmCopy, pcsm);
  EXPECT_EQ(static_cast<CConstantShaderModifier *>(psmCopy)->csm_idDst, IDENT("burn out power"));
  EXPECT_EQ(MixedConstantValue(psmCopy), 0.0f);

  static_cast<CShaderArgValFLOAT *>(pcsm->csm_psav)->value = 0.75f;
  mdlApplyMaterialMixer(&mi, mm);
  ASSERT_EQ(pmm->mm_psmlModifiers->Count(), 1);
  EXPECT_EQ(MixedConstantValue((*pmm->mm_psmlModifiers)[0]), 0.75f);

  // Taken out of the instance and deleted once; the mixer keeps its own.
  EXPECT_FALSE(mdlRemoveShaderModifier(&mi, pcsm));
  EXPECT_TRUE(mdlRemoveShaderModifier(&mi, (*pmm->mm_psmlModifiers)[0]));
  EXPECT_EQ(pmm->mm_psmlModifiers->Count(), 0);
  CShaderModifier *psmOwn = memNewTypedObject<CConstantShaderModifier>(mdTypeOf<CConstantShaderModifier>());
  mi.ObtainModifierList()->Add(psmOwn);
  EXPECT_TRUE(mdlRemoveShaderModifier(&mi, psmOwn));
  EXPECT_FALSE(mdlRemoveShaderModifier(&mi, nullptr));
  EXPECT_FALSE(mdlRemoveShaderModifier(nullptr, pcsm));
  EXPECT_EQ(mm.mm_psmlModifiers->Count(), 1);

  // Without modifiers in the mixer the instance draws none of them.
  mm.mm_psmlModifiers->Clear();
  mdlApplyMaterialMixer(&mi, mm);
  EXPECT_EQ(pmm->mm_psmlModifiers, nullptr);
  mdlApplyMaterialMixer(nullptr, mm);
}

}  // namespace
