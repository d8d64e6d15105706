#include "Engine/Effects/Particles/Kinds/ExplosionParticleEffect.h"
#include "Engine/Effects/Instances/ParticleFrameContext.h"
#include "Engine/Effects/Instances/ParticleRendering.h"
#include "Engine/Base/Color/ColorFunctions.h"
#include "Engine/Base/Math/Random.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Graphics/Device/GfxDeviceGlobals.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <algorithm>
#include <cmath>

// The texture parts of the explosion's sheet, one per part.
enum ExplosionTexturePart : INDEX {
  ETP_FLASH = 0,
  ETP_FLARE = 1,
  ETP_CORE = 2,
  ETP_FIREBALL = 3,
  ETP_SMOKE = 4,
  ETP_DEBRIS = 5,
};
// However large the counts in a file, an explosion shows at most this many
// particles of one part.
#define EPE_MAX_PART_PARTICLES 4096

CExplosionParticleEffectInstance::CExplosionParticleEffectInstance() {
  epei_aepParticles.SetAllocationStep(16);
  epei_aiSortedParticles.SetAllocationStep(16);
}

CDataType *CExplosionParticleEffectInstance::mdGetDataType(void) const {
  return mdTypeOf<CExplosionParticleEffectInstance>();
}

// A part's count as drawn: not below 0, not past the limit.
static INDEX ExplosionPartCount(INDEX ct) { return std::clamp<INDEX>(ct, 0, EPE_MAX_PART_PARTICLES); }

void CExplosionParticleEffectInstance::Initialize(CParticleEffect &pe, const Box3f &) {
  CExplosionParticleEffect *pepe = dynamic_cast<CExplosionParticleEffect *>(&pe);
  if (pepe == nullptr) return;
  const INDEX ct = 1 + ExplosionPartCount(pepe->epe_efpFlares.efp_ctFlares) +
                   ExplosionPartCount(pepe->epe_ecpCore.ecp_ctParticles) +
                   ExplosionPartCount(pepe->epe_eepFireball.eep_ctParticles) +
                   ExplosionPartCount(pepe->epe_eepSmoke.eep_ctParticles) +
                   ExplosionPartCount(pepe->epe_edpDebris.edp_ctParticles);
  epei_aepParticles.SetAllocationStep(ct);
  epei_aiSortedParticles.SetAllocationStep(ct);
  for (INDEX i = 0; i < ct; i++) epei_aiSortedParticles.Push() = i;
}

void CExplosionParticleEffectInstance::Clear(void) {
  epei_aepParticles.PopAll();
  epei_aiSortedParticles.PopAll();
}

void CExplosionParticleEffectInstance::AddParticle(const Vector3f &vPos, const Vector3f &vDirY, const Vector2f &vSize,
                                                   INDEX iTexturePart, COLOR col) {
  CExplosionParticle &ep = epei_aepParticles.Push();
  ep.ep_vPos = vPos;
  ep.ep_vDirY = vDirY;
  ep.ep_vSize = vSize;
  ep.ep_iTexturePart = iTexturePart;
  ep.ep_colColor = col;
  epei_aiSortedParticles.Push() = epei_aepParticles.Count() - 1;
}

CExplosionParticleEffect::CExplosionParticleEffect() {
  epe_eepSmoke.eep_fFadeOutDuration = 5.0f;
  epe_eepSmoke.eep_fDecay = 3.0f;
  epe_eepSmoke.eep_fMinInitVel = 0.2f;
  epe_iRndGen = mthRndL();
}

CDataType *CExplosionParticleEffect::mdGetDataType(void) const { return mdTypeOf<CExplosionParticleEffect>(); }

INDEX CExplosionParticleEffect::GetParticleCount(CParticleEffectInstance &pei) {
  CExplosionParticleEffectInstance *pepei = dynamic_cast<CExplosionParticleEffectInstance *>(&pei);
  return pepei != nullptr ? pepei->epei_aepParticles.Count() : 0;
}

