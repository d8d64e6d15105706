// The puppet's foes as its brain's foe manager keeps them: the foe, the
// orders that force and lose it, the foe switches, the threat sensitivity
// and the sight test behaviours ask.
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Engine/Physics/Rays/LOSRequest.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Text/StringFunctions.h"

namespace {

// The brain of the foe's puppet; null when a link is missing.
CBrainEntity *BrainOfPuppet(const Handle<CPuppetEntity> &hen) {
  // The handle is widened to an entity handle and the puppet found by dynamic_cast, so an entity
  // of another class ends as null like an empty handle.
  const Handle<CEntity> henEntity = hen;
  CPuppetEntity *pen = dynamic_cast<CPuppetEntity *>(henEntity.Get());
  return pen != nullptr ? pen->GetBrain() : nullptr;
}

// The foe manager's foe brain; null when a link is missing.
CBrainEntity *FoeBrainOf(CBrainEntity *pbr) {
  CFoeManagerEntity *pfm = pbr != nullptr ? pbr->GetFoeManager() : nullptr;
  // The manager keeps the foe as a brain, not as a puppet; callers that want the body go on
  // through GetPuppet.
  return pfm != nullptr ? dynamic_cast<CBrainEntity *>(pfm->en_henFoe.Get()) : nullptr;
}

}  // namespace

// Goes from the own brain to its foe manager, on to the foe's brain and from there to that brain's
// puppet. Null when the chain breaks at any link, which includes having no foe.
CEntity *CPuppetEntity::GetFoe(void) {
  CBrainEntity *pbrFoe = FoeBrainOf(GetBrain());
  return pbrFoe != nullptr ? pbrFoe->GetPuppet() : nullptr;
}

Handle<CPuppetEntity> CPuppetEntity::ScriptGetFoe(void) {
  return Handle<CPuppetEntity>(dynamic_cast<CPuppetEntity *>(GetFoe()));
}

// Both sides are turned into brains, since the manager deals in brains. A missing brain on either
// side is logged and changes nothing; a missing foe manager ends the order without a message.
void CPuppetEntity::ForceFoe(const Handle<CPuppetEntity> &henFoeToForce) {
  CBrainEntity *pbr = GetBrain();
  if (pbr == nullptr) {
    conInfo("CPuppetEntity::ForceFoe() Puppet doesn't have brain.\n");
    return;
  }
  CBrainEntity *pbrFoe = BrainOfPuppet(henFoeToForce);
  if (pbrFoe == nullptr) {
    conInfo("CPuppetEntity::ForceFoe() Foe to force is not valid.\n");
    return;
  }
  if (CFoeManagerEntity *pfm = pbr->GetFoeManager()) pfm->ForceFoe(pbrFoe, -1.0f);
}

// Takes the same steps as ForceFoe and differs in the order it gives the manager.
void CPuppetEntity::HuntFoe(const Handle<CPuppetEntity> &henFoeToHunt) {
  CBrainEntity *pbr = GetBrain();
  if (pbr == nullptr) {
    conInfo("CPuppetEntity::HuntFoe() Puppet doesn't have brain.\n");
    return;
  }
  CBrainEntity *pbrFoe = BrainOfPuppet(henFoeToHunt);
  if (pbrFoe == nullptr) {
    conInfo("CPuppetEntity::HuntFoe() Foe to force is not valid.\n");
    return;
  }
  if (CFoeManagerEntity *pfm = pbr->GetFoeManager()) pfm->HuntFoe(pbrFoe);
}

// Goes to the brain itself and not straight to its foe manager, unlike the two orders above.
void CPuppetEntity::LoseFoe(void) {
  CBrainEntity *pbr = GetBrain();
  if (pbr == nullptr) {
    conInfo("CPuppetEntity::LoseFoe() Puppet doesn't have brain.\n");
    return;
  }
  pbr->LoseFoe();
}

// Without a brain or a foe manager the switch is dropped silently and not kept for later.
void CPuppetEntity::DisablePlayerFoes(BOOL bTrue) {
  CBrainEntity *pbr = GetBrain();
  CFoeManagerEntity *pfm = pbr != nullptr ? pbr->GetFoeManager() : nullptr;
  if (pfm == nullptr) return;
  if (bTrue) pfm->DisablePlayerFoes();
  else pfm->EnablePlayerFoes();
}

void CPuppetEntity::DisableNonPlayerFoes(BOOL bTrue) {
  CBrainEntity *pbr = GetBrain();
  CFoeManagerEntity *pfm = pbr != nullptr ? pbr->GetFoeManager() : nullptr;
  if (pfm == nullptr) return;
  if (bTrue) pfm->DisableNonPlayerFoes();
  else pfm->EnableNonPlayerFoes();
}

// Compares the whole name without regard to case: "blind" gives TS_BLIND, while "Blind and deaf"
// matches no entry. An unknown name is logged and leaves the sensitivity as it was.
void CPuppetEntity::SetThreatSensitivity(const CString &strEnumUserName) {
  // "Damage and sense" stands for the value shown as "Blind and deaf".
  static const struct {
    const char *strName;
    EThreatSensitivity ts;
  } aNames[] = {
    {"Dead horse", TS_DEADHORSE}, {"Damage only", TS_DAMAGEONLY},     {"Blind", TS_BLIND},
    {"Deaf", TS_DEAF},            {"Damage and sense", TS_BLINDANDDEAF}, {"Standard", TS_STANDARD},
    {"Infinite sense", TS_INFINITE_SENSE},
  };
  for (const auto &n : aNames) {
    if (strCompareNoCase(strEnumUserName, n.strName) == 0) {
      ChangeThreatSensitivity(n.ts);
      return;
    }
  }
  conInfo("CPuppetEntity::macSetThreatSensitivity() Unknown threat sensitivity.\n");
}

// Not a pure question: a successful test also tells the foe manager that the foe was seen. Without
// a manager or a foe the answer is FALSE and no ray is cast.
BOOL CPuppetEntity::SeesFoe(LOSRequestPurpose lrpTestType) {
  CBrainEntity *pbr = GetBrain();
  CFoeManagerEntity *pfm = pbr != nullptr ? pbr->GetFoeManager() : nullptr;
  CBrainEntity *pbrFoe = FoeBrainOf(pbr);
  if (pfm == nullptr || pbrFoe == nullptr) return FALSE;
  CPuppetEntity *penFoe = pbrFoe->GetPuppet();
  if (CODEGUARD_CHECK(penFoe == nullptr)) return FALSE;
  // Only a shooting test goes without a category of its own; every other purpose is tested as one
  // character seeing another.
  const IDENT idCategory = lrpTestType == LRP_SHOOT ? IDENT() : IDENT("character_sees_character");
  CLOSRequest lrq;
  lrq.TestEntities(Handle<CBaseEntity>(this), Handle<CBaseEntity>(penFoe), lrpTestType, idCategory, IDENT());
  // A blocked view leaves before the update, so the manager hears only of real sightings.
  if (!lrq.lrq_bIsEntitySeen) return FALSE;
  pfm->FoeSeenUpdate();
  return TRUE;
}
