/*
 * Builds and finishes the reflection levels of a probe's cube block, in which the six faces follow
 * one another and each holds its whole mip chain. texFilterReflectionLevels blurs level 0 into the
 * rougher levels, AddLightToReflection adds highlights with the same lobe,
 * texDivideReflectionByAmbient makes the texels relative to the ambient, and texFixCubeSeams evens
 * out the borders between faces. These passes walk the block through ForEachCubeLevel and work in
 * place on RGBE8 texels, decoding and encoding again each time.
 */
#include "Engine/Graphics/Texture/Probes/ReflectionMap.h"
#include "Engine/Graphics/Texture/Probes/ProbeBuilder.h"
#include "Engine/Graphics/Texture/Probes/CubeFaces.h"
#include "Engine/Graphics/Texture/Probes/ProbeLobeTerms.h"
#include "Engine/Base/Color/RGBE8.h"
#include "Engine/Base/Math/Numeric/Constants.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include <algorithm>
#include <cmath>
#include <vector>

// The sample pattern every filtered texel uses.
#define PROBE_FILTER_SEED_A 0xA8F7AC2DUL
#define PROBE_FILTER_SEED_B 0x12346641UL

// Size 8 gives sides 8, 4, 2 and 1: four levels and 85 texels per face. A size below 1 leaves the
// members at their defaults.
SCubeChain::SCubeChain(PIX pixSize) {
  if (pixSize < 1) return;
  cc_pixSize = pixSize;
  while ((pixSize >> cc_ctLevels) > 0) {
    const SQUAD sqSide = pixSize >> cc_ctLevels;
    cc_ctFaceTexels += sqSide * sqSide;
    cc_ctLevels++;
  }
}

// Counted in texels from the start of a face: for size 8, level 2 starts at 64 + 16 = 80.
SQUAD SCubeChain::LevelOffset(INDEX iLevel) const {
  SQUAD sqOffset = 0;
  for (INDEX i = 0; i < iLevel; i++) {
    const SQUAD sqSide = cc_pixSize >> i;
    sqOffset += sqSide * sqSide;
  }
  return sqOffset;
}

FLOAT texProbeLevelRoughness(INDEX iLevel, INDEX ctLevels) {
  // The top level is a mirror whatever the chain; a chain too short for the
  // formula's divisor has no rough levels to spread.
  if (iLevel <= 0) return 1e-10f;
  if (ctLevels <= 2) return 1.0f;
  // The divisor makes the 2 x 2 level of a power-of-two chain fully rough. With six levels (size
  // 32), levels 1 to 4 get about 0.001, 0.031, 0.237 and 1; level 5 would get 3.05 and is clamped.
  const FLOAT fAlpha = std::pow((FLOAT)iLevel / (FLOAT)(ctLevels - 2), 5.0f);
  return std::clamp(fAlpha, 1e-10f, 1.0f);
}

// A texel index from a coordinate in 0..1; NaN (a zero direction) gives 0.
static PIX CubeTexelIndex(FLOAT f, PIX pixSize) {
  const FLOAT fX = f * (FLOAT)pixSize;
  if (!(fX > 0.0f)) return 0;
  // A coordinate of exactly 1, or one rounded past it, stays in the last column or row.
  if (fX >= (FLOAT)pixSize) return pixSize - 1;
  return (PIX)fX;
}

// pulLevel has to point at the wanted level on face 0; sqFaceStride is the texel count of a face's
// whole chain, not of this level.
ULONG texSampleCubeNearest(const ULONG *pulLevel, SQUAD sqFaceStride, PIX pixSize, const Vector3f &vDirection) {
  FLOAT fS, fT;
  const INDEX iFace = texCubeFaceOfDirection(vDirection, fS, fT);
  const PIX iColumn = CubeTexelIndex(fS, pixSize), iRow = CubeTexelIndex(fT, pixSize);
  return pulLevel[iFace * sqFaceStride + (SQUAD)iRow * pixSize + iColumn];
}

