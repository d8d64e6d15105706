/*
 * Takes the summoner from the end of an attack out of sight, and declares these steps to the
 * reflection. EndAttack leads into the idle pose, StartVanish plays the animation and schedules
 * Vanish, and Vanish hides the model. The first two death steps vanish in the same manner.
 */
#include "Game/PuppetKinds/FirstEpisode/Summoner/VQ1SummonerPuppetEntity.h"
#include "Game/PuppetKinds/FirstEpisode/MonsterSequenceAnims.h"
#include "Game/Puppet/States/PuppetThinkDelay.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"

CDataType *CVQ1SummonerPuppetEntity::mdGetDataType(void) const { return mdTypeOf<CVQ1SummonerPuppetEntity>(); }

void CVQ1SummonerPuppetEntity::EndAttack(void) { PlayIdleBeforeVanish(); }

void CVQ1SummonerPuppetEntity::StartVanish(void) {
  // The animation's length sets the delay, so a longer one keeps the model visible for longer.
  const FLOAT fLength = pupPlayVanishingAnim(this);
  // Out of sight just before the animation ends.
  ScheduleThink(pupThinkDelay(fLength - 0.2f), &mdMethodThunk<&CVQ1SummonerPuppetEntity::Vanish>);
}

void CVQ1SummonerPuppetEntity::Vanish(void) {
  // Without a model renderable there is nothing to hide and the step does nothing.
  if (CModelRenderable *pmr = GetModelRenderable()) pmr->Hide();
}

void CVQ1SummonerPuppetEntity::DeathSequence0(void) { PlayVanishing(); }

void CVQ1SummonerPuppetEntity::DeathSequence1(void) {
  if (CModelRenderable *pmr = GetModelRenderable()) pmr->Hide();
}

// Each step is a think of the summoner and a function its scripts call.
static constexpr SDeclTypeLink _adtlVQ1SummonerMethods[] = {
  mdByIndex(0), mdByIndex(1), mdByIndex(2), mdByIndex(3), mdByIndex(4),
};
// The five methods stand at positions 0 to 4, which the links above refer to, so their order has
// to match.
static constexpr SDeclRecord _adrVQ1Summoner[] = {
  MD_METHOD(0, CVQ1SummonerPuppetEntity, EndAttack, "void"),
  MD_METHOD(1, CVQ1SummonerPuppetEntity, StartVanish, "void"),
  MD_METHOD(2, CVQ1SummonerPuppetEntity, Vanish, "void"),
  MD_METHOD(3, CVQ1SummonerPuppetEntity, DeathSequence0, "void"),
  MD_METHOD(4, CVQ1SummonerPuppetEntity, DeathSequence1, "void"),
  mdStruct<CVQ1SummonerPuppetEntity>("CVQ1SummonerPuppetEntity").Base("CPuppetEntity")
    .Methods(_adtlVQ1SummonerMethods),
};
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Puppet/Kinds/VQ1Summoner", _adrVQ1Summoner);
