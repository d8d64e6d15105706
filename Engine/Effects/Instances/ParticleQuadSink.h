#pragma once
// Writing particle quads straight into the five current output arrays:
// room for a number of quads is made once, each quad's four vertices are
// stored in place with no per-vertex growth checks, and the counts grow by
// what was written at the end. The quad writers of ParticleRendering.h use
// it one quad at a time; an effect that writes thousands of quads a frame
// makes room for many at once.
//
//   SParticleQuadSink pqs;
//   if (prtBeginQuads(ctQuads, pqs)) {
//     prtGetFrameTexCoords(iFrame, avUV);
//     prtWriteQuad(pqs, avCorners, vCentre, avUV, col, colIllumRGBE);  // at most ctQuads times
//     prtEndQuads(pqs);
//   }
//
// Nothing else may append to the output arrays between begin and end.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Effects/Instances/ParticleRendering.h"
#include "Engine/Rendering/Particles/ParticleBatch.h"
#include <new>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

struct SParticleQuadSink {
  SParticleOutput pqs_po;                        // the arrays written to
  Vector3f *pqs_pvPositions = nullptr;           // each at its array's first free element
  Vector2f *pqs_pvTexCoords = nullptr;
  COLOR *pqs_pcolColors = nullptr;
  COLOR *pqs_pcolIllumination = nullptr;
  SParticlePivot *pqs_ppPivots = nullptr;
  INDEX pqs_ctRoom = 0;                          // vertices that may be written
  INDEX pqs_ctWritten = 0;                       // vertices written
};

// Makes room for ctQuads quads in the current output arrays; FALSE (and no
// room) when there is no output or the count is not positive.
BOOL prtBeginQuads(INDEX ctQuads, SParticleQuadSink &pqs);
// Adds what was written to the arrays' counts.
void prtEndQuads(SParticleQuadSink &pqs);

// The texture coordinates of a frame's corners in the order top-left,
// bottom-left, bottom-right, top-right: its rectangle in the current frame
// table (frames past its end wrap; without a table the whole texture)
// through the texture-coordinate transform.
void prtGetFrameTexCoords(INDEX iFrame, Vector2f avUV[4]);

#if defined(__SSE2__)
// Four floats to halves as prtFloatToHalf gives them, one in the low half
// of each lane. Lanes that would be half subnormals set their mask bits in
// the returned flags (the caller converts those itself); every other lane
// is exact: zeros, magnitudes that round to zero, normal halves and what is
// past the largest half.
inline __m128i prtFloatsToHalves(__m128 v, int &iSubnormals) {
  const __m128i ul = _mm_castps_si128(v);
  const __m128i ulAbs = _mm_and_si128(ul, _mm_set1_epi32(0x7FFFFFFF));
  const __m128i ulSign = _mm_and_si128(_mm_srli_epi32(ul, 16), _mm_set1_epi32(0x8000));
  // Exponent and fraction move down as one, rounded to nearest even;
  // rebasing the exponent cannot borrow from the fraction, and a carry out
  // of the fraction lands in the exponent.
  const __m128i ulRebased = _mm_sub_epi32(ulAbs, _mm_set1_epi32(112 << 23));
  const __m128i ulOdd = _mm_and_si128(_mm_srli_epi32(ulRebased, 13), _mm_set1_epi32(1));
  const __m128i ulRounded = _mm_add_epi32(_mm_add_epi32(ulRebased, _mm_set1_epi32(0xFFF)), ulOdd);
  const __m128i ulNormal = _mm_srli_epi32(ulRounded, 13);
  const __m128i ulBig = _mm_cmpgt_epi32(ulAbs, _mm_set1_epi32(0x477FF000 - 1));
  const __m128i ulSmall = _mm_cmplt_epi32(ulAbs, _mm_set1_epi32(0x38800000));
  const __m128i ulTiny = _mm_cmplt_epi32(ulAbs, _mm_set1_epi32(0x33000000 + 1));
  __m128i ulHalf = _mm_or_si128(_mm_andnot_si128(ulBig, ulNormal), _mm_and_si128(ulBig, _mm_set1_epi32(0x7BFF)));
  ulHalf = _mm_andnot_si128(ulSmall, ulHalf);
  iSubnormals = _mm_movemask_ps(_mm_castsi128_ps(_mm_andnot_si128(ulTiny, ulSmall)));
  return _mm_or_si128(ulHalf, ulSign);
}

// Two sets of four halves (each in the low halves of a vector's lanes) side
// by side, for two pivots.
inline void prtStoreTwoPivots(SParticlePivot *ppp, __m128i ulA, __m128i ulB) {
  // The signed pack saturates: move 0..65535 into its range and back.
  const __m128i ulBias = _mm_set1_epi32(0x8000);
  const __m128i uwPacked = _mm_packs_epi32(_mm_sub_epi32(ulA, ulBias), _mm_sub_epi32(ulB, ulBias));
  _mm_storeu_si128((__m128i *)ppp, _mm_xor_si128(uwPacked, _mm_set1_epi16((short)0x8000)));
}
#endif

// One quad of four corners around a centre; the pivots are the offsets from
// each corner to the centre, in halves, then 1.
inline void prtWriteQuad(SParticleQuadSink &pqs, const Vector3f avCorners[4], const Vector3f &vCentre,
                         const Vector2f avUV[4], COLOR col, COLOR colIllumRGBE) {
  const INDEX iFirst = pqs.pqs_ctWritten;
  for (INDEX i = 0; i < 4; i++) {
    new (&pqs.pqs_pvPositions[iFirst + i]) Vector3f(avCorners[i]);
    new (&pqs.pqs_pvTexCoords[iFirst + i]) Vector2f(avUV[i]);
    new (&pqs.pqs_pcolColors[iFirst + i]) COLOR(col);
    new (&pqs.pqs_pcolIllumination[iFirst + i]) COLOR(colIllumRGBE);
  }
  SParticlePivot *ppp = new (&pqs.pqs_ppPivots[iFirst]) SParticlePivot[4];
  int iSubnormals = 0;
#if defined(__SSE2__)
  // The fourth lane gives 1 - 0.
  const __m128 vC = _mm_setr_ps(vCentre.x, vCentre.y, vCentre.z, 1.0f);
  __m128i aulHalves[4];
  for (INDEX i = 0; i < 4; i++) {
    const __m128 vOffset = _mm_sub_ps(vC, _mm_setr_ps(avCorners[i].x, avCorners[i].y, avCorners[i].z, 0.0f));
    int iLanes = 0;
    aulHalves[i] = prtFloatsToHalves(vOffset, iLanes);
    iSubnormals |= iLanes;
  }
  if (iSubnormals == 0) {
    prtStoreTwoPivots(ppp, aulHalves[0], aulHalves[1]);
    prtStoreTwoPivots(ppp + 2, aulHalves[2], aulHalves[3]);
  }
#else
  iSubnormals = 1;
#endif
  if (iSubnormals != 0) {
    for (INDEX i = 0; i < 4; i++) {
      const Vector3f vOffset = vCentre - avCorners[i];
      ppp[i].pp_auwHalf[0] = prtFloatToHalf(vOffset.x);
      ppp[i].pp_auwHalf[1] = prtFloatToHalf(vOffset.y);
      ppp[i].pp_auwHalf[2] = prtFloatToHalf(vOffset.z);
      ppp[i].pp_auwHalf[3] = 0x3C00;  // 1.0
    }
  }
  pqs.pqs_ctWritten = iFirst + 4;
}
