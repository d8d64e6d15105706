// Drawing a text queue: the background picture, each text letter by letter
// through its effects, and the regions; in the 640 x 480 text space over
// the screen or on a box in the world. Here too is the effect contract:
// how old a text is, its phase, and the power every effect gets each frame.

#include "Engine/Rendering/Text/TextQueue.h"
#include "Engine/Rendering/Text/TextEffectPower.h"
#include "Engine/Base/Color/ColorFunctions.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Memory/DeclareTypeSlot.h"
#include "Engine/Base/Math/Algebra/Projection.h"
#include "Engine/Base/Text/WString.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/DrawPorts/ImmediateDrawing.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Engine/Rendering/Text/GlyphLayout.h"
#include "Engine/Rendering/Text/TextLayout.h"
#include <algorithm>
#include <cmath>
#include <vector>

#define TXT_SPACE_WIDTH TFX_SPACE_WIDTH
#define TXT_SPACE_HEIGHT TFX_SPACE_HEIGHT

// The letters' vertices, reused from call to call.
static CStaticStackArray<Vector3f> tq_avPositions;
// Filled in step with tq_avPositions, four entries per letter, so entry n of each of the three
// arrays describes the same vertex.
static CStaticStackArray<Vector2f> tq_avTexCoords;
static CStaticStackArray<COLOR> tq_acolColors;

// ---- the effect contract

// Seconds from one moment of the game to a later one (ticks of 2^-32 s);
// the difference wraps as the 64-bit count does.
static DOUBLE SecondsBetween(const Time &tmFrom, const Time &tmTo) {
  // Subtracting as unsigned makes the wrap well defined; the cast back to signed gives a negative
  // age when tmTo lies before tmFrom. A difference of 2^31 ticks comes out as 0.5.
  const SQUAD sqTicks = (SQUAD)((UQUAD)tmTo.value - (UQUAD)tmFrom.value);
  return (DOUBLE)sqTicks / (DOUBLE)TIM_ONESECOND;
}

// A fraction of a phase, clamped to [0, 1]; a phase of length 0 is complete.
static FLOAT PhaseFraction(FLOAT fTime, FLOAT fLength) {
  if (fLength <= 0.0f) return 1.0f;
  const FLOAT f = fTime / fLength;
  // The finite test comes first because clamping would let NaN through: plus infinity gives 1,
  // minus infinity and NaN give 0.
  return std::isfinite(f) ? std::clamp(f, 0.0f, 1.0f) : (f > 0.0f ? 1.0f : 0.0f);
}

// A letter delay that is not finite counts as 0.
static FLOAT LetterDelayOf(const CLetterEffect &lfx) {
  return std::isfinite(lfx.lfx_fLetterDelay) ? lfx.lfx_fLetterDelay : 0.0f;
}

// A stay-forever text past its stay goes round in the stay window; without
// a stay window it holds where appearing ends.
static FLOAT FoldIntoStay(const STextTiming &tt, FLOAT t) {
  // The negated comparison also returns NaN unchanged. With appear 1 and stay 2 the stay ends at
  // 3, so a time of 6.5 folds to 1 + fmod(5.5, 2) = 2.5.
  if (!tt.tt_bStayForever || !(t > tt.tt_fStayEnd)) return t;
  return tt.tt_fStay > 0.0f ? tt.tt_fAppear + std::fmod(t - tt.tt_fAppear, tt.tt_fStay) : tt.tt_fAppear;
}

