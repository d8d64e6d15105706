// A puppet's effective speed: its kind's base speed times what areas,
// difficulty, touched materials and scripts make of it.
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Materials/JorrMaterial.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Math/Numeric/ScalarFunctions.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include <cmath>

// A kind left with this base stands still, because GetMaxSpeed multiplies from it: 0 times a
// finite multiplier is 0.
FLOAT CPuppetEntity::GetBaseSpeed(void) { return 0.0f; }

// Gives the neutral 1 for a null material and for one whose multiplier is meant for players only,
// so the product in GetSpeedMultiplier is left unchanged.
FLOAT CPuppetEntity::GetMaterialSpeedMultiplier(CJorrMaterial *pmaMaterial) {
  if (CODEGUARD_CHECK(pmaMaterial == nullptr)) return 1.0f;
  return pmaMaterial->sm_bApplySpeedMultiplierOnPlayersOnly ? 1.0f : pmaMaterial->sm_fMovementSpeedMultiplier;
}

FLOAT CPuppetEntity::GetMaxSpeed(void) { return GetBaseSpeed() * GetSpeedMultiplier(); }

// Multiplies five factors. Difficulty and material start at 1 and so drop out when they do not
// apply: an area at 0.5, a script at 2, difficulty at 1.2 and the rest at 1 give 1.2.
FLOAT CPuppetEntity::GetSpeedMultiplier(void) {
  FLOAT fDifficulty = 1.0f;
  const CCharacterBehavior *pcb = en_pcbCharacterBehavior.Get();
  const CPuppetParams *ppp = en_pppPuppetParams.Get();
  const BOOL bSameOnAll = ppp != nullptr && ppp->pp_maMovingAbilities.ma_bSameVelocityAllDifficulties;
  // Only BA_EVIL characters follow the difficulty. Missing puppet parameters count as no
  // exemption, while a missing behavior leaves the factor at 1.
  if (pcb != nullptr && pcb->cb_baAligment == BA_EVIL && !bSameOnAll) {
    if (const CGameInfoEntity *pgi = wldGetGameInfo()) fDifficulty = pgi->en_dpDifficulty.dif_fEnemySpeedMultiplier;
  }
  FLOAT fMaterial = 1.0f;
  CMaterialAttributes *pma = en_pmaMaterialTheirs.Get();
  // The type test must come before the static_cast below, since the touched material may be of
  // another class.
  if (en_bTouchedAnything && pma != nullptr && mdIsDerivedFrom(pma->mdGetDataType(), mdTypeOf<CJorrMaterial>())) {
    fMaterial = GetMaterialSpeedMultiplier(static_cast<CJorrMaterial *>(pma));
  }
  return en_ava.ava_fSpeedMultiplier * en_fSpeedMultiplier * fDifficulty * fMaterial * en_fMoverMultiplier;
}

FLOAT CPuppetEntity::GetCurrentMaxSpeed(void) {
  const FLOAT fSpeed = GetMaxSpeed() * GetSpeedMultiplier();
  return std::isfinite(fSpeed) ? fSpeed : 0.0f;
}
