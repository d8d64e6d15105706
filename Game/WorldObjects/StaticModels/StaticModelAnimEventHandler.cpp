#include "Game/WorldObjects/StaticModels/StaticModelAnimEventHandler.h"
#include "Game/WorldObjects/StaticModels/StaticModelEntity.h"
#include "Engine/Model/AnimEvents/HandlerEntity.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CStaticModelAnimEventHandler::mdGetDataType(void) const { return mdTypeOf<CStaticModelAnimEventHandler>(); }

BOOL CStaticModelAnimEventHandler::StartSoundEvent(CJorrSoundAnimEvent *pjsae, ULONG ulEventSerial) {
  if (pjsae == nullptr) {
    conInfo("Invalid animation event occured. Static model can only recognize 'sound event' for playing sounds.\n");
    return FALSE;
  }
  CStaticModelEntity *pen = aeGetHandlerEntity<CStaticModelEntity>(this);
  if (pen == nullptr) return FALSE;
  return pen->PlaySoundEvent(pjsae, ulEventSerial);
}

void CStaticModelAnimEventHandler::TerminateSoundEvent(ULONG ulEventSerial) {
  CStaticModelEntity *pen = aeGetHandlerEntity<CStaticModelEntity>(this);
  if (pen != nullptr) pen->TerminateSoundEvent(ulEventSerial);
}

namespace {
constexpr SDeclRecord _adrStaticModelAnimEventHandler[] = {
  mdStruct<CStaticModelAnimEventHandler>("CStaticModelAnimEventHandler").Base("CJorrAnimEventHandler"),
};
}  // namespace

MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/WorldObjects/StaticModelAnimEventHandler", _adrStaticModelAnimEventHandler);
