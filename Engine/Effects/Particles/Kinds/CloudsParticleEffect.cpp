/*
 * Computes a dome of cloud quads and the light streaks below them anew for each frame, from the
 * effect's age and the shared random table. UpdateAndRender asks GetCloud for one cloud at a time,
 * adds it to the particle output as two overlaid frames, and lets AddCloudStreaks collect that
 * cloud's streaks in a local array. The streaks are drawn in a second pass with their own
 * material, so the clouds have to be rendered first. When an effect is read, the read hook at the
 * end notes the stored format and OnAfterRead uses it to upgrade older data.
 */
#include "Engine/Effects/Particles/Kinds/CloudsParticleEffect.h"
#include "Engine/Effects/Particles/Kinds/ClosedFormHelpers.h"
#include "Engine/Effects/Instances/EffectInstance.h"
#include "Engine/Effects/Instances/ParticleFrameContext.h"
#include "Engine/Effects/Instances/ParticleRendering.h"
#include "Engine/Base/Color/ColorFunctions.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/World/Entities/Entity.h"
#include "Engine/Reflection/Declare/DeclareGlueWith.h"
#include "Engine/Reflection/Values/MetaValue.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include <algorithm>
#include <cmath>

// Clouds stored before this format had colours twice as bright.
#define CPE_FORMAT_HALVED_COLORS 10
// Clouds stored before this format drew streaks without a material.
#define CPE_FORMAT_STREAK_MATERIAL 12


CDataType *CCloudsParticleEffectInstance::mdGetDataType(void) const {
  return mdTypeOf<CCloudsParticleEffectInstance>();
}

CDataType *CCloudsParticleEffect::mdGetDataType(void) const { return mdTypeOf<CCloudsParticleEffect>(); }

// The shift moves each channel's lowest bit into the top of the channel below, and the 7F masks
// remove it there: 0xFFFF8001 becomes 0xFF7F4000.
COLOR pfxHalveColor(COLOR col) { return (col & 0xFF000000UL) | ((col >> 1) & 0x007F7F7FUL); }

// The base class upgrades first. The two steps here are independent: format 9 gets both, 10 and 11
// only the streak material, and 12 neither.
void CCloudsParticleEffect::OnAfterRead(void) {
  CParticleEffect::OnAfterRead();
  // A negative format means that the read hook noted none, as for an effect made in memory, whose
  // colours and material are already in the present form.
  if (cpe_slReadFormat < 0) return;
  if (cpe_slReadFormat < CPE_FORMAT_HALVED_COLORS) {
    cpe_colCloudColor1 = pfxHalveColor(cpe_colCloudColor1);
    cpe_colCloudColor2 = pfxHalveColor(cpe_colCloudColor2);
    cpe_colStreaksColor1 = pfxHalveColor(cpe_colStreaksColor1);
    cpe_colStreaksColor2 = pfxHalveColor(cpe_colStreaksColor2);
  }
  // The material has to be made before the texture reference is dropped, because it is built from
  // that texture.
  if (cpe_slReadFormat < CPE_FORMAT_STREAK_MATERIAL) {
    cpe_pspStreakMaterial = pfxNewPlainMaterial(pe_prRendering, cpe_petStreakTexture.et_ptxTexture.Get());
    // From now on the material owns the texture.
    cpe_petStreakTexture.et_ptxTexture = nullptr;
  }
}

// However large the counts in a file, a sky shows at most this many clouds
// and each cloud at most this many streaks.
#define CPE_MAX_CLOUDS 4096
// With the limit on clouds this bounds one frame at 4096 x 64 = 262144 streaks.
#define CPE_MAX_STREAKS_PER_CLOUD 64
// No cloud or streak is smaller than this.
static constexpr FLOAT CPE_SMALLEST_SIZE = 0.001f;

// A size held to the smallest (also when it is not a number).
static FLOAT CloudsSize(FLOAT f) { return f >= CPE_SMALLEST_SIZE ? f : CPE_SMALLEST_SIZE; }

