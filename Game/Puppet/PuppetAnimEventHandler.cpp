// The puppet's handler and the puppet's side of sound events: which source
// plays, and the looping sounds kept until their events end.

#include "Game/Puppet/PuppetAnimEventHandler.h"
#include "Game/Puppet/PuppetEntity.h"
#include "Engine/Model/AnimEvents/HandlerEntity.h"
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

CBaseSound *CPuppetEntity::GetSchemeSound(const IDENT &, ULONG &ulSndFlags) {
  ulSndFlags = 0;
  return nullptr;
}

BOOL CPuppetEntity::StartSoundEvent(CJorrSoundAnimEvent *pjsae, PuppetSoundSourceType psst, ULONG ulEventSerial) {
  if (pjsae == nullptr) return FALSE;
  CSoundSource *pss = GetSoundSource(psst);
  ULONG ulSndFlags = 0;
  CBaseSound *pbs = GetSchemeSound(pjsae->ssae_idSound, ulSndFlags);
  if (pss == nullptr || pbs == nullptr) return FALSE;
  pss->Play(pbs, ulSndFlags);
  // A one-shot sound ends by itself; only a looping one waits for its event.
  if ((ulSndFlags & SCF_LOOPING) == 0) return FALSE;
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
