#include "Engine/Effects/Particles/Kinds/CloudsParticleEffect.h"
#include "Engine/Effects/Instances/ParticleFrameContext.h"
#include "Engine/Effects/Instances/ParticleRendering.h"
#include "Engine/Base/Color/ColorFunctions.h"
#include "Engine/Base/Math/Random.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareGlueWith.h"
#include "Engine/Reflection/Values/MetaValue.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include <algorithm>
#include <cmath>

// Clouds stored before this format had colours twice as bright.
#define CPE_FORMAT_HALVED_COLORS 10
// Clouds stored before this format drew streaks without a material.
#define CPE_FORMAT_STREAK_MATERIAL 12

static constexpr FLOAT CPE_DEGREES = 3.14159265358979f / 180.0f;
static constexpr DOUBLE CPE_2PI = 6.283185307179586;

CDataType *CCloudsParticleEffectInstance::mdGetDataType(void) const {
  return mdTypeOf<CCloudsParticleEffectInstance>();
}

CDataType *CCloudsParticleEffect::mdGetDataType(void) const { return mdTypeOf<CCloudsParticleEffect>(); }

COLOR pfxHalveColor(COLOR col) { return (col & 0xFF000000UL) | ((col >> 1) & 0x007F7F7FUL); }

void CCloudsParticleEffect::OnAfterRead(void) {
  CParticleEffect::OnAfterRead();
  if (cpe_slReadFormat < 0) return;
  if (cpe_slReadFormat < CPE_FORMAT_HALVED_COLORS) {
    cpe_colCloudColor1 = pfxHalveColor(cpe_colCloudColor1);
    cpe_colCloudColor2 = pfxHalveColor(cpe_colCloudColor2);
    cpe_colStreaksColor1 = pfxHalveColor(cpe_colStreaksColor1);
    cpe_colStreaksColor2 = pfxHalveColor(cpe_colStreaksColor2);
  }
  if (cpe_slReadFormat < CPE_FORMAT_STREAK_MATERIAL) {
    cpe_pspStreakMaterial = pfxNewPlainMaterial(pe_prRendering, cpe_petStreakTexture.et_ptxTexture.Get());
    // From now on the material owns the texture.
    cpe_petStreakTexture.et_ptxTexture = nullptr;
  }
}

// A value between two by a factor.
static FLOAT CloudsLerp(FLOAT fMin, FLOAT fMax, FLOAT f) { return fMin + (fMax - fMin) * f; }

Vector3f CCloudsParticleEffect::GetCloudPosition(INDEX iCloud, const Vector3f &vCentre, DOUBLE dNow) const {
  const Vector3f &vR = mthGetRandomVector(cpe_iRndBase + iCloud * 3);
  const FLOAT fRadius = CloudsLerp(cpe_fRMin, cpe_fRMax, vR.x);
  const FLOAT fPitch = CloudsLerp(cpe_fPMin, cpe_fPMax, vR.y) * CPE_DEGREES;
  // The whole sky turns once per rotation period.
  DOUBLE dTurn = 0.0;
  if (cpe_fRotPeriod > 0.0f) dTurn = std::fmod(dNow, (DOUBLE)cpe_fRotPeriod) / cpe_fRotPeriod * CPE_2PI;
  const FLOAT fHeading = (FLOAT)(vR.z * CPE_2PI + dTurn);
  const FLOAT fFlat = std::cos(fPitch) * fRadius;
  // Extra curvature bends the shell down towards its rim.
  const FLOAT fY = std::sin(fPitch) * fRadius - cpe_fExtraCurvature * fFlat * fFlat / std::max(fRadius, 1e-3f);
  return vCentre + Vector3f(std::sin(fHeading) * fFlat, fY, std::cos(fHeading) * fFlat);
}

