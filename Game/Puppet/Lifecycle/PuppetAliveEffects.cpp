// The effects that show a puppet is alive: the model's "Alive" effect term
// and its numbered companions at their attachments.
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/Params/PuppetParams.h"
#include "Engine/Base/Format/FormatArgs.h"
#include "Engine/Base/Math/Algebra/Matrix.h"
#include "Engine/Effects/Particles/ParticleScheme.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Model/Resources/Schemes/CustomModelData.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/Renderables/Effects/EffectRenderable.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include <algorithm>
#include <cmath>

namespace {

// Walks from the model's configuration to its particle scheme and returns null as soon as a link
// is missing. A scheme's own terms are searched before those of its base, so a term here hides a
// base term of the same name. The limit of 64 schemes ends the walk even if the bases form a loop.
// The result points into the scheme's own array, so the caller must not delete it.
CPFXInScheme *FindEffectTerm(CModelRenderable *pmr, const IDENT &idEffect) {
  CModelConfiguration *pmc = pmr != nullptr ? pmr->GetModelConfiguration() : nullptr;
  CJorrCustomModelData *pcmd = pmc != nullptr ? dynamic_cast<CJorrCustomModelData *>(pmc->mc_pcmdScheme.Get()) : nullptr;
  CParticleScheme *pps = pcmd != nullptr ? pcmd->jcmd_ppsParticleScheme.Get() : nullptr;
  // Terms are looked up through the scheme's bases too.
  for (INDEX iDepth = 0; pps != nullptr && iDepth < 64; iDepth++, pps = pps->ps_ppsBase.Get()) {
    for (INDEX i = 0; i < pps->ps_apfxisPFX.Count(); i++) {
      if (pps->ps_apfxisPFX[i].pfxis_idName == idEffect) return &pps->ps_apfxisPFX[i];
    }
  }
  return nullptr;
}

Vector3f ScaledToUnit(const Vector3f &v) {
  const FLOAT fLength = std::sqrt(Dot(v, v));
  // A zero vector would divide by zero, and a tiny length could give an infinite inverse. The cap
  // keeps the factor finite, so a zero vector stays zero; a length of 2 gives the usual 0.5.
  const FLOAT fInverse = fLength > 0.0f ? std::min(1.0f / fLength, 3e38f) : 3e38f;
  return v * fInverse;
}

// The attachment's placement with its axes made orthonormal.
QuatVect OrthonormalPlacement(const Matrix34f &m) {
  const Vector3f vA = ScaledToUnit(Vector3f(m.m00, m.m10, m.m20));
  const Vector3f vC0 = ScaledToUnit(Vector3f(m.m02, m.m12, m.m22));
  // The first axis keeps its direction, the second is built from the third and the first, and the
  // third is then rebuilt perpendicular to both. The matrix's own middle column is not read. For A
  // = (1,0,0) and C0 = (0,0,1), B is (0,1,0) and C is again (0,0,1).
  const Vector3f vB = Cross(vC0, vA);
  const Vector3f vC = Cross(vA, vB);
  const Matrix34f mOrtho(vA.x, vB.x, vC.x, m.m03, vA.y, vB.y, vC.y, m.m13, vA.z, vB.z, vC.z, m.m23);
  return enMatrixToPlacement(mOrtho);
}

}  // namespace

BOOL CPuppetEntity::ModelHasEffect(const IDENT &idEffect) { return FindEffectTerm(en_pre, idEffect) != nullptr; }

void CPuppetEntity::SpawnModelEffect(const IDENT &idEffect, const QuatVect &qvRelative, FLOAT fStretch, FLOAT fPower,
                                     BOOL bAlive) {
  CPFXInScheme *ppfxis = FindEffectTerm(en_pre, idEffect);
  CWeightedPFXInScheme *pwpfxis = ppfxis != nullptr ? ppfxis->ChooseVariation() : nullptr;
  if (pwpfxis == nullptr || en_pre == nullptr) return;
  // The main alive effect has one renderable, remembered in en_hfxAlive. A repeated start gives
  // that one a new effect instead of adding another; effects started with FALSE get a renderable
  // of their own.
  CEffectRenderable *per = bAlive ? en_hfxAlive : nullptr;
  if (per == nullptr) {
    per = new (mdTypeOf<CEffectRenderable>()) CEffectRenderable;
    per->as_penOwner = this;
    per->SetParent(en_pre);
    if (bAlive) en_hfxAlive = per;
  }
  per->SetRelativePlacement(qvRelative);
  per->SetEffect(pwpfxis->wpfxis_pefEffect, fStretch, fPower);
  per->Activate();
  per->StartEffect(FALSE);
}

void CPuppetEntity::StartAliveEffects(void) {
  if (en_pre == nullptr) return;
  const CPuppetParams *ppp = en_pppPuppetParams.Get();
  if (ModelHasEffect(IDENT("Alive"))) {
    // Without parameters, power and stretch are 1, which leaves the effect unscaled.
    const FLOAT fPower = ppp != nullptr ? ppp->pp_pfxEffectParams.pfx_fAliveEffectPower : 1.0f;
    const FLOAT fStretch = ppp != nullptr ? ppp->pp_pfxEffectParams.pfx_fAliveEffectStretch : 1.0f;
    SpawnModelEffect(IDENT("Alive"), QuatVect::Identity(), fStretch, fPower, TRUE);
  }
  // The numbered effects have two digits: Alive01 to Alive99.
  for (INDEX iEffect = 1; iEffect <= 99; iEffect++) {
    const IDENT idEffect(CString::PrintF("Alive%1", fmtOption(iEffect, "02")).ConstData());
    // The first missing number ends the search: with Alive01 and Alive03 in the scheme, only
    // Alive01 starts. Numbers must therefore run without a gap.
    if (!ModelHasEffect(idEffect)) break;
    QuatVect qvRelative = QuatVect::Identity();
    CPFXInScheme *ppfxis = FindEffectTerm(en_pre, idEffect);
    Matrix34f m;
    // The attachment of the term's first variation places the effect, whichever variation
    // SpawnModelEffect then picks. With no variation or no such attachment the effect sits at the
    // model's origin.
    if (ppfxis != nullptr && ppfxis->pfxis_awpfxisWeightedPFX.Count() > 0 &&
        en_pre->GetAttachmentPlacement(ppfxis->pfxis_awpfxisWeightedPFX[0].wpfxis_idAttachment, m, FALSE)) {
      qvRelative = OrthonormalPlacement(m);
    }
    SpawnModelEffect(idEffect, qvRelative, GetEffectStretch(), 1.0f, FALSE);
  }
}
