/*
 * Turns a debug object's text into a panel entry and draws it, and draws the fading trail of an
 * entity path. The label drawer asks the object for its text, has the formatter add separators and
 * line breaks by flag, prints the result and returns its measured size. The trail drawer works
 * apart from these and reads only the crumbs and the debug configuration.
 */
#include "Debug/Objects/DebugObjects.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Graphics/DrawPorts/ImmediateDrawing.h"
#include "Engine/Rendering/Text/TextDrawing.h"
#include "Engine/Rendering/SimpleDrawing.h"


static const char *const dbg_strSeparator = "------------------------------";

void dbgDrawEntityPath(const CDebugViewEntityPath &dvep) {
  const INDEX ctCrumbs = (INDEX)dvep.dvep_avCrumbs.size();
  const CDebugConfig *pdc = dbgGetDebugConfig();
  const FLOAT fPeriod = pdc != nullptr ? pdc->dc_fEntityPathPeriod : 0.1f;
  const FLOAT fTotal = fPeriod * (FLOAT)(pdc != nullptr ? pdc->dc_ctEntityPathMaxCrumbs : 150);
  for (INDEX i = 1; i < ctCrumbs; i++) {
    const INDEX ctRemaining = ctCrumbs - i;
    const FLOAT fWeight = fTotal != 0 ? fPeriod * (FLOAT)ctRemaining / fTotal : 1.0f;
    // With 150 crumbs at most and a trail of 150, the first segment gets alpha 1 and the last 253.
    const ULONG ulAlpha = (ULONG)(SLONG)((1.0f - fWeight) * 255.0f) & 0xFF;
    const COLOR col = (dvep.dvep_colPath & 0x00FFFFFFUL) | (ulAlpha << 24);
    gfuDrawLine(dvep.dvep_avCrumbs[(size_t)i - 1], dvep.dvep_avCrumbs[(size_t)i], col, 0xFFFFFFFFUL);
  }
}

CString dbgFormatDebugObjectText(const CDebugObject &dob, const CString &strText) {
  const ULONG ul = dob.do_ulLabelFlags;
  CString str;
  if (ul & DOLF_EMPTY_LINE_ABOVE) str += "\n";
  if (ul & DOLF_SEPARATOR_ABOVE) {
    // The blank-line flag has already added this break, so both flags together give only one.
    if (!(ul & DOLF_EMPTY_LINE_ABOVE)) str += "\n";
    str += dbg_strSeparator;
    str += "\n";
  }
  str += strText;
  if (ul & DOLF_SEPARATOR_BELOW) {
    str += dbg_strSeparator;
    str += "\n";
  } else if (ul & DOLF_LINE_END) {
    str += "\n";
  }
  return str;
}

Vector2f dbgDrawDebugObjectLabel(const CDebugObject &dob, FLOAT fX, FLOAT fY) {
  const CString strText = dob.GetText();
  if (strCompareNoCase(strText, "") == 0) return Vector2f(0, 0);
  const CString strFormatted = dbgFormatDebugObjectText(dob, strText);
  CFontInstance *pfi = gfxGetDefaultFont();
  if (pfi != nullptr) {
    const COLOR colOld = pfi->fi_colDefault;
    pfi->fi_colDefault = dob.do_colLabel;
    gfxPrintText3D(strFormatted, fX, fY);
    // The font instance is shared, so its colour is put back after printing.
    pfi->fi_colDefault = colOld;
  }
  Vector2f vSize;
  return txtMeasureText(vSize, strFormatted, nullptr);
}
