/*
 * Turns mode sizes into the texts of the resolution row, and reads those texts back to order them.
 * A list is made by dropping the modes beyond the limit, formatting the rest and sorting the
 * result. The sort parses its keys out of the finished texts, so the format written by
 * gfxFormatResolution and the parsing in ReadKey must change together. Nothing is kept between
 * calls.
 */
#include "Game/Menus/Screens/Options/Graphics/ResolutionTexts.h"
#include "Engine/Base/Text/StringFunctions.h"
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cmath>
#include <cstdlib>

namespace {

// Euclid's method on the absolute values: 1366 and 768 leave 598, 170, 88, 82, 6, 4, 2 and 0, so
// the divisor is 2. The result is 0 only when both are 0.
SQUAD GreatestCommonDivisor(SQUAD a, SQUAD b) {
  a = a < 0 ? -a : a;
  b = b < 0 ? -b : b;
  while (b != 0) {
    const SQUAD c = a % b;
    a = b;
    b = c;
  }
  return a;
}

CString Ratio(SQUAD w, SQUAD h) { return CString::PrintF("%1:%2", w, h); }

// The number at the text's start; the text after it goes to ppchEnd.
BOOL ReadNumber(const char *str, SQUAD &sq, const char **ppchEnd) {
  char *pchEnd = nullptr;
  // strtoll sets errno on overflow but never clears it, so an ERANGE left by an earlier call would
  // turn a good number into 0.
  errno = 0;
  const long long ll = std::strtoll(str, &pchEnd, 10);
  if (pchEnd == str) return FALSE;
  // A number too large for 64 bits counts as read, with the value 0 and the end past its digits.
  sq = errno == ERANGE ? 0 : (SQUAD)ll;
  if (ppchEnd != nullptr) *ppchEnd = pchEnd;
  return TRUE;
}

// What the row's order reads of a text.
struct SResolutionKey {
  BOOL rk_bRatio = FALSE;
  DOUBLE rk_dRatio = 0.0;
  SQUAD rk_sqWidth = 0, rk_sqHeight = 0;
};

SResolutionKey ReadKey(const char *str) {
  SResolutionKey rk;
  str = strNonNull(str);
  const char *pchEnd = str;
  // The "x" must follow the width directly; otherwise width and height both stay 0.
  if (ReadNumber(str, rk.rk_sqWidth, &pchEnd) && (*pchEnd == 'x' || *pchEnd == 'X')) {
    if (!ReadNumber(pchEnd + 1, rk.rk_sqHeight, nullptr)) rk.rk_sqHeight = 0;
  } else {
    rk.rk_sqWidth = 0;
  }
  const INDEX iBracket = strFindCharExact(str, '(');
  if (iBracket < 0) return rk;
  // The bracket alone puts a text among those with a ratio; an unreadable one keeps 0 and so goes
  // before the real ratios.
  rk.rk_bRatio = TRUE;
  SQUAD sqW = 0, sqH = 0;
  if (ReadNumber(str + iBracket + 1, sqW, &pchEnd) && *pchEnd == ':' && ReadNumber(pchEnd + 1, sqH, nullptr) &&
      sqH != 0) {
    rk.rk_dRatio = (DOUBLE)(FLOAT)sqW / (DOUBLE)(FLOAT)sqH;
  }
  return rk;
}

}  // namespace