void CExplosionParticleEffect::AddFlash(CExplosionParticleEffectInstance &epei, const Vector3f &vPos,
                                        const Vector3f &vViewY, FLOAT fAge, FLOAT fStretch) const {
  const FLOAT fIn = epe_efpFlash.efp_fFadeInDuration, fOut = epe_efpFlash.efp_fFadeOutDuration;
  const FLOAT fDuration = fIn + fOut;
  if (!(fAge <= fDuration)) return;
  // Without a duration the flash is at its full size at once.
  const FLOAT fGrowth = fDuration > 0.0f ? fAge / fDuration : 1.0f;
  const FLOAT fSize = epe_efpFlash.efp_fMaxSize * fGrowth * fStretch;
  COLOR col;
  if (fAge < fIn) {
    col = colLerp(0x00000000UL, 0xFFFFFFFFUL, (INDEX)std::lround(fAge / fIn * 255.0f));
  } else {
    // A fade-out of 0 keeps the full colour until the flash is gone.
    const FLOAT fFaded = fOut > 0.0f ? std::clamp((fAge - fIn) / fOut, 0.0f, 1.0f) : 0.0f;
    col = colLerp(0xFFFFFFFFUL, 0x00000000UL, (INDEX)std::lround(fFaded * 255.0f));
  }
  epei.AddParticle(vPos, vViewY, Vector2f(fSize, fSize), ETP_FLASH, col);
}

// The opacity of a particle that starts fading at a time and is gone after
// the duration (at once without one).
static FLOAT ExplosionFade(FLOAT fAge, FLOAT fStartFadeOut, FLOAT fDuration) {
  if (fAge <= fStartFadeOut) return 1.0f;
  if (!(fDuration > 0.0f)) return 0.0f;
  return std::clamp(1.0f - (fAge - fStartFadeOut) / fDuration, 0.0f, 1.0f);
}

// White (or a grey) with the opacity as its alpha.
static COLOR ExplosionColor(FLOAT fOpacity, COLOR colRGB) {
  return (colRGB & 0x00FFFFFFUL) | ((ULONG)std::lround(std::clamp(fOpacity, 0.0f, 1.0f) * 255.0f) << 24);
}

// How far a particle has gone whose speed decays exponentially.
static FLOAT ExplosionDistance(FLOAT fSpeed, FLOAT fDecay, FLOAT fAge) {
  if (!(fDecay > 0.0f)) return fSpeed * fAge;
  return fSpeed * (1.0f - std::exp(-fDecay * fAge)) / fDecay;
}

// A unit direction from a table entry.
static Vector3f ExplosionDirection(const Vector3f &vR) {
  const Vector3f v = Normalize(vR - Vector3f(0.5f, 0.5f, 0.5f));
  return LengthSquared(v) > 0.0f ? v : Vector3f(0, 1, 0);
}