// The two ramps overlap, so that at least one frame is at full opacity at every blend from 0 to 1:
// 0.25 gives A 255 and B 127, 0.5 gives 255 for both, 0.75 gives A 127 and B 255. A blend outside
// 0..1, or one that is not a number, makes both 0.
void CCloudsParticleEffect::GetBlendOpacities(FLOAT fBlend, INDEX &iAlphaA, INDEX &iAlphaB) {
  FLOAT fA = 0.0f, fB = 0.0f;
  if (fBlend >= 0.0f && fBlend <= 1.0f) {
    fA = fBlend <= 0.5f ? 1.0f : (1.0f - fBlend) / 0.5f;
    fB = fBlend < 0.5f ? fBlend / 0.5f : 1.0f;
  }
  iAlphaA = (INDEX)(std::clamp(fA, 0.0f, 1.0f) * 255.0f);
  iAlphaB = (INDEX)(std::clamp(fB, 0.0f, 1.0f) * 255.0f);
}

// A pure function of its arguments and the effect's parameters, so the same cloud at the same time
// comes out the same. Two random entries, at base + c and base + 2c, fix what lasts for the cloud;
// entries shifted by the frame number give what changes from frame to frame.
SCloudSprite CCloudsParticleEffect::GetCloud(INDEX iCloud, const Vector3f &vCentre, FLOAT fTime,
                                             INDEX ctFrames) const {
  SCloudSprite cs;
  const ULONG ulBase = (ULONG)cpe_iRndBase, ulCloud = (ULONG)iCloud;
  const ULONG kA = ulBase + ulCloud, kB = ulBase + 2 * ulCloud;
  const INDEX n = std::max<INDEX>(ctFrames, 1);
  // Each cloud runs through the frames from its own random one, one frame
  // per blend period, crossfading into the next; without a period it
  // stays at its random frame.
  const DOUBLE dPeriod = pfxFiniteOrZero(cpe_fBlendPeriod);
  // The start frame is the random entry times the frame count: 0.6 with 4 frames gives frame 2.
  DOUBLE dFrame = std::trunc((DOUBLE)pfxRandomVectorAt(kA).x * n), dBlend = 0.0;
  if (dPeriod != 0.0) {
    // The random start is turned into a time offset. With a period of 10, an entry of 0.6, 4
    // frames and a time of 13, dU is 24 + 13 = 37, which is frame 3 at a blend of 0.7, fading into
    // frame 0.
    const DOUBLE dU = dPeriod * pfxRandomVectorAt(kA).x * n + fTime;
    dFrame = std::trunc(dU / dPeriod);
    dBlend = (dU - dFrame * dPeriod) / dPeriod;
  }
  // std::fmod keeps the sign of the frame, so a negative one is moved up into range: -1 of 4
  // becomes 3. A result that is not finite picks frame 0.
  DOUBLE dA = std::fmod(dFrame, (DOUBLE)n);
  if (dA < 0.0) dA += n;
  cs.cs_iFrameA = std::isfinite(dA) ? std::min((INDEX)dA, n - 1) : 0;
  cs.cs_iFrameB = (cs.cs_iFrameA + 1) % n;
  const FLOAT f = std::isfinite(dBlend) ? (FLOAT)dBlend : 0.0f;
  cs.cs_fBlend = f;
  GetBlendOpacities(f, cs.cs_iAlphaA, cs.cs_iAlphaB);

  const Vector3f &vA = pfxRandomVectorAt(kA), &vB = pfxRandomVectorAt(kB);
  const FLOAT fRadius = cpe_fRMin + vA.z * (cpe_fRMax - cpe_fRMin);
  // The extra curvature lengthens the radius here and is taken off the height of the corners
  // below. A cloud straight overhead thus stays at its radius while lower ones move outwards and
  // down: radius 20 with curvature 30 gives 50 - 30 = 20 at 90 degrees, but about 35.4 - 30 = 5.4
  // at 45 degrees.
  const FLOAT fDistance = fRadius + cpe_fExtraCurvature;
  const FLOAT fRotPeriod = pfxFiniteOrZero(cpe_fRotPeriod);
  // Radians per second, with a random factor for each cloud so that they drift apart. An entry of
  // 0.5 gives the factor 1, so a period of 60 turns the cloud by -1/60 radian per second; a period
  // of 0 holds it still.
  const FLOAT fTurning = fRotPeriod == 0.0f ? 0.0f : -((vB.x - 0.5f) * 1.75f + 1.0f) / fRotPeriod;
  const FLOAT fAzimuth = vB.y * 6.2831855f + (fTime - fRotPeriod) * fTurning;
  // The product of the two constants is pi / 180: 90 degrees become about 1.5708 radians.
  const FLOAT fElevation = (cpe_fPMin + vB.z * (cpe_fPMax - cpe_fPMin)) * 3.1415927f * 0.0055555557f;

  const ULONG ulA = (ULONG)cs.cs_iFrameA, ulB = (ULONG)cs.cs_iFrameB;
  // The size depends on the frame number as well as the cloud. When frame B becomes the next frame
  // A it brings its size along, so the size does not jump at the change. With ratio 0.5 and size
  // 3, an entry of 0 gives 1.5 and an entry of 1 gives 3.
  const FLOAT fSizeA = CloudsSize((pfxRandomVectorAt(ulA + kA).x * cpe_fRndSizeRatio + 0.5f) * cpe_fSize);
  const FLOAT fSizeB = CloudsSize((pfxRandomVectorAt(ulB + kA).x * cpe_fRndSizeRatio + 0.5f) * cpe_fSize);
  cs.cs_fSize = CloudsSize(fSizeA + f * (fSizeB - fSizeA));
  const FLOAT h = cs.cs_fSize / 2.0f;

  // The dome's frame turns by the azimuth about the vertical and tilts by
  // the elevation; the effect's rotation does not turn it.
  const FLOAT fSinAz = std::sin(fAzimuth), fCosAz = std::cos(fAzimuth);
  const FLOAT fSinEl = std::sin(fElevation), fCosEl = std::cos(fElevation);
  // Tilt first, then turn, written row by row. It takes the point (0, 0, -d) to the height d x
  // sin(elevation), so positive pitches lie above the centre.
  const Matrix33f m(fCosAz, fSinAz * fSinEl, fSinAz * fCosEl, 0.0f, fCosEl, -fSinEl, -fSinAz, fCosAz * fSinEl,
                    fCosAz * fCosEl);
  // Top left, bottom left, bottom right, top right, on a square lying across the line to the
  // dome's centre. AddCloudStreaks relies on this order for its edges and its normal.
  const Vector3f avLocal[4] = {Vector3f(-h, h, -fDistance), Vector3f(-h, -h, -fDistance),
                               Vector3f(h, -h, -fDistance), Vector3f(h, h, -fDistance)};
  for (INDEX i = 0; i < 4; i++) {
    cs.cs_avCorners[i] = vCentre + m * avLocal[i] - Vector3f(0.0f, cpe_fExtraCurvature, 0.0f);
  }

  // Colours are picked by frame number like the sizes, for the same smooth change, but from the
  // cloud's second random entry, which keeps them apart from the size.
  const COLOR colA = colLerp(cpe_colCloudColor1, cpe_colCloudColor2,
                             pfxBlendFactor(pfxRandomVectorAt(ulA + kB).y));
  const COLOR colB = colLerp(cpe_colCloudColor1, cpe_colCloudColor2,
                             pfxBlendFactor(pfxRandomVectorAt(ulB + kB).y));
  cs.cs_col = colLerp(colA, colB, pfxBlendFactor(f));
  return cs;
}

