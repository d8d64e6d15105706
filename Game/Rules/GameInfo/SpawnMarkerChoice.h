#pragma once
// Where a deathmatch player appears: the spawn marker farthest from its
// nearest other player.

#include "Engine/World/Passes/EntityIterator.h"
#include "Engine/Base/Memory/Handle.h"

class CEntity;
class CPlayerBrainEntity;

class CFindSpawnMarkerIterator : public CEntityIterator {
public:
  Handle<CPlayerBrainEntity> eit_henPlayerBrain;  // the brain being placed
  CEntity *eit_penSpawnMarker = nullptr;          // the marker chosen so far
  FLOAT eit_fGreatestDistance = 0.0f;             // squared

  CDataType *mdGetDataType(void) const override;
  // Takes the marker when its nearest other player is at least as far as
  // the best so far, so the last visited wins a tie.
  void Visit(CEntity *pen) override;
};

// A random marker for a lone player, else the iterator's choice; null when
// the world has no marker (or no other player is found).
CEntity *gamChooseSpawnMarker(CPlayerBrainEntity *pbr);
