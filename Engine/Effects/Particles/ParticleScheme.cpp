/*
 * Turns a term into one of several weighted effects. The lookup starts at a model configuration,
 * takes the particle scheme from its custom data, searches that scheme and its bases for the term,
 * and draws among the variations allowed for the current skin. Each step can end in null, so
 * callers must expect no effect. The result points into the scheme's own array and holds only
 * while that array is unchanged.
 */
#include "Engine/Effects/Particles/ParticleScheme.h"
#include "Engine/Effects/Instances/Effect.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Files/Resources/ResourceFileType.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Model/Resources/Schemes/CustomModelData.h"
#include "Engine/Model/Resources/Schemes/SchemeChain.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Game/Profile/ProfileOptionCvars.h"
#include <cmath>

// Of every skin (-1) or the current one, and with a weight to be drawn by;
// skins below -1 come only from damaged files and match nothing.
static BOOL IsEligibleVariation(const CWeightedPFXInScheme &wpfxis) {
  // Leaving out weights of 0 and below keeps the total positive and the running sum rising, which
  // the draw relies on.
  if (wpfxis.wpfxis_iWeight <= 0 || wpfxis.wpfxis_iSkin < -1) return FALSE;
  return wpfxis.wpfxis_iSkin == -1 || wpfxis.wpfxis_iSkin == prj_iBloodAndGoreSkin;
}

// The two passes must apply the same test, or the running sum would not match the total. With
// weights 3, 1 and 6 the total is 10: draws 0 to 2 take the first, 3 the second, and 4 to 9 the
// third.
CWeightedPFXInScheme *CPFXInScheme::ChooseVariation(void) {
  CStaticStackArray<CWeightedPFXInScheme> &aw = pfxis_awpfxisWeightedPFX;
  INDEX ctEligible = 0, iLast = -1;
  // The sum is wider than the weights, so several large INDEX weights do not overflow it.
  SQUAD sqTotal = 0;
  for (INDEX i = 0; i < aw.Count(); i++) {
    if (!IsEligibleVariation(aw[i])) continue;
    ctEligible++;
    iLast = i;
    sqTotal += aw[i].wpfxis_iWeight;
  }
  if (ctEligible == 0) return nullptr;
  // A single candidate is returned without using up a random number.
  if (ctEligible == 1) return &aw[iLast];
  const SQUAD sqDraw = (SQUAD)std::floor((DOUBLE)mthRndF() * (DOUBLE)sqTotal);
  SQUAD sqRunning = 0;
  for (INDEX i = 0; i < aw.Count(); i++) {
    if (!IsEligibleVariation(aw[i])) continue;
    sqRunning += aw[i].wpfxis_iWeight;
    // The comparison is strict because draws start at 0: with a first weight of 3, a draw of 3
    // already belongs to the next variation.
    if (sqRunning > sqDraw) return &aw[i];
  }
  // Reached only if the draw is not below the total.
  return nullptr;
}

CParticleScheme::CParticleScheme() { ps_apfxisPFX.SetAllocationStep(16); }

CDataType *CParticleScheme::mdGetDataType(void) const { return mdTypeOf<CParticleScheme>(); }

CWeightedPFXInScheme *CParticleScheme::GetTerm(CParticleScheme *pps, const IDENT &idTerm) {
  // Entries are matched by name alone. If the one found has no variation for the current skin, the
  // result is null and the search does not go on to a base scheme.
  CPFXInScheme *ppfxis = mdlSearchSchemeChain(
    pps, idTerm, "CParticleScheme::GetTerm(): Particle scheme \"%1\" is its own base; term '%2' is not found.\n",
    [&idTerm](CParticleScheme *p) { return mdlFindNamedEntry(p->ps_apfxisPFX, &CPFXInScheme::pfxis_idName, idTerm); },
    [](CParticleScheme *p) { return p->ps_ppsBase.Get(); });
  return ppfxis != nullptr ? ppfxis->ChooseVariation() : nullptr;
}

CWeightedPFXInScheme *pfxGetSchemeEffect(CModelConfiguration *pmc, const IDENT &idTerm) {
  if (pmc == nullptr) return nullptr;
  // The cast gives null both for absent custom data and for data of another class, so one check
  // covers both.
  CJorrCustomModelData *pcmd = dynamic_cast<CJorrCustomModelData *>(pmc->mc_pcmdScheme.Get());
  if (pcmd == nullptr) return nullptr;
  return CParticleScheme::GetTerm(pcmd->jcmd_ppsParticleScheme.Get(), idTerm);
}

// One list serves both calls below, so the type is unregistered under exactly the names it was
// registered with.
#define PS_FILETYPE_NAMES "CParticleScheme", "Particle scheme", "*.scp", "CParticleScheme", "Particle scheme"
void svcStartParticleScheme(void) { resRegisterFileType(PS_FILETYPE_NAMES); }
void svcStopParticleScheme(void) { resUnregisterFileType(PS_FILETYPE_NAMES); }

namespace {
constexpr SDeclMember _admWeightedPFXInScheme[] = {
  MD_MEMBER(CWeightedPFXInScheme, wpfxis_iWeight, "INDEX").Display("Weight").Alias("1"),
  MD_MEMBER(CWeightedPFXInScheme, wpfxis_pefEffect, mdByIndex(0)).Display("Effect").Alias("2"),
  MD_MEMBER(CWeightedPFXInScheme, wpfxis_idAttachment, "IDENT").Display("Attachment").Alias("3"),
  MD_MEMBER(CWeightedPFXInScheme, wpfxis_iSkin, "INDEX").Display("Skin").Alias("4"),
};
constexpr SDeclMember _admPFXInScheme[] = {
  MD_MEMBER(CPFXInScheme, pfxis_idName, "IDENT").Display("Term").Alias("1"),
  MD_MEMBER(CPFXInScheme, pfxis_awpfxisWeightedPFX, mdByIndex(1)).Display("Variations").Alias("2"),
};
constexpr SDeclMember _admParticleScheme[] = {
  MD_MEMBER(CParticleScheme, ps_apfxisPFX, mdByIndex(2)).Display("Terms").Alias("1"),
  MD_MEMBER(CParticleScheme, ps_ppsBase, mdByIndex(3)).Display("Base scheme").Alias("2"),
};
// The indices 0 to 3 are used by mdByIndex in the member tables above, so an entry must keep its
// number or be changed in both places.
constexpr SDeclRecord _adrParticleScheme[] = {
  mdSmartPointerType(0, "Ptr<CEffect>", "CEffect"),
  mdStaticStackArrayType(1, "CStaticStackArray<CWeightedPFXInScheme>", "CWeightedPFXInScheme"),
  mdStaticStackArrayType(2, "CStaticStackArray<CPFXInScheme>", "CPFXInScheme"),
  mdSmartPointerType(3, "Ptr<CParticleScheme>", "CParticleScheme"),
  mdStruct<CWeightedPFXInScheme>("CWeightedPFXInScheme").Members(_admWeightedPFXInScheme),
  mdStruct<CPFXInScheme>("CPFXInScheme").Members(_admPFXInScheme),
  mdStruct<CParticleScheme>("CParticleScheme").Base("CResource").Display("Particle scheme").Members(_admParticleScheme),
};
}  // namespace
MD_DECLARE_BLOCK("Engine", "Effects/ParticleScheme", _adrParticleScheme);