void CExplosionParticleEffect::FillParticles(CExplosionParticleEffectInstance &epei, const Vector3f &vPos,
                                             const Vector3f &vViewY, FLOAT fAge, FLOAT fStretch) const {
  epei.Clear();
  INDEX iRnd = epe_iRndGen;
  auto NextRandom = [&iRnd]() -> const Vector3f & { return mthGetRandomVector(iRnd++); };
  if (epe_efVisible & EF_FLASH) AddFlash(epei, vPos, vViewY, fAge, fStretch);
  if (epe_efVisible & EF_FLARES) {
    const CExplosionFlaresParams &p = epe_efpFlares;
    for (INDEX i = 0; i < ExplosionPartCount(p.efp_ctFlares); i++) {
      const Vector3f &vR = NextRandom();
      const FLOAT fLocal = fAge - vR.x * p.efp_fMaxStartTime;
      if (fLocal < 0.0f) continue;
      const FLOAT fOpacity = ExplosionFade(fLocal, p.efp_fStartFadeOut, p.efp_fFadeOutDuration);
      if (fOpacity <= 0.0f) continue;
      const Vector3f vDir = ExplosionDirection(vR);
      const Vector2f vSize = p.efp_vSize * fStretch;
      epei.AddParticle(vPos + vDir * (vSize.y * 0.5f), vDir, vSize, ETP_FLARE, ExplosionColor(fOpacity, 0xFFFFFF));
    }
  }
  if (epe_efVisible & EF_CORE) {
    const CExplosionCoreParams &p = epe_ecpCore;
    const FLOAT fOpacity = ExplosionFade(fAge, p.ecp_fStartFadeOut, p.ecp_fFadeOutDuration);
    for (INDEX i = 0; i < ExplosionPartCount(p.ecp_ctParticles) && fOpacity > 0.0f; i++) {
      const Vector3f &vR = NextRandom();
      const FLOAT fSpeed = p.ecp_fMinInitVel + (p.ecp_fMaxInitVel - p.ecp_fMinInitVel) * vR.y;
      const Vector3f vAt = vPos + ExplosionDirection(vR) * (ExplosionDistance(fSpeed, p.ecp_fDecay, fAge) * fStretch);
      const FLOAT fSize = p.ecp_fSize * fStretch;
      epei.AddParticle(vAt, vViewY, Vector2f(fSize, fSize), ETP_CORE, ExplosionColor(fOpacity, 0xFFFFFF));
    }
  }
  const auto AddExpanding = [&](const CExplosionExpandParams &p, INDEX iPart, COLOR colRGB, BOOL bWind) {
    const FLOAT fLocal = fAge - p.eep_fStartTime;
    const FLOAT fOpacity = ExplosionFade(fLocal, p.eep_fStartFadeOut, p.eep_fFadeOutDuration);
    for (INDEX i = 0; i < ExplosionPartCount(p.eep_ctParticles); i++) {
      const Vector3f &vR = NextRandom();
      if (fLocal < 0.0f || fOpacity <= 0.0f) continue;
      const FLOAT fSpeed = p.eep_fMinInitVel + (p.eep_fMaxInitVel - p.eep_fMinInitVel) * vR.y;
      Vector3f vAt = vPos + ExplosionDirection(vR) * (ExplosionDistance(fSpeed, p.eep_fDecay, fLocal) * fStretch);
      if (bWind) vAt += epe_vWindVelocity * (fLocal * fStretch);
      // Each grows from its initial size as it spreads.
      const FLOAT fSize = (p.eep_vInitSize.x + (p.eep_vInitSize.y - p.eep_vInitSize.x) * vR.z) * (1.0f + fLocal) * fStretch;
      epei.AddParticle(vAt, vViewY, Vector2f(fSize, fSize), iPart, ExplosionColor(fOpacity, colRGB));
    }
  };
  if (epe_efVisible & EF_FIREBALLS) AddExpanding(epe_eepFireball, ETP_FIREBALL, 0xFFFFFF, FALSE);
  if (epe_efVisible & EF_SMOKE) AddExpanding(epe_eepSmoke, ETP_SMOKE, 0x7F7F7F, TRUE);
  if (epe_efVisible & EF_DEBRIS) {
    const CExplosionDebrisParams &p = epe_edpDebris;
    for (INDEX i = 0; i < ExplosionPartCount(p.edp_ctParticles); i++) {
      const Vector3f &vR = NextRandom();
      if (!(fAge < p.edp_fLifeTime)) continue;
      const FLOAT fSpeed = p.edp_fMinInitVel + (p.edp_fMaxInitVel - p.edp_fMinInitVel) * vR.y;
      const Vector3f vDir = ExplosionDirection(vR);
      const Vector3f vAt = vPos + (vDir * ExplosionDistance(fSpeed, p.edp_fDecay, fAge) +
                                   prt_vParticleGravity * (0.5f * fAge * fAge)) * fStretch;
      const FLOAT fSize = p.edp_fSize * fStretch;
      epei.AddParticle(vAt, vDir, Vector2f(fSize, fSize), ETP_DEBRIS,
                       ExplosionColor(1.0f - fAge / p.edp_fLifeTime, 0x3F3F3F));
    }
  }
}

BOOL CExplosionParticleEffect::UpdateAndRender(CEffectInstance &, CParticleEffectInstance &pei, Box3f &boxAbs,
                                               const QuatVect &qvPlacement, const Vector3f &, BOOL bEmitting, BOOL,
                                               FLOAT) {
  CExplosionParticleEffectInstance *pepei = dynamic_cast<CExplosionParticleEffectInstance *>(&pei);
  if (pepei == nullptr) return FALSE;
  if ((pe_bDisappearWithParent && pfc_pmrParent == nullptr) || !bEmitting) {
    pepei->Clear();
    return FALSE;
  }
  static const IDENT idScope("Explosion particles");
  CProfileScope ps(idScope);
  CGfxDevice *pgd = gfx_pGfxDevice;
  // The view's up axis: the second row of the world-to-view rotation.
  const Vector3f vViewY = pgd != nullptr ? pgd->gd_mView.Rotation().Row(1) : Vector3f(0, 1, 0);
  const Vector3f vViewer = pgd != nullptr ? pgd->gd_vViewPosition : Vector3f(0, 0, 0);
  FillParticles(*pepei, qvPlacement.v, vViewY, pfc_fEffectAge, pfc_fStretch);
  if (pepei->epei_aepParticles.Count() == 0) return FALSE;
  SetUpParticleDrawing();
  for (INDEX i = 0; i < pepei->epei_aiSortedParticles.Count(); i++) {
    const INDEX iParticle = pepei->epei_aiSortedParticles[i];
    if (iParticle < 0 || iParticle >= pepei->epei_aepParticles.Count()) continue;
    const CExplosionParticle &ep = pepei->epei_aepParticles[iParticle];
    // Upright along its direction, turned across the line of sight.
    const Vector3f vRight = Normalize(Cross(ep.ep_vDirY, ep.ep_vPos - vViewer)) * (ep.ep_vSize.x * 0.5f);
    const Vector3f vUp = ep.ep_vDirY * (ep.ep_vSize.y * 0.5f);
    const Vector3f avCorners[4] = {ep.ep_vPos - vRight + vUp, ep.ep_vPos - vRight - vUp, ep.ep_vPos + vRight - vUp,
                                   ep.ep_vPos + vRight + vUp};
    prtAddParticleCorners(avCorners, ep.ep_iTexturePart, colMultiply(ep.ep_colColor, pfc_colFade), 0);
    boxAbs.Include(ep.ep_vPos);
  }
  prtRenderParticles();
  return TRUE;
}

