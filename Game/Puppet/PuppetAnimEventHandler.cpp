// The puppet's handler: each event it evaluates is passed on to the
// puppet's animation-event operations.

#include "Game/Puppet/PuppetAnimEventHandler.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Engine/Model/AnimEvents/HandlerEntity.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Types/TypeRelations.h"

CDataType *CPuppetAnimEventHandler::mdGetDataType(void) const { return mdTypeOf<CPuppetAnimEventHandler>(); }

// The serial number is passed on untouched, and the end of the sound arrives with nothing but such
// a number, so the puppet has to find the running sound by it.
BOOL CPuppetAnimEventHandler::StartSoundEvent(CJorrSoundAnimEvent *pjsae, ULONG ulEventSerial) {
  // The null test must stay first: the type is read through the pointer, and the short circuit
  // keeps a missing event from reaching that read.
  if (pjsae == nullptr || !mdIsDerivedFrom(pjsae->mdGetDataType(), mdTypeOf<CPuppetSoundAnimEvent>())) {
    conInfo("Invalid animation event occured. Puppets can only recognize \"Puppet sound event\" for playing sounds.\n");
    return FALSE;
  }
  CPuppetEntity *penPuppet = aeGetHandlerEntity<CPuppetEntity>(this);
  // With a puppet present, the answer is whatever its own operation returns, so FALSE can also
  // mean that the puppet declined the event.
  return penPuppet != nullptr ? penPuppet->OnSoundAnimEvent(pjsae, ulEventSerial) : FALSE;
}

void CPuppetAnimEventHandler::TerminateSoundEvent(ULONG ulEventSerial) {
  // An end that comes when there is no puppet is dropped silently.
  if (CPuppetEntity *penPuppet = aeGetHandlerEntity<CPuppetEntity>(this)) penPuppet->TerminateSoundAnimEvent(ulEventSerial);
}

BOOL CPuppetAnimEventHandler::StartEffectEvent(CJorrEffectAnimEvent *pjeae, ULONG ulEventSerial) {
  // Unlike sounds, effects get no test of their kind here: one of any type goes through as long as
  // it is not null.
  if (pjeae == nullptr) {
    conInfo("Invalid animation event occured. Puppets can only recognize \"effect event\" for playing effects.\n");
    return FALSE;
  }
  CPuppetEntity *penPuppet = aeGetHandlerEntity<CPuppetEntity>(this);
  return penPuppet != nullptr ? penPuppet->OnEffectAnimEvent(pjeae, ulEventSerial) : FALSE;
}

void CPuppetAnimEventHandler::TerminateEffectEvent(ULONG ulEventSerial) {
  if (CPuppetEntity *penPuppet = aeGetHandlerEntity<CPuppetEntity>(this)) penPuppet->TerminateEffectAnimEvent(ulEventSerial);
}

// A shake carries no serial number, and this class has no matching end for it: once started, it
// can't be stopped through the handler.
BOOL CPuppetAnimEventHandler::StartShakeEvent(CJorrShakeEffectAnimEvent *pjseae) {
  if (pjseae == nullptr) {
    conInfo("Invalid animation event occured. Puppets can only recognize \"shake effect event\" for playing effects.\n");
    return FALSE;
  }
  CPuppetEntity *penPuppet = aeGetHandlerEntity<CPuppetEntity>(this);
  return penPuppet != nullptr ? penPuppet->OnShakeAnimEvent(pjseae) : FALSE;
}

namespace {
// The base is given by name as text, so the compiler won't notice if the two stop matching.
constexpr SDeclRecord _adrPuppetAnimEventHandler[] = {
  mdStruct<CPuppetAnimEventHandler>("CPuppetAnimEventHandler").Base("CJorrAnimEventHandler"),
};
}  // namespace

MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Puppet/PuppetAnimEventHandler", _adrPuppetAnimEventHandler);