static Vector3f DecodeProbeTexel(ULONG ul) {
  Vector3f v;
  gfxDecodeRGBE8(ul, v.x, v.y, v.z);
  return v;
}

static ULONG EncodeProbeTexel(const Vector3f &v) { return gfxEncodeRGBE8(v.x, v.y, v.z); }

// Calls fn(iFace, iLevel, pixSize, pulLevelOnFace) for every face and every
// level from iFirstLevel down while the level is at least pixMinSize wide.
template<class F> static void ForEachCubeLevel(ULONG *pulBlock, const SCubeChain &cc, INDEX iFirstLevel,
                                               PIX pixMinSize, F fn) {
  for (INDEX iFace = 0; iFace < CUBE_FACES; iFace++) {
    for (INDEX iLevel = iFirstLevel; iLevel < cc.cc_ctLevels; iLevel++) {
      const PIX pixSize = cc.LevelSize(iLevel);
      // Sizes only shrink down the chain, so the remaining levels would be too small as well.
      if (pixSize < pixMinSize) break;
      fn(iFace, iLevel, pixSize, pulBlock + iFace * cc.cc_ctFaceTexels + cc.LevelOffset(iLevel));
    }
  }
}

// Two axes perpendicular to the unit vector d, forming a right-handed frame.
static void ProbeSampleFrame(const Vector3f &d, Vector3f &vX, Vector3f &vY) {
  // Near the Z axis the cross product with Z would almost vanish, so X serves as the helper axis
  // there.
  const Vector3f vUp = std::fabs(d.z) < 0.999f ? Vector3f(0, 0, 1) : Vector3f(1, 0, 0);
  vX = Normalize(Cross(vUp, d));
  vY = Cross(d, vX);
}

void texFilterReflectionLevels(ULONG *pulBlock, const SCubeChain &cc) {
  // Level 0 is only read and the lower levels are only written, so filtering in place is sound,
  // and no level inherits the error of another.
  const ULONG *pulTop = pulBlock;
  ForEachCubeLevel(pulBlock, cc, 1, 1, [&](INDEX iFace, INDEX iLevel, PIX n, ULONG *pulLevel) {
    const FLOAT fAlpha = texProbeLevelRoughness(iLevel, cc.cc_ctLevels);
    const FLOAT fRatio = (FLOAT)cc.cc_pixSize / (FLOAT)n;
    // The count grows with the number of top texels under one target texel: a ratio of 2 gives 40,
    // raised to 100; 8 gives 640; 32 gives 10240, cut to 10000.
    const INDEX ctSamples = std::clamp((INDEX)(10.0f * fRatio * fRatio), (INDEX)100, (INDEX)10000);
    // Spreading over n - 1 puts the outer texels exactly on the face's edges, where the
    // neighbouring face computes the same directions. The minimum of 1 avoids 0 / 0 on the 1 x 1
    // level.
    const FLOAT fSpan = (FLOAT)std::max<PIX>(n - 1, 1);
    for (PIX i = 0; i < n; i++) {
      for (PIX m = 0; m < n; m++) {
        const FLOAT fP = 2.0f * (FLOAT)m / fSpan - 1.0f, fQ = 1.0f - 2.0f * (FLOAT)i / fSpan;
        const Vector3f d = Normalize(texCubeFaceVector(iFace, fP, fQ));
        Vector3f vX, vY;
        ProbeSampleFrame(d, vX, vY);
        // Seeding anew for each texel gives neighbours the same sample pattern, so noise does not
        // differ from texel to texel and a repeated bake gives the same result.
        SRandomState rs = {PROBE_FILTER_SEED_A, PROBE_FILTER_SEED_B};
        DOUBLE adSum[3] = {};
        for (INDEX iSample = 0; iSample < ctSamples; iSample++) {
          const FLOAT fU1 = mthRndFOf(rs), fU2 = mthRndFOf(rs);
          // This is the inverse of renProbeLobeRamp: the ramp of fCos gives fU1 back. Roughness 1
          // spreads the cosines evenly over 0..1, while fU1 = 0.5 with roughness 0.031 gives about
          // 0.97, close to d. Change one formula and the highlights no longer match the filtered
          // map.
          const FLOAT fCos = fU1 / (fU1 + (1.0f - fU1) * fAlpha);
          // Rounding can push fCos * fCos above 1; the clamp keeps the square root from giving
          // NaN.
          const FLOAT fSin = std::sqrt(std::max(0.0f, 1.0f - fCos * fCos));
          const FLOAT fPhi = 2.0f * (FLOAT)M_PI * fU2;
          const Vector3f vSample = vX * (std::cos(fPhi) * fSin) + vY * (std::sin(fPhi) * fSin) + d * fCos;
          const Vector3f vCol = DecodeProbeTexel(texSampleCubeNearest(pulTop, cc.cc_ctFaceTexels, cc.cc_pixSize, vSample));
          adSum[0] += vCol.x;
          adSum[1] += vCol.y;
          adSum[2] += vCol.z;
        }
        pulLevel[(SQUAD)i * n + m] = gfxEncodeRGBE8((FLOAT)(adSum[0] / ctSamples), (FLOAT)(adSum[1] / ctSamples),
                                                    (FLOAT)(adSum[2] / ctSamples));
      }
    }
  });
}

