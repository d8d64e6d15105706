// Laying out 1 MiB and 10 MiB of text with wrapping at 400 pixels in the
// built-in font (txtComputeLineBreaks) against a plain loop that decodes the
// same UTF-8, looks up each glyph's advance and wraps at the last space. The
// argument is the text's size in MiB; the 10 MiB row against the 1 MiB row
// shows whether the layout's cost stays linear in its text.
#include "bench/Runner/BenchGoals.h"
#include "Engine/Base/Text/WString.h"
#include "Engine/Rendering/Text/FontInstance.h"
#include "Engine/Rendering/Text/TextLayout.h"
#include <benchmark/benchmark.h>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr SBenchGoal _abgTextLayout[] = {
  {"text layout, 1 MiB wrapped ÷ plain loop", "BM_VimoTextLineBreaks/1", "BM_PlainTextLineBreaks/1", 1.5},
  {"text layout, 10 MiB wrapped ÷ plain loop", "BM_VimoTextLineBreaks/10", "BM_PlainTextLineBreaks/10", 2.0},
  {"text layout, 10 MiB ÷ 1 MiB", "BM_VimoTextLineBreaks/10", "BM_VimoTextLineBreaks/1", 10.5},
  {"text layout into a new layout, 10 MiB ÷ 1 MiB", "BM_VimoTextLineBreaksNewLayout/10",
   "BM_VimoTextLineBreaksNewLayout/1", 10.5},
};
BENCH_GOALS(_abgTextLayout);

constexpr FLOAT fWrapWidth = 400.0f;

// Words of 2 to 9 letters, Latin and Cyrillic mixed, a paragraph every 80 words.
const CString &BenchText(INDEX ctMiB) {
  static CString astrText[11];
  CString &strText = astrText[ctMiB];
  if (!strText.IsEmpty()) return strText;
  std::mt19937 rng(45);
  std::string str;
  INDEX ctWords = 0;
  while (str.size() < ((size_t)ctMiB << 20)) {
    const INDEX ctLetters = 2 + (INDEX)(rng() % 8);
    const BOOL bCyrillic = rng() % 3 == 0;
    for (INDEX i = 0; i < ctLetters; i++) {
      if (bCyrillic) {
        char ach[4];
        INDEX iPos = 0;
        strEncodeUTF8Char(0x0430 + rng() % 32, ach, iPos);
        str.append(ach, (size_t)iPos);
      } else {
        str += (char)('a' + rng() % 26);
      }
    }
    str += ++ctWords % 80 == 0 ? '\n' : ' ';
  }
  strText = str.c_str();
  return strText;
}

const CFontInstance &BenchFont(void) {
  static CFontInstance fi;
  if (fi.GetFont() == nullptr) fi.SetFont(fntCreateBuiltInFont());
  return fi;
}

void BM_VimoTextLineBreaks(benchmark::State &state) {
  const CString &strText = BenchText((INDEX)state.range(0));
  const CFontInstance &fi = BenchFont();
  CTextLayout tl;
  // Laid out once untimed, as a layout that is redone keeps its arrays: the
  // first call's page faults (35 bytes a character) would otherwise weigh
  // one tenth in the 10 MiB row, of few iterations, and a hundredth in the
  // 1 MiB row.
  txtComputeLineBreaks(strText, &fi, tl, TRUE, fWrapWidth);
  for (auto _ : state) {
    txtComputeLineBreaks(strText, &fi, tl, TRUE, fWrapWidth);
    benchmark::DoNotOptimize(tl.tl_aiBreaks.Count());
  }
  state.SetBytesProcessed((int64_t)state.iterations() * strText.Length());
}
BENCHMARK(BM_VimoTextLineBreaks)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

// The same into a new layout each time, as wrapping a text does: its arrays
// grow from nothing and their pages are touched for the first time.
void BM_VimoTextLineBreaksNewLayout(benchmark::State &state) {
  const CString &strText = BenchText((INDEX)state.range(0));
  const CFontInstance &fi = BenchFont();
  for (auto _ : state) {
    CTextLayout tl;
    txtComputeLineBreaks(strText, &fi, tl, TRUE, fWrapWidth);
    benchmark::DoNotOptimize(tl.tl_aiBreaks.Count());
  }
  state.SetBytesProcessed((int64_t)state.iterations() * strText.Length());
}
BENCHMARK(BM_VimoTextLineBreaksNewLayout)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

// The peer: UTF-8 decoded by hand, advances from the font's table, and a
// line broken after its last space or else before the character that does
// not fit; it keeps the break indices.
void BM_PlainTextLineBreaks(benchmark::State &state) {
  const CString &strText = BenchText((INDEX)state.range(0));
  const CFont *pfnt = BenchFont().GetFont();
  std::vector<INDEX> aiBreaks;
  for (auto _ : state) {
    aiBreaks.clear();
    const UBYTE *pub = (const UBYTE *)strText.ConstData();
    FLOAT fPen = 0.0f, fPenAfterSpace = 0.0f;
    INDEX iChar = 0, iSpace = -1;
    BOOL bLineStart = TRUE;
    while (*pub != 0) {
      ULONG ulChar = *pub++;
      if (ulChar >= 0xC0) {
        const INDEX ctMore = ulChar >= 0xF0 ? 3 : ulChar >= 0xE0 ? 2 : 1;
        ulChar &= 0x3F >> ctMore;
        for (INDEX i = 0; i < ctMore && (*pub & 0xC0) == 0x80; i++) ulChar = (ulChar << 6) | (*pub++ & 0x3F);
      }
      if (ulChar == '\n') {
        fPen = 0.0f;
        iSpace = -1;
        bLineStart = TRUE;
        iChar++;
        continue;
      }
      const FLOAT fAdvance = (FLOAT)pfnt->GetCharacter(ulChar > 0xFFFF ? -1 : (INDEX)ulChar).fc_ulScrCellWidth;
      if (!bLineStart && fPen + fAdvance > fWrapWidth) {
        if (iSpace >= 0) {
          aiBreaks.push_back(iSpace);
          fPen -= fPenAfterSpace;
        } else {
          aiBreaks.push_back(iChar);
          fPen = 0.0f;
        }
        iSpace = -1;
      }
      fPen += fAdvance;
      if (ulChar == ' ') {
        iSpace = iChar;
        fPenAfterSpace = fPen;
      }
      bLineStart = FALSE;
      iChar++;
    }
    benchmark::DoNotOptimize(aiBreaks.data());
  }
  state.SetBytesProcessed((int64_t)state.iterations() * strText.Length());
}
BENCHMARK(BM_PlainTextLineBreaks)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace
