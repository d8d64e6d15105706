// The puppet's handler and the puppet's side of sound events: which source
// plays, and the looping sounds kept until their events end.

#include "Game/Puppet/PuppetAnimEventHandler.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Engine/Model/AnimEvents/HandlerEntity.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Sound/Schemes/SchemeSounds.h"
#include "Engine/Sound/Schemes/SoundScheme.h"
#include "Engine/Sound/Sources/SoundAnimEvents.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CPuppetAnimEventHandler::mdGetDataType(void) const { return mdTypeOf<CPuppetAnimEventHandler>(); }

BOOL CPuppetAnimEventHandler::StartSoundEvent(CJorrSoundAnimEvent *pjsae, ULONG ulEventSerial) {
  CPuppetEntity *penPuppet = aeGetHandlerEntity<CPuppetEntity>(this);
  if (penPuppet == nullptr || pjsae == nullptr) return FALSE;
  PuppetSoundSourceType psst = PSST_AVAILABLE;
  if (mdIsDerivedFrom(pjsae->mdGetDataType(), mdTypeOf<CPuppetSoundAnimEvent>())) {
    psst = static_cast<CPuppetSoundAnimEvent *>(pjsae)->psae_psstSoundSourceType;
  }
  return penPuppet->StartSoundEvent(pjsae, psst, ulEventSerial);
}

void CPuppetAnimEventHandler::TerminateSoundEvent(ULONG ulEventSerial) {
  CPuppetEntity *penPuppet = aeGetHandlerEntity<CPuppetEntity>(this);
  if (penPuppet != nullptr) penPuppet->TerminateSoundEvent(ulEventSerial);
}

CSoundSource *CPuppetEntity::GetSoundSource(PuppetSoundSourceType) { return nullptr; }

static CModelInstance *PuppetModelInstance(const CPuppetEntity *pen) {
  CModelRenderable *pmr = const_cast<CPuppetEntity *>(pen)->GetModelRenderable();
  return pmr != nullptr ? pmr->GetModelInstance() : nullptr;
}

CWeightedSound *CPuppetEntity::PlayEventSound(CSoundSource *pss, CJorrSoundAnimEvent *pjsae) {
  CModelInstance *pmi = PuppetModelInstance(this);
  if (pmi == nullptr) return nullptr;
  return sndPlayModelEventSound(Handle<CSoundSource>(pss), pmi, pjsae);
}

BOOL CPuppetEntity::PlaySchemeSound(const IDENT &idTerm) {
  CModelInstance *pmi = PuppetModelInstance(this);
  if (pmi == nullptr) return FALSE;
  return sndPlaySchemeSound(pmi->GetConfiguration(), idTerm, en_pssMouth.Get());
}

BOOL CPuppetEntity::StartSoundEvent(CJorrSoundAnimEvent *pjsae, PuppetSoundSourceType psst, ULONG ulEventSerial) {
  if (pjsae == nullptr) return FALSE;
  CSoundSource *pss = GetSoundSource(psst);
  CWeightedSound *pws = PlayEventSound(pss, pjsae);
  // A one-shot sound ends by itself; only a looping one waits for its event.
  if (pss == nullptr || !sndIsLoopingEventSound(pws)) return FALSE;
  CSoundAnimEventToTerminate::Add(Handle<CSoundSource>(pss), en_csoSoundAnimEventsToTerminate, ulEventSerial);
  return TRUE;
}

void CPuppetEntity::TerminateSoundEvent(ULONG ulEventSerial) {
  sndTerminateAnimEventSound(en_csoSoundAnimEventsToTerminate, ulEventSerial);
}

namespace {
constexpr SDeclRecord _adrPuppetAnimEventHandler[] = {
  mdStruct<CPuppetAnimEventHandler>("CPuppetAnimEventHandler").Base("CJorrAnimEventHandler"),
};
}  // namespace

MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Puppet/PuppetAnimEventHandler", _adrPuppetAnimEventHandler);
