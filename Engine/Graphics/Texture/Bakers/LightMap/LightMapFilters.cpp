/*
 * Filters, dilates, shrinks and recolours 32-bit light-map pixels held in plain memory. The 3 x 3
 * filter takes integer weights from a per-thread cached kernel, rolls three edge-padded copies of
 * source rows down the image, and computes each output row four pixels at a time where SSE2
 * exists, with a scalar loop finishing the row to the same arithmetic. Dilation reads alpha above
 * 0 as coverage, while the contrast step clears alpha whenever its loop runs, so dilation has to
 * come before contrast.
 */
#include "Engine/Graphics/Texture/Bakers/LightMap/LightMapFilters.h"
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Corner, edge and centre weights of kernels 1..6.
constexpr SLONG _aslFilterWeights[TEX_FILTER_KERNEL_MAX + 1][3] = {
  {0, 0, 0}, {0, 1, 16}, {0, 2, 8}, {1, 2, 7}, {1, 2, 3}, {3, 4, 5}, {1, 1, 1},
};

// Each thread keeps its own last kernel, so that bakes on workers never share it.
thread_local SFilterKernel _fkLastFilterKernel;

// Precomputes the weights and a 16.16 reciprocal of their sum, so that the pixel loops multiply
// and shift instead of dividing. The number must be nonzero and within -6..6: 0 would make the
// sum, and so the divisor, zero. texSetFilterKernel ensures both.
SFilterKernel BuildFilterKernel(INDEX iKernel) {
  SFilterKernel fk;
  fk.fk_iKernel = iKernel;
  const INDEX iAbs = iKernel < 0 ? -iKernel : iKernel;
  const SLONG slCorner = _aslFilterWeights[iAbs][0];
  const SLONG slEdge = _aslFilterWeights[iAbs][1];
  const SLONG slCentre = _aslFilterWeights[iAbs][2];
  if (iKernel < 0) {
    // Sharpening: the ring is subtracted and the centre raised so the sum stays.
    fk.fk_slCorner = -slCorner;
    fk.fk_slEdge = -slEdge;
    // Negating the ring takes 8 * (corner + edge) off the sum, which the centre gives back. Kernel
    // -6 gets centre 1 + 8 * 2 = 17 and a ring of -1, so the sum is 17 - 8 = 9, as for kernel 6.
    fk.fk_slCentre = slCentre + 8 * (slCorner + slEdge);
  } else {
    fk.fk_slCorner = slCorner;
    fk.fk_slEdge = slEdge;
    fk.fk_slCentre = slCentre;
  }
  const SLONG slSum = fk.fk_slCentre + 4 * fk.fk_slEdge + 4 * fk.fk_slCorner;
  // The reciprocal is rounded up so that flat areas do not darken. Kernel 1 has sum 16 + 4 = 20
  // and scale 3277; a flat 255 gives (5100 + 7) * 3277 >> 16 = 255.
  fk.fk_slScale = (65536 + slSum - 1) / slSum;
  return fk;
}

inline SLONG FilterChannel(ULONG ul, INDEX iShift) { return (SLONG)((ul >> iShift) & 0xFFUL); }

// Output pixels [pixFrom, pixTo) of one row from three padded rows (index 0
// is the pixel left of the image).
void FilterRowScalar(const ULONG *pulAbove, const ULONG *pulRow, const ULONG *pulBelow, ULONG *pulOut, PIX pixFrom,
                     PIX pixTo, const SFilterKernel &fk) {
  // Padding shifts the input by one: index x + 1 is the pixel at output x, and x and x + 2 are its
  // left and right neighbours.
  for (PIX x = pixFrom; x < pixTo; x++) {
    ULONG ulResult = 0;
    for (INDEX iShift = 0; iShift < 32; iShift += 8) {
      const SLONG slCorners = FilterChannel(pulAbove[x], iShift) + FilterChannel(pulAbove[x + 2], iShift) +
                              FilterChannel(pulBelow[x], iShift) + FilterChannel(pulBelow[x + 2], iShift);
      const SLONG slEdges = FilterChannel(pulAbove[x + 1], iShift) + FilterChannel(pulBelow[x + 1], iShift) +
                            FilterChannel(pulRow[x], iShift) + FilterChannel(pulRow[x + 2], iShift);
      const SLONG slSum =
        fk.fk_slCorner * slCorners + fk.fk_slEdge * slEdges + fk.fk_slCentre * FilterChannel(pulRow[x + 1], iShift) + 7;
      // Sharpening overshoots in both directions, so the clamp must come before the byte is
      // packed. With kernel -6, a 255 pixel in a black ring gives (17 * 255 + 7) * 7282 >> 16 =
      // 482, stored as 255.
      const SLONG slValue = std::clamp<SLONG>((slSum * fk.fk_slScale) >> 16, 0, 255);
      ulResult |= (ULONG)slValue << iShift;
    }
    pulOut[x] = ulResult;
  }
}

