/*
 * Builds and owns a HUD's elements, finds them by reflected class, keeps the message log and gives
 * the elements shared rules for showing and placing themselves. CreateElements makes each element
 * from a parameter record, Initialize links it to the HUD and to the record found for its class,
 * and Reset runs once the whole list exists. IsRenderedNow and the mapping functions read the
 * menu, settings and draw port on each call, so nothing has to be rebuilt when these change.
 */
#include "Game/Hud/HudEntity.h"
#include "Game/Hud/BloodSprayHudElement.h"
#include "Game/Hud/HudElementParams.h"
#include "Game/Menus/MenuFramework.h"
#include "Game/Profile/ProfileOptionCvars.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Rendering/Canvas.h"

CHUD::CHUD() { hud_cheHudElements.SetAllocationStep(16); }

CHUD::~CHUD() {
  hud_cheHudElements.DeleteAll();
}

// Only appends: unlike CreateElements, it neither initializes nor resets the element.
void CHUD::AddElement(CHudElement *phe) {
  if (phe != nullptr) hud_cheHudElements.Add(phe);
}

// List order decides between several matches. Asking for a base class returns the first element
// derived from it, and a null type finds nothing.
static CHudElement *FindElementOfType(const CDynamicContainer<CHudElement> &cheElements, CDataType *pdt) {
  if (pdt == nullptr) return nullptr;
  for (INDEX i = 0; i < cheElements.Count(); i++) {
    CHudElement *phe = cheElements[i];
    if (mdIsDerivedFrom(phe->mdGetDataType(), pdt)) return phe;
  }
  return nullptr;
}

CHudElement *CHUD::FindElementByClass(const char *strClassName) const {
  if (strClassName == nullptr || strClassName[0] == 0) return nullptr;
  return FindElementOfType(hud_cheHudElements, mdFindDataType(IDENT(strClassName)));
}

CBloodSprayHudElement *CHUD::GetBloodSprayElement(CHUD *penHud) {
  if (CODEGUARD_CHECK(penHud == nullptr)) return nullptr;
  // The cast relies on the derivation test in the search: a result that is not null is of this
  // class or derived from it.
  return static_cast<CBloodSprayHudElement *>(FindElementOfType(penHud->hud_cheHudElements, mdTypeOf<CBloodSprayHudElement>()));
}

void CHudElement::FindParams(void) {
  he_hhepParams = hudFindElementParams(mdGetDataType());
}

void CHudElement::Initialize(const Handle<CHUD> &hhud) {
  he_hhud = hhud;
  FindParams();
  // This is a copy, so calling FindParams alone later does not renew it. Without a record the mode
  // stays as it was.
  if (CHudElementParams *phep = he_hhepParams.Get()) he_hcrmRenderOnCamera = phep->hep_hcrmRenderOnCamera;
}

void CHUD::CreateElements(void) {
  // Clearing first makes a repeated call replace the elements instead of doubling them. Without a
  // database the HUD ends up empty.
  hud_cheHudElements.DeleteAll();
  CHudElementsParamsDatabase *phed = hudGetElementsParamsDatabase();
  if (phed != nullptr) {
    for (INDEX i = 0; i < phed->hed_chepHudElementsParams.Count(); i++) {
      CHudElementParams *phep = phed->hed_chepHudElementsParams[i];
      CHudElement *phe = phep->CreateElement();
      if (phe == nullptr) {
        conError("Error creating hud element from params of type %1!\n", phep->mdGetDataType()->dt_idName.GetName());
        // A record that fails is skipped, so an element's index can be lower than its record's.
        continue;
      }
      phe->Initialize(Handle<CHUD>(this));
      hud_cheHudElements.Add(phe);
    }
  }
  // Reset has its own pass so that an element which looks for another one finds the complete list.
  for (INDEX i = 0; i < hud_cheHudElements.Count(); i++) hud_cheHudElements[i]->Reset();
}