// Works on the finished corners of GetCloud and follows the same two frames and blend, so the
// streaks change in step with their cloud. A cloud outside the cone adds nothing.
void CCloudsParticleEffect::AddCloudStreaks(const SCloudSprite &cs, INDEX iCloud, const Vector3f &vCentre,
                                            const Vector3f &vSun, FLOAT fTime, FLOAT fConeCos,
                                            CStaticStackArray<SCloudStreak> &acs, Box3f &boxAbs) const {
  const Vector3f *av = cs.cs_avCorners;
  const Vector3f vMid = (av[0] + av[2]) * 0.5f;
  // With the corner order of GetCloud this normal points from the cloud to the inside of the dome,
  // so the facing is high when the sun stands behind the cloud as seen from the centre.
  const Vector3f vNormal = Normalize(Cross(av[2] - av[1], av[0] - av[1]));
  const Vector3f vFromSun = Normalize(vMid - vSun);
  const FLOAT fFacing = Dot(vFromSun, vNormal);
  // Only clouds lit from within the cone around their normal.
  if (!(fFacing > fConeCos)) return;
  // 0 at the edge of the cone and 1 on its axis, so streaks fade in as a cloud turns into the
  // light. A cone cosine of 0.7071 and a facing of 0.9 give about 0.66.
  const FLOAT fInCone = (fFacing - fConeCos) / (1.0f - fConeCos);
  const FLOAT fPulsating = std::clamp(pfxFiniteOrZero(cpe_fStreakPulsatingRatio), 0.0f, 1.0f);
  const FLOAT fPulsePeriod = pfxFiniteOrZero(cpe_fStreakPulsatingPeriod);
  const Vector3f vWidthDir = Normalize(Cross(vFromSun, vMid - vCentre));
  const ULONG kC = (ULONG)cpe_iRndBase + 3 * (ULONG)iCloud;
  const COLOR colBase = colLerp(cpe_colStreaksColor1, cpe_colStreaksColor2, pfxBlendFactor(pfxRandomVectorAt(kC).y));
  const Vector3f vEdge1 = Normalize(av[3] - av[0]), vEdge2 = Normalize(av[1] - av[0]);
  // Offsets run from -0.5 to 0.5 of this for table entries of 0 to 1, so a move ratio of 1 spreads
  // the starts over the whole sprite.
  const FLOAT fSpread = cs.cs_fSize * cpe_fStreaksRndMoveRatio;
  const FLOAT f = cs.cs_fBlend;
  const ULONG ulA = (ULONG)cs.cs_iFrameA, ulB = (ULONG)cs.cs_iFrameB;
  const FLOAT fEndY = vCentre.y + cpe_fRelStreakEndY;
  const INDEX ctStreaks = std::clamp<INDEX>(cpe_ctStreaksPerCloud, 0, CPE_MAX_STREAKS_PER_CLOUD);
  for (INDEX j = 0; j < ctStreaks; j++) {
    const ULONG ulJ = (ULONG)j;
    const FLOAT fWidthA = CloudsSize((pfxRandomVectorAt(ulA + kC + ulJ).x * cpe_fRndStreakSize + 0.5f) * cpe_fStreakSize);
    const FLOAT fWidthB = CloudsSize((pfxRandomVectorAt(ulB + kC + ulJ).x * cpe_fRndStreakSize + 0.5f) * cpe_fStreakSize);
    const FLOAT fWidth = CloudsSize(fWidthA + f * (fWidthB - fWidthA));
    // Without a pulsating period the streak does not pulse.
    FLOAT fPulse = -1.0f;
    if (fPulsePeriod != 0.0f) {
      fPulse = std::sin(6.2831855f * (pfxRandomVectorAt(kC + ulJ).z - 0.5f + fTime) / fPulsePeriod);
    }
    // The pulse of -1..1 becomes a dimming of 0..ratio. A ratio of 0.4 swings the streak between
    // 1.0 and 0.6 of its strength in the cone, and the pulse of -1 set above leaves it undimmed.
    const FLOAT fVisible = (1.0f - (fPulse + 1.0f) * 0.5f * fPulsating) * fInCone;
    // The extra 1 in the index keeps a streak's position from following the entry that gave its
    // own width.
    const Vector3f &vOffsetA = pfxRandomVectorAt(ulA + kC + 1 + ulJ), &vOffsetB = pfxRandomVectorAt(ulB + kC + 1 + ulJ);
    const Vector3f vStartA = vMid + vEdge1 * ((vOffsetA.x - 0.5f) * fSpread) + vEdge2 * ((vOffsetA.y - 0.5f) * fSpread);
    const Vector3f vStartB = vMid + vEdge1 * ((vOffsetB.x - 0.5f) * fSpread) + vEdge2 * ((vOffsetB.y - 0.5f) * fSpread);
    const Vector3f vStart = vStartA + (vStartB - vStartA) * f;
    SCloudStreak st;
    st.cs_avCorners[0] = vStart - vWidthDir * (fWidth / 2.0f);
    st.cs_avCorners[3] = vStart + vWidthDir * (fWidth / 2.0f);
    // The rays from the sun through the top corners, cut at the end height;
    // a corner at the sun's height casts no ray.
    BOOL bCast = TRUE;
    for (INDEX iTop : {0, 3}) {
      const FLOAT fBelowSun = std::abs(st.cs_avCorners[iTop].y - vSun.y);
      // Scales the ray from the sun so that it ends at fEndY: with the sun at 30, a corner at 20
      // and an end height of 0, the factor is 3 and the ray reaches 30 - 10 x 3 = 0.
      const FLOAT fScale = (vSun.y - fEndY) / fBelowSun;
      if (!(fBelowSun > 0.0f) || !std::isfinite(fScale)) bCast = FALSE;
      st.cs_avCorners[iTop == 0 ? 1 : 2] = vSun + (st.cs_avCorners[iTop] - vSun) * fScale;
    }
    if (!bCast) continue;
    // Fading starts from 0 in all four bytes, so colour and alpha sink together.
    st.cs_col = colLerp(0x00000000UL, colBase, pfxBlendFactor(fVisible));
    acs.Push() = st;
    for (const Vector3f &v : st.cs_avCorners) boxAbs.Include(v);
  }
}