#if defined(__SSE2__)
// Four pixels at a time, sixteen 16-bit lanes in two halves; every sum fits
// 16 bits, and the high half of the product is the >> 16 of the scalar form.
PIX FilterRowVector(const ULONG *pulAbove, const ULONG *pulRow, const ULONG *pulBelow, ULONG *pulOut, PIX pixWidth,
                    const SFilterKernel &fk) {
  const __m128i mZero = _mm_setzero_si128();
  const __m128i mCorner = _mm_set1_epi16((short)fk.fk_slCorner);
  const __m128i mEdge = _mm_set1_epi16((short)fk.fk_slEdge);
  const __m128i mCentre = _mm_set1_epi16((short)fk.fk_slCentre);
  const __m128i mSeven = _mm_set1_epi16(7);
  const __m128i mScale = _mm_set1_epi16((short)fk.fk_slScale);
  auto load = [](const ULONG *pul) { return _mm_loadu_si128((const __m128i *)pul); };
  auto half = [&](__m128i m, BOOL bHigh) { return bHigh ? _mm_unpackhi_epi8(m, mZero) : _mm_unpacklo_epi8(m, mZero); };
  PIX x = 0;
  // The furthest load covers x + 2 to x + 5, which at x + 4 == pixWidth ends exactly on the right
  // padding pixel.
  for (; x + 4 <= pixWidth; x += 4) {
    const __m128i mA0 = load(pulAbove + x), mA1 = load(pulAbove + x + 1), mA2 = load(pulAbove + x + 2);
    const __m128i mR0 = load(pulRow + x), mR1 = load(pulRow + x + 1), mR2 = load(pulRow + x + 2);
    const __m128i mB0 = load(pulBelow + x), mB1 = load(pulBelow + x + 1), mB2 = load(pulBelow + x + 2);
    __m128i amHalves[2];
    for (INDEX iHalf = 0; iHalf < 2; iHalf++) {
      const __m128i mCorners = _mm_add_epi16(_mm_add_epi16(half(mA0, iHalf), half(mA2, iHalf)),
                                             _mm_add_epi16(half(mB0, iHalf), half(mB2, iHalf)));
      const __m128i mEdges = _mm_add_epi16(_mm_add_epi16(half(mA1, iHalf), half(mB1, iHalf)),
                                           _mm_add_epi16(half(mR0, iHalf), half(mR2, iHalf)));
      __m128i mSum = _mm_add_epi16(_mm_mullo_epi16(mCorners, mCorner), _mm_mullo_epi16(mEdges, mEdge));
      mSum = _mm_add_epi16(mSum, _mm_add_epi16(_mm_mullo_epi16(half(mR1, iHalf), mCentre), mSeven));
      // The signed high product rounds negative sums down just as the scalar shift does, and the
      // scale fits a signed lane because its largest value is 7282, for kernel 6.
      amHalves[iHalf] = _mm_mulhi_epi16(mSum, mScale);
    }
    // Unsigned saturation does the scalar form's clamp to 0..255, and packing low half before high
    // half restores the pixel order.
    _mm_storeu_si128((__m128i *)(pulOut + x), _mm_packus_epi16(amHalves[0], amHalves[1]));
  }
  // The count done is a multiple of four; the caller passes it to FilterRowScalar as the start of
  // the remaining pixels.
  return x;
}
#endif

// Copies the row into a padded row whose first and last pixels repeat the edges.
void PadFilterRow(const ULONG *pulRow, PIX pixWidth, ULONG *pulPadded) {
  pulPadded[0] = pulRow[0];
  memcpy(pulPadded + 1, pulRow, (size_t)pixWidth * sizeof(ULONG));
  pulPadded[pixWidth + 1] = pulRow[pixWidth - 1];
}

inline ULONG LightMapAlpha(ULONG ul) { return ul >> 24; }

}  // namespace

// The reference points at this thread's cache, so the next call on the same thread with another
// number changes what it shows.
const SFilterKernel &texSetFilterKernel(INDEX iKernel) {
  iKernel = std::clamp<INDEX>(iKernel, -TEX_FILTER_KERNEL_MAX, TEX_FILTER_KERNEL_MAX);
  if (iKernel == 0) iKernel = 1;
  // A fresh cache holds number 0, which no request has at this point, so a thread's first call
  // builds its kernel.
  if (_fkLastFilterKernel.fk_iKernel != iKernel) _fkLastFilterKernel = BuildFilterKernel(iKernel);
  return _fkLastFilterKernel;
}

