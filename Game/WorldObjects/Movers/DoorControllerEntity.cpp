/*
 * Remembers who used the controller and passes the use on by kind: 0 to opening, 1 and 3 to the
 * locked case, 2 to the one that needs a key. The three handlers do nothing here, so a plain
 * controller only records its user. The rest declares the members and the internal states to the
 * reflection.
 */
#include "Game/WorldObjects/Movers/DoorControllerEntity.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CVQ1DoorControllerEntity::mdGetDataType(void) const { return mdTypeOf<CVQ1DoorControllerEntity>(); }

void CVQ1DoorControllerEntity::UsedBy(CEntity *penUser) {
  if (penUser == nullptr) return;
  // Stored before the dispatch, so a handler already finds the current user here. It is kept even
  // for a kind that no case handles.
  en_henLastUser = penUser;
  switch (en_iKind) {
    case 0: OnUsedOpen(penUser); break;
    case 1:
    case 3: OnUsedLocked(penUser); break;
    case 2: OnUsedNeedingKey(penUser); break;
    default: break;
  }
}

// The plain controller has no door of its own to move: its kinds add that.
void CVQ1DoorControllerEntity::OnUsedOpen(CEntity *penUser) { (void)penUser; }
void CVQ1DoorControllerEntity::OnUsedLocked(CEntity *penUser) { (void)penUser; }
void CVQ1DoorControllerEntity::OnUsedNeedingKey(CEntity *penUser) { (void)penUser; }

namespace {
constexpr SDeclMember _admDoorController[] = {
  MD_MEMBER(CVQ1DoorControllerEntity, en_iKind, "INDEX").Display("Kind"),
  MD_MEMBER(CVQ1DoorControllerEntity, en_henLastUser, mdByIndex(0)),
  MD_MEMBER(CVQ1DoorControllerEntity, en_kitKey, "KeyItemType").Display("Key"),
  MD_MEMBER(CVQ1DoorControllerEntity, en_dcisInternalState, "DoorControllerInternalState").Display("Internal state"),
};
// These states are separate from en_iKind: UsedBy chooses by the kind alone and does not read
// en_dcisInternalState.
constexpr SDeclEnumEntry _adeeInternalState[] = {
  {DCIS_AUTO, "DCIS_AUTO", "Auto"},
  {DCIS_TRIGGERED, "DCIS_TRIGGERED", "Triggered"},
  {DCIS_LOCKED, "DCIS_LOCKED", "Locked"},
  {DCIS_TRIGGERED_AUTO, "DCIS_TRIGGERED_AUTO", "Triggered auto"},
  {DCIS_DUMMY, "DCIS_DUMMY", "Dummy"},
};
constexpr SDeclRecord _adrDoorController[] = {
  mdHandleType(0, "Handle<CEntity>", "CEntity"),
  mdEnum<DoorControllerInternalState>("DoorControllerInternalState", _adeeInternalState)
    .Display("Door controller internal state"),
  mdStruct<CVQ1DoorControllerEntity>("CVQ1DoorControllerEntity").Base("SBaseEntity").Display("Door controller")
    .Members(_admDoorController),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/WorldObjects/DoorControllerEntity", _adrDoorController);
