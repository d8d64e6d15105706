// Scripts, behaviours and the network drive the puppet's model through
// these: play on the default layer, add and remove on named layers, open
// new blended states, randomise what runs. Every change happens on the
// newest state of the model's queue.

#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Rules/GameInfo/GameInfoNetCalls.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Model/Animation/AnimQueue.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"

namespace {

constexpr INDEX PUPPET_DEFAULT_CHANNEL = 4;

// Null when the puppet has no model renderable or the renderable has no instance. The queue is a
// member of the model instance, so the pointer is good only as long as that instance and should be
// fetched anew for each use.
CAnimQueue *PuppetAnimQueue(CPuppetEntity *pen) {
  CModelRenderable *pmr = pen->GetModelRenderable();
  CModelInstance *pmi = pmr != nullptr ? pmr->GetModelInstance() : nullptr;
  return pmi != nullptr ? &pmi->mi_aqAnimQueue : nullptr;
}

// A new state cloned with the puppet's blend time and channel 4 emptied.
void StopDefaultLayer(CPuppetEntity *pen) {
  CModelRenderable *pmr = pen->GetModelRenderable();
  if (pmr == nullptr || pmr->GetModelInstance() == nullptr) return;
  // The clone comes first, so that the channel is emptied in the new state and the old one keeps
  // its animations to blend from.
  pmr->NewClonedAnimState(pen->en_fAnimLerpTime);
  CAnimQueue::RemoveAnimGroup(PuppetAnimQueue(pen), PUPPET_DEFAULT_CHANNEL);
}

// Any negative time asks for the puppet's own blend time: -0.5 gives en_fAnimLerpTime, while 0 is
// kept as it is.
FLOAT FadeInOrDefault(const CPuppetEntity *pen, FLOAT fFadeInTime) {
  return fFadeInTime < 0.0f ? pen->en_fAnimLerpTime : fFadeInTime;
}

}  // namespace

BOOL CPuppetEntity::IsLivingForScripts(void) const {
  return !IsBeingDeleted() && (en_pnfNetFlags & PNF_ALIVE) != 0;
}

// Layer names map to fixed channels, so "Head" gives 6. An unknown name logs a warning and gives
// -1, which callers must check before they use it as a channel.
INDEX CPuppetEntity::GetAnimLayerChannel(const IDENT &idLayer) {
  static const struct {
    const char *strName;
    INDEX iChannel;
  } _aLayers[] = {{"All", 4}, {"", 4}, {"Body", 5}, {"Head", 6}, {"Face", 7}};
  for (const auto &l : _aLayers) {
    if (idLayer == IDENT(l.strName)) return l.iChannel;
  }
  conWarning("Invalid macro animation layer name provided: %1\n", idLayer);
  return -1;
}

// Replaces what runs on the default channel and leaves the body, head and face channels as they
// were cloned. It does not ask whether the puppet lives, so callers that need a living one check
// that themselves. The result is the length less fCutBack, or 0 when there is nothing to play on.
FLOAT CPuppetEntity::PlayAnimation(const IDENT &idAnimation, FLOAT fFadeIn, FLOAT fCutBack, ULONG ulFlags) {
  CModelRenderable *pmr = GetModelRenderable();
  if (IsBeingDeleted() || pmr == nullptr || pmr->GetModelInstance() == nullptr) return 0.0f;
  pmr->NewClonedAnimState(fFadeIn);
  CAnimQueue::RemoveAnimGroup(PuppetAnimQueue(this), PUPPET_DEFAULT_CHANNEL);
  pmr->AddAnimation(idAnimation, ulFlags, 1.0f, 1.0f, PUPPET_DEFAULT_CHANNEL);
  return pmr->GetAnimLength(idAnimation) - fCutBack;
}

void CPuppetEntity::PlayAnim(const IDENT &idAnimName) {
  if (IsBeingDeleted()) return;
  PlayAnimation(idAnimName, en_fAnimLerpTime, 0.0f, PAF_REMOVEONEND);
}

// Unlike PlayAnim, which also works on a dead puppet, a loop is started only on a living one.
void CPuppetEntity::PlayAnimLoop(const IDENT &idAnimName) {
  if (!IsLivingForScripts()) return;
  PlayAnimation(idAnimName, en_fAnimLerpTime, 0.0f, PAF_LOOPING);
}

FLOAT CPuppetEntity::PlayAnimWait(const IDENT &idAnimName, FLOAT fFadeInTime, FLOAT fCutBackTime) {
  if (!IsLivingForScripts()) return 0.0f;
  // Only below -1 takes the default; -1 itself is a fade time.
  const FLOAT fFade = fFadeInTime < -1.0f ? en_fAnimLerpTime : fFadeInTime;
  const FLOAT fLength = PlayAnimation(idAnimName, fFade, fCutBackTime, PAF_REMOVEONEND);
  // The wait ends one blend time early, so that the next animation can blend in over the tail of
  // this one. With a length of 2.0, a cut-back of 0.2 and a blend time of 0.3, PlayAnimation
  // returns 1.8 and the script waits 1.5. A puppet without a brain, or an animation no longer than
  // the blend, gives no wait.
  if (fLength > en_fAnimLerpTime && en_henBrain.Get() != nullptr) return fLength - en_fAnimLerpTime;
  return 0.0f;
}

// The length is read from the model here, not taken from the remote call, so it is returned even
// when that call did not play anything locally. -1 means there is no model instance.
FLOAT CPuppetEntity::PlayAnimNet(const IDENT &idAnimName) {
  PlayAnimNetRemote(idAnimName);
  CModelRenderable *pmr = GetModelRenderable();
  if (pmr == nullptr || pmr->GetModelInstance() == nullptr) return -1.0f;
  return pmr->GetAnimLength(idAnimName);
}