void texFilter3x3(INDEX iKernel, const ULONG *pulSource, ULONG *pulDest, PIX pixWidth, PIX pixHeight,
                  SLONG slSourceRowLength, INDEX ctRows) {
  if (pulSource == nullptr || pulDest == nullptr || pixWidth < 1 || pixHeight < 1) return;
  const SLONG slStride = slSourceRowLength > 0 ? slSourceRowLength : pixWidth;
  if (pixWidth < 4 || pixHeight < 4 || pixWidth > TEX_FILTER_MAX_WIDTH) {
    const INDEX ctCopy = ctRows > 0 ? std::min<INDEX>(ctRows, pixHeight) : pixHeight;
    for (INDEX y = 0; y < ctCopy; y++) {
      // Source and destination may be the same memory, which memmove allows and memcpy does not.
      memmove(pulDest + (size_t)y * pixWidth, pulSource + (size_t)y * slStride, (size_t)pixWidth * sizeof(ULONG));
    }
    return;
  }
  // Taken by value, so the loops do not depend on the cached kernel staying the same.
  const SFilterKernel fk = texSetFilterKernel(iKernel);
  // Three padded source rows rolled down the image, copied before their
  // row is written, so that filtering in place reads only the original.
  // The extra pixels let the vector form load past the last one.
  const size_t ctPadded = (size_t)pixWidth + 2 + 4;
  std::vector<ULONG> aulRows(ctPadded * 3 + (size_t)pixWidth + 4, 0);
  ULONG *apulPadded[3] = {aulRows.data(), aulRows.data() + ctPadded, aulRows.data() + 2 * ctPadded};
  ULONG *pulLine = aulRows.data() + 3 * ctPadded;
  // Clamping the row number repeats the top and bottom rows, as PadFilterRow does for the sides:
  // row -1 reads row 0.
  auto sourceRow = [&](PIX y) { return pulSource + (size_t)std::clamp<PIX>(y, 0, pixHeight - 1) * slStride; };
  PadFilterRow(sourceRow(-1), pixWidth, apulPadded[0]);
  PadFilterRow(sourceRow(0), pixWidth, apulPadded[1]);
  PadFilterRow(sourceRow(1), pixWidth, apulPadded[2]);
  for (PIX y = 0; y < pixHeight; y++) {
    PIX x = 0;
#if defined(__SSE2__)
    x = FilterRowVector(apulPadded[0], apulPadded[1], apulPadded[2], pulLine, pixWidth, fk);
#endif
    // Finishes what the vector form left, or does the entire row without SSE2. At width 10 the
    // vector form does pixels 0..7 and this does 8 and 9.
    FilterRowScalar(apulPadded[0], apulPadded[1], apulPadded[2], pulLine, x, pixWidth, fk);
    // False only for the last row, after which no window is needed. For the row before it, the
    // clamp supplies the last row again as its own lower neighbour.
    if (y + 2 <= pixHeight) {
      // The row below the next one, read before this row is written.
      std::rotate(apulPadded, apulPadded + 1, apulPadded + 3);
      PadFilterRow(sourceRow(y + 2), pixWidth, apulPadded[2]);
    }
    memcpy(pulDest + (size_t)y * pixWidth, pulLine, (size_t)pixWidth * sizeof(ULONG));
  }
}

INDEX texCountDilationPasses(PIX pixWidth, PIX pixHeight) {
  const PIX pixLarger = std::max<PIX>(std::max<PIX>(pixWidth, pixHeight), 1);
  // Counts up to the smallest power of two not below the larger side: 128 gives 7 and 3 passes,
  // 129 gives 8 and 4 passes. The 64-bit shift cannot overflow for large sides.
  INDEX iCeilLog2 = 0;
  while (((SQUAD)1 << iCeilLog2) < pixLarger) iCeilLog2++;
  return iCeilLog2 < 7 ? 3 : iCeilLog2 - 4;
}

