#include "Engine/Effects/Particles/Kinds/ItemFlareParticleEffect.h"
#include "Engine/Effects/Instances/ParticleFrameContext.h"
#include "Engine/Effects/Instances/ParticleRendering.h"
#include "Engine/Base/Color/ColorFunctions.h"
#include "Engine/Base/Color/RGBE8.h"
#include "Engine/Base/Curves/GraphKinds.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <algorithm>
#include <cmath>

// The distance of a flare whose opacity is not a linear curve.
#define IFPE_FAR_AWAY 100000.0f

CDataType *CItemFlareParticleEffectInstance::mdGetDataType(void) const {
  return mdTypeOf<CItemFlareParticleEffectInstance>();
}

CDataType *CItemFlareParticleEffect::mdGetDataType(void) const { return mdTypeOf<CItemFlareParticleEffect>(); }

BOOL CItemFlareParticleEffect::HasCustomFading(void) { return TRUE; }

// The opacity at a distance, held to 0..1 (0 for what is not a number).
static FLOAT FlareOpacity(const CGraphHolder &gh, FLOAT fDistance) {
  const FLOAT f = gh.GetValueAt(fDistance);
  return f == f ? std::clamp(f, 0.0f, 1.0f) : 0.0f;
}

FLOAT CItemFlareParticleEffect::CustomFade(FLOAT, FLOAT fDistance) {
  return FlareOpacity(ifpe_ghOpacityMul, fDistance) != 0.0f ? 1.0f : 0.0f;
}

FLOAT CItemFlareParticleEffect::GetVisibleDistance(FLOAT) {
  CLinearGraph *plg = dynamic_cast<CLinearGraph *>(ifpe_ghOpacityMul.gh_pgrGraph);
  if (plg == nullptr || plg->lg_acpControlPoints.Count() == 0) return IFPE_FAR_AWAY;
  return plg->lg_acpControlPoints[plg->lg_acpControlPoints.Count() - 1].cp_vPos.x;
}

INDEX CItemFlareParticleEffect::GetParticleCount(CParticleEffectInstance &) { return 1; }

BOOL CItemFlareParticleEffect::UpdateAndRender(CEffectInstance &, CParticleEffectInstance &, Box3f &boxAbs,
                                               const QuatVect &qvPlacement, const Vector3f &, BOOL bEmitting, BOOL,
                                               FLOAT fDistance) {
  if (pe_bDisappearWithParent && pfc_pmrParent == nullptr) return FALSE;
  if (!bEmitting) return FALSE;
  const FLOAT fOpacity = FlareOpacity(ifpe_ghOpacityMul, fDistance);
  if (fOpacity <= 0.0f) return FALSE;
  static const IDENT idScope("Item flare particles");
  CProfileScope ps(idScope);
  SetUpParticleDrawing();
  const FLOAT fSizeFactor = (pe_ulDAFFlags & DAF_SIZE) ? pfc_fSizeFactor : 1.0f;
  const FLOAT fSize = ifpe_ghSize.GetValueAt(fDistance) * fSizeFactor * pfc_fStretch;
  const ULONG ulAlpha = (ULONG)std::lround(fOpacity * 255.0f);
  const COLOR col = colMultiply(colMultiply(ifpe_colDiffuseColor, ulAlpha << 24 | 0x00FFFFFFUL), pfc_colFade);
  const COLOR colIllum = gfxEncodeRGBE8(ifpe_vIllumination.r, ifpe_vIllumination.g, ifpe_vIllumination.b);
  prtAddParticleQuad(qvPlacement.v, fSize, 0.0f, 0, col, colIllum);
  boxAbs.Include(qvPlacement.v);
  prtRenderParticles();
  return TRUE;
}

namespace {

constexpr SDeclMember _admItemFlare[] = {
  MD_MEMBER(CItemFlareParticleEffect, ifpe_ghOpacityMul, "CGraphHolder").Display("Opacity multiplier over distance")
    .Alias("1"),
  MD_MEMBER(CItemFlareParticleEffect, ifpe_ghSize, "CGraphHolder").Display("Size over distance").Alias("2"),
  MD_MEMBER(CItemFlareParticleEffect, ifpe_colDiffuseColor, "COLOR").Display("Color").Alias("5"),
  MD_MEMBER(CItemFlareParticleEffect, ifpe_vIllumination, "Color3f").Display("Illumination").Alias("6"),
};

constexpr SDeclRecord _adrItemFlare[] = {
  mdStruct<CItemFlareParticleEffectInstance>("CItemFlareParticleEffectInstance").Base("CParticleEffectInstance"),
  mdStruct<CItemFlareParticleEffect>("CItemFlareParticleEffect").Base("CParticleEffect").Members(_admItemFlare),
};

}  // namespace

MD_DECLARE_BLOCK("Engine", "Effects/ItemFlareParticleEffect", _adrItemFlare);
