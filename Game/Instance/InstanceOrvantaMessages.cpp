// Which holder of the assistant's messages the running game shows.
#include "Game/Instance/ProjectInstance.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Input/Controllers/PlayerController.h"
#include "Network/NetworkState.h"

// Picks the message holder to show: the local player's inventory in single player, otherwise the
// instance's own. Demo playback, a missing brain or a puppet of another type gives no local
// puppet, and the choice then falls back to the instance's holder, so callers get a holder either
// way.
CPlayerPuppetEntity *CProjectInstance::GetLocalPlayerPuppet(void) {
  if (netIsPlayingDemo()) return nullptr;
  CPlayerController *ppc = dynamic_cast<CPlayerController *>(pi_picController);
  CPlayerBrainEntity *penBrain = ppc != nullptr ? ppc->GetBrain() : nullptr;
  return penBrain != nullptr ? dynamic_cast<CPlayerPuppetEntity *>(penBrain->GetPuppet()) : nullptr;
}

COrvantaMessageHolder *CProjectInstance::GetActiveOrvantaMessageHolder(void) {
  if (prjIsSinglePlayer()) {
    if (CPlayerPuppetEntity *ppup = GetLocalPlayerPuppet()) return &ppup->en_piPlayerInventory.pi_nmh;
  }
  // A holder without themes is reset on first use.
  if (pi_nmhOrvantaMessages.nmh_antThemes.Count() == 0) pi_nmhOrvantaMessages.Reset();
  return &pi_nmhOrvantaMessages;
}
