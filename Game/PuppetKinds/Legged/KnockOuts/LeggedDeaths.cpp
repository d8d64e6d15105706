// How a legged puppet dies and is hurt: the abyss and spikes deaths, the
// lethal knock-out, a flyer's death in the air, wounds and their sound.
#include "Game/PuppetKinds/Legged/LeggedPuppetEntity.h"
#include "Game/PuppetKinds/Legged/KnockOuts/KnockOutConstants.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Model/Animation/AnimQueue.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Sound/Schemes/SchemeSounds.h"
#include "Network/NetFunctionCaller.h"
#include "Network/NetworkState.h"
#include "ScriptLua/GenericArgStack.h"

namespace {

constexpr ULONG LKO_DEATH_AIR_MECHANISM_FLAGS = 10;

}  // namespace

// Plays the abyss or spikes death when the damage type asks for it and the model has the
// animation. Any other death, and a model without the animation, goes to RequestKnockOut, which
// leaves the state and the synced values here untouched.
void CLeggedPuppetEntity::PlayDeathAnimation(void) {
  StopMoving();
  CModelConfiguration *pmc = en_pre != nullptr ? en_pre->GetModelConfiguration() : nullptr;
  IDENT idDeath;
  PuppetState psDeath = PS_DEFAULT;
  if (en_dmtDeathDamageType == DMT_ABYSS && CModelConfiguration::HasAnimation(pmc, IDENT("DeathAnimAbyss"))) {
    idDeath = IDENT("DeathAnimAbyss");
    psDeath = LPS_ABYSS_DEATH;
  } else if (en_dmtDeathDamageType == DMT_SPIKESTAB && CModelConfiguration::HasAnimation(pmc, IDENT("DeathAnimSpikes"))) {
    idDeath = IDENT("DeathAnimSpikes");
    psDeath = LPS_SPIKES_DEATH;
  }
  if (idDeath.IsEmpty()) {
    RequestKnockOut();
    return;
  }
  SetState(psDeath);
  en_idSynced = idDeath;
  en_ulSynced = 0;
  en_bAutoAnimations = FALSE;
  en_pre->NewClonedAnimState(en_fAnimLerpTime);
  if (CModelInstance *pmi = en_pre->GetModelInstance()) {
    // Both knock-out channels are emptied first, so that no earlier animation on them plays along
    // with the death.
    CAnimQueue::RemoveAnimGroup(&pmi->mi_aqAnimQueue, LKO_CHANNEL);
    CAnimQueue::RemoveAnimGroup(&pmi->mi_aqAnimQueue, LKO_BODY_CHANNEL);
  }
  en_pre->AddAnimation(idDeath, 0, 1.0f, 1.0f, LKO_CHANNEL);
  // Only the spikes death gives up the mechanism; in the abyss it is kept.
  if (psDeath == LPS_SPIKES_DEATH) DeleteCurrentMechanism(TRUE);
}

// Makes a flyer fall from the moment its animation reaches this event. Clearing MA_FLY also makes
// a repeated event return at once, and GetWoundAnimation stops choosing "WoundFly".
void CLeggedPuppetEntity::OnAnimEventDeathAir(CJorrFunctionCallAnimEvent *) {
  if (en_eftEnemyFlyType == EFT_IGNORE || !(en_maMoveAbilities & MA_FLY)) return;
  en_maMoveAbilities &= ~(ULONG)MA_FLY;
  en_bAutoAnimations = FALSE;
  if (en_pbo != nullptr) en_pbo->as_ulFlags &= ~(ULONG)ASF_NOGRAVITY;
  CModelConfiguration *pmc = en_pre != nullptr ? en_pre->GetModelConfiguration() : nullptr;
  static const IDENT idDeathAir("DeathAir");
  // A model without this mechanism keeps its present one and falls with gravity switched back on.
  if (pmc != nullptr && pmc->HasMechanism(idDeathAir)) {
    SetCurrentMechanism(idDeathAir, IDENT("corpse"), LKO_DEATH_AIR_MECHANISM_FLAGS);
  }
}

IDENT CLeggedPuppetEntity::GetWoundAnimation(void) {
  if (en_eftEnemyFlyType != EFT_IGNORE) {
    CBrainEntity *pbr = GetBrain();
    // A flyer flinches only while its brain is in the "Default" state; with no brain or in another
    // state the empty name means no wound animation.
    if (pbr == nullptr || pbr->en_idState != IDENT("Default")) return IDENT();
    if (en_maMoveAbilities & MA_FLY) return GetAnimIfPresent(IDENT("WoundFly"));
  }
  return CPuppetEntity::GetWoundAnimation();
}

void CLeggedPuppetEntity::PlayWoundSound(void) {
  if (netHasAuthority()) {
    CGenericArgStack as;
    as.PushHandle(CMetaHandle(this, mdGetDataType()));
    CExceptionContext ec;
    netGetFunctionCaller().Call_t(ec, as, IDENT("PlayWoundSound"), 0);
    // A failed call is only logged, and the authority still plays the sound itself below.
    if (ec.HasException()) conError("%1\n", ec.GetText());
  } else {
    // A client plays it only when the server sent it.
    const CNetFunctionCaller &nfc = netGetFunctionCaller();
    // A client's own call ends here, so the sound is not heard twice, once locally and once from
    // the server.
    if (!nfc.nfc_bExecutingReceivedCall || nfc.nfc_iSenderClient != -1) return;
  }
  sndPlaySchemeSound(GetSoundScheme(), IDENT("Wound"), en_pssMouth.Get());
}
