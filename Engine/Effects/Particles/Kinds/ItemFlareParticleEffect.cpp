#include "Engine/Effects/Particles/Kinds/ItemFlareParticleEffect.h"
#include "Engine/Effects/Instances/ParticleFrameContext.h"
#include "Engine/Effects/Instances/ParticleRendering.h"
#include "Engine/Base/Color/RGBE8.h"
#include "Engine/Base/Curves/GraphKinds.h"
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

// Every channel, alpha too, scaled by an opacity of 0..1 and rounded to
// the nearest (halves to even).
static COLOR FlareColor(COLOR col, FLOAT fOpacity) {
  COLOR colOut = 0;
  for (INDEX iShift = 0; iShift < 32; iShift += 8) {
    const FLOAT fChannel = (FLOAT)((col >> iShift) & 0xFFUL) * fOpacity;
    colOut |= (COLOR)std::nearbyint(fChannel) << iShift;
  }
  return colOut;
}

BOOL CItemFlareParticleEffect::UpdateAndRender(CEffectInstance &, CParticleEffectInstance &, Box3f &boxAbs,
                                               const QuatVect &qvPlacement, const Vector3f &, BOOL, BOOL,
                                               FLOAT fDistance) {
  // A glint shows whether or not the effect still emits: it has nothing to
  // emit, only its distance fades it.
  if (pe_bDisappearWithParent && pfc_pmrParent == nullptr) return FALSE;
  // Checked before the set-up, which only a drawn sprite should leave.
  const FLOAT fOpacity = FlareOpacity(ifpe_ghOpacityMul, fDistance);
  if (fOpacity == 0.0f) return FALSE;
  SetUpParticleDrawing();
  const FLOAT fSize = ifpe_ghSize.GetValueAt(fDistance);
  const COLOR colIllum = gfxEncodeRGBE8(ifpe_vIllumination.r, ifpe_vIllumination.g, ifpe_vIllumination.b);
  prtAddParticleQuad(qvPlacement.v, fSize, 0.0f, 0, FlareColor(ifpe_colDiffuseColor, fOpacity), colIllum);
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
