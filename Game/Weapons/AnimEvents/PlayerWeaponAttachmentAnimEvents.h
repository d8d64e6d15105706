#pragma once
// Animation events that show or hide a child of a player weapon's model
// (a magazine, a shell) by its MCF_HIDDEN flag in the model's
// configuration. They need a weapon's handler and never stay active.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Model/AnimEvents/AnimEvent.h"

class CShowPlayerWeaponAttachmentAnimEvent : public CAnimEvent {
public:
  IDENT spwaae_idAttachment;

  CDataType *mdGetDataType(void) const override;
  BOOL Start(CAnimEventHandler *paeh, CAnimQueue *paq, ULONG ulEventSerial, ULONG ulPlayedAnim) override;
  // The reflected name: "Show attachment (<attachment>) on player weapon".
  CString mdGetName(void);
};

class CHidePlayerWeaponAttachmentAnimEvent : public CAnimEvent {
public:
  IDENT hpwaae_idAttachment;

  CDataType *mdGetDataType(void) const override;
  BOOL Start(CAnimEventHandler *paeh, CAnimQueue *paq, ULONG ulEventSerial, ULONG ulPlayedAnim) override;
  // The reflected name: "Hide attachment (<attachment>) on player weapon".
  CString mdGetName(void);
};
