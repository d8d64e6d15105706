// A static model's destruction: phase after phase along the chain of its
// model's destruction configurations, mirrored to the clients.

#include "Game/WorldObjects/StaticModels/StaticModelEntity.h"
#include "Game/Destruction/ModelDestructionData.h"
#include "Engine/Model/Resources/Configurations/ConfigurationReferences.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"

CDestructionConfig *CStaticModelEntity::GetFirstDestructionConfig(CModelConfiguration *pmc) {
  CDestructionHolder *pdh = pmc != nullptr ? pmc->mc_pdhDestructions.Get() : nullptr;
  if (pdh == nullptr || pdh->dh_cdcConfigs.Count() == 0) return nullptr;
  return pdh->dh_cdcConfigs[0];
}

CModelDestructionCustomData *CStaticModelEntity::GetDestructionCustomData(CModelConfiguration *pmc) {
  CDestructionConfig *pdc = GetFirstDestructionConfig(pmc);
  return pdc != nullptr ? dynamic_cast<CModelDestructionCustomData *>(pdc->dc_pdcCustomData) : nullptr;
}

CModelConfiguration *CStaticModelEntity::GetCurrentModel(void) const {
  return en_pecoModel != nullptr ? en_pecoModel->GetModelConfiguration() : nullptr;
}

BOOL CStaticModelEntity::HasDestruction(void) { return GetDestructionCustomData(GetCurrentModel()) != nullptr; }

// ---- to be built
void CStaticModelEntity::Destroy(BOOL bCascadeDestruction) { CBaseEntity::Destroy(bCascadeDestruction); }
void CStaticModelEntity::DestroyOnePhase(BOOL bCascadeDestruction) { Destroy(bCascadeDestruction); }
void CStaticModelEntity::DestroySelf(void) { Destroy(TRUE); }
void CStaticModelEntity::OnDestroy(INDEX) {}
void CStaticModelEntity::BeDestroyedByPeircingProjectile(CEntity *, const Vector3f &, const Vector3f &, FLOAT, INDEX) {}
BOOL CStaticModelEntity::IsDestroyed(void) const { return FALSE; }
INDEX CStaticModelEntity::GetCountOfDestructionPhases(void) { return -1; }
INDEX CStaticModelEntity::GetCurrentDestructionPhase(void) { return -1; }
void CStaticModelEntity::ContributeToGameTotalStats(CGameStats &gs, INDEX iMultiplier, BOOL bThroughDeathSpawner) {
  SBaseEntity::ContributeToGameTotalStats(gs, iMultiplier, bThroughDeathSpawner);
}
void CStaticModelEntity::RunDestructionPhase(BOOL, BOOL) {}