// Works out everything the power functions below need for one frame. It is more than a query: the
// first call starts the text's clock.
STextTiming txtGetTextTiming(CTextInQueue &tiq) {
  STextTiming tt;
  const Time tmNow = tim_tmCurrentTime;
  // A start time of 0 means not started yet, so the text's age counts from the first time it is
  // timed.
  if (tiq.tiq_tmStartTime.value == 0) tiq.tiq_tmStartTime = tmNow;
  const CTextEffectConfiguration *ptfxc = tiq.tiq_pTextFXCfg.Get();
  if (ptfxc != nullptr) {
    tt.tt_fAppear = ptfxc->GetAppearTime();
    tt.tt_fStay = ptfxc->GetStayTime();
    tt.tt_fDisappear = ptfxc->GetDisappearTime();
  }
  tt.tt_fStayEnd = tt.tt_fAppear + tt.tt_fStay;
  tt.tt_fTotal = tt.tt_fStayEnd + tt.tt_fDisappear;
  tt.tt_bStayForever = tiq.tiq_bStayForever;

  // Delayed letters live on until the last of them has disappeared.
  FLOAT fLetterDelay = 0.0f;
  if (ptfxc != nullptr) {
    // UTF-8 has at least as many bytes as letters, so the byte count never makes the wait too
    // short. Ten bytes with a delay of 0.1 s add 1 s, while the last of ten letters waits 0.9 s.
    const FLOAT fBytes = (FLOAT)tiq.tiq_strText.Length();
    for (INDEX i = 0; i < ptfxc->tfxc_clfxEffects.Count(); i++) {
      const CLetterEffect *plfx = ptfxc->tfxc_clfxEffects[i];
      if (plfx == nullptr || !plfx->lfx_bActive) continue;
      // Effects run side by side, so the longest delay counts, not their sum. Starting from 0
      // keeps negative delays from shortening the text's life.
      fLetterDelay = std::max(fLetterDelay, LetterDelayOf(*plfx) * fBytes);
    }
  }
  tt.tt_fEnd = std::max(tt.tt_fTotal, tt.tt_fTotal + fLetterDelay);

  const FLOAT t = FoldIntoStay(tt, (FLOAT)SecondsBetween(tiq.tiq_tmStartTime, tmNow));
  tt.tt_fTime = t;
  // The negated test makes a NaN age count as run out, like an age before the start. With a total
  // of 4 s and 1 s of letter delay, a text aged 4.5 s is still alive, although its progress
  // already stands at 1.
  tt.tt_bRunOut = !(t >= 0.0f) || t > tt.tt_fEnd;
  tt.tt_fProgress = tt.tt_fTotal > 0.0f ? std::clamp(t / tt.tt_fTotal, 0.0f, 1.0f) : 1.0f;
  return tt;
}

// Finds the phase that holds a moment and how far through it that moment is. With appear 1, stay 2
// and disappear 1, time 3.5 is disappear at 0.5. Times before 0 give the start of appear, and
// times past the end give disappear at 1, so early letters hold their final state while later ones
// finish.
void txtGetTextPhase(const STextTiming &tt, FLOAT fTime, INDEX &iPhase, FLOAT &fFraction) {
  // Folding a time already folded changes nothing, but a letter with a negative delay runs ahead
  // of the text and can pass the end of the stay again.
  const FLOAT x = FoldIntoStay(tt, fTime);
  // NaN fails each comparison below and would otherwise end up as disappear.
  if (std::isnan(x)) {
    iPhase = TFXS_NONE;
    fFraction = 0.0f;
  } else if (x < tt.tt_fAppear) {
    iPhase = TFXS_APPEAR;
    fFraction = PhaseFraction(x, tt.tt_fAppear);
  } else if (x < tt.tt_fStayEnd) {
    iPhase = TFXS_STAY;
    fFraction = PhaseFraction(x - tt.tt_fAppear, tt.tt_fStay);
  } else {
    iPhase = TFXS_DISAPPEAR;
    fFraction = PhaseFraction(x - tt.tt_fStayEnd, tt.tt_fDisappear);
  }
}

FLOAT txtGetTextEffectPower(const STextTiming &tt, const CTextEffect &tfx) {
  INDEX iPhase = TFXS_NONE;
  FLOAT fFraction = 0.0f;
  txtGetTextPhase(tt, tt.tt_fTime, iPhase, fFraction);
  return tfx.GetPower(iPhase, fFraction, tt.tt_fProgress);
}

// Each letter runs on its own clock, behind the text's by its index times the delay: with a delay
// of 0.1 s, letter 5 of a text aged 0.8 s is at 0.3 s.
FLOAT txtGetLetterEffectPower(const STextTiming &tt, const CLetterEffect &lfx, INDEX iLetterInText) {
  const FLOAT fDelay = LetterDelayOf(lfx) * (FLOAT)iLetterInText;
  INDEX iPhase = TFXS_NONE;
  FLOAT fFraction = 0.0f;
  txtGetTextPhase(tt, tt.tt_fTime - fDelay, iPhase, fFraction);
  // Not clamped: a letter still waiting for its turn is before its life.
  const FLOAT fLife = tt.tt_fTotal > 0.0f ? tt.tt_fProgress - fDelay / tt.tt_fTotal : tt.tt_fProgress;
  return lfx.GetPower(iPhase, fFraction, fLife);
}

