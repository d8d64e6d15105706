/*
 * Lets an entity play animations through a queue of its own, looking them up in the anim host of
 * its configuration. The instance owns the queue and the envelope provider, and both point back at
 * it, which is how the queue reaches the host. Those back pointers have to be set whenever a part
 * is made, read or exchanged. BeginEvaluation and EndEvaluation work on the program's one
 * evaluation context, so two instances have to take turns.
 */
#include "Engine/Model/Animation/EntityAnimInstance.h"
#include "Engine/Model/Animation/EntityAnimConfiguration.h"
#include "Engine/Model/Animation/EnvelopeEvaluation.h"
#include "Engine/Model/Resources/AnimHost.h"
#include "Engine/World/Aspects/EnvelopeProvider.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <cmath>

CEntityAnimInstance::CEntityAnimInstance() : eai_peaqQueue(new (mdTypeOf<CEntityAnimQueue>()) CEntityAnimQueue) {
  eai_peaqQueue->eaq_peaiInstance = this;
}

CEntityAnimInstance::~CEntityAnimInstance() {
  // The provider goes first, while the queue and the configuration it can reach through its back
  // pointer still exist.
  obDeleteObject(eai_peepProvider);
  eai_peepProvider = nullptr;
  memDeleteTypedObject(eai_peaqQueue, mdTypeOf<CEntityAnimQueue>());
  eai_peaqQueue = nullptr;
  eai_peacConfig = nullptr;
}

CDataType *CEntityAnimInstance::mdGetDataType(void) const { return mdTypeOf<CEntityAnimInstance>(); }

void CEntityAnimInstance::mdPostRead(void) {
  // An instance always has its queue, even one read without.
  if (eai_peaqQueue == nullptr) eai_peaqQueue = new (mdTypeOf<CEntityAnimQueue>()) CEntityAnimQueue;
  // The queue's back pointer is not saved, so it is set for a queue that was read as well as for a
  // new one.
  eai_peaqQueue->eaq_peaiInstance = this;
  if (eai_peepProvider != nullptr) eai_peepProvider->eep_peaiInstance = this;
}

// Asked through the instance on each call, so a configuration given later takes effect without
// touching the queue.
CAnimHost *CEntityAnimQueue::GetAnimHost(void) {
  return eaq_peaiInstance != nullptr ? eaq_peaiInstance->GetAnimHost() : nullptr;
}

CAnimHost *CEntityAnimInstance::GetAnimHost(void) const {
  CEntityAnimConfiguration *peac = eai_peacConfig.Get();
  return peac != nullptr ? peac->eac_pahAnimHost.Get() : nullptr;
}

void CEntityAnimInstance::Initialize(CBaseEntity *pen, CEntityAnimConfiguration *peac,
                                     CEntityEnvelopeProvider *peep) {
  eai_penEntity = pen;
  eai_peacConfig = peac;
  // Null makes a new provider each time, so a repeated call with null replaces the current one;
  // passing the current one again keeps it.
  if (peep == nullptr) peep = new (mdTypeOf<CEntityEnvelopeProvider>()) CEntityEnvelopeProvider;
  // A second initialisation with another provider must not lose the first.
  if (eai_peepProvider != nullptr && eai_peepProvider != peep) obDeleteObject(eai_peepProvider);
  eai_peepProvider = peep;
  eai_peepProvider->eep_peaiInstance = this;
}

// Goes through the provider, while the play and evaluation calls use eai_peaqQueue directly.
CAnimQueue *CEntityAnimInstance::GetAnimQueue(void) {
  return eai_peepProvider != nullptr ? eai_peepProvider->GetAnimQueue() : nullptr;
}

BOOL CEntityAnimInstance::BeginEvaluation(void) { return mdlBeginEvaluation(eai_peaqQueue); }

void CEntityAnimInstance::EndEvaluation(void) { mdlEndEvaluation(eai_peaqQueue); }

PlayedAnimImp *CEntityAnimInstance::PlayAnim(const IDENT &idAnimation, ULONG ulFlags) {
  // With a fade of 0 the state counts as fully faded in from its first moment, so the evaluation
  // stops at it and older states add nothing.
  CAnimQueue::NewClearState(eai_peaqQueue, 0.0f);
  return CAnimQueue::AddAnim(eai_peaqQueue, idAnimation, ulFlags, 1.0f, 1.0f, 0);
}

