#pragma once
// Any text through the text page's and the text scroll's wraps at any
// width, for the fuzz entry point and the test that runs its seeds. The
// bytes are the width (a 32-bit little-endian float, whatever its value),
// the font size, the crawl's flags and the text in the rest. Whatever the
// bytes, the wraps lose no character and add none but line breaks, the page
// has a line for every paragraph, and both widgets draw a few frames on the
// dummy device with a crawl that stays a number. The real-time clock is the
// run's own while they draw, and the counter again after.

#include "Engine/Rendering/Fuzz/FuzzDummyDevice.h"
#include "Game/Menus/Widgets/Text/TextScrollWidget.h"
#include "Game/Menus/Widgets/Text/TextWidget.h"
#include "Game/Menus/Framework/Services/WidgetText.h"
#include "Engine/Base/Fuzz/FuzzSupport.h"
#include "Engine/Base/Text/WString.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Rendering/Text/FontInstance.h"
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

struct SMenuTextWrapRun {
  FLOAT mtw_fWidth = 0.0f;
  INDEX mtw_ctParagraphs = 0;
  INDEX mtw_ctPageLines = 0;
  CString mtw_strScrollWrapped;
};

// The bytes of a text other than spaces and line breaks, in order (the
// page splits at spaces and never changes a byte).
inline std::string mtwPrintedBytes(const char *str) {
  std::string strOut;
  for (const char *pch = str; *pch != 0; pch++) {
    if (*pch != ' ' && *pch != '\n') strOut += *pch;
  }
  return strOut;
}

// The characters of a text other than white space, as the text routines
// read them (a broken UTF-8 sequence reads as one character).
inline std::u32string mtwPrintedChars(const char *str) {
  std::u32string strOut;
  for (INDEX iPos = 0;;) {
    const ULONG ulChar = strDecodeUTF8Char(str, iPos);
    if (ulChar == 0) break;
    if (ulChar != ' ' && !(ulChar >= '\t' && ulChar <= '\r')) strOut += (char32_t)ulChar;
  }
  return strOut;
}

// The clock of the run: each frame a little later.
inline Time &mtwClock(void) {
  static Time tm = {(SQUAD)150000000 * TIM_ONESECOND};
  return tm;
}
inline Time mtwNow(void) { return mtwClock(); }

inline SMenuTextWrapRun mtwFuzzMenuTextWrap(const uint8_t *pubData, size_t ctBytes) {
  SMenuTextWrapRun mtw;
  if (ctBytes < 6) return mtw;
  memcpy(&mtw.mtw_fWidth, pubData, sizeof(FLOAT));
  const FLOAT fWidth = mtw.mtw_fWidth;
  const uint8_t ubSize = pubData[4], ubFlags = pubData[5];
  const std::string strText((const char *)pubData + 6, ctBytes - 6);
  // The text ends at its first zero byte, as a text from a file does.
  const CString strSource(strText.c_str());

  // The page: every paragraph keeps its printed bytes, but for a leading
  // tab.
  CTextWidget tw;
  tw.SetFontSize((FLOAT)ubSize);
  tw.SetText(strSource.ConstData());
  CFontInstance *pfi = menFindFontInstance("");
  {
    CMenuFontScope mfs(pfi, (FLOAT)std::max<uint8_t>(ubSize, 1));
    tw.WrapLines(pfi, fWidth);
  }
  std::string strSourceBytes, strPageBytes;
  const CStaticStackArray<CString> &astrSource = tw.GetSourceLines();
  for (INDEX i = 0; i < astrSource.Count(); i++) {
    const char *pch = astrSource[i].ConstData();
    strSourceBytes += mtwPrintedBytes(pch[0] == '\t' ? pch + 1 : pch);
  }
  const CStaticStackArray<CTextWidgetLine> &atwl = tw.GetWrappedLines();
  for (INDEX i = 0; i < atwl.Count(); i++) {
    const CStaticStackArray<CTextWidgetSegment> &atws = atwl[i].twl_atwsSegments;
    for (INDEX j = 0; j < atws.Count(); j++) {
      FUZZ_CHECK(atws[j].tws_tahAlign == GFU_TEXTALIGN_LEFT || atws[j].tws_tahAlign == GFU_TEXTALIGN_RIGHT);
      strPageBytes += mtwPrintedBytes(atws[j].tws_strText.ConstData());
    }
  }
  FUZZ_CHECK(strPageBytes == strSourceBytes);
  FUZZ_CHECK(atwl.Count() >= astrSource.Count());
  mtw.mtw_ctParagraphs = astrSource.Count();
  mtw.mtw_ctPageLines = atwl.Count();

  // The scroll: the same bytes, line breaks aside.
  CTextScrollWidget tsw;
  tsw.SetFontSize((FLOAT)ubSize);
  tsw.wid_bRepeatText = (ubFlags & 1) != 0;
  tsw.wid_bPageSeparator = (ubFlags & 2) != 0;
  tsw.wid_bSmoothStep = (ubFlags & 4) != 0;
  tsw.wid_fSecondsPerLine = (FLOAT)((ubFlags >> 3) & 3) - 1.0f;
  {
    CMenuFontScope mfs(pfi, (FLOAT)std::max<uint8_t>(ubSize, 1));
    tsw.SetText(strSource.ConstData());
    mtw.mtw_strScrollWrapped = tsw.GetWrappedText(pfi, fWidth);
  }
  FUZZ_CHECK(mtwPrintedChars(mtw.mtw_strScrollWrapped.ConstData()) == mtwPrintedChars(strSource.ConstData()));

  // Both drawn a few frames in a box of the width (within the screen).
  const SLONG slWidth = std::isfinite(fWidth) ? (SLONG)std::clamp(fWidth, 0.0f, 1280.0f) : 0;
  const SLONG slHeight = 10 + (SLONG)(ubFlags >> 5) * 40;
  timSetRealTimeSource(mtwNow);
  {
    SFuzzDummyDevice fdd;
    for (CWidget *pwid : {(CWidget *)&tw, (CWidget *)&tsw}) pwid->wid_boxAbsolute = Box2l(0, 0, slWidth, slHeight);
    for (INDEX iFrame = 0; iFrame < 4; iFrame++) {
      mtwClock().value += TIM_ONESECOND * 3 / 2;
      CDrawPort dpText = fdd.fdd_dp, dpScroll = fdd.fdd_dp;
      CWidget::RenderTree(&tw, &dpText);
      CWidget::RenderTree(&tsw, &dpScroll);
      FUZZ_CHECK(std::isfinite(tsw.wid_fStartOffset) && tsw.wid_fStartOffset <= 0.0f);
      FUZZ_CHECK(tsw.wid_ctTextLoops >= 0);
    }
  }
  timSetRealTimeSource(nullptr);
  return mtw;
}
