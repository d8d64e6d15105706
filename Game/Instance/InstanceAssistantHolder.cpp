// Which assistant holder the game's messages go to and the browser shows.

#include "Game/Instance/ProjectInstance.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Network/NetworkState.h"

COrvantaMessageHolder *CProjectInstance::GetActiveOrvantaMessageHolder(void) {
  if (prjIsSinglePlayer() && !netIsPlayingDemo()) {
    CPlayerPuppetEntity *ppup = GetPlayerPuppet();
    if (ppup != nullptr) return &ppup->en_piPlayerInventory.pi_nmh;
  }
  return &pi_nmhOrvantaMessages;
}
