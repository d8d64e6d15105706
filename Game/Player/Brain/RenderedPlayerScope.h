#pragma once
// Sets the rendered-player slot for a scope and puts the old one back.

#include "Game/Player/Brain/PlayerBrainEntity.h"

class CRenderedPlayerScope {
public:
  explicit CRenderedPlayerScope(INDEX iPlayer) : rps_iSaved(CPlayerBrainEntity::en_iRenderedPlayer) {
    CPlayerBrainEntity::en_iRenderedPlayer = iPlayer;
  }
  ~CRenderedPlayerScope() { CPlayerBrainEntity::en_iRenderedPlayer = rps_iSaved; }
  CRenderedPlayerScope(const CRenderedPlayerScope &) = delete;
  CRenderedPlayerScope &operator=(const CRenderedPlayerScope &) = delete;

private:
  INDEX rps_iSaved;
};
