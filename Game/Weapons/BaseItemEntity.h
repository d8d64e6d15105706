#pragma once
// What the renderer and the saved-game picture use of items: the index of
// the player whose view is being drawn, by which items meant for some
// players only are shown or hidden.

#include "Engine/Base/Types.h"

class CBaseItemEntity {
public:
  // The player whose view is being drawn; -1 when no particular player's.
  static INDEX bie_iRenderedPlayer;
  // Whether an item with that per-player mask (bit i for player i) shows in
  // the view being drawn: always while no particular player's view is.
  static BOOL IsShownInRenderedView(ULONG ulPlayerMask);
};

// Sets the rendered-player index for a scope and puts the old one back.
class CRenderedPlayerScope {
public:
  explicit CRenderedPlayerScope(INDEX iPlayer) : rps_iSaved(CBaseItemEntity::bie_iRenderedPlayer) {
    CBaseItemEntity::bie_iRenderedPlayer = iPlayer;
  }
  ~CRenderedPlayerScope() { CBaseItemEntity::bie_iRenderedPlayer = rps_iSaved; }
  CRenderedPlayerScope(const CRenderedPlayerScope &) = delete;
  CRenderedPlayerScope &operator=(const CRenderedPlayerScope &) = delete;

private:
  INDEX rps_iSaved;
};
