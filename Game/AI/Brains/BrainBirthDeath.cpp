// A brain's birth with its puppet and its puppet's death.
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/AI/Brains/ThreatSounds.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Game/Rules/WorldInfo/WorldInfoEntity.h"
#include "Engine/Base/Memory/MemoryObjects.h"

// Everyone within this many metres hears a death scream.
static constexpr FLOAT BRAIN_DEATH_SCREAM_RADIUS = 25.0f;

void CBrainEntity::SetFoeManager(const Handle<CFoeManagerEntity> &henFoeManager) {
  CFoeManagerEntity *pfmOld = GetFoeManager();
  CFoeManagerEntity *pfmNew = henFoeManager.Get();
  // The new one serves the brain before the old one goes, so that the old
  // one's deletion knows it no longer speaks for the brain.
  en_henFoeManager = henFoeManager;
  if (pfmOld != nullptr && pfmOld != pfmNew) pfmOld->Delete();
}

void CBrainEntity::OnBorn(void) {
  if (HasCharacterBehavior() && CreatesFoeManager()) {
    CFoeManagerProperties *pep = new (mdTypeOf<CFoeManagerProperties>()) CFoeManagerProperties;
    pep->en_henBrain = this;
    CEntity *pen = pep->CreateEntity();
    obDeleteObject(pep);
    CFoeManagerEntity *pfm = dynamic_cast<CFoeManagerEntity *>(pen);
    if (pfm == nullptr && pen != nullptr) pen->Delete();
    if (pfm != nullptr) SetFoeManager(pfm);
  }
  en_henDefaultPuppet = en_henPuppet;
  CPuppetEntity *penPuppet = GetPuppet();
  if (penPuppet != nullptr && penPuppet->GetSeatCount() > 0) {
    if (CWorldInfoEntity *pwie = wldGetWorldInfo()) pwie->AddRide(Handle<CEntity>(penPuppet));
  }
  if (penPuppet != nullptr) SetAIState(penPuppet->en_idDefaultState);
  HandleAIMoment(IDENT("Born"));
}

void CBrainEntity::OnPuppetDeath(CDamage &) { OnPuppetDied(); }

void CBrainEntity::OnPuppetDied(void) {
  SetState(BS_DEAD);
  Disable();
  if (CFoeManagerEntity *pfm = GetFoeManager()) pfm->Delete();
  en_henFoeManager = nullptr;
  SetBehaviorEntity(nullptr);
  CPuppetEntity *pen = GetPuppet();
  if (pen == nullptr) return;
  // Cut and sawn characters die without a sound.
  if (pen->en_dmtDeathDamageType != DMT_CUT && pen->en_dmtDeathDamageType != DMT_SAWING) {
    aiEmitThreatSound(TST_DEATH_SCREAM, Handle<CEntity>(this), Handle<CEntity>(pen), BRAIN_DEATH_SCREAM_RADIUS);
  }
  pen->OnDeath();
}
