#pragma once
// Any sizes through the resolution row's texts, for the fuzz entry point and
// the test that runs its seeds. The bytes are a limit (two little-endian
// 32-bit numbers, width and height; 0 x 0 no limit), then up to 64 modes of
// two such numbers each; missing bytes read 0. Whatever the sizes, every
// ratio is "<w>:<h>", the list keeps exactly the modes within the limit and
// comes out in the row's order.

#include "Game/Menus/Screens/Options/Graphics/ResolutionTexts.h"
#include "Engine/Base/Text/StringFunctions.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#define RTF_MAX_MODES 64

struct SResolutionTextsRun {
  CStaticStackArray<CString> rt_astrListed;
  INDEX rt_ctModes = 0;
  // The modes within the limit.
  INDEX rt_ctFitting = 0;
  // Every ratio text was two numbers around a ":".
  BOOL rt_bRatiosWellFormed = TRUE;
  // Each listed text goes before or with the next one.
  BOOL rt_bOrdered = TRUE;
};

// Whether the text is "<number>:<number>".
inline BOOL rtfIsRatio(const char *str) {
  char *pchEnd = nullptr;
  std::strtoll(str, &pchEnd, 10);
  if (pchEnd == str || *pchEnd != ':') return FALSE;
  const char *pchSecond = pchEnd + 1;
  std::strtoll(pchSecond, &pchEnd, 10);
  return pchEnd != pchSecond && *pchEnd == 0;
}

inline SResolutionTextsRun rtfFuzzResolutionTexts(const uint8_t *pubData, size_t ctBytes) {
  auto Read = [&](size_t iAt) {
    int32_t i = 0;
    uint8_t aub[4] = {};
    for (size_t j = 0; j < 4; j++) aub[j] = iAt + j < ctBytes ? pubData[iAt + j] : 0;
    memcpy(&i, aub, 4);
    return (PIX)i;
  };
  SResolutionTextsRun rt;
  const PIX pixMaxWidth = Read(0), pixMaxHeight = Read(4);
  const BOOL bLimited = pixMaxWidth != 0 || pixMaxHeight != 0;
  CStaticStackArray<Vector2l> avModes;
  for (size_t iAt = 8; iAt < ctBytes && avModes.Count() < RTF_MAX_MODES; iAt += 8) {
    const Vector2l v(Read(iAt), Read(iAt + 4));
    avModes.Push() = v;
    if (!rtfIsRatio(gfxFormatAspectRatio(v.x, v.y))) rt.rt_bRatiosWellFormed = FALSE;
    if (!bLimited || (v.x <= pixMaxWidth && v.y <= pixMaxHeight)) rt.rt_ctFitting++;
  }
  rt.rt_ctModes = avModes.Count();
  gfxListResolutionTexts(avModes, pixMaxWidth, pixMaxHeight, rt.rt_astrListed);
  for (INDEX i = 0; i + 1 < rt.rt_astrListed.Count(); i++) {
    if (gfxCompareResolutionTexts(rt.rt_astrListed[i], rt.rt_astrListed[i + 1]) > 0) rt.rt_bOrdered = FALSE;
  }
  return rt;
}

// The bytes of a run: the limit, then the modes.
inline std::string rtfSeed(PIX pixMaxWidth, PIX pixMaxHeight, std::initializer_list<Vector2l> avModes) {
  std::string str;
  auto Put = [&](PIX pix) {
    const int32_t i = (int32_t)pix;
    str.append((const char *)&i, 4);
  };
  Put(pixMaxWidth);
  Put(pixMaxHeight);
  for (const Vector2l &v : avModes) {
    Put(v.x);
    Put(v.y);
  }
  return str;
}