// ---- drawing

// The power of the background now, from the queue's background state and
// the age of its last show or hide; steps the state when a fade is over.
static FLOAT StepBackgroundPower(CTextQueue &tq) {
  const CTextFXBcgConfig *ptfxbc = tq.tq_ptfxbcBackCfg.Get();
  if (ptfxbc == nullptr) return 0.0f;
  if (tq.tq_tbtsBackFXState == TBTS_STAY) return 1.0f;
  if (tq.tq_tbtsBackFXState != TBTS_FADE_IN && tq.tq_tbtsBackFXState != TBTS_FADE_OUT) return 0.0f;
  const DOUBLE dAge = SecondsBetween(tq.tq_tmBackFXTriggered, tim_tmCurrentTime);
  const DOUBLE dFade = tfxSafeTime(ptfxbc->tfxbc_fFadeTime);
  // The second test catches a fade of length 0 at age 0, which the first lets through and which
  // would divide by zero below.
  if (dAge > dFade || dFade <= 0.0) {
    // The fade is over: in, it stays; out, it is gone.
    tq.tq_tbtsBackFXState = tq.tq_tbtsBackFXState == TBTS_FADE_IN ? TBTS_STAY : TBTS_NONE;
    tq.tq_tmBackFXTriggered = tim_tmCurrentTime;
    return tq.tq_tbtsBackFXState == TBTS_STAY ? 1.0f : 0.0f;
  }
  // An age before the trigger is clamped to 0. Half a second into a fade of 2 s gives 0.25 fading
  // in and 0.75 fading out.
  const FLOAT f = (FLOAT)std::clamp(dAge / dFade, 0.0, 1.0);
  return tq.tq_tbtsBackFXState == TBTS_FADE_IN ? f : 1.0f - f;
}

void CTextQueue::RenderBackground(CTextBcgContext &tbc) {
  const CTextFXBcgConfig *ptfxbc = tq_ptfxbcBackCfg.Get();
  if (ptfxbc == nullptr || ptfxbc->tfxbc_ptxTexture.Get() == nullptr) return;
  const FLOAT fPower = StepBackgroundPower(*this);
  // Tested after the step, because the step may just have ended a fade out.
  if (tq_tbtsBackFXState == TBTS_NONE) return;
  // The power reaches the picture only through these effects, which work on tbc; the quad below
  // then takes its colour and size factor from there.
  for (INDEX i = 0; i < ptfxbc->tfxbc_ctbfxEffects.Count(); i++) {
    CTextBcgFX *pfx = ptfxbc->tfxbc_ctbfxEffects[i];
    if (pfx != nullptr) pfx->ApplyEffect(tbc, fPower);
  }
  CGfxDevice *pgd = gfx_pGfxDevice;
  // Checked only now, so that fades and effects advance without a device too.
  if (pgd == nullptr) return;
  // A stretch of 0.5 with a size factor of 1 gives a picture of 320 x 240 text units around the
  // centre of the text space, moved by the offset.
  const FLOAT k = ptfxbc->tfxbc_fStretch * tbc.tbc_fSizeFactor;
  const Vector2f vCentre = Vector2f(TXT_SPACE_WIDTH / 2.0f, TXT_SPACE_HEIGHT / 2.0f) + ptfxbc->tfxbc_vOffset;
  const Vector2f vHalf(TXT_SPACE_WIDTH / 2.0f * k, TXT_SPACE_HEIGHT / 2.0f * k);
  // A file's numbers may make no quad at all.
  if (!std::isfinite(vCentre.x) || !std::isfinite(vCentre.y) || !std::isfinite(vHalf.x) || !std::isfinite(vHalf.y)) {
    return;
  }
  const FLOAT x0 = vCentre.x - vHalf.x, x1 = vCentre.x + vHalf.x;
  const FLOAT y0 = vCentre.y - vHalf.y, y1 = vCentre.y + vHalf.y;
  const Vector3f av[4] = {Vector3f(x0, y0, 0), Vector3f(x0, y1, 0), Vector3f(x1, y1, 0), Vector3f(x1, y0, 0)};
  const COLOR acol[4] = {tbc.tbc_colColor, tbc.tbc_colColor, tbc.tbc_colColor, tbc.tbc_colColor};
  pgd->SetBlendType(GFU_BT_TRANSLUCENT);
  pgd->EnableDepthTest();
  // Picture and letters lie in the same plane, z = 0, and are layered by drawing order alone.
  // Without depth writes the picture cannot block the letters drawn over it.
  pgd->DisableDepthWrite();
  gfxDrawQuad(ptfxbc->tfxbc_ptxTexture.Get(), av, Box3f(0, 0, 0, 1, 1, 0), acol);
}

