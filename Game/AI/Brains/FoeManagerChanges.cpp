// Changing foes on purpose: back to the nearest player, and after an attack
// to the nearest hostile in sight.
#include "Game/AI/Brains/FoeManagerEntity.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/AI/Brains/FoeManagerMeasures.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Engine/Physics/Rays/LOSRequest.h"
#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Without a foe an automatic change looks this far.
constexpr FLOAT AUTO_CHANGE_UNLIMITED_RANGE = 3e38f;
// With one, this many times the foe's distance.
constexpr FLOAT AUTO_CHANGE_RANGE_FACTOR = 1.5f;

// The puppets by distance from the puppet, nearest first (the earlier
// entry on a tie), within the range.
std::vector<CPuppetEntity *> NearestFirst(CPuppetEntity *pen, const CDynamicContainer<CPuppetEntity> &cen,
                                          FLOAT fRange) {
  std::vector<std::pair<FLOAT, CPuppetEntity *>> aPairs;
  for (INDEX i = 0; i < cen.Count(); i++) {
    const FLOAT fDistance = fmDistanceBetween(pen, cen[i]);
    if (fDistance <= fRange) aPairs.emplace_back(fDistance, cen[i]);
  }
  std::stable_sort(aPairs.begin(), aPairs.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
  std::vector<CPuppetEntity *> apen;
  for (const auto &p : aPairs) apen.push_back(p.second);
  return apen;
}

}  // namespace

BOOL CFoeManagerEntity::ChangeToNearestPlayer(void) {
  if (en_bCantAssignPlayerAsFoe) return FALSE;
  CPuppetEntity *pen = GetPuppet();
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  if (pen == nullptr || pwie == nullptr) return FALSE;
  CDynamicContainer<CPuppetEntity> cenPlayers;
  pwie->CollectHostilePuppets(pen, nullptr, TRUE, cenPlayers);
  const std::vector<CPuppetEntity *> apen = NearestFirst(pen, cenPlayers, AUTO_CHANGE_UNLIMITED_RANGE);
  if (apen.empty()) return FALSE;
  const Handle<CEntity> henPlayerBrain = apen[0]->en_henBrain;
  const Handle<CEntity> henSelf(this);
  AssignFoe(henPlayerBrain, FH_AUTO_CHANGED_FOE, -1.0f);
  // Only a player that really became the foe counts.
  return henSelf.Get() != nullptr && !henPlayerBrain.IsNull() && en_henFoe == henPlayerBrain;
}

BOOL CFoeManagerEntity::AutoChangeFoe(void) {
  CPuppetEntity *pen = GetPuppet();
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  if (pen == nullptr || pwie == nullptr) return FALSE;
  CBrainEntity *pbrFoe = dynamic_cast<CBrainEntity *>(en_henFoe.Get());
  CPuppetEntity *penFoe = pbrFoe != nullptr ? pbrFoe->GetPuppet() : nullptr;
  FLOAT fRange = AUTO_CHANGE_UNLIMITED_RANGE;
  if (penFoe != nullptr) fRange = AUTO_CHANGE_RANGE_FACTOR * fmDistanceBetween(pen, penFoe);
  CDynamicContainer<CPuppetEntity> cenHostile;
  pwie->CollectHostilePuppets(pen, penFoe, FALSE, cenHostile);
  for (CPuppetEntity *penCandidate : NearestFirst(pen, cenHostile, fRange)) {
    CLOSRequest lrq;
    lrq.TestEntities(Handle<CBaseEntity>(pen), Handle<CBaseEntity>(penCandidate), LRP_LOOK,
                     IDENT("character_sees_character"), IDENT());
    if (!lrq.lrq_bIsEntitySeen) continue;
    AssignFoe(penCandidate->en_henBrain, FH_AUTO_CHANGED_FOE, -1.0f);
    return TRUE;
  }
  return FALSE;
}
