#pragma once
// The door controller: a level entity that a door's users go through. By
// its kind it reacts in one of three ways when something uses it: kind 0
// lets the user through, kinds 1 and 3 keep the door locked, kind 2 waits
// for the key it names. The reactions themselves (sounds, messages, the
// door's motion) are the kinds' own; this one notes who used it last.
// A key item that is picked unlocks the locked controllers waiting for its
// relic (en_kitKey): their internal state becomes DCIS_AUTO.
//
// Main thread only.

#include "Engine/Base/Memory/Handle.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Game/Items/Kinds/KeyItemType.h"

enum DoorControllerInternalState : INDEX {
  DCIS_AUTO = 0,
  DCIS_TRIGGERED = 1,
  DCIS_LOCKED = 2,
  DCIS_TRIGGERED_AUTO = 3,
  DCIS_DUMMY = 4,
};

class CVQ1DoorControllerEntity : public SBaseEntity {
public:
  INDEX en_iKind = 0;               // 0 open; 1 or 3 locked; 2 needs its key
  Handle<CEntity> en_henLastUser;   // who used it last
  KeyItemType en_kitKey = KIT_BOOKOFWISDOM;  // the relic that unlocks it
  DoorControllerInternalState en_dcisInternalState = DCIS_AUTO;

  CDataType *mdGetDataType(void) const override;

  // Something used the controller: the user is noted and the reaction of
  // the controller's kind runs. A null user does nothing.
  void UsedBy(CEntity *penUser);
  virtual void OnUsedOpen(CEntity *penUser);
  virtual void OnUsedLocked(CEntity *penUser);
  virtual void OnUsedNeedingKey(CEntity *penUser);
};
