#pragma once
// Animation events: things an animation does when it passes a point of its
// time line (play a sound, spawn an effect, throw a macro event). The
// animation queue that fires them belongs to the model instances; an event
// is told the entity whose model plays the animation.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Memory/Object.h"

class CEntity;
class CAnimQueue;

// What evaluates the events of an animation queue for its owner; the kinds
// of handler tell the owners apart.
class CAnimEventHandler : public CObject {
public:
  CDataType *mdGetDataType(void) const override;
};

class CAnimEvent : public CObject {
public:
  CDataType *mdGetDataType(void) const override;
  // The text an editor lists the event by; the display name of its class.
  virtual CString GetDescription(void);
  // The event happens for the entity (null when the model has none).
  virtual void Fire(CEntity *penOwner);
  // The event starts for the handler that evaluates the queue (either may
  // be null): the serial of this firing and the ident of the played
  // animation. TRUE when it stays active until ended; the base does
  // nothing and answers FALSE.
  virtual BOOL Start(CAnimEventHandler *paeh, CAnimQueue *paq, ULONG ulSerial, ULONG ulPlayedAnim);
};

// Throws the named macro event with the animated entity as its sender, so
// macro threads waiting for it go on.
class CJorrMacroEvent : public CAnimEvent {
public:
  IDENT jme_idEvent;

  CDataType *mdGetDataType(void) const override;
  // "Throw macro event: " and the event's name in double quotes.
  CString GetDescription(void) override;
  void Fire(CEntity *penOwner) override;
};
