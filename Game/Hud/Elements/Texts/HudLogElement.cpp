#include "Game/Hud/Elements/Texts/HudLogElement.h"
#include "Game/Hud/Core/HudEntity.h"
#include "Game/Profile/PlayerProfile.h"
#include "Game/Profile/ReplaceControlNames.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Engine/Rendering/Text/TextDrawing.h"
#include "Engine/Rendering/Text/TextLayout.h"
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// A character is a code point: a letter typed is never half a UTF-8 sequence.
INDEX CountLogCharacters(const CString &str) {
  INDEX ct = 0;
  for (const char *pch = str.ConstData(); *pch != 0; pch++) {
    if (((UBYTE)*pch & 0xC0) != 0x80) ct++;
  }
  return ct;
}

CString FirstLogCharacters(const CString &str, INDEX ctChars) {
  const char *strData = str.ConstData();
  INDEX iByte = 0;
  INDEX ct = 0;
  for (; strData[iByte] != 0; iByte++) {
    if (((UBYTE)strData[iByte] & 0xC0) != 0x80) {
      if (ct == ctChars) break;
      ct++;
    }
  }
  return str.Left(iByte);
}

DOUBLE LogSecondsSince(const Time &tmNow, const Time &tmThen) {
  return (DOUBLE)(tmNow.value - tmThen.value) / (DOUBLE)TIM_ONESECOND;
}

// A period from a record that is no number, or not above 0, types at once
// and flashes never.
DOUBLE LogPeriod(FLOAT fPeriod) { return std::isfinite(fPeriod) && fPeriod > 0.0f ? (DOUBLE)fPeriod : 0.0; }

}  // namespace

CHudLogElementParams::CHudLogElementParams() {
  if (const CFontInstance *pfi = fntGetDefaultFontInstance()) he_fiLog = *pfi;
}

CHudLogElementParams *CHudLogElement::GetParams(void) const {
  return dynamic_cast<CHudLogElementParams *>(he_hhepParams.Get());
}

void CHudLogElement::Step(void) { he_bIsVisible = IsRenderedNow(TRUE); }

INDEX CHudLogElement::Render(Vector2f *pvFirstRelElmPos, FLOAT *pfVerticalOffset) {
  (void)pvFirstRelElmPos;
  (void)pfVerticalOffset;
  const CHudLogElementParams *phlep = GetParams();
  CHUD *phud = he_hhud.Get();
  if (phlep == nullptr || phud == nullptr || phlep->he_fiLog.GetFont() == nullptr) return 0;
  CPlayerProfile *ppp = prjGetPlayerProfile();
  CInputBindings *pib = ppp != nullptr ? ppp->po_poOptions.po_pibBindings : nullptr;
  if (pib == nullptr) return 0;

  const Vector2f vBase = MapToScreen(phlep->hep_vPosition);
  const FLOAT fScale = hudGetScale();
  const Time tmNow = prjGetCurrentTime();
  const DOUBLE dTyping = LogPeriod(phlep->he_fCharacterTypingPeriod);
  const DOUBLE dFlash = LogPeriod(phlep->he_fCursorFlashPeriod);
  const DOUBLE dLife = std::isfinite(phlep->he_fLineLifePeriod) ? (DOUBLE)phlep->he_fLineLifePeriod : 0.0;
  CStaticStackArray<CHudLogLine> &ahll = phud->hud_ahllLogLines;
  const INDEX ctLines = ahll.Count();

  CFontInstance *pfiWas = gfxGetDefaultFont();
  for (INDEX i = 0; i < ctLines; i++) {
    CHudLogLine &hll = ahll[i];
    const INDEX k = ctLines + 1 - i;
    const Vector2f vAt(vBase.x, vBase.y - phlep->he_fLineOffset * (FLOAT)k * fScale);
    const CString strText = ReplaceControlNames(pib, hll.hll_strLine);
    INDEX ctLength = CountLogCharacters(hll.hll_strLine);

    // Typing counts from the line's arrival; a refresh renews only its life.
    const DOUBLE dSinceAdded = LogSecondsSince(tmNow, hll.hll_tmAdded);
    const DOUBLE dTyped = dTyping > 0.0 ? std::trunc(dSinceAdded / dTyping) : (DOUBLE)CountLogCharacters(strText);
    CString strVisible = FirstLogCharacters(strText, (INDEX)std::clamp(dTyped, 0.0, 1e9));
    // Exactly the word: the string's own comparison ignores case.
    if (strcmp(hll.hll_strLine.ConstData(), "Analyzing") == 0) {
      // A dot a second once the word is out, and the four stay.
      const DOUBLE dDots = std::trunc(std::max(dSinceAdded - (DOUBLE)ctLength * dTyping, 0.0));
      const INDEX ctDots = (INDEX)std::min(dDots, 4.0);
      for (INDEX iDot = 0; iDot < ctDots; iDot++) strVisible += ".";
      ctLength += ctDots;
    }

    const DOUBLE dSinceTyped =
      std::max(LogSecondsSince(tmNow, hll.hll_tmRefreshed) - (DOUBLE)ctLength * dTyping, 0.0);
    const DOUBLE dOpacity = 1.0 - std::clamp(dSinceTyped - dLife, 0.0, 1.0);
    if (dOpacity < 0.01) {
      hll.hll_tmRefreshed = Time{0};
      continue;
    }
    CFontInstance fi = phlep->he_fiLog;
    fi.fi_fScale *= fScale;
    const ULONG ulAlpha = (ULONG)std::lround(dOpacity * 255.0);
    fi.fi_colDefault = (fi.fi_colDefault & 0x00FFFFFFUL) | (ulAlpha << 24);
    gfxSetDefaultFont(&fi);
    if (!strVisible.IsEmpty()) gfxPrintText3D(strVisible.ConstData(), vAt.x, vAt.y);

    // On while typing, then on, off, on for a flash period each.
    const DOUBLE dFlashes = dFlash > 0.0 ? std::trunc(dSinceTyped / dFlash) : 1.0;
    if (dSinceTyped <= 0.0 || dFlashes == 0.0 || dFlashes == 2.0) {
      Vector2f vSize(0, 0);
      txtMeasureText(vSize, strVisible.ConstData(), &fi);
      // Before the first letter the cursor still stands a line high.
      if (strVisible.IsEmpty()) {
        Vector2f vLine(0, 0);
        vSize.y = txtMeasureText(vLine, "0", &fi).y;
      }
      gfuDrawFilledRectangle(Box2f(vAt.x + vSize.x + 1.0f, vAt.y, vAt.x + vSize.x + 6.0f, vAt.y + vSize.y - 1.0f),
                             phlep->he_colCursor);
    }
  }
  gfxSetDefaultFont(pfiWas);

  // The faded lines go; the later ones move down and keep their order.
  for (INDEX i = ahll.Count() - 1; i >= 0; i--) {
    if (ahll[i].hll_tmRefreshed.value == 0) ahll.RemoveAtKeepOrder(i);
  }
  return 0;
}
