/*
 * Edits and draws the console's input line. conBeginConsoleDrawing comes first, as it sets the
 * blending, depth and font state for the text; the line and its cursor are then drawn at the same
 * height from the same prompt.
 */
#include "Console/InputLineDrawing.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Rendering/Text/TextDrawing.h"
#include "Engine/Rendering/Text/FontInstance.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include <algorithm>

void conInputLineType(CRConInputWrapper &rciw, ULONG ulKey) {
  // Other codes carry no character for the line.
  if (ulKey > 127 || !strIsPrintable((SLONG)ulKey)) return;
  // Read before the insertion, so the cursor ends one past the new character whether or not
  // InsertChar moves it.
  const INDEX iCursor = rciw.GetCursor();
  rciw.InsertChar((char)ulKey);
  rciw.SetCursor(iCursor + 1);
}

namespace {

// A height of 200 with lines of 16 puts the text at 185.
FLOAT InputLineY(const CInGameConsole &igc) { return igc.igc_fHeight - igc.igc_fLineHeight + 1.0f; }

}  // namespace

void conDrawInputLine(const CInGameConsole &igc) {
  const FLOAT fY = InputLineY(igc);
  gfxDrawText3D(igc.igc_strPrompt, Vector3f(10.0f, fY, 0.0f), 0xFFFFFF00UL);
  // The prompt counts as fixed-width: 2 characters of 8 pixels start the input at 26.
  const FLOAT fX = (FLOAT)igc.igc_strPrompt.Length() * igc.igc_fCharWidth + 10.0f;
  gfxDrawText3D(igc.igc_ilInput.GetString(), Vector3f(fX, fY, 0.0f), 0xFFFFFF00UL);
}

void conDrawInputCursor(const CInGameConsole &igc) {
  const CString strText = igc.igc_ilInput.GetString();
  // Only the total width matters, so the prompt may be appended after the text left of the cursor.
  CString strMeasured = strText.Left(std::clamp<INDEX>(igc.igc_ilInput.GetCursor(), 0, strText.Length()));
  strMeasured += igc.igc_strPrompt;
  const FLOAT fWidth = fntGetTextWidth(strMeasured, nullptr);
  gfxDrawText3D("_", Vector3f(fWidth + 10.0f, InputLineY(igc), 0.0f), 0xFFFFFFFFUL);
}

// On FALSE neither the outputs nor the drawing state have been touched. On TRUE *ppfiBefore holds
// the previous default font, for the caller to put back.
BOOL conBeginConsoleDrawing(CDrawPort *pdp, CFontInstance *pfi, CFontInstance **ppfiConsole, CFontInstance **ppfiBefore) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pdp == nullptr || pgd == nullptr) return FALSE;
  CFontInstance *pfiConsole = pfi != nullptr ? pfi : gfxGetDefaultFont();
  if (pfiConsole == nullptr || pfiConsole->GetFont() == nullptr) return FALSE;
  gfxResetViewTransform();
  pgd->SetBlendType(GFU_BT_TRANSLUCENT);
  pgd->DisableDepthTest();
  *ppfiConsole = pfiConsole;
  *ppfiBefore = gfxGetDefaultFont();
  gfxSetDefaultFont(pfiConsole);
  return TRUE;
}