// Returns FALSE without drawing when emission has stopped, or when the effect should vanish with a
// parent that is gone; otherwise TRUE, even with no clouds.
BOOL CCloudsParticleEffect::UpdateAndRender(CEffectInstance &ei, CParticleEffectInstance &, Box3f &boxAbs,
                                            const QuatVect &qvPlacement, const Vector3f &, BOOL bEmitting, BOOL,
                                            FLOAT) {
  if ((pe_bDisappearWithParent && pfc_pmrParent == nullptr) || !bEmitting) return FALSE;
  static const IDENT idScope("Cloud particles");
  CProfileScope ps(idScope);
  const FLOAT fTime = pfc_fAge;
  const Vector3f &vCentre = qvPlacement.v;
  SetUpParticleDrawing();
  const INDEX ctFrames = GetFrameCount();
  // The percentage is a part of a quarter turn: 50 gives 45 degrees and a cosine of about 0.7071.
  const FLOAT fConeCos = std::cos(cpe_fStreaksConePercentage * 1.5707964f / 100.0f);
  // The sun position is local to the effect, so the effect's rotation moves the sun though not the
  // dome. A relevant entity, when there is one, replaces it with its own position.
  Vector3f vSun = qvPlacement.TransformPoint(cpe_vSunPos);
  CEntity *penSun = ei.ei_henRelevantEntity.Get();
  if (penSun != nullptr) vSun = penSun->GetPlacement().v;
  // Streaks wait here until the clouds are rendered, because they are drawn with another material.
  CStaticStackArray<SCloudStreak> acsStreaks;
  acsStreaks.SetAllocationStep(16);
  const INDEX ctClouds = std::clamp<INDEX>(cpe_ctClouds, 0, CPE_MAX_CLOUDS);
  for (INDEX c = 0; c < ctClouds; c++) {
    const SCloudSprite cs = GetCloud(c, vCentre, fTime, ctFrames);
    if (cpe_bCloudsVisible) {
      // Frame A over frame B, each with its own opacity.
      const COLOR colA = colMultiply(((ULONG)cs.cs_iAlphaA << 24) | 0x00FFFFFFUL, cs.cs_col);
      const COLOR colB = colMultiply(((ULONG)cs.cs_iAlphaB << 24) | 0x00FFFFFFUL, cs.cs_col);
      prtAddParticleCorners(cs.cs_avCorners, cs.cs_iFrameA, colA, 0x80000000UL);
      prtAddParticleCorners(cs.cs_avCorners, cs.cs_iFrameB, colB, 0x80000000UL);
    }
    // Hidden clouds still grow the box and can still cast streaks.
    for (const Vector3f &v : cs.cs_avCorners) boxAbs.Include(v);
    if (cpe_bStreaksVisible) AddCloudStreaks(cs, c, vCentre, vSun, fTime, fConeCos, acsStreaks, boxAbs);
  }
  prtRenderParticles();
  // Without streaks their material is never set up: a batched dome whose
  // streaks are hidden would report it as unbatchable every frame.
  if (acsStreaks.Count() == 0) return TRUE;

  prtSetupParticleEffect(cpe_pspStreakMaterial.Get(), nullptr);
  if (pe_bBatched) prtTryBatchParticles(mdGetDataType(), this);
  // The streaks are added with frame 0, so the table is built even when the upgrade has moved the
  // texture itself into the material.
  cpe_petStreakTexture.BuildFrameTable();
  for (INDEX i = 0; i < acsStreaks.Count(); i++) {
    prtAddParticleCorners(acsStreaks[i].cs_avCorners, 0, acsStreaks[i].cs_col, 0x80000000UL);
  }
  acsStreaks.Clear();
  prtRenderParticles();
  return TRUE;
}