void CEntityAnimInstance::StopAnim(void) { CAnimQueue::NewClearState(eai_peaqQueue, 0.0f); }

FLOAT CEntityAnimInstance::GetAnimTime(const IDENT &idAnimation) {
  const PlayedAnim pa = CAnimQueue::FindAnim(eai_peaqQueue, idAnimation);
  const Time tmStart = CAnimQueue::GetAnimStartTime(&pa);
  // A Time has 2^32 units to the second: a difference of 6442450944 gives 1.5 s. The cast comes
  // before the division, which therefore keeps the fraction.
  return (FLOAT)(tim_tmCurrentTime - tmStart).value / 4294967296.0f;
}

void CEntityAnimInstance::SetAnimTime(const IDENT &idAnimation, FLOAT fSeconds) {
  // Beyond about 2^30 s the product leaves the range of a Time; a saved or
  // scripted value that large (or not a number) cannot be a playing time.
  const FLOAT fUnits = fSeconds * 4294967296.0f;
  // Tested before std::llround, whose result is unspecified for a number it cannot represent. The
  // limit stays well below 2^63, about 9.2e18.
  if (!std::isfinite(fUnits) || std::fabs(fUnits) >= 4.0e18f) {
    CODEGUARD_CHECK(TRUE);
    return;
  }
  const PlayedAnim pa = CAnimQueue::FindAnim(eai_peaqQueue, idAnimation);
  // The start moves back by the wanted time: 1.5 s puts it 6442450944 units before now. Negative
  // seconds pass the test above and put it after now.
  CAnimQueue::SetAnimStartTime(&pa, tim_tmCurrentTime - Time{(SQUAD)std::llround(fUnits)});
}

BOOL CEntityAnimInstance::HasAnimation(const IDENT &idAnimation) {
  if (CODEGUARD_CHECK(eai_peacConfig.Get() == nullptr)) return FALSE;
  // The name is used as given; there is no model configuration to resolve it, as
  // CAnimationComponent::GetAnimLength does.
  return CAnimHost::FindAnimation(GetAnimHost(), idAnimation) != nullptr;
}

FLOAT CEntityAnimInstance::GetAnimLength(const IDENT &idAnimation) {
  // A missing animation is not reported here, so check the result before dividing by it.
  const CAnimation *pan = CAnimHost::FindAnimation(GetAnimHost(), idAnimation);
  return pan != nullptr ? pan->GetLength(TRUE) : 0.0f;
}

namespace {

// The entity is bound at run time; the queue and provider point back.
constexpr SDeclMember _admEntityAnimInstance[] = {
  MD_MEMBER(CEntityAnimInstance, eai_peacConfig, mdByIndex(2)).Alias("1"),
  MD_MEMBER(CEntityAnimInstance, eai_peepProvider, mdByIndex(3)).Alias("2").Flags(MDF_OWNS),
  MD_MEMBER(CEntityAnimInstance, eai_peaqQueue, mdByIndex(0)).Alias("3").Flags(MDF_OWNS),
  MD_MEMBER(CEntityAnimInstance, eai_penEntity, mdByIndex(1)).Alias("4").Flags(MDF_NOTSAVEDORCOPIED),
};

constexpr SDeclRecord _adrEntityAnimInstance[] = {
  mdPointerType(0, "CEntityAnimQueue*", "CEntityAnimQueue"),
  mdPointerType(1, "CBaseEntity*", "CBaseEntity"),
  mdSmartPointerType(2, "Ptr<CEntityAnimConfiguration>", "CEntityAnimConfiguration"),
  mdPointerType(3, "CEntityEnvelopeProvider*", "CEntityEnvelopeProvider"),
  mdStruct<CEntityAnimInstance>("CEntityAnimInstance").Members(_admEntityAnimInstance),
};

}  // namespace

MD_DECLARE_BLOCK("Engine", "Model/Animation/EntityAnimInstance", _adrEntityAnimInstance);
