// The static model's handler: each event it evaluates goes to the static
// model's animation-event operations.

#include "Game/WorldObjects/StaticModels/StaticModelAnimEventHandler.h"
#include "Game/WorldObjects/StaticModels/StaticModelEntity.h"
#include "Engine/Model/AnimEvents/HandlerEntity.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Reflection/Declare/Declare.h"

// Passes sound, effect and shake events from the animation system to the static model that owns
// the handler. Each call looks the entity up afresh, so an entity that has gone leads to FALSE or
// to nothing. The serial given at a start comes back at the matching end and lets the entity find
// what it kept.
CDataType *CStaticModelAnimEventHandler::mdGetDataType(void) const { return mdTypeOf<CStaticModelAnimEventHandler>(); }

BOOL CStaticModelAnimEventHandler::StartSoundEvent(CJorrSoundAnimEvent *pjsae, ULONG ulEventSerial) {
  // FALSE tells the caller that nothing was kept, so no end is due for this serial.
  if (pjsae == nullptr) {
    conInfo("Invalid animation event occured. Static model can only recognize 'sound event' for playing sounds.\n");
    return FALSE;
  }
  CStaticModelEntity *pen = aeGetHandlerEntity<CStaticModelEntity>(this);
  return pen != nullptr ? pen->PlaySoundEvent(pjsae, ulEventSerial) : FALSE;
}

// Without an entity there is nobody to pass the end to, and the call does nothing.
void CStaticModelAnimEventHandler::TerminateSoundEvent(ULONG ulEventSerial) {
  if (CStaticModelEntity *pen = aeGetHandlerEntity<CStaticModelEntity>(this)) pen->TerminateSoundEvent(ulEventSerial);
}

BOOL CStaticModelAnimEventHandler::StartEffectEvent(CJorrEffectAnimEvent *pjeae, ULONG ulEventSerial) {
  if (pjeae == nullptr) {
    conInfo("Invalid animation event occured. Static models can only recognize 'effect event' for playing effects.\n");
    return FALSE;
  }
  CStaticModelEntity *pen = aeGetHandlerEntity<CStaticModelEntity>(this);
  return pen != nullptr ? pen->PlayEffectEvent(pjeae, ulEventSerial) : FALSE;
}

void CStaticModelAnimEventHandler::TerminateEffectEvent(ULONG ulEventSerial) {
  if (CStaticModelEntity *pen = aeGetHandlerEntity<CStaticModelEntity>(this)) pen->TerminateEffectEvent(ulEventSerial);
}

// Takes no serial, as a shake has no matching terminate call here.
BOOL CStaticModelAnimEventHandler::StartShakeEvent(CJorrShakeEffectAnimEvent *pjseae) {
  if (pjseae == nullptr) {
    conInfo("Invalid animation event occured. Static model can only recognize \"shake effect event\" for playing "
            "effects.\n");
    return FALSE;
  }
  CStaticModelEntity *pen = aeGetHandlerEntity<CStaticModelEntity>(this);
  return pen != nullptr ? pen->PlayShakeEvent(pjseae) : FALSE;
}

namespace {
// The base class is named as text, so renaming CJorrAnimEventHandler means changing this string
// too.
constexpr SDeclRecord _adrStaticModelAnimEventHandler[] = {
  mdStruct<CStaticModelAnimEventHandler>("CStaticModelAnimEventHandler").Base("CJorrAnimEventHandler"),
};
}  // namespace

MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/WorldObjects/StaticModelAnimEventHandler", _adrStaticModelAnimEventHandler);