namespace {

// Notes the format of the clouds part in the file.
void ReadCloudsNotingFormat_t(CExceptionContext &ec, CMetaValue &mv) {
  // Only the value declared as exactly this class sets the format, which is taken before the
  // default read and stored after it. Without a stored type it stays -1, and OnAfterRead then
  // upgrades nothing.
  const BOOL bOwnPart = mv.mv_pdtDeclared == mdTypeOf<CCloudsParticleEffect>();
  const SLONG slFormat = mv.mv_pdtStored != nullptr ? mv.mv_pdtStored->dt_slFormat : -1;
  mdReadDefault_t(ec, mv);
  if (bOwnPart && mv.mv_pvValue != nullptr) static_cast<CCloudsParticleEffect *>(mv.mv_pvValue)->cpe_slReadFormat = slFormat;
}
// Puts the hook in place of the plain read for this class; the hook itself still calls the default
// read.
constexpr auto _adoClouds = mdGlueWith<CCloudsParticleEffect>({{DTOB_READ, &mdOperationOf<&ReadCloudsNotingFormat_t>}});

// The aliases do not follow the order of the rows, so a new row needs a number that is not yet
// used. cpe_slReadFormat is left out, since it describes the data read and is not part of it.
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

// The smart pointer record carries the index 0 that the streak material's row refers to. Format 12
// is the newest that OnAfterRead compares with, so clouds of the present format are not upgraded;
// a further upgrade step needs a higher number here.
constexpr SDeclRecord _adrClouds[] = {
  mdSmartPointerType(0, "Ptr<CShaderPreset>", "CShaderPreset"),
  mdStruct<CCloudsParticleEffectInstance>("CCloudsParticleEffectInstance").Base("CParticleEffectInstance"),
  mdStruct<CCloudsParticleEffect>("CCloudsParticleEffect").Base("CParticleEffect").Format(12).Members(_admClouds)
    .Operations(mdListOf(_adoClouds)),
};

}  // namespace

MD_DECLARE_BLOCK("Engine", "Effects/CloudsParticleEffect", _adrClouds);
