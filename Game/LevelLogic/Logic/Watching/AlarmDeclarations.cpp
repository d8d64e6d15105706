// The alarm and its placed record as the reflection sees them, and the
// repair of values read from world files and saved games.
#include "Game/LevelLogic/Logic/Watching/AlarmEntity.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CAlarmProperties::mdGetDataType(void) const { return mdTypeOf<CAlarmProperties>(); }
CDataType *CAlarmEntity::mdGetDataType(void) const { return mdTypeOf<CAlarmEntity>(); }

void CAlarmProperties::mdPostRead(void) {
  SBaseProperties::mdPostRead();
  ep_fHeardDistance = gmSafeFloat(ep_fHeardDistance, 100.0f, "CAlarmProperties", "ep_fHeardDistance");
}

void CAlarmEntity::mdPostRead(void) {
  SBaseEntity::mdPostRead();
  en_fHeardDistance = gmSafeFloat(en_fHeardDistance, 100.0f, "CAlarmEntity", "en_fHeardDistance");
}

namespace {
constexpr SDeclMember _admAlarmProperties[] = {
  MD_MEMBER(CAlarmProperties, ep_fHeardDistance, "FLOAT").Display("Heard distance"),
};
constexpr SDeclMember _admAlarm[] = {
  // Saved: the marker holds the placement, which a loaded level and a
  // restored game keep.
  MD_MEMBER(CAlarmEntity, en_hre, mdByIndex(0)).Flags(MDF_NOTCOPIED),
  MD_MEMBER(CAlarmEntity, en_fHeardDistance, "FLOAT"),
};
constexpr SDeclTypeLink _adtlAlarmMethods[] = {mdByIndex(10)};
constexpr SDeclRecord _adrAlarm[] = {
  mdHandleType(0, "Handle<CEditorPrimitiveRenderable>", "CEditorPrimitiveRenderable"),
  // Open to level content: level scripts sound alarms.
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 10, CAlarmEntity, EmanateThreatSound, "void"),
  mdStruct<CAlarmProperties>("CAlarmProperties").Base("SBaseProperties").Display("Alarm")
    .Members(_admAlarmProperties),
  mdStruct<CAlarmEntity>("CAlarmEntity").Base("SBaseEntity").Display("Alarm").Members(_admAlarm)
    .Methods(_adtlAlarmMethods),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/LevelLogic/Logic/AlarmEntity", _adrAlarm);
