// Short animation sequences of first-episode monsters: each blends from the
// current pose into one animation on the action channel and schedules what
// follows it.
#include "Game/PuppetKinds/FirstEpisode/MonsterSequenceAnims.h"
#include "Game/PuppetKinds/FirstEpisode/Summoner/VQ1SummonerPuppetEntity.h"
#include "Game/Puppet/Senses/SensesAnimChannels.h"
#include "Game/Puppet/States/PuppetThinkDelay.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Model/Animation/AnimQueue.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Network/NetworkState.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Sound/Schemes/SchemeSounds.h"
#include <algorithm>
#include <cmath>

namespace {

// The model instance after a new state cloned over the blend time, or null.
CModelInstance *ClonedStateOf(CPuppetEntity *pen) {
  CModelRenderable *pmr = pen->GetModelRenderable();
  CModelInstance *pmi = pmr != nullptr ? pmr->GetModelInstance() : nullptr;
  if (pmi != nullptr) pmi->NewClonedState(pen->en_fAnimLerpTime);
  return pmi;
}

BOOL IsSummoner(CPuppetEntity *pen) {
  return mdIsDerivedFrom(pen->mdGetDataType(), mdTypeOf<CVQ1SummonerPuppetEntity>());
}

}  // namespace

FLOAT pupPlayVanishingAnim(CPuppetEntity *pen) {
  CModelRenderable *pmr = pen->GetModelRenderable();
  CSoundSource *pss = pen->GetNextSoundSource();
  if (pmr != nullptr && pss != nullptr) sndPlaySchemeSound(pmr->GetModelConfiguration(), IDENT("Teleport"), pss);
  CModelInstance *pmi = ClonedStateOf(pen);
  if (pmi == nullptr) return 0.0f;
  CAnimQueue::RemoveAnimGroup(&pmi->mi_aqAnimQueue, SENSES_CHANNEL_ACTION);
  pmi->AddAnim(IDENT("Vanishing"), 0, 1.0f, 1.0f, SENSES_CHANNEL_ACTION);
  return pmi->GetAnimLength(IDENT("Vanishing"));
}

void CPuppetEntity::PlayGrabWeapons2(void) {
  FLOAT fLength = 0.0f;
  if (CModelInstance *pmi = ClonedStateOf(this)) {
    pmi->AddAnim(IDENT("GrabWeapons2"), PAF_REMOVEONEND, 1.0f, 1.0f, SENSES_CHANNEL_ACTION);
    fLength = pmi->GetAnimLength(IDENT("GrabWeapons2"));
  }
  ScheduleThink(pupThinkDelay(fLength), &mdMethodThunk<&CPuppetEntity::SetDefaultState>);
}

void CPuppetEntity::PlayVanishing(void) {
  const FLOAT fLength = pupPlayVanishingAnim(this);
  // The next death step is the summoner's; another puppet has none.
  if (IsSummoner(this)) {
    ScheduleThink(pupThinkDelay(fLength), &mdMethodThunk<&CVQ1SummonerPuppetEntity::DeathSequence1>);
  }
}

void CPuppetEntity::PlayIdleBeforeVanish(void) {
  if (CModelInstance *pmi = ClonedStateOf(this)) {
    CAnimQueue::RemoveAnimGroup(&pmi->mi_aqAnimQueue, SENSES_CHANNEL_ACTION);
    pmi->AddAnim(mdlResolveAnimName(pmi->GetConfiguration(), IDENT("Idle")), PAF_LOOPING, 1.0f, 1.0f,
                 SENSES_CHANNEL_ACTION);
  }
  // Clients vanish when the server's summoner does.
  if (!netHasAuthority() || !IsSummoner(this)) return;
  // A draw in [0, 1): the generator's top outputs would round to 1.
  const FLOAT fRandom = std::min(mthRndF(), std::nextafter(1.0f, 0.0f));
  ScheduleThink(3.0f + fRandom, &mdMethodThunk<&CVQ1SummonerPuppetEntity::StartVanish>);
}
