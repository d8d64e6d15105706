/*
 * Text is placed by measuring it first and then moving the print position back by its whole or
 * half size on each axis. The rolled text builds on this, walking the lines from the top and
 * printing each visible one through the aligned call, so both depend on the default font being
 * set.
 */
#include "Game/Hud/Core/DrawingTextAligned.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Rendering/Text/FontInstance.h"
#include "Engine/Rendering/Text/TextDrawing.h"
#include "Engine/Rendering/Text/TextLayout.h"
#include <cstring>

void hudPrintTextAligned(const CString &strText, const Vector2f &vPoint, INDEX iHorizontal, INDEX iVertical) {
  const CFontInstance *pfi = gfxGetDefaultFont();
  if (CODEGUARD_CHECK(pfi == nullptr || pfi->GetFont() == nullptr || strText.IsEmpty())) return;
  Vector2f vSize(0, 0);
  txtMeasureText(vSize, strText.ConstData(), nullptr);
  Vector2f vAt = vPoint;
  if (iHorizontal == 1) {
    vAt.x -= vSize.x;
  } else if (iHorizontal == 2) {
    vAt.x -= vSize.x / 2.0f;
  }
  if (iVertical == 1) {
    vAt.y -= vSize.y;
  } else if (iVertical == 2) {
    vAt.y -= vSize.y / 2.0f;
  }
  gfxPrintText3D(strText.ConstData(), vAt.x, vAt.y);
}

void hudPrintRolledText(const CString &strText, DOUBLE dProgress, const Vector2f &vPort, FLOAT fLineHeight) {
  const char *strData = strText.ConstData();
  INDEX ctLines = 1;
  for (const char *pch = strData; *pch != 0; pch++) ctLines += *pch == '\n';
  const DOUBLE dH = vPort.y, dLine = fLineHeight;
  const FLOAT fMiddle = vPort.x / 2.0f;
  // Three lines of 20 in a port 480 high start at 480, pass 210 at progress 0.5 and end at -60.
  DOUBLE dY = dH + (-(DOUBLE)ctLines * dLine - dH) * dProgress;
  for (const char *pchLine = strData;;) {
    const char *pchEnd = strchr(pchLine, '\n');
    const INDEX ctChars = pchEnd != nullptr ? (INDEX)(pchEnd - pchLine) : (INDEX)strlen(pchLine);
    // Skipping empty lines also keeps them from tripping the code guard in hudPrintTextAligned.
    if (ctChars > 0 && dY < dH && dY + dLine > 0.0) {
      CString strLine;
      strLine.Assign(pchLine, ctChars);
      hudPrintTextAligned(strLine, Vector2f(fMiddle, (FLOAT)dY), 2, 0);
    }
    dY += dLine;
    // Past the bottom edge the rest cannot show either.
    if (pchEnd == nullptr || dY >= dH) return;
    pchLine = pchEnd + 1;
  }
}