void CHUD::AddLogLine(const CString &strLine) {
  const Time tmNow = prjGetCurrentTime();
  const INDEX iPlus = strFindCharExact(strLine.ConstData(), '+');
  if (iPlus >= 0) {
    // The key is everything before the '+', spaces included. "Shells +10" gives "Shells ", which
    // matches a stored "shells +5"; that line then becomes "Shells +10" in its old place.
    const CString strKey = strLine.Left(iPlus);
    for (INDEX i = 0; i < hud_ahllLogLines.Count(); i++) {
      CHudLogLine &hll = hud_ahllLogLines[i];
      if (strFindNoCase(hll.hll_strLine.ConstData(), strKey.ConstData()) < 0) continue;
      hll.hll_strLine = strLine;
      hll.hll_tmRefreshed = tmNow;
      return;
    }
  }
  CHudLogLine &hll = hud_ahllLogLines.Push();
  hll.hll_strLine = strLine;
  hll.hll_tmAdded = tmNow;
  hll.hll_tmRefreshed = tmNow;
}

FLOAT hudGetScale(void) {
  return hud_fCustomScale;
}

BOOL CHudElement::IsRenderedNow(BOOL bNeeded) const {
  // An open menu is tested first, so it hides even RHE_ALWAYS elements.
  if (menIsAnyScreenOpen()) return FALSE;
  const CHudElementParams *phep = he_hhepParams.Get();
  if (phep == nullptr) return bNeeded && hud_bShowInfo;
  switch (phep->hep_rheRender) {
    case RHE_AUTO: return bNeeded && hud_bShowInfo;
    case RHE_IF_HUD_IS_RENDERED: return hud_bShowInfo != 0;
    case RHE_ALWAYS_WHEN_NEEDED: return bNeeded != 0;
    case RHE_ALWAYS: return TRUE;
    // Hidden, and what a file may hold past the values.
    default: return FALSE;
  }
}

namespace {
// One axis of the layout: the first third keeps to the near edge, the
// middle one to the centre, the last to the far edge.
FLOAT MapLayoutAxis(FLOAT f, FLOAT fLayout, FLOAT fFirstThird, FLOAT fLastThird, FLOAT fScreen, FLOAT fMargin,
                    FLOAT fScale) {
  // With a 1920 screen, scale 2 and no margin, layout x 100 maps to 200, 320 to 960 and 600 to
  // 1920 - 2 * 40 = 1840. The middle third ignores the margin.
  if (f <= fFirstThird) return fMargin + fScale * f;
  if (f <= fLastThird) return fScreen * 0.5f + fScale * (f - fLayout * 0.5f);
  return fScreen - fScale * (fLayout - f) - fMargin;
}
}  // namespace

Vector2f CHudElement::MapToScreen(const Vector2f &vLayout) {
  const CGfxDevice *pgd = gfx_pGfxDevice;
  const CDrawPort *pdp = pgd != nullptr ? pgd->gd_pdpCurrent : nullptr;
  const FLOAT fW = pdp != nullptr ? (FLOAT)pdp->GetFullWidth() : 640.0f;
  const FLOAT fH = pdp != nullptr ? (FLOAT)pdp->GetFullHeight() : 480.0f;
  const FLOAT fScale = hudGetScale();
  // The unsafe part is split between both edges: a safe area of 0.9 on a width of 1920 leaves 192,
  // so 96 on each side.
  const FLOAT fMarginX = (1.0f - gfxGetSafeAreaX()) * fW * 0.5f;
  const FLOAT fMarginY = (1.0f - gfxGetSafeAreaY()) * fH * 0.5f;
  return Vector2f(MapLayoutAxis(vLayout.x, 640.0f, 213.33333f, 426.66666f, fW, fMarginX, fScale),
                  MapLayoutAxis(vLayout.y, 480.0f, 160.0f, 320.0f, fH, fMarginY, fScale));
}

Box2f CHudElement::MapRectToScreen(const Box2f &boxLayout) {
  const Vector2f vCorner = MapToScreen(boxLayout.Min());
  const FLOAT fScale = hudGetScale();
  // Mapping the far corner too could anchor it to another third and stretch the box. On that 1920
  // screen at scale 2, x from 100 to 400 becomes 200 to 800, while 400 mapped alone would land at
  // 1120.
  return Box2f(vCorner, vCorner + boxLayout.Size() * fScale);
}