void CProbeBuilder::AddLightToReflection(const Vector3f &vColor, const Vector3f &l) {
  if (pb_aulFaces.empty()) return;
  // Levels of 1 x 1 are left out, as fSpan would be 0 there.
  ForEachCubeLevel(pb_aulFaces.data(), pb_cc, 0, 2, [&](INDEX iFace, INDEX iLevel, PIX n, ULONG *pulLevel) {
    const FLOAT fAlpha = texProbeLevelRoughness(iLevel, pb_cc.cc_ctLevels);
    // A face spans 90 degrees, so this is the cosine range of about one texel: 0.293 for n = 2 and
    // 0.0012 for n = 32. It widens the lobe so that a sharp highlight does not slip between
    // texels.
    const FLOAT fWidth = 1.0f - std::cos((FLOAT)M_PI / (2.0f * (FLOAT)n));
    const FLOAT fSpan = (FLOAT)(n - 1);
    for (PIX i = 0; i < n; i++) {
      for (PIX m = 0; m < n; m++) {
        const Vector3f t = Normalize(mthCubeFaceDirection(iFace, (FLOAT)m / fSpan, (FLOAT)i / fSpan));
        const FLOAT fLobe = renProbeLobeWeight(t, l, fWidth, fAlpha);
        ULONG &ulTexel = pulLevel[(SQUAD)i * n + m];
        // Each light goes through decode and encode, so the sum is rounded to the shared exponent
        // every time, and channels stop at the encoder's limit of 32767.
        ulTexel = EncodeProbeTexel(DecodeProbeTexel(ulTexel) + vColor * fLobe);
      }
    }
  });
}

// A channel divided by the ambient's: a zero ambient gives the largest
// value for light and 0 for no light.
static FLOAT DivideByAmbientChannel(FLOAT fValue, FLOAT fAmbient) {
  if (fAmbient == 0.0f) return fValue > 0.0f ? MTH_INFINITY : 0.0f;
  return fValue / fAmbient;
}