// Where a line starts and how wide it is (the right edge of its last
// character).
struct SQueueLine {
  // The first character is included, the end is not. Each line begins where the one before ended,
  // so together they cover each character once.
  INDEX ql_iFirst, ql_iEnd;
  FLOAT ql_fWidth;
};

// Cuts the laid out text into lines, taking layout entry i to be decoded character i. For "ab cd"
// broken at the space, index 2, the lines are 0 to 3 and 3 to 5, and the first is as wide as the
// right edge of the b. An empty text gives no lines, and a line feed at the very end opens no
// further one.
static void SplitLines(const CTextLayout &tl, const CString &strText, CStaticStackArray<SQueueLine> &aql) {
  const INDEX ctChars = tl.tl_avPositions.Count();
  // The characters at which a new line starts: after a line feed, and at
  // each wrapping break (after the space it broke at).
  std::vector<UBYTE> aubStarts((size_t)ctChars + 1, 0);
  std::vector<ULONG> aulChars;
  const char *strChars = strText.ConstData();
  for (INDEX iPos = 0;;) {
    const ULONG ul = strDecodeUTF8Char(strChars, iPos);
    if (ul == 0) break;
    aulChars.push_back(ul);
  }
  const INDEX ctDecoded = (INDEX)aulChars.size();
  for (INDEX i = 0; i < ctChars && i < ctDecoded; i++) {
    if (aulChars[i] == '\n') aubStarts[i + 1] = 1;
  }
  for (INDEX i = 0; i < tl.tl_aiBreaks.Count(); i++) {
    const INDEX iBreak = tl.tl_aiBreaks[i];
    // A break outside the text would index past the arrays.
    if (iBreak < 0 || iBreak >= ctChars) continue;
    const BOOL bSpace = iBreak < ctDecoded && aulChars[iBreak] == ' ';
    aubStarts[bSpace ? iBreak + 1 : iBreak] = 1;
  }
  INDEX iFirst = 0;
  for (INDEX i = 1; i <= ctChars; i++) {
    if (i < ctChars && !aubStarts[i]) continue;
    SQueueLine &ql = aql.Push();
    ql.ql_iFirst = iFirst;
    ql.ql_iEnd = i;
    ql.ql_fWidth = 0.0f;
    // Walks back to the last character that counts for the width. Line feeds are skipped, and one
    // space at the very end, so the space at a break does not push an aligned line aside. A line
    // with nothing else keeps width 0.
    for (INDEX j = i - 1; j >= iFirst; j--) {
      const BOOL bSkip = j < ctDecoded && (aulChars[j] == '\n' || (aulChars[j] == ' ' && j == i - 1));
      if (bSkip) continue;
      ql.ql_fWidth = tl.tl_avPositions[j].x + tl.tl_avSizes[j].x;
      break;
    }
    iFirst = i;
  }
}

