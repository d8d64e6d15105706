#include "Game/Hud/HudEntity.h"
#include "Game/Hud/BloodSprayHudElement.h"
#include "Game/Hud/HudElementParams.h"
#include "Game/Profile/ProfileOptionCvars.h"
#include "Game/Project/ProjectGame.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Reflection/Types/TypeRegistry.h"

CHUD::CHUD() { hud_cheHudElements.SetAllocationStep(16); }

CHUD::~CHUD() {
  hud_cheHudElements.DeleteAll();
}

void CHUD::AddElement(CHudElement *phe) {
  if (phe != nullptr) hud_cheHudElements.Add(phe);
}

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
  return static_cast<CBloodSprayHudElement *>(FindElementOfType(penHud->hud_cheHudElements, mdTypeOf<CBloodSprayHudElement>()));
}

void CHudElement::FindParams(void) {
  he_hhepParams = hudFindElementParams(mdGetDataType());
}

void CHudElement::Initialize(const Handle<CHUD> &hhud) {
  he_hhud = hhud;
  FindParams();
  if (CHudElementParams *phep = he_hhepParams.Get()) he_hcrmRenderOnCamera = phep->hep_hcrmRenderOnCamera;
}

void CHUD::CreateElements(void) {
  hud_cheHudElements.DeleteAll();
  CHudElementsParamsDatabase *phed = hudGetElementsParamsDatabase();
  if (phed != nullptr) {
    for (INDEX i = 0; i < phed->hed_chepHudElementsParams.Count(); i++) {
      CHudElementParams *phep = phed->hed_chepHudElementsParams[i];
      CHudElement *phe = phep->CreateElement();
      if (phe == nullptr) {
        conError("Error creating hud element from params of type %1!\n", phep->mdGetDataType()->dt_idName.GetName());
        continue;
      }
      phe->Initialize(Handle<CHUD>(this));
      hud_cheHudElements.Add(phe);
    }
  }
  for (INDEX i = 0; i < hud_cheHudElements.Count(); i++) hud_cheHudElements[i]->Reset();
}

void CHUD::AddLogLine(const CString &strLine) {
  const Time tmNow = prjGetCurrentTime();
  const INDEX iPlus = strFindCharExact(strLine.ConstData(), '+');
  if (iPlus >= 0) {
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
