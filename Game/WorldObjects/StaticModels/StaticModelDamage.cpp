// A static model's damage: hits add up in short bursts against the health
// of the current phase.

#include "Game/WorldObjects/StaticModels/StaticModelEntity.h"
#include "Game/Destruction/ModelDestructionData.h"
#include "Game/Puppet/Damage/Damage.h"

// ---- to be built
void CStaticModelEntity::OnReceiveDamage(CDamage &dmg) { SBaseEntity::OnReceiveDamage(dmg); }
SLONG CStaticModelEntity::GetHealth(void) const { return -1; }
void CStaticModelEntity::ReportDamage(void) {}
SLONG CStaticModelEntity::GetLastDamage(void) { return en_slLastDamage; }
CEntity *CStaticModelEntity::GetLastDamager(void) { return en_henLastDamager.Get(); }
void CStaticModelEntity::DisableKickingDamage(BOOL) {}
void CStaticModelEntity::DisableNonKickingDamage(BOOL) {}
void CStaticModelEntity::BlowupByDamager(BOOL) {}
void CStaticModelEntity::DisableKickedDestructionCascading(BOOL) {}