void texDivideReflectionByAmbient(ULONG *pulBlock, const SCubeChain &cc, const Vector3f &vAmbient) {
  ForEachCubeLevel(pulBlock, cc, 0, 2, [&](INDEX, INDEX, PIX n, ULONG *pulLevel) {
    for (SQUAD i = 0; i < (SQUAD)n * n; i++) {
      const Vector3f v = DecodeProbeTexel(pulLevel[i]);
      // With an ambient of 1.5 a channel of 3 is stored as 2. The encoder limits the large value
      // given for a zero ambient to 32767 and turns negative quotients into 0.
      pulLevel[i] = EncodeProbeTexel(Vector3f(DivideByAmbientChannel(v.x, vAmbient.x),
                                              DivideByAmbientChannel(v.y, vAmbient.y),
                                              DivideByAmbientChannel(v.z, vAmbient.z)));
    }
  });
}

void texFixCubeSeams(ULONG *pulBlock, const SCubeChain &cc) {
  // Blended texels go into a copy while the lookups read the untouched block; otherwise a border
  // texel would mix in neighbours that had already been blended.
  std::vector<ULONG> aulNew(pulBlock, pulBlock + cc.BlockTexels());
  const SQUAD sqStride = cc.cc_ctFaceTexels;
  ForEachCubeLevel(pulBlock, cc, 0, 2, [&](INDEX iFace, INDEX iLevel, PIX n, ULONG *pulLevel) {
    const ULONG *pulLevelFace0 = pulBlock + cc.LevelOffset(iLevel);
    ULONG *pulOut = aulNew.data() + (pulLevel - pulBlock);
    // Half a texel reaches the face's edge, and the extra 0.001 steps just over it, so the lookup
    // picks the border texel of the adjoining face. For n = 4 the first column moves from 0.125 to
    // -0.00025.
    const FLOAT fStep = 0.501f / (FLOAT)n;
    for (PIX i = 0; i < n; i++) {
      for (PIX m = 0; m < n; m++) {
        // A corner texel is on both kinds of edge and averages three values, other border texels
        // two; inner texels keep the value already in the copy.
        const BOOL bColumnEdge = m == 0 || m == n - 1, bRowEdge = i == 0 || i == n - 1;
        if (!bColumnEdge && !bRowEdge) continue;
        const FLOAT fS = ((FLOAT)m + 0.5f) / (FLOAT)n, fT = ((FLOAT)i + 0.5f) / (FLOAT)n;
        Vector3f vSum = DecodeProbeTexel(pulLevel[(SQUAD)i * n + m]);
        INDEX ctValues = 1;
        if (bColumnEdge) {
          const FLOAT fSOut = m == 0 ? fS - fStep : fS + fStep;
          vSum += DecodeProbeTexel(texSampleCubeNearest(pulLevelFace0, sqStride, n, mthCubeFaceDirection(iFace, fSOut, fT)));
          ctValues++;
        }
        if (bRowEdge) {
          const FLOAT fTOut = i == 0 ? fT - fStep : fT + fStep;
          vSum += DecodeProbeTexel(texSampleCubeNearest(pulLevelFace0, sqStride, n, mthCubeFaceDirection(iFace, fS, fTOut)));
          ctValues++;
        }
        pulOut[(SQUAD)i * n + m] = EncodeProbeTexel(vSum / (FLOAT)ctValues);
      }
    }
  });
  // The 1 x 1 levels all show the average of the whole sphere.
  if (cc.cc_ctLevels > 0) {
    // The last level is one texel per face, and giving the six faces one colour leaves no seam
    // there.
    const SQUAD sqLast = cc.LevelOffset(cc.cc_ctLevels - 1);
    Vector3f vSum(0, 0, 0);
    for (INDEX iFace = 0; iFace < CUBE_FACES; iFace++) vSum += DecodeProbeTexel(pulBlock[iFace * sqStride + sqLast]);
    const ULONG ulAverage = EncodeProbeTexel(vSum / (FLOAT)CUBE_FACES);
    for (INDEX iFace = 0; iFace < CUBE_FACES; iFace++) aulNew[iFace * sqStride + sqLast] = ulAverage;
  }
  // Replaces the block once the lookups are done; doing it earlier would undo the separation of
  // source and result.
  std::copy(aulNew.begin(), aulNew.end(), pulBlock);
}
