/*
 * Looks up a term in the scheme that a material refers to, with one function for each kind of
 * scheme.
 */
#include "Game/Materials/MaterialSchemes.h"
#include "Game/Materials/JorrMaterial.h"

CEffect *matGetSchemeEffect(CJorrMaterial *pjm, const IDENT &idTerm) {
  if (pjm == nullptr) return nullptr;
  // The particle scheme yields an entry that wraps the effect, so the entry is tested before it is
  // opened.
  CWeightedPFXInScheme *pwpfxis = CParticleScheme::GetTerm(pjm->sm_ppsParticleScheme.Get(), idTerm);
  return pwpfxis != nullptr ? pwpfxis->wpfxis_pefEffect.Get() : nullptr;
}

CWeightedSound *matGetSchemeSound(CJorrMaterial *pjm, const IDENT &idTerm) {
  if (pjm == nullptr) return nullptr;
  return CSoundScheme::GetSound(pjm->sm_pssSoundScheme.Get(), idTerm);
}

CDecalSpawnConfig *matGetSchemeDecalSpawner(CJorrMaterial *pjm, const IDENT &idTerm) {
  if (pjm == nullptr) return nullptr;
  return CDecalScheme::ChooseDecal(pjm->sm_pssDecalScheme.Get(), idTerm);
}
