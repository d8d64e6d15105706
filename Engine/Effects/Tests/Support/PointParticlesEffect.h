#pragma once
// Effects for tests made of machine particle effects that each put one
// still particle at an offset from the effect's placement, once and for
// good: a long once effect whose particle effects emit one particle with
// no speed, no weight and no end of life, of a given side and colour, lit
// fully by its own illumination.
//
//   Ptr<CEffect> pef = tstNewPointParticlesEffect();
//   tstAddPointParticle(*pef, pspMaterial, Vector3f(0, 0, -1), 0.5f, 0xFFFF8040UL);
//   per->SetParticleEffect(pef, 1.0f, 1.0f);

#include "Engine/Effects/Emitters/EmitterShape.h"
#include "Engine/Effects/Instances/Effect.h"
#include "Engine/Effects/Particles/MachineParticleEffect.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Graphics/Shader/Args/ShaderArgValues.h"
#include "Engine/Graphics/Shader/Args/ShaderModifier.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include "Engine/Graphics/Shader/Modifiers/ConstantShaderModifier.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include <vector>

// A once effect of a thousand seconds, seen fully up to a thousand metres,
// without particle effects yet.
inline CEffect *tstNewPointParticlesEffect(void) {
  CEffect *pef = new (mdTypeOf<CEffect>()) CEffect;
  pef->ef_fxltLifeType = FXLT_ONCE;
  pef->ef_fEffectLifeTime = 1000.0f;
  pef->ef_fHotSpotDistance = 1000.0f;
  pef->ef_fFallOffDistance = 2000.0f;
  return pef;
}

// A particle effect of the material emitting one still particle at the
// offset; batched when asked, with the modifiers given (it owns them).
inline CMachineParticleEffect *tstAddPointParticle(CEffect &ef, CShaderPreset *pspMaterial, const Vector3f &vOffset,
                                                   FLOAT fSide, COLOR col, BOOL bBatched = FALSE,
                                                   CShaderModifierList *psmlModifiers = nullptr) {
  CMachineParticleEffect *pmpe = new (mdTypeOf<CMachineParticleEffect>()) CMachineParticleEffect;
  pmpe->pe_pspMaterial = pspMaterial;
  pmpe->pe_bBatched = bBatched;
  pmpe->pe_psmShaderModifiers = psmlModifiers;
  pmpe->pe_ctMaxEmitCount = 1;
  pmpe->pe_rpRelativePlacement.rp_ghOffsetX.gh_fValue = vOffset.x;
  pmpe->pe_rpRelativePlacement.rp_ghOffsetY.gh_fValue = vOffset.y;
  pmpe->pe_rpRelativePlacement.rp_ghOffsetZ.gh_fValue = vOffset.z;
  CMachineParticleEffectLife &mpel = pmpe->mpe_mpelEffectLife;
  mpel.mpel_ghEmittingFreq.gh_fValue = 1000.0f;
  mpel.mpel_ghEmittedParticleLifeMin.gh_fValue = mpel.mpel_ghEmittedParticleLifeMax.gh_fValue = -1.0f;
  mpel.mpel_ghEmitVelocityMin.gh_fValue = mpel.mpel_ghEmitVelocityMax.gh_fValue = 0.0f;
  mpel.mpel_ghBirthSizeMin.gh_fValue = mpel.mpel_ghBirthSizeMax.gh_fValue = fSide;
  mpel.mpel_bEmitRndB = FALSE;
  static_cast<CSphereEmitterShape *>(mpel.mpel_pesEmitterShape)->ses_ghEmitPosRMax.gh_fValue = 0.0f;
  CParticleLife &pl = pmpe->mpe_plParticleLife;
  pl.pl_grdColorOverLife.grad_ackfColorKeyFrames[0].ckf_colColor = col;
  pl.pl_ghWeightMin.gh_fValue = pl.pl_ghWeightMax.gh_fValue = 0.0f;
  pl.pl_grdIllumination = CGradient4f(1.0f, 1.0f, 1.0f, 1.0f);
  ef.ef_cpeParticleEffects.Add(pmpe);
  return pmpe;
}

// A white texture of 4 x 4 texels.
inline Ptr<CStaticTexture> tstNewWhiteParticleTexture(COLOR col = 0xFFFFFFFFUL) {
  std::vector<ULONG> aul(16, col);
  Ptr<CStaticTexture> ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  ptx->Initialize(4, 4, TXF_RGBA8, 0);
  ptx->SetContent((const UBYTE *)aul.data(), FALSE);
  return ptx;
}

// Modifiers that bind a texture to the named argument: what makes a
// particle effect batchable.
inline CShaderModifierList *tstNewTextureModifiers(const IDENT &idArgument, CTexture *ptx) {
  CShaderModifierList *psml = memNewTypedObject<CShaderModifierList>(mdTypeOf<CShaderModifierList>());
  CConstantShaderModifier *pcsm = memNewTypedObject<CConstantShaderModifier>(mdTypeOf<CConstantShaderModifier>());
  pcsm->csm_idDst = idArgument;
  CShaderArgValTexture *psav = memNewTypedObject<CShaderArgValTexture>(mdTypeOf<CShaderArgValTexture>());
  psav->value = ptx;
  pcsm->csm_psav = psav;
  psml->Add(pcsm);
  return psml;
}
