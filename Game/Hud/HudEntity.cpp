#include "Game/Hud/HudEntity.h"
#include "Game/Hud/BloodSprayHudElement.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Reflection/Types/TypeRelations.h"

CHudEntity::CHudEntity() { hud_cheHudElements.SetAllocationStep(16); }

CHudEntity::~CHudEntity() {
  hud_cheHudElements.DeleteAll();
}

void CHudEntity::AddElement(CHudElement *phe) {
  if (phe != nullptr) hud_cheHudElements.Add(phe);
}

CBloodSprayHudElement *CHudEntity::GetBloodSprayElement(CHudEntity *penHud) {
  if (CODEGUARD_CHECK(penHud == nullptr)) return nullptr;
  for (INDEX i = 0; i < penHud->hud_cheHudElements.Count(); i++) {
    CHudElement *phe = penHud->hud_cheHudElements[i];
    if (mdIsDerivedFrom(phe->mdGetDataType(), mdTypeOf<CBloodSprayHudElement>())) {
      return static_cast<CBloodSprayHudElement *>(phe);
    }
  }
  return nullptr;
}
