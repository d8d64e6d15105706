/*
 * Measures a button's content in menu units by dividing its pixel height by the menu scale, then
 * adding the image's width to the text's.
 */
#include "Game/Menus/Widgets/ButtonWidget.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Rendering/Text/FontInstance.h"
#include "Engine/Rendering/Text/TextLayout.h"
#include <algorithm>

Vector2f CButtonWidget::MeasureContent(void) {
  const FLOAT fScale = widGetMenuScale(GetMenuScreen());
  const FLOAT fH = (FLOAT)widPixelBoxSize(GetPixelBoxInParent(this)).y / fScale;
  const CString strText = wid_mtxtWidgetText.GetDisplayText();
  Vector2f vText(0, 0);
  CFontInstance *pfi = menFindFontInstance(wid_mtxtWidgetText.mtxt_idFontTemplate.GetName());
  if (pfi != nullptr) {
    CMenuFontScope mfs(pfi, std::min(fH, wid_fFontSize));
    txtMeasureText(vText, strText, pfi);
  }
  FLOAT fImage = 0.0f;
  const CImageMatrix *pim = wid_pimImage.Get();
  if (pim != nullptr && pim->wim_ptexTexture.Get() != nullptr && pim->wim_slVSize > 0) {
    const FLOAT fGap = strText.IsEmpty() ? 0.0f : wid_fImageTextOffset;
    // A 64 by 32 image on a button 40 units high is 80 wide; a gap of 8 makes that 88.
    fImage = fGap + (FLOAT)pim->wim_slHSize / (FLOAT)pim->wim_slVSize * fH;
  }
  return Vector2f(vText.x + fImage, std::max(fH, vText.y));
}
