/*
 * Gives the event-recording entity its behaviour and registers its type, which has to be declared
 * before a test creates a recorder.
 */
#include "Game/Tests/LevelLogic/Logic/VQ1TriggerTestSupport.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Files/Modules/ModuleServices.h"

CDataType *CTrgRecorder::mdGetDataType(void) const { return mdTypeOf<CTrgRecorder>(); }

INDEX CTrgRecorder::HandleEvent(const CEntityEvent &ee) {
  tr_aiEvents.push_back(ee.ee_iEventID);
  const CCausedEntityEvent *pce = dynamic_cast<const CCausedEntityEvent *>(&ee);
  tr_aulCausers.push_back(pce != nullptr ? pce->ee_henCaused.GetValue() : 0);
  // Both lists are filled before the deletion, so the event that causes it is on record.
  if (CEntity *pen = tr_henDeleteOnEvent.Get()) pen->Delete();
  return 0;
}

namespace {
constexpr SDeclRecord _adrTriggerTest[] = {
  mdStruct<CTrgRecorder>("CTrgRecorder").Base("SBaseEntity"),
};
}  // namespace
MD_DECLARE_BLOCK("VQ1TriggerTest", "VQ1TriggerTest", _adrTriggerTest);

void trgDeclareTestTypes(void) {
  // The fixture calls this for each test, so a module already there only has its blocks declared
  // again.
  if (modFindModule("VQ1TriggerTest") == nullptr) mdDeclareModule("VQ1TriggerTest");
  else mdDeclareModuleBlocks("VQ1TriggerTest");
}
