#pragma once
// Entity events: what level logic sends to an entity when something happens
// (a trigger is touched, a counter reaches its count). Logic entities name
// the event to send by an EventEType value; the sender (EntityEventSender.h)
// turns it into one of the event classes below and hands it to the target's
// HandleEvent. Receivers switch on ee_iEventID and read the causer only of
// EStart and ETrigger. Events live on the sender's stack: receivers must not
// keep them.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Handle.h"

class SBaseEntity;

// The event types logic entities name (a reflected enumeration; the display
// texts are what the editor shows and what eeSendToTarget looks up).
enum EventEType : SLONG {
  EET_START = 0,
  EET_STOP = 1,
  EET_TRIGGER = 2,
  EET_IGNORE = 3,
  EET_ACTIVATE = 4,
  EET_DEACTIVATE = 5,
  EET_ENVIRONMENTSTART = 6,
  EET_ENVIRONMENTSTOP = 7,
  EET_STARTATTACK = 8,
  EET_STOPATTACK = 9,
  EET_STOPBLINDNESS = 10,
  EET_STOPDEAFNESS = 11,
  EET_TELEPORTMOVINGBRUSH = 12,
};

// The event IDs of the event classes (6 and 9 are not used).
#define EEID_STOP 0
#define EEID_START 1
#define EEID_ACTIVATE 2
#define EEID_DEACTIVATE 3
#define EEID_ENVIRONMENTSTART 4
#define EEID_ENVIRONMENTSTOP 5
#define EEID_TRIGGER 7
#define EEID_TELEPORTMOVINGBRUSH 8
#define EEID_STARTATTACK 10
#define EEID_STOPATTACK 11
#define EEID_STOPBLINDNESS 12
#define EEID_STOPDEAFNESS 13

class CEntityEvent {
public:
  INDEX ee_iEventID;

  explicit CEntityEvent(INDEX iEventID) : ee_iEventID(iEventID) {}
  virtual ~CEntityEvent() = default;
};

// An event that names the entity that caused it (null by default).
class CCausedEntityEvent : public CEntityEvent {
public:
  Handle<SBaseEntity> ee_henCaused;

  explicit CCausedEntityEvent(INDEX iEventID) : CEntityEvent(iEventID) {}
};

class EStop : public CEntityEvent {
public:
  EStop() : CEntityEvent(EEID_STOP) {}
};
class EStart : public CCausedEntityEvent {
public:
  EStart() : CCausedEntityEvent(EEID_START) {}
};
class EActivate : public CEntityEvent {
public:
  EActivate() : CEntityEvent(EEID_ACTIVATE) {}
};
class EDeactivate : public CEntityEvent {
public:
  EDeactivate() : CEntityEvent(EEID_DEACTIVATE) {}
};
class EEnvironmentStart : public CEntityEvent {
public:
  EEnvironmentStart() : CEntityEvent(EEID_ENVIRONMENTSTART) {}
};
class EEnvironmentStop : public CEntityEvent {
public:
  EEnvironmentStop() : CEntityEvent(EEID_ENVIRONMENTSTOP) {}
};
class ETrigger : public CCausedEntityEvent {
public:
  ETrigger() : CCausedEntityEvent(EEID_TRIGGER) {}
};
class ETeleportMovingBrush : public CEntityEvent {
public:
  ETeleportMovingBrush() : CEntityEvent(EEID_TELEPORTMOVINGBRUSH) {}
};
class EStartAttack : public CEntityEvent {
public:
  EStartAttack() : CEntityEvent(EEID_STARTATTACK) {}
};
class EStopAttack : public CEntityEvent {
public:
  EStopAttack() : CEntityEvent(EEID_STOPATTACK) {}
};
class EStopBlindness : public CEntityEvent {
public:
  EStopBlindness() : CEntityEvent(EEID_STOPBLINDNESS) {}
};
class EStopDeafness : public CEntityEvent {
public:
  EStopDeafness() : CEntityEvent(EEID_STOPDEAFNESS) {}
};

// The display text of an event type ("Start event"); empty for a value
// outside the type.
const char *eeGetEventTypeText(EventEType eet);
// The event type whose display text equals the text ignoring ASCII case;
// FALSE when none does (value names such as "EET_STOP" are not display
// texts).
BOOL eeFindEventType(const char *strText, EventEType &eet);
