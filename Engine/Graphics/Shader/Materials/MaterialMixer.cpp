/*
 * Builds one preset out of several material components. Mix sorts the components, drops those
 * below the last one that resets, and copies the configurations of the rest into mm_pspResult. It
 * does nothing while mm_bCached is set, so a changed component shows in the result only after that
 * flag is cleared. The tables at the end declare both types to the reflection system.
 */
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include "Engine/Graphics/Shader/ShaderState.h"
#include "Engine/Graphics/Shader/Args/ShaderModifier.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include <algorithm>

// Start of the bone limit of a mix: no material allows more.
#define MM_BONELIMIT 0x4000

CMaterialMixer::~CMaterialMixer() {
  memDeleteTypedObject(mm_psmlModifiers, mdTypeOf<CShaderModifierList>());
  mm_psmlModifiers = nullptr;
}

// The unique ID settles equal priorities. Components equal in both fields may end up in either
// order, as std::sort is not stable.
int CMaterialMixer::CompareComponents(const void *pv0, const void *pv1) {
  const CMaterialComponent &mc0 = *static_cast<const CMaterialComponent *>(pv0);
  const CMaterialComponent &mc1 = *static_cast<const CMaterialComponent *>(pv1);
  if (mc0.mc_iPriority != mc1.mc_iPriority) return mc0.mc_iPriority < mc1.mc_iPriority ? -1 : 1;
  if (mc0.mc_iUniqueID != mc1.mc_iUniqueID) return mc0.mc_iUniqueID < mc1.mc_iUniqueID ? -1 : 1;
  return 0;
}

void CMaterialMixer::Mix(void) {
  if (mm_bCached) return;
  CShaderPreset *pspResult = mm_pspResult.Get();
  if (pspResult == nullptr) {
    pspResult = new (mdTypeOf<CShaderPreset>()) CShaderPreset;
    mm_pspResult = pspResult;
  }
  mm_bCombineResult = TRUE;
  mm_bOpaqueMaterial = TRUE;
  // The result object is reused, so the configurations of the previous mix go first. When no
  // component brings a configuration, the result stays empty and counts as opaque.
  pspResult->ResizeConfigs(0);

  const INDEX ctComponents = mm_amcComponents.Count();
  if (ctComponents >= 2) {
    CMaterialComponent *pmc = mm_amcComponents.sa_pItems;
    std::sort(pmc, pmc + ctComponents,
              [](const CMaterialComponent &mc0, const CMaterialComponent &mc1) {
                return CompareComponents(&mc0, &mc1) < 0;
              });
  }
  // The last component that clears what lies below it is the first used.
  INDEX iFirstUsed = 0;
  // With resets on sorted components 1 and 3 of five, iFirstUsed ends at 3 and components 3 and 4
  // are mixed, the resetting one included. A reset at index 0 drops nothing but still turns
  // mm_bCombineResult off.
  for (INDEX i = 0; i < ctComponents; i++) {
    if (mm_amcComponents[i].mc_bResetMixer) {
      iFirstUsed = i;
      mm_bCombineResult = FALSE;
    }
  }
  INDEX ctConfigs = 0;
  for (INDEX i = iFirstUsed; i < ctComponents; i++) {
    const CShaderPreset *psp = mm_amcComponents[i].mc_pspMaterial.Get();
    if (psp != nullptr) ctConfigs += psp->sc_ascShaderConfigs.Count();
  }

  if (ctConfigs > 0) {
    pspResult->ResizeConfigs(ctConfigs);
    INDEX iNext = 0;
    INDEX iBoneLimit = MM_BONELIMIT;
    // This pass skips the same null materials as the count above, so iNext stays within the
    // ctConfigs slots. The lowest bone limit wins: 60 and 40 give 40.
    for (INDEX i = iFirstUsed; i < ctComponents; i++) {
      const CShaderPreset *psp = mm_amcComponents[i].mc_pspMaterial.Get();
      if (psp == nullptr) continue;
      for (INDEX iConfig = 0; iConfig < psp->sc_ascShaderConfigs.Count(); iConfig++) {
        shaCopyShaderConfig(pspResult->sc_ascShaderConfigs[iNext++], psp->sc_ascShaderConfigs[iConfig]);
      }
      iBoneLimit = std::min(iBoneLimit, psp->mtr_iMaxBoneMatrices);
    }
    pspResult->mtr_iMaxBoneMatrices = iBoneLimit;
    SShaderState ss;
    shaGetCombinedShaderState(pspResult->GetLayerList(), &ss);
    mm_bOpaqueMaterial = ss.bOpaque;
  }
  mm_bCached = TRUE;
}

namespace {

constexpr SDeclMember _admMaterialComponent[] = {
  MD_MEMBER(CMaterialComponent, mc_bResetMixer, "BOOL").Display("Clear previous"),
  MD_MEMBER(CMaterialComponent, mc_iPriority, "INDEX").Display("Priority"),
  MD_MEMBER(CMaterialComponent, mc_iUniqueID, "INDEX"),
  MD_MEMBER(CMaterialComponent, mc_pspMaterial, mdByIndex(0)).Display("Material"),
};
constexpr SDeclMember _admMaterialMixer[] = {
  MD_MEMBER(CMaterialMixer, mm_bCached, "BOOL"),
  MD_MEMBER(CMaterialMixer, mm_bCombineResult, "BOOL"),
  MD_MEMBER(CMaterialMixer, mm_bOpaqueMaterial, "BOOL"),
  MD_MEMBER(CMaterialMixer, mm_pspResult, mdByIndex(0)),
  MD_MEMBER(CMaterialMixer, mm_amcComponents, mdByIndex(1)),
  MD_MEMBER(CMaterialMixer, mm_psmlModifiers, mdByIndex(2)).Flags(MDF_OWNS),
};
// The numbers 0 to 2 are what mdByIndex names in the member tables above, so both must change
// together.
constexpr SDeclRecord _adrMaterialMixer[] = {
  mdSmartPointerType(0, "Ptr<CShaderPreset>", "CShaderPreset"),
  mdStaticStackArrayType(1, "CStaticStackArray<CMaterialComponent>", "CMaterialComponent"),
  mdPointerType(2, "CShaderModifierList*", "CShaderModifierList"),
  mdStruct<CMaterialComponent>("CMaterialComponent").Format(2).Members(_admMaterialComponent),
  mdStruct<CMaterialMixer>("CMaterialMixer").Format(2).Members(_admMaterialMixer),
};

}  // namespace

MD_DECLARE_BLOCK("Engine", "Graphics/MaterialMixer", _adrMaterialMixer);
