// A text centred on a layout point with the common filter box behind it.
#include "Game/Hud/Core/DrawingTextWithFilter.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Types/DataTypeRecords.h"
#include "Engine/Rendering/Text/TextDrawing.h"
#include "Engine/Rendering/Text/TextLayout.h"
#include <algorithm>
#include <cmath>
#include <cstring>

Vector2f hudGetFilterMargins(const CHudElementParams *phep) {
  if (phep == nullptr) return Vector2f(0, 0);
  // The records that draw such texts declare their own margins under one
  // name; any record class may.
  const IDENT idMargins("hep_vFilterMargins");
  // The walk starts at the object's real class and goes towards its bases, so the most derived
  // member of that name wins.
  for (const CDataType_Struct *pdts = dynamic_cast<const CDataType_Struct *>(phep->mdGetDataType()); pdts != nullptr;
       pdts = pdts->GetBaseStruct()) {
    const CDataType_StructMember *pstm = pdts->FindOwnMember(idMargins);
    if (pstm == nullptr) continue;
    const CDataType *pdt = pstm->stm_dtlType.GetDataType();
    // A member of that name with another type or a negative offset ends the search with zero
    // margins; the bases are not tried.
    if (pdt == nullptr || strcmp(pdt->dt_idName.GetName(), "Vector2f") != 0 || pstm->stm_slOffset < 0) break;
    const UBYTE *pubObject = (const UBYTE *)memGetObjectBlock(const_cast<CHudElementParams *>(phep));
    return *(const Vector2f *)(pubObject + pstm->stm_slOffset);
  }
  return Vector2f(0, 0);
}

COLOR hudFilterColor(COLOR colFilter, FLOAT fAlphaFactor) {
  // A factor from outside 0..1 (or none at all) is held inside it.
  const FLOAT fFactor = std::isfinite(fAlphaFactor) ? std::clamp(fAlphaFactor, 0.0f, 1.0f) : 0.0f;
  // The fraction is cut off: alpha 255 at factor 0.5 gives 127. The colour bits below the alpha
  // stay as they were.
  const ULONG ulAlpha = (ULONG)std::trunc((FLOAT)(colFilter >> 24) * fFactor);
  return (colFilter & 0x00FFFFFFUL) | (ulAlpha << 24);
}

void CHudElement::DrawTextWithFilter(const CString &strText, const Vector2f &vLayout, const CFontInstance &fi,
                                     FLOAT fAlphaFactor) {
  const CHudElementParams *phep = he_hhepParams.Get();
  if (CODEGUARD_CHECK(phep == nullptr)) return;
  const FLOAT fScale = hudGetScale();
  CFontInstance fiScaled = fi;
  // The caller's font stays untouched. The copy is scaled before measuring, so that vSize matches
  // what is printed below.
  fiScaled.fi_fScale *= fScale;
  Vector2f vSize(0, 0);
  txtMeasureText(vSize, strText.ConstData(), &fiScaled);
  const Vector2f vCentre = MapToScreen(vLayout);
  const Vector2f vAt(vCentre.x - vSize.x / 2.0f, vCentre.y - vSize.y / 2.0f);
  const CCommonSimpleHudElmParams *pcshep = hudGetCommonSimpleParams();
  if (const CImageMatrix *pimFilter = pcshep->cshep_pimFilter.Get()) {
    // The text size already includes the HUD scale, the margins do not. With scale 2, a margin of
    // 4 adds 8 on each side, so a text 100 wide gets a box 116 wide. The box is drawn before the
    // text to lie behind it.
    const Vector2f vMargins = hudGetFilterMargins(phep) * fScale;
    const Box2f boxFilter(vAt.x - vMargins.x, vAt.y - vMargins.y, vAt.x + vSize.x + vMargins.x,
                          vAt.y + vSize.y + vMargins.y);
    pimFilter->Render(boxFilter, hudFilterColor(pcshep->cshep_colFilter, fAlphaFactor));
  }
  // The copy is the default only while it prints.
  CFontInstance *pfiWas = gfxGetDefaultFont();
  gfxSetDefaultFont(&fiScaled);
  gfxPrintText3D(strText.ConstData(), vAt.x, vAt.y);
  // fiScaled is a local, so without this the default font would point to a dead object once the
  // method returns.
  gfxSetDefaultFont(pfiWas);
}
