#include "Game/Hud/Core/DrawingTextAligned.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Rendering/Text/FontInstance.h"
#include "Engine/Rendering/Text/TextDrawing.h"
#include "Engine/Rendering/Text/TextLayout.h"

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