namespace {

constexpr SDeclEnumEntry _adeeExplosionFlags[] = {
  {EF_FLASH, "EF_FLASH", "Flash"},
  {EF_FLARES, "EF_FLARES", "Flares"},
  {EF_CORE, "EF_CORE", "Core"},
  {EF_DEBRIS, "EF_DEBRIS", "Debris"},
  {EF_FIREBALLS, "EF_FIREBALLS", "Fireballs"},
  {EF_SMOKE, "EF_SMOKE", "Smoke"},
};

constexpr SDeclMember _admFlash[] = {
  MD_MEMBER(CExplosionFlashParams, efp_fFadeInDuration, "FLOAT").Display("Fade in duration"),
  MD_MEMBER(CExplosionFlashParams, efp_fFadeOutDuration, "FLOAT").Display("Fade out duration"),
  MD_MEMBER(CExplosionFlashParams, efp_fMaxSize, "FLOAT").Display("Max size"),
};
constexpr SDeclMember _admFlares[] = {
  MD_MEMBER(CExplosionFlaresParams, efp_ctFlares, "INDEX").Display("Count"),
  MD_MEMBER(CExplosionFlaresParams, efp_vSize, "Vector2f").Display("Size"),
  MD_MEMBER(CExplosionFlaresParams, efp_fStartFadeOut, "FLOAT").Display("Start fade out"),
  MD_MEMBER(CExplosionFlaresParams, efp_fFadeOutDuration, "FLOAT").Display("Fade out duration"),
  MD_MEMBER(CExplosionFlaresParams, efp_fMaxStartTime, "FLOAT").Display("Max start time"),
};
constexpr SDeclMember _admCore[] = {
  MD_MEMBER(CExplosionCoreParams, ecp_ctParticles, "INDEX").Display("Count"),
  MD_MEMBER(CExplosionCoreParams, ecp_fSize, "FLOAT").Display("Particle size"),
  MD_MEMBER(CExplosionCoreParams, ecp_fStartFadeOut, "FLOAT").Display("Start fade out"),
  MD_MEMBER(CExplosionCoreParams, ecp_fFadeOutDuration, "FLOAT").Display("Fade out duration"),
  MD_MEMBER(CExplosionCoreParams, ecp_fMinInitVel, "FLOAT").Display("Min initial velocity"),
  MD_MEMBER(CExplosionCoreParams, ecp_fMaxInitVel, "FLOAT").Display("Max initial velocity"),
  MD_MEMBER(CExplosionCoreParams, ecp_fDecay, "FLOAT").Display("Velociy exponential decay"),
};
constexpr SDeclMember _admExpand[] = {
  MD_MEMBER(CExplosionExpandParams, eep_ctParticles, "INDEX").Display("Count"),
  MD_MEMBER(CExplosionExpandParams, eep_fStartTime, "FLOAT").Display("Start time"),
  MD_MEMBER(CExplosionExpandParams, eep_fStartFadeOut, "FLOAT").Display("Start fade out"),
  MD_MEMBER(CExplosionExpandParams, eep_fFadeOutDuration, "FLOAT").Display("Fade out duration"),
  MD_MEMBER(CExplosionExpandParams, eep_vInitSize, "Vector2f").Display("Initial size"),
  MD_MEMBER(CExplosionExpandParams, eep_fDecay, "FLOAT").Display("Velocity exponential decay"),
  MD_MEMBER(CExplosionExpandParams, eep_fMinInitVel, "FLOAT").Display("Min initial velocity"),
  MD_MEMBER(CExplosionExpandParams, eep_fMaxInitVel, "FLOAT").Display("Max initial velocity"),
};
constexpr SDeclMember _admDebris[] = {
  MD_MEMBER(CExplosionDebrisParams, edp_ctParticles, "INDEX").Display("Count"),
  MD_MEMBER(CExplosionDebrisParams, edp_fLifeTime, "FLOAT").Display("Life time"),
  MD_MEMBER(CExplosionDebrisParams, edp_fMinInitVel, "FLOAT").Display("Min initial velocity"),
  MD_MEMBER(CExplosionDebrisParams, edp_fMaxInitVel, "FLOAT").Display("Max initial velocity"),
  MD_MEMBER(CExplosionDebrisParams, edp_fDecay, "FLOAT").Display("Velocity exponential decay"),
  MD_MEMBER(CExplosionDebrisParams, edp_fSize, "FLOAT").Display("Size"),
};
constexpr SDeclMember _admParticle[] = {
  MD_MEMBER(CExplosionParticle, ep_vPos, "Vector3f").Alias("1"),
  MD_MEMBER(CExplosionParticle, ep_vDirY, "Vector3f").Alias("2"),
  MD_MEMBER(CExplosionParticle, ep_vSize, "Vector2f").Alias("3"),
  MD_MEMBER(CExplosionParticle, ep_iTexturePart, "INDEX").Alias("4"),
  MD_MEMBER(CExplosionParticle, ep_colColor, "COLOR").Alias("5"),
};
constexpr SDeclMember _admInstance[] = {
  MD_MEMBER(CExplosionParticleEffectInstance, epei_aepParticles, mdByIndex(0)).Alias("1"),
  MD_MEMBER(CExplosionParticleEffectInstance, epei_aiSortedParticles, mdByIndex(1)).Alias("2"),
};
constexpr SDeclMember _admExplosion[] = {
  MD_MEMBER(CExplosionParticleEffect, epe_efpFlash, "CExplosionFlashParams").Display("Flash").Alias("8"),
  MD_MEMBER(CExplosionParticleEffect, epe_efpFlares, "CExplosionFlaresParams").Display("Flares").Alias("9"),
  MD_MEMBER(CExplosionParticleEffect, epe_ecpCore, "CExplosionCoreParams").Display("Core").Alias("10"),
  MD_MEMBER(CExplosionParticleEffect, epe_eepFireball, "CExplosionExpandParams").Display("Fireball").Alias("11"),
  MD_MEMBER(CExplosionParticleEffect, epe_eepSmoke, "CExplosionExpandParams").Display("Smoke").Alias("12"),
  MD_MEMBER(CExplosionParticleEffect, epe_edpDebris, "CExplosionDebrisParams").Display("Debris").Alias("13"),
  MD_MEMBER(CExplosionParticleEffect, epe_vWindVelocity, "Vector3f").Display("Wind velocity").Alias("6"),
  MD_MEMBER(CExplosionParticleEffect, epe_efVisible, "ExplosionFlags").Display("Visible parts").Alias("7"),
  MD_MEMBER(CExplosionParticleEffect, epe_iRndGen, "INDEX").Display("Random generator").Alias("14"),
};

constexpr SDeclRecord _adrExplosion[] = {
  mdStaticStackArrayType(0, "CStaticStackArray<CExplosionParticle>", "CExplosionParticle"),
  mdStaticStackArrayType(1, "CStaticStackArray<INDEX>", "INDEX"),
  mdFlagSet<ExplosionFlags>("ExplosionFlags", _adeeExplosionFlags),
  mdStruct<CExplosionFlashParams>("CExplosionFlashParams").Members(_admFlash),
  mdStruct<CExplosionFlaresParams>("CExplosionFlaresParams").Members(_admFlares),
  mdStruct<CExplosionCoreParams>("CExplosionCoreParams").Members(_admCore),
  mdStruct<CExplosionExpandParams>("CExplosionExpandParams").Members(_admExpand),
  mdStruct<CExplosionDebrisParams>("CExplosionDebrisParams").Members(_admDebris),
  mdStruct<CExplosionParticle>("CExplosionParticle").Members(_admParticle),
  mdStruct<CExplosionParticleEffectInstance>("CExplosionParticleEffectInstance").Base("CParticleEffectInstance")
    .Members(_admInstance),
  mdStruct<CExplosionParticleEffect>("CExplosionParticleEffect").Base("CParticleEffect").Members(_admExplosion),
};

}  // namespace

MD_DECLARE_BLOCK("Engine", "Effects/ExplosionParticleEffect", _adrExplosion);