CString gfxFormatAspectRatio(PIX pixWidth, PIX pixHeight) {
  // The divisor of 0 and 0 would divide by 0.
  if (pixWidth == 0 || pixHeight == 0) return "0:0";
  const SQUAD g = GreatestCommonDivisor(pixWidth, pixHeight);
  const SQUAD w = (SQUAD)pixWidth / g, h = (SQUAD)pixHeight / g;
  // The sides are already reduced here, so 1280x1024 prints as "5:4" directly, while 1920x1200
  // reduces to 8:5 and needs the cross-multiplication below to be named "16:10".
  if (4 * w == 5 * h || 3 * w == 4 * h) return Ratio(w, h);
  if (10 * w == 15 * h) return "15:10";
  if (10 * w == 16 * h) return "16:10";
  if (9 * w == 15 * h) return "15:9";
  const FLOAT fRatio = (FLOAT)w / (FLOAT)h;
  static const struct {
    FLOAT nr_fRatio;
    const char *nr_strName;
  } anr[] = {{4.0f / 3.0f, "4:3"}, {5.0f / 3.0f, "15:9"}, {1.6f, "16:10"}, {16.0f / 9.0f, "16:9"}};
  for (const auto &nr : anr) {
    // The named ratios lie more than 1 % apart, so at most one can match. 1366x768 gives about
    // 1.7786, some 0.05 % off 16:9; 2560x1080 matches none and becomes "64:27".
    if (std::fabs(nr.nr_fRatio / fRatio * 100.0f - 100.0f) < 1.0f) return nr.nr_strName;
  }
  return Ratio(w, h);
}

CString gfxFormatResolution(PIX pixWidth, PIX pixHeight) {
  return CString::PrintF("%1x%2 (%3)", pixWidth, pixHeight, gfxFormatAspectRatio(pixWidth, pixHeight));
}

INDEX gfxCompareResolutionTexts(const char *strA, const char *strB) {
  const SResolutionKey rkA = ReadKey(strA), rkB = ReadKey(strB);
  if (rkA.rk_bRatio != rkB.rk_bRatio) return rkA.rk_bRatio ? -1 : 1;
  // The ratio comes from the text, not from the size, so 1366x768 and 1920x1080 tie as 16:9 and
  // the width decides.
  if (rkA.rk_bRatio && rkA.rk_dRatio != rkB.rk_dRatio) return rkA.rk_dRatio < rkB.rk_dRatio ? -1 : 1;
  if (rkA.rk_sqWidth != rkB.rk_sqWidth) return rkA.rk_sqWidth < rkB.rk_sqWidth ? -1 : 1;
  if (rkA.rk_sqHeight != rkB.rk_sqHeight) return rkA.rk_sqHeight < rkB.rk_sqHeight ? -1 : 1;
  return 0;
}

void gfxSortResolutionTexts(CStaticStackArray<CString> &astrTexts) {
  // Also keeps the first element's address from being taken in an empty array.
  if (astrTexts.Count() < 2) return;
  CString *pstrFirst = &astrTexts[0];
  std::stable_sort(pstrFirst, pstrFirst + astrTexts.Count(), [](const CString &strA, const CString &strB) {
    return gfxCompareResolutionTexts(strA, strB) < 0;
  });
}

void gfxListResolutionTexts(const CStaticStackArray<Vector2l> &avModes, PIX pixMaxWidth, PIX pixMaxHeight,
                            CStaticStackArray<CString> &astrTexts) {
  astrTexts.PopAll();
  // One side other than 0 is enough to make the limit count, and then a 0 on the other side is a
  // real bound.
  const BOOL bLimited = pixMaxWidth != 0 || pixMaxHeight != 0;
  for (INDEX i = 0; i < avModes.Count(); i++) {
    const PIX pixWidth = avModes[i].x, pixHeight = avModes[i].y;
    if (bLimited && (pixWidth > pixMaxWidth || pixHeight > pixMaxHeight)) continue;
    astrTexts.Push() = gfxFormatResolution(pixWidth, pixHeight);
  }
  gfxSortResolutionTexts(astrTexts);
}

const char *gfxGetWidthCvarName(BOOL bFullScreen) { return bFullScreen ? "gfx_pixResWidth" : "gfx_pixWinWidth"; }
const char *gfxGetHeightCvarName(BOOL bFullScreen) { return bFullScreen ? "gfx_pixResHeight" : "gfx_pixWinHeight"; }

BOOL gfxReadLeadingNumber(const char *strText, SLONG &slNumber) {
  SQUAD sq = 0;
  // The range is tested before the cast, so 3000000000 gives FALSE instead of a wrapped number.
  if (!ReadNumber(strNonNull(strText), sq, nullptr) || sq < INT32_MIN || sq > INT32_MAX) return FALSE;
  slNumber = (SLONG)sq;
  return TRUE;
}
