#include "Game/Hud/HudEntity.h"
#include "Game/Hud/BloodSprayHudElement.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Reflection/Types/TypeRegistry.h"

CHudEntity::CHudEntity() { hud_cheHudElements.SetAllocationStep(16); }

CHudEntity::~CHudEntity() {
  hud_cheHudElements.DeleteAll();
}

void CHudEntity::AddElement(CHudElement *phe) {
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

CHudElement *CHudEntity::FindElementByClass(const char *strClassName) const {
  if (strClassName == nullptr || strClassName[0] == 0) return nullptr;
  return FindElementOfType(hud_cheHudElements, mdFindDataType(IDENT(strClassName)));
}

CBloodSprayHudElement *CHudEntity::GetBloodSprayElement(CHudEntity *penHud) {
  if (CODEGUARD_CHECK(penHud == nullptr)) return nullptr;
  return static_cast<CBloodSprayHudElement *>(FindElementOfType(penHud->hud_cheHudElements, mdTypeOf<CBloodSprayHudElement>()));
}
