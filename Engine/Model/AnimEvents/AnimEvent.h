#pragma once
// Animation events: markers at a frame of an animation that make something
// happen in the game when a played animation passes that frame (a footstep
// sound, a muzzle blast, a script call). The holder of an animation keeps
// them in firing order; the evaluation (AnimEventEvaluation.h) starts them
// through the handler of the entity whose queue plays, and ends those that
// stayed active once their played animation is gone.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Memory/Object.h"
#include "Engine/Model/AnimEvents/AnimEventHandler.h"

class CAnimQueue;

// Firing rules of an event (ae_ulFlags).
enum AnimEventFlags : ULONG {
  AEF_ONLY_FIRST_LOOP = 1,
  AEF_ONLY_FORWARD = 2,
  AEF_ONLY_REVERSE = 4,
};

// The format of CAnimEvent that stores the first-loop rule in ae_ulFlags.
#define AE_FORMAT 9

class CAnimEvent : public CObject {
public:
  FLOAT ae_fFrame = 0.0f;       // in the animation's own frame numbering
  ULONG ae_ulFlags = 0;         // AnimEventFlags
  BOOL ae_bOIFL_OLD = FALSE;    // first-loop rule of files before format 9
  // Format of CAnimEvent in the file last read into this event; the
  // current one for an event made in memory. Not reflected.
  SLONG ae_slReadFormat = AE_FORMAT;

  CDataType *mdGetDataType(void) const override;
  // The text an editor lists the event by; empty for the base.
  virtual CString GetDescription(void);
  // Performs the event for the handler that evaluates the queue (either
  // may be null), with the serial of this firing and the ident of the
  // played animation whose frame was passed. TRUE when the event stays
  // active and must be ended by Terminate; the base does nothing, FALSE.
  virtual BOOL Start(CAnimEventHandler *paeh, CAnimQueue *paq, ULONG ulEventSerial, ULONG ulPlayedAnim);
  // Ends an event that Start reported active; the base does nothing.
  virtual void Terminate(CAnimEventHandler *paeh, ULONG ulEventSerial);

  // The reflected name: the description.
  CString mdGetName(void);
  // Files before format 9 kept the first-loop rule in its own member.
  void mdPostRead(void);
};