// Times the text, lays it out, runs the text effects once and the letter effects for each letter,
// then draws all letters in one call. FALSE tells RenderAll to remove and delete the entry; TRUE
// keeps it, even when nothing could be drawn.
BOOL CTextQueue::RenderEntry(CTextInQueue &tiq, const CTextBcgContext &) {
  CTextEffectConfiguration *ptfxc = tiq.tiq_pTextFXCfg.Get();
  if (ptfxc == nullptr) return FALSE;
  // A text runs out on time, drawn or not.
  const STextTiming tt = txtGetTextTiming(tiq);
  if (tt.tt_bRunOut) return FALSE;
  // A configuration that names no font draws with the default one, as all
  // text drawing does; without either nothing is drawn.
  const CFontInstance *pfi = &ptfxc->tfxc_fiFontInstance;
  if (pfi->GetFont() == nullptr) pfi = gfxGetDefaultFont();
  if (pfi == nullptr || pfi->GetFont() == nullptr) return TRUE;
  const CFontInstance &fi = *pfi;

  CTextLayout tl;
  txtComputeLineBreaks(tiq.tiq_strText, &fi, tl, ptfxc->tfxc_bWordWrap, ptfxc->tfxc_vTextRegion.x);
  const Vector2f vSize = LineBreaksExtent(tl);
  const FLOAT w = vSize.x, h = vSize.y;
  const Vector2f &vOrigin = ptfxc->tfxc_v2fOrigin;

  CGfxDevice *pgd = gfx_pGfxDevice;
  if ((ptfxc->tfxc_colTextBackground >> 24) != 0) {
    // Drawn before the letters so that it lies behind them. For an origin of (320, 240) and a text
    // of 100 x 20 it starts at (265, 230) and measures 110 x 22.
    const FLOAT x0 = std::trunc(vOrigin.x - w / 2.0f - 5.0f), y0 = std::trunc(vOrigin.y - h / 2.0f);
    const COLOR col = ptfxc->tfxc_colTextBackground;
    gfuDrawSimpleQuad(Box3f(x0, y0, 0.0f, x0 + std::trunc(w + 10.0f), y0 + std::trunc(h + 2.0f), 0.0f), col, col, col,
                      col);
  }

  // The text's state is made afresh every frame; effects never accumulate.
  CTextEffectData tfxd;
  tfxd.tfxd_vPos = vOrigin;
  tfxd.tfxd_vStretch = Vector2f(1.0f, 1.0f);
  tfxd.tfxd_fRotation = 0.0f;
  tfxd.tfxd_colColor = fi.fi_colDefault;
  tfxd.tfxd_vSize = vSize;
  tfxd.tfxd_tahAlignH = ptfxc->tfxc_tahAlignmentH;
  tfxd.tfxd_tavAlignV = ptfxc->tfxc_tahAlignmentV;
  // The entry's own number rather than a fresh one per frame, so an effect that varies by it stays
  // steady from frame to frame.
  tfxd.tfxd_iRandom = tiq.tiq_iRnd;
  for (INDEX i = 0; i < ptfxc->tfxc_ctfxEffects.Count(); i++) {
    CTextEffect *ptfx = ptfxc->tfxc_ctfxEffects[i];
    if (ptfx == nullptr || !ptfx->tfx_bActive) continue;
    // Effects run in list order on the same data, each seeing what the earlier ones left.
    ptfx->ApplyEffect(tfxd, txtGetTextEffectPower(tt, *ptfx));
  }

  // The block's corner relative to its anchor: for a width of 100, -50 when centred and -100 when
  // right aligned. Since it is applied before PlaceCorner, stretch and rotation act about the
  // anchor.
  const FLOAT fCornerX = ptfxc->tfxc_tahAlignmentH == TAH_CENTER ? -w / 2.0f
                         : ptfxc->tfxc_tahAlignmentH == TAH_RIGHT ? -w : 0.0f;
  const FLOAT fCornerY = ptfxc->tfxc_tahAlignmentV == TAV_CENTER ? -h / 2.0f
                         : ptfxc->tfxc_tahAlignmentV == TAV_DOWN ? -h : 0.0f;
  CStaticStackArray<SQueueLine> aql;
  SplitLines(tl, tiq.tiq_strText, aql);

  const FLOAT fCos = std::cos(tfxd.tfxd_fRotation), fSin = std::sin(tfxd.tfxd_fRotation);
  // Takes a point relative to the anchor into text space: stretch, then rotate, then move. The
  // order matters: (10, 0) stretched by 2 and turned a quarter becomes (0, 20) from tfxd_vPos.
  auto PlaceCorner = [&](const Vector2f &p) {
    const FLOAT x = tfxd.tfxd_vStretch.x * p.x, y = tfxd.tfxd_vStretch.y * p.y;
    return Vector3f(tfxd.tfxd_vPos.x + x * fCos - y * fSin, tfxd.tfxd_vPos.y + x * fSin + y * fCos, 0.0f);
  };

  // Vertices left from the previous text would otherwise be drawn again with this one.
  tq_avPositions.PopAll();
  tq_avTexCoords.PopAll();
  tq_acolColors.PopAll();
  const char *strChars = tiq.tiq_strText.ConstData();
  // Both run on across the lines. As the lines leave no gaps, the decoding position stays in step
  // with character index i.
  INDEX iPos = 0, iWord = 0;
  for (INDEX iLine = 0; iLine < aql.Count(); iLine++) {
    const SQueueLine &ql = aql[iLine];
    // Aligns the line within the block: a line of 60 in a block of 100 starts at 20 when centred
    // and at 40 when right aligned.
    const FLOAT fLineX = ptfxc->tfxc_tahAlignmentH == TAH_CENTER ? (w - ql.ql_fWidth) / 2.0f
                         : ptfxc->tfxc_tahAlignmentH == TAH_RIGHT ? w - ql.ql_fWidth : 0.0f;
    for (INDEX i = ql.ql_iFirst; i < ql.ql_iEnd; i++) {
      const ULONG ulChar = strDecodeUTF8Char(strChars, iPos);
      CTextEffectLetter tfxl;
      // The field holds 16 bits, so larger characters are reported to the effects as 0. The glyph
      // drawn comes from the layout and does not depend on it.
      tfxl.tfxl_uwLetter = (UWORD)(ulChar > 0xFFFF ? 0 : ulChar);
      tfxl.tfxl_iLetterInText = i;
      tfxl.tfxl_iWordInText = iWord;
      // Counted after the index is stored, so a separator belongs to the word before it; two
      // spaces in a row count twice.
      if (ulChar == ' ' || ulChar == '\n') iWord++;
      CTextEffectLetterData &tfxldDef = tfxl.tfxl_tfxldDefault;
      tfxldDef.tfxld_vPos = tl.tl_avPositions[i] + Vector2f(fCornerX + fLineX, fCornerY);
      tfxldDef.tfxld_vSize = tl.tl_avSizes[i];
      tfxldDef.tfxld_bUVMap = tl.tl_aboxTexCoords[i];
      tfxldDef.tfxld_vSizeMul = Vector2f(1.0f, 1.0f);
      tfxldDef.tfxld_fRotation = 0.0f;
      tfxldDef.tfxld_colColor = tfxd.tfxd_colColor;
      tfxldDef.tfxld_vOffset = Vector2f(0.0f, 0.0f);
      // Effects get the untouched default to refer to, but only the current data is drawn.
      tfxl.tfxl_tfxldCurrent = tfxldDef;
      for (INDEX iEffect = 0; iEffect < ptfxc->tfxc_clfxEffects.Count(); iEffect++) {
        CLetterEffect *plfx = ptfxc->tfxc_clfxEffects[iEffect];
        if (plfx == nullptr || !plfx->lfx_bActive) continue;
        // The index counts spaces and line feeds too, so they take up a turn in the letter delay.
        plfx->ApplyEffect(tfxl, txtGetLetterEffectPower(tt, *plfx, i));
      }
      const CTextEffectLetterData &tfxld = tfxl.tfxl_tfxldCurrent;
      // Tested after the effects, which may change the size. Skipping here is harmless to the
      // letters that follow, as the decoding position and word count have already moved on.
      if (tfxld.tfxld_vSize.x == 0.0f || tfxld.tfxld_vSize.y == 0.0f) continue;
      const FLOAT x = tfxld.tfxld_vPos.x, y = tfxld.tfxld_vPos.y;
      const FLOAT lw = tfxld.tfxld_vSize.x, lh = tfxld.tfxld_vSize.y;
      const Vector2f vCentre(x + lw / 2.0f, y + lh / 2.0f);
      const Vector2f av[4] = {Vector2f(x, y), Vector2f(x, y + lh), Vector2f(x + lw, y + lh), Vector2f(x + lw, y)};
      const FLOAT fLetterCos = std::cos(tfxld.tfxld_fRotation), fLetterSin = std::sin(tfxld.tfxld_fRotation);
      const Box2f &boxUV = tfxld.tfxld_bUVMap;
      const Vector2f avTex[4] = {Vector2f(boxUV.x0, boxUV.y0), Vector2f(boxUV.x0, boxUV.y1),
                                 Vector2f(boxUV.x1, boxUV.y1), Vector2f(boxUV.x1, boxUV.y0)};
      const COLOR col = tfxld.tfxld_colColor;
      for (INDEX iCorner = 0; iCorner < 4; iCorner++) {
        // Scale and rotation work about the letter's own centre. The offset is added after them,
        // so only the text's own stretch and rotation act on it.
        const FLOAT dx = (av[iCorner].x - vCentre.x) * tfxld.tfxld_vSizeMul.x;
        const FLOAT dy = (av[iCorner].y - vCentre.y) * tfxld.tfxld_vSizeMul.y;
        const Vector2f p(vCentre.x + dx * fLetterCos - dy * fLetterSin + tfxld.tfxld_vOffset.x,
                         vCentre.y + dx * fLetterSin + dy * fLetterCos + tfxld.tfxld_vOffset.y);
        tq_avPositions.Push() = PlaceCorner(p);
        tq_avTexCoords.Push() = avTex[iCorner];
        tq_acolColors.Push() = col;
      }
    }
  }

  const INDEX ctQuads = tq_avPositions.Count() / 4;
  // With no quads the address of element 0 below would not exist.
  if (pgd == nullptr || ctQuads == 0) return TRUE;
  PIX pixW = 1, pixH = 1;
  fi.BindFontTexture(pixW, pixH, 0);
  pgd->SetBlendType(ptfxc->tfxc_btBlendType);
  pgd->EnableDepthTest();
  pgd->DisableDepthWrite();
  if (ptfxc->tfxc_bAlphaTest) {
    pgd->EnableAlphaTest(FALSE);
    pgd->SetAlphaFunction(GFX_GREATER_EQUAL, ptfxc->tfxc_fAlphaThreshold);
  } else {
    pgd->DisableAlphaTest(FALSE);
  }
  gfuSetSimpleShader(GFU_SHD_POS_TEX_COL);
  pgd->ResetStreams(0xFFFF);
  const INDEX ctVertices = ctQuads * 4;
  pgd->SetStreamFromMemory(GFU_SSI_POS, &tq_avPositions[0], GFX_FLOAT3, ctVertices * (SLONG)sizeof(Vector3f),
                           sizeof(Vector3f));
  pgd->SetStreamFromMemory(GFU_SSI_TEX, &tq_avTexCoords[0], GFX_FLOAT2, ctVertices * (SLONG)sizeof(Vector2f),
                           sizeof(Vector2f));
  pgd->SetStreamFromMemory(GFU_SSI_COL, &tq_acolColors[0], GFX_COLOR, ctVertices * (SLONG)sizeof(COLOR),
                           sizeof(COLOR));
  // The count is in quads, not vertices: ten letters are 40 vertices and a count of 10.
  pgd->DrawPrimitives(GFX_QUADS, ctQuads, 0);
  // Puts the threshold back to 0.5, so that this text's own one does not carry over to later
  // drawing.
  pgd->SetAlphaFunction(GFX_GREATER_EQUAL, 0.5f);
  return TRUE;
}