void texDilateLightMap(ULONG *pulPixels, PIX pixWidth, PIX pixHeight) {
  if (pulPixels == nullptr || pixWidth < 4 || pixHeight < 4) return;
  const size_t ctPixels = (size_t)pixWidth * pixHeight;
  std::vector<ULONG> aulStart(ctPixels);
  const INDEX ctPasses = texCountDilationPasses(pixWidth, pixHeight);
  // Each pass grows the covered area by one pixel, since reads come from the snapshot; reading the
  // live image would let a colour run on across it within one pass.
  for (INDEX iPass = 0; iPass < ctPasses; iPass++) {
    // The pass reads the image as it was at its start and writes the image.
    memcpy(aulStart.data(), pulPixels, ctPixels * sizeof(ULONG));
    // Border pixels can receive a colour but do not spread theirs, which keeps all eight neighbour
    // indices inside the image without further tests.
    for (PIX y = 1; y < pixHeight - 1; y++) {
      for (PIX x = 1; x < pixWidth - 1; x++) {
        const ULONG ulCovered = aulStart[(size_t)y * pixWidth + x];
        if (LightMapAlpha(ulCovered) == 0) continue;
        for (PIX dy = -1; dy <= 1; dy++) {
          for (PIX dx = -1; dx <= 1; dx++) {
            const size_t iNeighbour = (size_t)(y + dy) * pixWidth + (x + dx);
            // The whole pixel is copied, alpha included, so it counts as covered in the next pass.
            // Where several covered pixels reach the same gap, the last in scan order wins.
            if ((dx != 0 || dy != 0) && LightMapAlpha(aulStart[iNeighbour]) == 0) pulPixels[iNeighbour] = ulCovered;
          }
        }
      }
    }
  }
}

void texDownsampleBox(const ULONG *pulSource, ULONG *pulDest, PIX pixWidth, PIX pixHeight, INDEX iFactor) {
  if (pulSource == nullptr || pulDest == nullptr || pixWidth < 1 || pixHeight < 1) return;
  if (iFactor <= 1) {
    memmove(pulDest, pulSource, (size_t)pixWidth * pixHeight * sizeof(ULONG));
    return;
  }
  // The division drops leftover columns and rows: width 10 with factor 4 gives 2 pixels and
  // ignores the last 2 columns. A side shorter than the factor gives no output.
  const PIX pixDestWidth = pixWidth / iFactor;
  const PIX pixDestHeight = pixHeight / iFactor;
  const FLOAT fScale = 1.0f / (FLOAT)(iFactor * iFactor);
  for (PIX y = 0; y < pixDestHeight; y++) {
    for (PIX x = 0; x < pixDestWidth; x++) {
      ULONG aulSums[4] = {0, 0, 0, 0};
      for (INDEX by = 0; by < iFactor; by++) {
        const ULONG *pulBlockRow = pulSource + (size_t)(y * iFactor + by) * pixWidth + (size_t)x * iFactor;
        for (INDEX bx = 0; bx < iFactor; bx++) {
          for (INDEX iChannel = 0; iChannel < 4; iChannel++) aulSums[iChannel] += (pulBlockRow[bx] >> (iChannel * 8)) & 0xFF;
        }
      }
      ULONG ulResult = 0;
      for (INDEX iChannel = 0; iChannel < 4; iChannel++) {
        // Rounds halves up: a 2 x 2 block of 1, 1, 2, 2 sums to 6, and 6 * 0.25 + 0.5 gives 2. A
        // result above 255 would spill into the next channel's bits.
        const ULONG ulAverage = (ULONG)std::min(255.0f, std::floor((FLOAT)aulSums[iChannel] * fScale + 0.5f));
        ulResult |= ulAverage << (iChannel * 8);
      }
      pulDest[(size_t)y * pixDestWidth + x] = ulResult;
    }
  }
}

void texApplyLightMapContrast(ULONG *pulPixels, SQUAD ctPixels, FLOAT fContrast) {
  if (pulPixels == nullptr || !std::isfinite(fContrast)) return;
  // Bounded so the products below stay within 32 bits.
  const SLONG slK = (SLONG)(std::clamp(fContrast, -1000.0f, 1000.0f) * 1024.0f);
  // This return also preserves alpha, which the loop below would clear.
  if (slK == 1024) return;
  for (SQUAD i = 0; i < ctPixels; i++) {
    ULONG ulResult = 0;
    for (INDEX iShift = 0; iShift < 24; iShift += 8) {
      const SLONG slChannel = (SLONG)((pulPixels[i] >> iShift) & 0xFF);
      // At contrast 1.5 the factor is 1536, so 200 becomes (72 * 1536 >> 10) + 128 = 236, and 20
      // becomes -34, clamped to 0.
      const SLONG slValue = std::clamp<SLONG>((((slChannel - 128) * slK) >> 10) + 128, 0, 255);
      ulResult |= (ULONG)slValue << iShift;
    }
    pulPixels[i] = ulResult;
  }
}
