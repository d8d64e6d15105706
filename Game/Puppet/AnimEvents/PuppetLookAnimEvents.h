#pragma once
// Animation events that change how a puppet looks or what it leaves: it
// appears or disappears, shows or hides an attachment of its model, blows
// up, and (a VedOzi) destroys the target of its current action marker.
// Each needs a puppet's handler and never stays active.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Model/AnimEvents/AnimEvent.h"

class CPuppetDisappearAnimEvent : public CAnimEvent {
public:
  CDataType *mdGetDataType(void) const override;
  BOOL Start(CAnimEventHandler *paeh, CAnimQueue *paq, ULONG ulEventSerial, ULONG ulPlayedAnim) override;
};

class CPuppetAppearAnimEvent : public CAnimEvent {
public:
  CDataType *mdGetDataType(void) const override;
  BOOL Start(CAnimEventHandler *paeh, CAnimQueue *paq, ULONG ulEventSerial, ULONG ulPlayedAnim) override;
};

class CShowAttachmentAnimEvent : public CAnimEvent {
public:
  IDENT saae_idAttachment;

  CDataType *mdGetDataType(void) const override;
  BOOL Start(CAnimEventHandler *paeh, CAnimQueue *paq, ULONG ulEventSerial, ULONG ulPlayedAnim) override;
};

class CHideAttachmentAnimEvent : public CAnimEvent {
public:
  IDENT haae_idAttachment;

  CDataType *mdGetDataType(void) const override;
  BOOL Start(CAnimEventHandler *paeh, CAnimQueue *paq, ULONG ulEventSerial, ULONG ulPlayedAnim) override;
};

// The puppet dies of an explosion: its death damage type becomes
// DMT_EXPLOSION before it explodes.
class CPuppetExplodeAnimEvent : public CAnimEvent {
public:
  CDataType *mdGetDataType(void) const override;
  BOOL Start(CAnimEventHandler *paeh, CAnimQueue *paq, ULONG ulEventSerial, ULONG ulPlayedAnim) override;
};

class CVedOziDestroyTargetAnimEvent : public CAnimEvent {
public:
  BOOL m_bTarget1 = TRUE;  // the marker's first target, else its second

  CDataType *mdGetDataType(void) const override;
  BOOL Start(CAnimEventHandler *paeh, CAnimQueue *paq, ULONG ulEventSerial, ULONG ulPlayedAnim) override;
};