BOOL CCloudsParticleEffect::UpdateAndRender(CEffectInstance &, CParticleEffectInstance &, Box3f &boxAbs,
                                            const QuatVect &qvPlacement, const Vector3f &, BOOL bEmitting, BOOL,
                                            FLOAT) {
  if (pe_bDisappearWithParent && pfc_pmrParent == nullptr) return FALSE;
  if (!bEmitting || cpe_ctClouds <= 0) return FALSE;
  static const IDENT idScope("Clouds particles");
  CProfileScope ps(idScope);
  const DOUBLE dNow = (DOUBLE)tim_tmCurrentTime.value / 4294967296.0;
  const FLOAT fStretch = pfc_fStretch;
  const FLOAT fSizeFactor = (pe_ulDAFFlags & DAF_SIZE) ? pfc_fSizeFactor : 1.0f;
  const Vector3f vCentre = qvPlacement.v;
  // The colours cycle once per blend period, each cloud from its own phase.
  auto Blend = [&](COLOR col1, COLOR col2, FLOAT fPhase) {
    DOUBLE d = fPhase;
    if (cpe_fBlendPeriod > 0.0f) d += std::fmod(dNow, (DOUBLE)cpe_fBlendPeriod) / cpe_fBlendPeriod;
    const FLOAT f = 0.5f - 0.5f * (FLOAT)std::cos(d * CPE_2PI);
    return colMultiply(colLerp(col1, col2, (INDEX)std::lround(f * 255.0f)), pfc_colFade);
  };
  const INDEX ctClouds = std::min<INDEX>(cpe_ctClouds, 65536);
  if (cpe_bCloudsVisible) {
    SetUpParticleDrawing();
    const INDEX ctFrames = GetFrameCount();
    for (INDEX i = 0; i < ctClouds; i++) {
      const Vector3f vPos = GetCloudPosition(i, vCentre, dNow) * fStretch + vCentre * (1.0f - fStretch);
      const Vector3f &vR = mthGetRandomVector(cpe_iRndBase + i * 3 + 1);
      const FLOAT fSize = cpe_fSize * (1.0f + (vR.x - 0.5f) * 2.0f * cpe_fRndSizeRatio) * fStretch * fSizeFactor;
      const COLOR col = Blend(cpe_colCloudColor1, cpe_colCloudColor2, vR.y);
      prtAddParticleQuad(vPos, fSize, (FLOAT)(vR.z * CPE_2PI), (INDEX)(vR.z * ctFrames) % ctFrames, col, 0);
      boxAbs.Include(vPos);
    }
    prtRenderParticles();
  }
  if (cpe_bStreaksVisible && cpe_ctStreaksPerCloud > 0) {
    prtSetupParticleEffect(cpe_pspStreakMaterial.Get(), nullptr);
    cpe_petStreakTexture.BuildFrameTable();
    const Vector3f vSun = vCentre + cpe_vSunPos * fStretch;
    const INDEX ctStreaks = std::min<INDEX>(cpe_ctStreaksPerCloud, 64);
    for (INDEX i = 0; i < ctClouds; i++) {
      const Vector3f vCloud = GetCloudPosition(i, vCentre, dNow) * fStretch + vCentre * (1.0f - fStretch);
      for (INDEX s = 0; s < ctStreaks; s++) {
        const Vector3f &vR = mthGetRandomVector(cpe_iRndBase + 7 * i + 131 * s + 2);
        // Streaks start around the cloud and reach part of the way to the sun.
        const Vector3f vJitter = (vR - Vector3f(0.5f, 0.5f, 0.5f)) * (cpe_fSize * cpe_fStreaksRndMoveRatio * fStretch);
        const Vector3f vFrom = vCloud + vJitter;
        FLOAT fReach = cpe_fStreaksConePercentage / 100.0f;
        if (cpe_fStreakPulsatingPeriod > 0.0f) {
          const DOUBLE dPulse = std::fmod(dNow + vR.x * cpe_fStreakPulsatingPeriod, (DOUBLE)cpe_fStreakPulsatingPeriod);
          fReach *= 1.0f + cpe_fStreakPulsatingRatio * (FLOAT)std::sin(dPulse / cpe_fStreakPulsatingPeriod * CPE_2PI);
        }
        Vector3f vTo = vFrom + (vSun - vFrom) * fReach;
        vTo.y += cpe_fRelStreakEndY * fStretch;
        const FLOAT fWidth = (cpe_fStreakSize + vR.y * cpe_fRndStreakSize) * fStretch * fSizeFactor;
        prtAddParticleLine(vFrom, vTo, fWidth, 0, Blend(cpe_colStreaksColor1, cpe_colStreaksColor2, vR.z), 0);
      }
    }
    prtRenderParticles();
  }
  return TRUE;
}