// Outlines the configured region, not the measured text, and without effects. A region of 200 x 50
// centred on (320, 240) spans (220, 215) to (420, 265).
void CTextQueue::DrawTextRegion(const CTextInQueue &tiq) {
  const CTextEffectConfiguration *ptfxc = tiq.tiq_pTextFXCfg.Get();
  if (ptfxc == nullptr) return;
  const Vector2f &vSize = ptfxc->tfxc_vTextRegion;
  Vector2f v = ptfxc->tfxc_v2fOrigin;
  if (ptfxc->tfxc_tahAlignmentH == TAH_CENTER) v.x -= vSize.x / 2.0f;
  if (ptfxc->tfxc_tahAlignmentH == TAH_RIGHT) v.x -= vSize.x;
  if (ptfxc->tfxc_tahAlignmentV == TAV_CENTER) v.y -= vSize.y / 2.0f;
  if (ptfxc->tfxc_tahAlignmentV == TAV_DOWN) v.y -= vSize.y;
  gfxDrawRectangle(Box3f(v.x, v.y, 0.0f, v.x + vSize.x, v.y + vSize.y, 0.0f), 0xFFFF0000UL, GFU_STIPPLE_SOLID);
}

void CTextQueue::RenderAll(BOOL bRegion) {
  CTextBcgContext tbc;
  RenderBackground(tbc);
  // Texts that have run out are gathered first, since removing them inside the loop would disturb
  // the indices it walks by.
  CDynamicContainer<CTextInQueue> ctiqRunOut;
  for (INDEX i = 0; i < tq_cTexts.Count(); i++) {
    if (!RenderEntry(*tq_cTexts[i], tbc)) ctiqRunOut.Add(tq_cTexts[i]);
  }
  for (INDEX i = 0; i < ctiqRunOut.Count(); i++) {
    // Removed before it is deleted, so the queue never holds a pointer to a dead entry.
    tq_cTexts.Remove(ctiqRunOut[i]);
    memDeleteTypedObject(ctiqRunOut[i], mdTypeOf<CTextInQueue>());
  }
  if (bRegion) {
    for (INDEX i = 0; i < tq_cTexts.Count(); i++) DrawTextRegion(*tq_cTexts[i]);
  }
}

