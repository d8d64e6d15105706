/*
 * Edits the components of a material mixer and drives a corpse's burn-out through them. Components
 * are matched by mc_iUniqueID alone, using one linear search shared by the query and both edits.
 * The caller makes the modifier once with pupAddBurnOutModifier and hands it to
 * pupStepBurnOutMixer on the steps that follow. Changes to the component or modifier lists clear
 * mm_bCached, while writing a new modifier value does not.
 */
#include "Game/Puppet/Health/BurnOutMixing.h"
#include "Game/Puppet/Damage/DamageArithmetic.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Graphics/Shader/Args/ShaderArgValues.h"
#include "Engine/Graphics/Shader/Args/ShaderModifier.h"
#include "Engine/Graphics/Shader/Modifiers/ConstantShaderModifier.h"

static INDEX FindComponent(const CMaterialMixer &mm, INDEX iUniqueID) {
  for (INDEX i = 0; i < mm.mm_amcComponents.Count(); i++) {
    if (mm.mm_amcComponents[i].mc_iUniqueID == iUniqueID) return i;
  }
  return -1;
}

BOOL matMixerContains(const CMaterialMixer &mm, const CMaterialComponent &mc) {
  return FindComponent(mm, mc.mc_iUniqueID) >= 0;
}

void matMixerAdd(CMaterialMixer &mm, const CMaterialComponent &mc) {
  if (CODEGUARD_CHECK(FindComponent(mm, mc.mc_iUniqueID) >= 0)) return;
  CMaterialComponent &mcNew = mm.mm_amcComponents.Push();
  mcNew.mc_bResetMixer = TRUE;
  mcNew.mc_iPriority = 100;
  mcNew.mc_pspMaterial = nullptr;
  mcNew = mc;
  mm.mm_bCached = FALSE;
}

void matMixerRemove(CMaterialMixer &mm, const CMaterialComponent &mc) {
  const INDEX i = FindComponent(mm, mc.mc_iUniqueID);
  if (CODEGUARD_CHECK(i < 0)) return;
  const INDEX iLast = mm.mm_amcComponents.Count() - 1;
  // Filling the gap with the last component avoids shifting the rest, but it changes their order,
  // so an index held from before the removal is no longer valid.
  if (i != iLast) mm.mm_amcComponents[i] = mm.mm_amcComponents[iLast];
  mm.mm_amcComponents.Pop();
  mm.mm_bCached = FALSE;
}

CConstantShaderModifier *pupAddBurnOutModifier(CMaterialMixer &mm) {
  CConstantShaderModifier *pcsm = memNewTypedObject<CConstantShaderModifier>(mdTypeOf<CConstantShaderModifier>());
  pcsm->csm_idDst = IDENT("burn out power");
  pcsm->csm_psav = memNewTypedObject<CShaderArgValFLOAT>(mdTypeOf<CShaderArgValFLOAT>(), 0.0f);
  if (mm.mm_psmlModifiers == nullptr) {
    mm.mm_psmlModifiers = memNewTypedObject<CShaderModifierList>(mdTypeOf<CShaderModifierList>());
  }
  mm.mm_psmlModifiers->Add(pcsm);
  mm.mm_bCached = FALSE;
  return pcsm;
}

void pupStepBurnOutMixer(CMaterialMixer &mm, CConstantShaderModifier *pcsm, DOUBLE dElapsed,
                         const CGlobalGameJorrParams &ggp) {
  const FLOAT fPart1 = ggp.ggp_fBurnOutPart1Duration, fPart2 = ggp.ggp_fBurnOutPart2Duration;
  // The modifier is optional: without it, or with a value of another type, the materials still
  // change over.
  if (pcsm != nullptr) {
    if (CShaderArgValFLOAT *psav = dynamic_cast<CShaderArgValFLOAT *>(pcsm->csm_psav)) {
      psav->value = dmgBurnOutValue(dElapsed, fPart1, fPart2);
    }
  }
  if (dmgBurnOutInPart1(dElapsed, fPart1, fPart2)) {
    // The step runs repeatedly, so membership is tested first; adding the component again would
    // trip the code guard.
    if (!matMixerContains(mm, ggp.ggp_mcBurnOutPart1)) matMixerAdd(mm, ggp.ggp_mcBurnOutPart1);
    return;
  }
  // A long step may skip the first part altogether, so its material is removed only if present.
  // The second part's material is added once and stays.
  if (matMixerContains(mm, ggp.ggp_mcBurnOutPart1)) matMixerRemove(mm, ggp.ggp_mcBurnOutPart1);
  if (!matMixerContains(mm, ggp.ggp_mcBurnOutPart2)) matMixerAdd(mm, ggp.ggp_mcBurnOutPart2);
}
