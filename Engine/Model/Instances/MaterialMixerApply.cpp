/*
 * Hands the outcome of a material mix to a model instance's mutator, and takes single shader
 * modifiers back out of an instance. The mix runs first, so the mutator receives the finished
 * result.
 */
#include "Engine/Model/Instances/MaterialMixerApply.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Instances/ModelMutator.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include "Engine/Graphics/Shader/Args/ShaderModifier.h"

void mdlApplyMaterialMixer(CModelInstance *pmi, CMaterialMixer &mm) {
  if (pmi == nullptr) return;
  mm.Mix();
  CModelMutator *pmm = pmi->GetMutator();
  CShaderPreset *psp = mm.mm_pspResult.Get();
  // A mixed preset without any shader configuration counts as no material, so the mutator gets
  // null instead of an empty preset.
  pmm->mm_pmtrMaterial = psp != nullptr && psp->sc_ascShaderConfigs.Count() > 0 ? psp : nullptr;
  pmm->mm_bForceTranslucent = !mm.mm_bOpaqueMaterial;
  pmm->mm_bCombineMaterials = mm.mm_bCombineResult;

  const INDEX ctModifiers = mm.mm_psmlModifiers != nullptr ? mm.mm_psmlModifiers->Count() : 0;
  if (ctModifiers == 0) {
    delete pmm->mm_psmlModifiers;
    pmm->mm_psmlModifiers = nullptr;
    return;
  }
  if (pmm->mm_psmlModifiers == nullptr) pmm->mm_psmlModifiers = new CShaderModifierList;
  // The list is reused between applies; without the clear, a second apply of two modifiers would
  // leave four.
  pmm->mm_psmlModifiers->Clear();
  for (INDEX i = 0; i < ctModifiers; i++) {
    const CShaderModifier *psm = (*mm.mm_psmlModifiers)[i];
    if (psm != nullptr) pmm->mm_psmlModifiers->Add(psm->Clone());
  }
}

BOOL mdlRemoveShaderModifier(CModelInstance *pmi, CShaderModifier *psm) {
  if (pmi == nullptr || psm == nullptr) return FALSE;
  // The instance's own list comes first; the mutator's is tried only when the modifier was not
  // there.
  if (pmi->mi_psmlModifiers != nullptr && pmi->mi_psmlModifiers->RemoveAndDelete(psm)) return TRUE;
  CModelMutator *pmm = pmi->mi_pmmMutator;
  return pmm != nullptr && pmm->mm_psmlModifiers != nullptr && pmm->mm_psmlModifiers->RemoveAndDelete(psm);
}