void CTextQueue::RenderTexts2D(BOOL bRegion) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr) {
    // Without a device the queue must still be run through, or texts would not age and be removed.
    RenderAll(bRegion);
    return;
  }
  const Matrix34f mObject = pgd->gd_mObject;
  const Matrix34f mView = pgd->gd_mView;
  const Matrix44f mProjection = pgd->gd_mProjection;
  pgd->SetObjectPlacement(Matrix34f::Identity());
  pgd->SetViewPlacement(Matrix34f::Identity());
  Matrix44f mText;
  // Stretches the text space over the whole viewport, whatever its size in pixels.
  mthMakeOrthographicMatrix(mText, 0.0f, TXT_SPACE_WIDTH, 0.0f, TXT_SPACE_HEIGHT, 0.0f, -1.0f);
  pgd->SetProjection(mText);
  RenderAll(bRegion);
  // The caller's placements and projection come back, so that later drawing is not left in text
  // space.
  pgd->SetObjectPlacement(mObject);
  pgd->SetViewPlacement(mView);
  pgd->SetProjection(mProjection);
}

// Lays the text space in the world with its centre at qvPlacement.v. Only the width of the box
// sets the scale; the height follows from the proportions of the text space. View and projection
// stay the caller's.
void CTextQueue::RenderTexts3D(const QuatVect &qvPlacement, const Box3f &box, BOOL bFaceForward, BOOL bDoubleSided,
                               BOOL bRegion) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr) {
    RenderAll(bRegion);
    return;
  }
  Matrix33f mRotation = mthQuaternionToMatrix(qvPlacement.q);
  if (bFaceForward) {
    // The inverse of the view's rotation, turned half a turn in heading.
    const Matrix33f mHalfTurn(-1, 0, 0, 0, 1, 0, 0, 0, -1);
    // The placement's own rotation is dropped here; its position still counts. A rotation's
    // transpose is its inverse.
    mRotation = pgd->gd_mView.Rotation().Transposed() * mHalfTurn;
  }
  const FLOAT s = (box.x1 - box.x0) / TXT_SPACE_WIDTH;
  // A box 4 units wide gives s = 0.00625. The minus sign reverses the axes: with the half turn
  // above, the diagonal becomes (s, -s, s), so text x runs along the view's x and text y against
  // its y.
  const Matrix33f mScaled = mRotation * (-s);
  // Chosen so that the middle of the text space, (320, 240), lands exactly on qvPlacement.v.
  const Vector3f vOrigin = qvPlacement.v + mScaled * Vector3f(-TXT_SPACE_WIDTH / 2.0f, -TXT_SPACE_HEIGHT / 2.0f, 0.0f);
  const Matrix34f mObject = pgd->gd_mObject;
  pgd->SetObjectPlacement(Matrix34f(mScaled, vOrigin));
  // A text turned to the view shows its front, so it needs no second side.
  pgd->SetCullFace(bDoubleSided && !bFaceForward ? GFX_NONE : GFX_BACK);
  RenderAll(bRegion);
  pgd->SetCullFace(GFX_BACK);
  pgd->SetObjectPlacement(mObject);
}
