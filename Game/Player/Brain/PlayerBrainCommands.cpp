// The player's commands that travel to the server: weapon switches. Each
// runs its local part on the client as well.
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Engine/Base/Log/Log.h"
#include "ScriptLua/GenericArgStack.h"
#include "Network/NetworkState.h"

namespace {

// The remote-call pattern of a call with one BOOL argument: FALSE when the
// call must not run on this brain.
BOOL RequestRunsOn(CPlayerBrainEntity *pbr, const char *strFunction, BOOL bArgument) {
  if (netIsClient()) {
    CGenericArgStack as;
    pbr->BeginCall(as);
    as.PushINDEX(bArgument);
    pbr->SendToServer(as, strFunction);
    return TRUE;
  }
  return pbr->AcceptsReceivedCall(strFunction);
}

}  // namespace

// A client predicts the change the server makes.
INDEX CPlayerBrainEntity::OnPrevWeapon(BOOL bShowChangeInWeaponsList) {
  if (!RequestRunsOn(this, "OnPrevWeapon", bShowChangeInWeaponsList)) return 0;
  if (CPlayerPuppetEntity *ppup = GetPuppet()) ppup->SelectPreviousWeapon(bShowChangeInWeaponsList);
  return 0;
}

INDEX CPlayerBrainEntity::OnNextWeapon(BOOL bShowChangeInWeaponsList) {
  if (!RequestRunsOn(this, "OnNextWeapon", bShowChangeInWeaponsList)) return 0;
  if (CPlayerPuppetEntity *ppup = GetPuppet()) ppup->SelectNextWeapon(bShowChangeInWeaponsList);
  return 0;
}
