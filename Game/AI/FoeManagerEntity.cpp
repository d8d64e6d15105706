/*
 * Answers whether a brain has a foe, and declares the foe manager's type, members and states to
 * reflection.
 */
#include "Game/AI/FoeManagerEntity.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CFoeManagerEntity::mdGetDataType(void) const { return mdTypeOf<CFoeManagerEntity>(); }

BOOL aiBrainHasFoe(const Handle<CFoeManagerEntity> &henFoeManager) {
  const CFoeManagerEntity *pen = henFoeManager.Get();
  // Only the handles decide; en_fmsState is not consulted.
  return pen != nullptr && pen->en_henFoe.Get() != nullptr;
}

namespace {
constexpr SDeclEnumEntry _adeeFoeManagerState[] = {
  {FMS_DISABLED, "FMS_DISABLED", "Disabled"},
  {FMS_LOOKING_FOR_FOE, "FMS_LOOKING_FOR_FOE", "Looking for foe"},
  {FMS_TRACKING_CURRENT_FOE, "FMS_TRACKING_CURRENT_FOE", "Tracking current foe"},
};
// mdByIndex(0) refers to the handle type declared with index 0 in the records below, so the two
// numbers must change together.
constexpr SDeclMember _admFoeManagerEntity[] = {
  MD_MEMBER(CFoeManagerEntity, en_fmsState, "FoeManagerState"),
  MD_MEMBER(CFoeManagerEntity, en_henFoe, mdByIndex(0)),
};
constexpr SDeclRecord _adrFoeManager[] = {
  mdHandleType(0, "Handle<CEntity>", "CEntity"),
  mdEnum<FoeManagerState>("FoeManagerState", _adeeFoeManagerState),
  mdStruct<CFoeManagerEntity>("CFoeManagerEntity").Base("SBaseEntity").Members(_admFoeManagerEntity),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/AI/FoeManagerEntity", _adrFoeManager);
