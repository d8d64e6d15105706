#include "Game/WorldObjects/WorldObjectAnimEventHandlers.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CStaticModelAnimEventHandler::mdGetDataType(void) const { return mdTypeOf<CStaticModelAnimEventHandler>(); }
CDataType *CDoorAnimEventHandler::mdGetDataType(void) const { return mdTypeOf<CDoorAnimEventHandler>(); }

BOOL CStaticModelAnimEventHandler::StartSoundEvent(CJorrSoundAnimEvent *pjsae, ULONG ulEventSerial) {
  if (pjsae == nullptr) {
    conInfo("Invalid animation event occured. Static model can only recognize 'sound event' for playing sounds.\n");
    return FALSE;
  }
  return CJorrAnimEventHandler::StartSoundEvent(pjsae, ulEventSerial);
}

namespace {
constexpr SDeclRecord _adrWorldObjectAnimEventHandlers[] = {
  mdStruct<CStaticModelAnimEventHandler>("CStaticModelAnimEventHandler").Base("CJorrAnimEventHandler"),
  mdStruct<CDoorAnimEventHandler>("CDoorAnimEventHandler").Base("CJorrAnimEventHandler"),
};
}  // namespace

MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/WorldObjects/AnimEventHandlers", _adrWorldObjectAnimEventHandlers);