namespace {

// Notes the format of the clouds part in the file.
void ReadCloudsNotingFormat_t(CExceptionContext &ec, CMetaValue &mv) {
  const BOOL bOwnPart = mv.mv_pdtDeclared == mdTypeOf<CCloudsParticleEffect>();
  const SLONG slFormat = mv.mv_pdtStored != nullptr ? mv.mv_pdtStored->dt_slFormat : -1;
  mdReadDefault_t(ec, mv);
  if (bOwnPart && mv.mv_pvValue != nullptr) static_cast<CCloudsParticleEffect *>(mv.mv_pvValue)->cpe_slReadFormat = slFormat;
}
constexpr auto _adoClouds = mdGlueWith<CCloudsParticleEffect>({{DTOB_READ, &mdOperationOf<&ReadCloudsNotingFormat_t>}});

constexpr SDeclMember _admClouds[] = {
  MD_MEMBER(CCloudsParticleEffect, cpe_ctClouds, "INDEX").Display("Clouds count").Alias("1"),
  MD_MEMBER(CCloudsParticleEffect, cpe_fRMin, "FLOAT").Display("Radius min").Alias("2"),
  MD_MEMBER(CCloudsParticleEffect, cpe_fRMax, "FLOAT").Display("Radius max").Alias("3"),
  MD_MEMBER(CCloudsParticleEffect, cpe_fPMin, "FLOAT").Display("P min").Alias("4"),
  MD_MEMBER(CCloudsParticleEffect, cpe_fPMax, "FLOAT").Display("P max").Alias("5"),
  MD_MEMBER(CCloudsParticleEffect, cpe_fSize, "FLOAT").Display("Size").Alias("6"),
  MD_MEMBER(CCloudsParticleEffect, cpe_fRndSizeRatio, "FLOAT").Display("Rnd size ratio").Alias("7"),
  MD_MEMBER(CCloudsParticleEffect, cpe_fRotPeriod, "FLOAT").Display("Rotation period").Alias("8"),
  MD_MEMBER(CCloudsParticleEffect, cpe_fBlendPeriod, "FLOAT").Display("Blend period").Alias("9"),
  MD_MEMBER(CCloudsParticleEffect, cpe_fExtraCurvature, "FLOAT").Display("Extra curvature").Alias("10"),
  MD_MEMBER(CCloudsParticleEffect, cpe_colCloudColor1, "COLOR").Display("Cloud color 1").Alias("11"),
  MD_MEMBER(CCloudsParticleEffect, cpe_colCloudColor2, "COLOR").Display("Cloud color 2").Alias("12"),
  MD_MEMBER(CCloudsParticleEffect, cpe_bCloudsVisible, "BOOL").Display("Clouds visible").Alias("13"),
  MD_MEMBER(CCloudsParticleEffect, cpe_bStreaksVisible, "BOOL").Display("Streaks visible").Alias("26"),
  MD_MEMBER(CCloudsParticleEffect, cpe_vSunPos, "Vector3f").Display("Sun position").Alias("14"),
  MD_MEMBER(CCloudsParticleEffect, cpe_colStreaksColor1, "COLOR").Display("Streaks color 1").Alias("28"),
  MD_MEMBER(CCloudsParticleEffect, cpe_colStreaksColor2, "COLOR").Display("Streaks color 2").Alias("29"),
  MD_MEMBER(CCloudsParticleEffect, cpe_fStreaksConePercentage, "FLOAT").Display("Streaks cone ()").Alias("16"),
  MD_MEMBER(CCloudsParticleEffect, cpe_fStreakSize, "FLOAT").Display("Streak size").Alias("17"),
  MD_MEMBER(CCloudsParticleEffect, cpe_fRndStreakSize, "FLOAT").Display("Rnd streak size").Alias("18"),
  MD_MEMBER(CCloudsParticleEffect, cpe_fStreaksRndMoveRatio, "FLOAT").Display("Streaks rnd move ratio").Alias("19"),
  MD_MEMBER(CCloudsParticleEffect, cpe_ctStreaksPerCloud, "INDEX").Display("Streaks per cloud").Alias("20"),
  MD_MEMBER(CCloudsParticleEffect, cpe_fStreakPulsatingRatio, "FLOAT").Display("Streak pulsating ratio").Alias("21"),
  MD_MEMBER(CCloudsParticleEffect, cpe_fStreakPulsatingPeriod, "FLOAT").Display("Streak pulsating period").Alias("22"),
  MD_MEMBER(CCloudsParticleEffect, cpe_petStreakTexture, "CParticleEffectTexture").Display("Streak texture parts")
    .Alias("23"),
  MD_MEMBER(CCloudsParticleEffect, cpe_pspStreakMaterial, mdByIndex(0)).Display("Streak material").Alias("31"),
  MD_MEMBER(CCloudsParticleEffect, cpe_iRndBase, "INDEX").Display("Rnd base").Alias("25"),
  MD_MEMBER(CCloudsParticleEffect, cpe_fRelStreakEndY, "FLOAT").Display("Relative streak end Y").Alias("30"),
};

constexpr SDeclRecord _adrClouds[] = {
  mdSmartPointerType(0, "Ptr<CShaderPreset>", "CShaderPreset"),
  mdStruct<CCloudsParticleEffectInstance>("CCloudsParticleEffectInstance").Base("CParticleEffectInstance"),
  mdStruct<CCloudsParticleEffect>("CCloudsParticleEffect").Base("CParticleEffect").Format(12).Members(_admClouds)
    .Operations(mdListOf(_adoClouds)),
};

}  // namespace

MD_DECLARE_BLOCK("Engine", "Effects/CloudsParticleEffect", _adrClouds);
