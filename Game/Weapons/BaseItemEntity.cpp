/*
 * Tells from a per-player mask whether an item shows in the view being drawn.
 */
#include "Game/Weapons/BaseItemEntity.h"

// Main thread only.
INDEX CBaseItemEntity::bie_iRenderedPlayer = -1;

BOOL CBaseItemEntity::IsShownInRenderedView(ULONG ulPlayerMask) {
  const INDEX iPlayer = bie_iRenderedPlayer;
  if (iPlayer == -1) return TRUE;
  // Shifting by 32 or more would be undefined. Mask 5 shows for players 0 and 2.
  if (iPlayer < 0 || iPlayer >= 32) return FALSE;
  return (ulPlayerMask >> iPlayer) & 1;
}
