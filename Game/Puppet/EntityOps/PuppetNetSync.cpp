// What the machine that sends a puppet publishes first, how the puppet
// takes part in network games, and whose machine controls it.
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Engine/Base/Math/Algebra/QuaternionAngles.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Network/NetworkState.h"

namespace {
// How long a teleported puppet asks its peers for the spawn effect.
constexpr FLOAT TELEPORT_EFFECT_SECONDS = 1.0f;
}  // namespace

void CPuppetEntity::PrepareNetSync(void) {
  en_psServerState = en_psState;
  if (timToSeconds(prjGetCurrentTime() - en_tmTeleportEffectStart) > TELEPORT_EFFECT_SECONDS) {
    en_pnfNetFlags &= ~(ULONG)PNF_CREATE_SPAWN_EFFECT;
  }
  if (en_pmch != nullptr) {
    // A knocked-out body's tumbling is its own on every machine.
    if (en_psState != LPS_KNOCK_OUT && en_psState != LPS_LETHAL_KNOCK_OUT) {
      en_vNetMechVelocity = en_pmch->GetLinearVelocity();
    }
    const QuatVect qv = en_pmch->GetPlacement();
    en_vNetPosition = qv.v;
    en_fNetHeading = mthQuaternionToAngles(qv.q).x;
  } else {
    en_vNetMechVelocity = Vector3f(0, 0, 0);
    en_vNetPosition = Vector3f(0, 0, 0);
    en_fNetHeading = 0.0f;
  }
  ClearSentDesiredTools();
  const INDEX ctTools = en_adctDesiredCharacterTools.Count();
  if (ctTools >= 1) {
    const CDesiredCharacterTool &dct = en_adctDesiredCharacterTools[0];
    en_pctFirstDesiredTool = dct.dct_pctTool;
    en_henPickedEntityOfFirstDesiredTool = dct.dct_henPickedEntity;
    en_bSetFirstDesiredToolImmediatelly = dct.dct_bImmediatelly;
  }
  if (ctTools >= 2) {
    const CDesiredCharacterTool &dct = en_adctDesiredCharacterTools[1];
    en_pctSecondDesiredTool = dct.dct_pctTool;
    en_henPickedEntityOfSecondDesiredTool = dct.dct_henPickedEntity;
    en_bSetSecondDesiredToolImmediatelly = dct.dct_bImmediatelly;
  }
}

ENetBehavior CPuppetEntity::GetNetBehavior(void) const {
  if (en_bMultiSpawnerTemplate || en_henSpawner.Get() != nullptr) return NEB_STATIC;
  return NEB_DYNAMIC;
}

BOOL CPuppetEntity::IsLocalPlayer(void) const {
  const CPlayerBrainEntity *pbr = dynamic_cast<const CPlayerBrainEntity *>(en_henOperator.Get());
  if (pbr == nullptr) return FALSE;
  if (netIsClient()) return pbr->en_iPlayer == netGetLocalClientIndex();
  if (netHasAuthority()) return pbr->en_iPlayer == PLAYER_INDEX_LOCAL;
  return FALSE;
}
