/*
 * Controls whom a brain takes as its foe. Forcing a player searches the player slots for the
 * nearest living puppet and assigns that puppet's brain, with a hostility and a time limit. Losing
 * the foe goes straight to the brain, while foe assigning sets two bans on the brain's foe
 * manager. Each action gives 0 when something it needs is missing and 1 once its call or change is
 * made.
 */
#include "Game/AI/Behaviors/Actions/BAFoes.h"
#include "Game/AI/Behaviors/Actions/ActionSupport.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <limits>

CDataType *CBAForcePlayerFoe::mdGetDataType(void) const { return mdTypeOf<CBAForcePlayerFoe>(); }
CDataType *CBALoseFoe::mdGetDataType(void) const { return mdTypeOf<CBALoseFoe>(); }
CDataType *CBAFoeAssigning::mdGetDataType(void) const { return mdTypeOf<CBAFoeAssigning>(); }

// The living player puppet closest to the point, at any distance; dead
// players nearer by are passed over.
static CPlayerPuppetEntity *ClosestLivingPlayer(const Vector3f &vPoint) {
  CGameInfoEntity *pgie = wldGetGameInfo();
  if (pgie == nullptr) return nullptr;
  CPlayerPuppetEntity *ppupClosest = nullptr;
  FLOAT fClosest = std::numeric_limits<FLOAT>::max();
  for (INDEX iSlot = 0; iSlot < GAME_PLAYER_SLOTS; iSlot++) {
    CPlayerPuppetEntity *ppup = pgie->GetPlayerPuppet(iSlot);
    // A slot may be empty, so null is skipped along with the dead.
    if (ppup == nullptr || !ppup->IsAlive()) continue;
    const FLOAT fDistance = Length(ppup->GetPlacement().v - vPoint);
    // A tie keeps the earlier slot: distances 5, 3 and 3 choose the second slot, not the third.
    if (fDistance >= fClosest) continue;
    fClosest = fDistance;
    ppupClosest = ppup;
  }
  return ppupClosest;
}

INDEX CBAForcePlayerFoe::Execute(CEntity *penBrain) {
  CBehaviorAction::Execute(penBrain);
  CBrainEntity *pbr = aiActionBrain(penBrain);
  CPuppetEntity *pen = aiActionPuppet(pbr);
  if (pen == nullptr) return 0;
  // Measured from the puppet's position, not from the brain entity.
  CPlayerPuppetEntity *ppup = ClosestLivingPlayer(pen->GetPlacement().v);
  if (ppup == nullptr) return 0;
  // Foes are assigned as brains, so the player's brain is passed and not its puppet.
  pbr->AssignFoe(ppup->en_henBrain, bafpf_fhFoeHostility, bafpf_fAutoOffTime);
  return 1;
}

void CBAForcePlayerFoe::mdPostRead(void) {
  // The test relies on FH_NO_FOE and FH_AUTO_CHANGED_FOE being the lowest and highest values; a
  // hostility added outside them would be turned into FH_FORCED.
  if (bafpf_fhFoeHostility < FH_NO_FOE || bafpf_fhFoeHostility > FH_AUTO_CHANGED_FOE) bafpf_fhFoeHostility = FH_FORCED;
}

INDEX CBALoseFoe::Execute(CEntity *penBrain) {
  CBehaviorAction::Execute(penBrain);
  CBrainEntity *pbr = aiActionBrain(penBrain);
  if (pbr == nullptr) return 0;
  pbr->LoseFoe();
  // Gives 1 whether or not there was a foe to lose.
  return 1;
}

INDEX CBAFoeAssigning::Execute(CEntity *penBrain) {
  CBehaviorAction::Execute(penBrain);
  CBrainEntity *pbr = aiActionBrain(penBrain);
  CFoeManagerEntity *pfm = pbr != nullptr ? pbr->GetFoeManager() : nullptr;
  if (pfm == nullptr) return 0;
  // The action stores permissions and the manager stores bans, so both values are inverted. Both
  // are written each time: an action meant to ban players also lifts the other ban if that member
  // keeps its default TRUE.
  pfm->en_bCantAssignPlayerAsFoe = !pa_bAllowPlayerToBeFoe;
  pfm->en_bCantAssignNonPlayerAsFoe = !pa_bAllowNonPlayerToBeFoe;
  return 1;
}

namespace {
constexpr SDeclMember _admForcePlayerFoe[] = {
  MD_MEMBER(CBAForcePlayerFoe, bafpf_fAutoOffTime, "FLOAT").Display("Auto off time"),
  MD_MEMBER(CBAForcePlayerFoe, bafpf_fhFoeHostility, "FoeHostility").Display("Holstility level"),
};
constexpr SDeclMember _admFoeAssigning[] = {
  MD_MEMBER(CBAFoeAssigning, pa_bAllowPlayerToBeFoe, "BOOL").Display("Allow player to be foe"),
  MD_MEMBER(CBAFoeAssigning, pa_bAllowNonPlayerToBeFoe, "BOOL").Display("Allow non-player to be foe"),
};
constexpr SDeclRecord _adrFoes[] = {
  // The foe manager's hostilities, as data names them.
  mdStruct<CBAForcePlayerFoe>("CBAForcePlayerFoe").Base("CBehaviorAction").Display("Force closest player as foe")
    .Members(_admForcePlayerFoe),
  mdStruct<CBALoseFoe>("CBALoseFoe").Base("CBehaviorAction").Display("Lose foe"),
  mdStruct<CBAFoeAssigning>("CBAFoeAssigning").Base("CBehaviorAction").Display("Foe assigning")
    .Members(_admFoeAssigning),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/AI/BAFoes", _adrFoes);
