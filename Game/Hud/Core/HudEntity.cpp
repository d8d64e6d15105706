/*
 * Builds and keeps the HUD's list of elements, passes resets, commands and parameter lookups on to
 * them in list order, and maintains the log lines. CreateElements has to run before the passes
 * have anything to act on; it also notes which database the records came from, so that a later
 * replacement can be noticed and answered with ReapplyParams.
 */
#include "Game/Hud/Core/HudEntity.h"
#include "Game/Hud/Elements/Overlays/BloodSprayHudElement.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Reflection/Types/TypeRegistry.h"

CHUD::CHUD() {
  hud_ahllLogLines.SetAllocationStep(16);
  hud_cheHudElements.SetAllocationStep(16);
}

CHUD::~CHUD() { hud_cheHudElements.DeleteAll(); }

void CHUD::AddElement(CHudElement *phe) {
  if (phe != nullptr) hud_cheHudElements.Add(phe);
}

void CHUD::CreateElements(void) {
  // Clearing first lets the call be repeated without doubling the elements.
  hud_cheHudElements.DeleteAll();
  CHudElementsParamsDatabase *phed = hudGetElementsParamsDatabase();
  hud_hhedApplied = phed;
  if (phed != nullptr) {
    const Handle<CHUD> hhud(this);
    for (INDEX i = 0; i < phed->hed_chepHudElementsParams.Count(); i++) {
      CHudElementParams *phep = phed->hed_chepHudElementsParams[i];
      if (phep == nullptr) continue;
      CHudElement *phe = phep->CreateElement();
      if (phe == nullptr) {
        conError("Error creating hud element from params of type %1!\n", phep->mdGetDataType()->dt_idName.GetName());
        continue;
      }
      phe->Initialize(hhud);
      hud_cheHudElements.Add(phe);
    }
  }
  // Runs once the list is complete, so a Reset can already find the other elements through the
  // HUD.
  ResetElements();
}

CHudElement *CHUD::FindElement(const IDENT &idClassName) const {
  for (INDEX i = 0; i < hud_cheHudElements.Count(); i++) {
    CHudElement *phe = hud_cheHudElements[i];
    const CDataType *pdt = phe->mdGetDataType();
    if (pdt != nullptr && pdt->dt_idName == idClassName) return phe;
  }
  return nullptr;
}

CBloodSprayHudElement *CHUD::GetBloodSprayElement(CHUD *penHud) {
  if (CODEGUARD_CHECK(penHud == nullptr)) return nullptr;
  CDataType *pdtBloodSpray = mdTypeOf<CBloodSprayHudElement>();
  for (INDEX i = 0; i < penHud->hud_cheHudElements.Count(); i++) {
    CHudElement *phe = penHud->hud_cheHudElements[i];
    // Unlike FindElement, this accepts derived classes, and the check is what makes the downcast
    // valid.
    if (mdIsDerivedFrom(phe->mdGetDataType(), pdtBloodSpray)) return static_cast<CBloodSprayHudElement *>(phe);
  }
  return nullptr;
}

void CHUD::ReapplyParams(void) {
  hud_hhedApplied = hudGetElementsParamsDatabase();
  for (INDEX i = 0; i < hud_cheHudElements.Count(); i++) hud_cheHudElements[i]->FindParams();
}

void CHUD::ResetElements(void) {
  for (INDEX i = 0; i < hud_cheHudElements.Count(); i++) hud_cheHudElements[i]->Reset();
}

void CHUD::OnHudCommand(INDEX iCommand) {
  for (INDEX i = 0; i < hud_cheHudElements.Count(); i++) hud_cheHudElements[i]->OnHudCommand(iCommand);
}

void CHUD::AddLogLine(const CString &strLine) {
  const Time tmNow = prjGetCurrentTime();
  // For "Shells +5" the '+' is at 7, so the key is "Shells " with its space; a line reading
  // "shells +10" contains it and is replaced by the new text.
  const INDEX iPlus = strFindCharExact(strLine.ConstData(), '+');
  if (iPlus >= 0) {
    const CString strKey = strLine.Left(iPlus);
    for (INDEX i = 0; i < hud_ahllLogLines.Count(); i++) {
      CHudLogLine &hll = hud_ahllLogLines[i];
      if (strFindNoCase(hll.hll_strLine.ConstData(), strKey.ConstData()) < 0) continue;
      hll.hll_strLine = strLine;
      hll.hll_tmRefreshed = tmNow;
      // Leaving here keeps the line's place and added time; a text whose key matches no line falls
      // through and is appended.
      return;
    }
  }
  CHudLogLine &hll = hud_ahllLogLines.Push();
  hll.hll_strLine = strLine;
  hll.hll_tmAdded = tmNow;
  hll.hll_tmRefreshed = tmNow;
}
