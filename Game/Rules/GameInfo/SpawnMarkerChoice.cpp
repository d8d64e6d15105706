/*
 * Picks the marker at which a player appears. With more than one player counted, an iterator
 * visits the world's entities and keeps the marker whose nearest other player is farthest away.
 * Otherwise all markers are collected first and one is drawn at random. Either way the result is a
 * plain pointer to an entity of the world, or null.
 */
#include "Game/Rules/GameInfo/SpawnMarkerChoice.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/LevelLogic/Spawning/SpawnMarkerEntity.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <limits>
#include <vector>

CDataType *CFindSpawnMarkerIterator::mdGetDataType(void) const { return mdTypeOf<CFindSpawnMarkerIterator>(); }

void CFindSpawnMarkerIterator::Visit(CEntity *pen) {
  CSpawnMarkerEntity *penMarker = dynamic_cast<CSpawnMarkerEntity *>(pen);
  CGameInfoEntity *pgie = wldGetGameInfo();
  if (penMarker == nullptr || pgie == nullptr) return;
  QuatVect qvMarker;
  penMarker->GetPlacement(qvMarker);
  BOOL bOtherPlayer = FALSE;
  FLOAT fNearest = std::numeric_limits<FLOAT>::max();
  for (INDEX iSlot = 0; iSlot < GAME_PLAYER_SLOTS; iSlot++) {
    CPlayerBrainEntity *pbr = pgie->GetPlayerBrain(iSlot);
    // The brain being placed is left out, or its own position would count against markers near it.
    if (pbr == nullptr || pbr == eit_henPlayerBrain.Get()) continue;
    QuatVect qvPlayer;
    pbr->GetPlacement(qvPlayer);
    const FLOAT fDistance = LengthSquared(qvPlayer.v - qvMarker.v);
    if (fDistance < fNearest) fNearest = fDistance;
    bOtherPlayer = TRUE;
  }
  // With nearest squared distances of 25, 100 and 64, the first two markers are taken in turn and
  // the third is refused. The best starts at 0, so even a marker right on a player is accepted
  // when it comes first.
  if (!bOtherPlayer || fNearest < eit_fGreatestDistance) return;
  eit_penSpawnMarker = penMarker;
  eit_fGreatestDistance = fNearest;
}

namespace {
class CCollectSpawnMarkers : public CEntityIterator {
public:
  std::vector<CEntity *> csm_apen;
  void Visit(CEntity *pen) override {
    if (dynamic_cast<CSpawnMarkerEntity *>(pen) != nullptr) csm_apen.push_back(pen);
  }
};
}  // namespace

CEntity *gamChooseSpawnMarker(CPlayerBrainEntity *pbr) {
  CGameInfoEntity *pgie = wldGetGameInfo();
  if (pgie != nullptr && pgie->CountPlayers() > 1) {
    CFindSpawnMarkerIterator it;
    it.eit_henPlayerBrain = pbr;
    wldIterateEntities(it);
    return it.eit_penSpawnMarker;
  }
  CCollectSpawnMarkers it;
  wldIterateEntities(it);
  if (it.csm_apen.empty()) return nullptr;
  // The empty test above keeps the modulo from dividing by zero.
  return it.csm_apen[mthRandomStep() % (ULONG)it.csm_apen.size()];
}

namespace {
constexpr SDeclRecord _adrSpawnMarkerChoice[] = {
  mdStruct<CFindSpawnMarkerIterator>("CFindSpawnMarkerIterator").Base("CEntityIterator"),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Rules/GameInfo/SpawnMarkerChoice", _adrSpawnMarkerChoice);