void CPuppetEntity::PlayAnimNetRemote(const IDENT &idAnimName) {
  CGenericArgStack as;
  gieBeginCall(as, this);
  as.PushString(idAnimName.GetName());
  // The arguments must be on the stack before this call, as it is what passes them on. When it
  // returns false, the body must not run here.
  if (!gieRunsFromAuthority(as, "PlayAnimNetRemote")) return;
  if (IsBeingDeleted()) return;
  PlayAnimation(idAnimName, en_fAnimLerpTime, 0.0f, PAF_REMOVEONEND);
}

void CPuppetEntity::StopAnim(void) {
  if (!IsLivingForScripts()) return;
  StopDefaultLayer(this);
}

void CPuppetEntity::StopAnimNet(void) {
  if (!IsLivingForScripts()) return;
  StopAnimNetRemote();
}

void CPuppetEntity::StopAnimNetRemote(void) {
  CGenericArgStack as;
  gieBeginCall(as, this);
  if (!gieRunsFromAuthority(as, "StopAnimNetRemote")) return;
  // Whether the puppet lives is asked in StopAnimNet, before the call goes out; it is not asked
  // again here.
  StopDefaultLayer(this);
}

void CPuppetEntity::AddAnim(const IDENT &idAnimation, const IDENT &idLayer, BOOL bRemoveOnEnd, BOOL bLooping,
                            FLOAT fSpeedMultiplier, FLOAT fStrength, BOOL bReverse) {
  if (!IsLivingForScripts()) return;
  const INDEX iChannel = GetAnimLayerChannel(idLayer.IsEmpty() ? IDENT("All") : idLayer);
  CModelRenderable *pmr = GetModelRenderable();
  if (iChannel == -1 || pmr == nullptr || pmr->GetModelInstance() == nullptr) return;
  const ULONG ulFlags = (bRemoveOnEnd ? (ULONG)PAF_REMOVEONEND : 0UL) | (bLooping ? (ULONG)PAF_LOOPING : 0UL) |
                        (bReverse ? (ULONG)PAF_REVERSE : 0UL);
  // AddAnimation takes the strength before the speed, the reverse of this method's own parameters.
  // Both are FLOATs, so a mix-up would compile. No new state is opened: the animation joins the
  // newest one, and a script that wants a blend calls NewClonedState first.
  pmr->AddAnimation(idAnimation, ulFlags, fStrength, fSpeedMultiplier, iChannel);
}

void CPuppetEntity::RemoveAnim(const IDENT &idAnimation) {
  if (!IsLivingForScripts()) return;
  CModelRenderable *pmr = GetModelRenderable();
  if (pmr != nullptr && pmr->GetModelInstance() != nullptr) pmr->RemoveAnim(idAnimation);
}

void CPuppetEntity::RemoveLayer(const IDENT &idLayer) {
  if (!IsLivingForScripts()) return;
  const INDEX iChannel = GetAnimLayerChannel(idLayer.IsEmpty() ? IDENT("All") : idLayer);
  CAnimQueue *paq = PuppetAnimQueue(this);
  if (iChannel != -1 && paq != nullptr) CAnimQueue::RemoveAnimGroup(paq, iChannel);
}

void CPuppetEntity::NewClonedState(FLOAT fFadeInTime) {
  if (!IsLivingForScripts()) return;
  CModelRenderable *pmr = GetModelRenderable();
  if (pmr != nullptr && pmr->GetModelInstance() != nullptr) pmr->NewClonedAnimState(FadeInOrDefault(this, fFadeInTime));
}

void CPuppetEntity::NewClearState(FLOAT fFadeInTime) {
  if (!IsLivingForScripts()) return;
  CModelRenderable *pmr = GetModelRenderable();
  if (pmr != nullptr && pmr->GetModelInstance() != nullptr) pmr->NewClearState(FadeInOrDefault(this, fFadeInTime));
}

// Changes the animations of the newest state in place, without a new state, so the new values
// count at once and are not blended in. Speed and strength are overwritten, not scaled: with
// speeds from 0.8 to 1.2, a draw of 0.5 sets 1.0 whatever the speed was before.
void CPuppetEntity::RandomizeAnimations(FLOAT fOffset, FLOAT fMinSpeed, FLOAT fMaxSpeed, FLOAT fMinStrength,
                                        FLOAT fMaxStrength) {
  if (!IsLivingForScripts()) return;
  CAnimQueue *paq = PuppetAnimQueue(this);
  PlayedListImp *ppli = paq != nullptr ? paq->GetNewestState() : nullptr;
  if (ppli == nullptr) return;
  for (INDEX i = 0; i < ppli->pli_apaPlayedAnims.Count(); i++) {
    PlayedAnimImp &pai = ppli->pli_apaPlayedAnims[i];
    // Each animation takes three draws of its own, so its offset, speed and strength vary
    // independently of each other.
    const FLOAT x = mthRndF();
    const FLOAT y = mthRndF();
    const FLOAT z = mthRndF();
    pai.pai_fTimeOffset = x * fOffset;
    pai.pai_fSpeedMul = fMinSpeed + y * (fMaxSpeed - fMinSpeed);
    // A speed of 0 would stop time inside the queue's divisions.
    pai.pai_fOoSpeedMul = pai.pai_fSpeedMul != 0.0f ? 1.0f / pai.pai_fSpeedMul : 0.0f;
    pai.pai_fAnimStrength = fMinStrength + z * (fMaxStrength - fMinStrength);
  }
}
