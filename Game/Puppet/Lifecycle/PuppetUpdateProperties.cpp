// Resolving the links an editor or a spawner placed in a puppet's
// properties into links to live entities.
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/Entity/PuppetProperties.h"
#include "Game/LevelLogic/Spawning/SpawnerEntity.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Game/AI/GenericBehaviors/Tactics/TacticEntity.h"
#include "Engine/Base/Log/Log.h"

namespace {

// Gives null both for a handle that leads to no properties and for properties that have no entity.
CEntity *EntityOf(const Handle<CEntityProperties> &hep) {
  CEntityProperties *pep = hep.Get();
  return pep != nullptr ? pep->GetEntity() : nullptr;
}

}  // namespace

// A null entity gives FALSE, since the cast of null is null; OnUpdateProperties relies on this for
// empty links.
BOOL CPuppetEntity::IsTacticEntity(CEntity *pen) { return dynamic_cast<CTacticEntity *>(pen) != nullptr; }

// Works in two steps: links are first resolved inside the properties, then copied from there into
// the puppet. For a spawned puppet the first step is left out, so its properties must already hold
// resolved links; it takes the world's current chapter instead.
void CPuppetEntity::OnUpdateProperties(CEntityProperties *pep) {
  SBaseEntity::OnUpdateProperties(pep);
  CPuppetProperties *ppp = dynamic_cast<CPuppetProperties *>(pep);
  if (ppp != nullptr) {
    if (ppp->ep_bIsSpawned) {
      if (CWorldInfoEntity *pwie = wldGetWorldInfo()) en_henChapter = pwie->en_henCurrentChapter;
    } else {
      CEntity *penMarker = EntityOf(ppp->ep_hepAutoPatrolMarker);
      // All bits set stands for no marker, as an entity ID has no null.
      ppp->ep_ulAutoPatrolMarkerEntityID = penMarker != nullptr ? penMarker->en_ulEntityID : 0xFFFFFFFFUL;
      // A link to anything but a tactic names none.
      ppp->ep_henTacticEntity = IsTacticEntity(EntityOf(ppp->ep_hepTacticEntity)) ? EntityOf(ppp->ep_hepTacticEntity)
                                                                                 : nullptr;
      CEntity *penDeathSpawner = EntityOf(ppp->ep_hepDeathSpawner);
      ppp->ep_henDeathSpawner = dynamic_cast<CSpawnerEntity *>(penDeathSpawner) != nullptr ? penDeathSpawner : nullptr;
      // Tests the resolved link, so it must follow the assignment above; an entity that is no
      // spawner has become null by then and gives no warning.
      if (ppp->ep_henDeathSpawner.Get() != nullptr && ppp->ep_bMultiSpawnerTemplate) {
        conWarning("Multispawner template can't be used as death spawner!\n");
        ppp->ep_henDeathSpawner = nullptr;
      }
    }
    en_ulAutoPatrolMarkerEntityID = ppp->ep_ulAutoPatrolMarkerEntityID;
    en_henDefaultTacticEntity = ppp->ep_henTacticEntity;
    en_henDeathSpawner = ppp->ep_henDeathSpawner;
    en_eetDeathType = ppp->ep_eetDeathType;
    // Unlike the tactic and the death spawner, the death target may be an entity of any type.
    if (!ppp->ep_bIsSpawned) ppp->ep_henDeathTarget = EntityOf(ppp->ep_hepDeathTarget);
    en_henDeathTarget = ppp->ep_henDeathTarget;
  }
  // Comes last so that the spawner is handed properties whose links are already resolved. It also
  // runs when the properties are not a puppet's.
  if (en_henSpawner.Get() != nullptr) TellSpawnerItsTemplate(pep);
}
