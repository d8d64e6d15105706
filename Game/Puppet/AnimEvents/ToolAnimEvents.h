#pragma once
// Animation events of a puppet's tools: drawing, storing, attaching and
// detaching the tool in hand over the played animation that fires them,
// and dropping the tools once the puppet is dead. Each needs a puppet's
// handler and never stays active.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Model/AnimEvents/AnimEvent.h"
#include "Game/Puppet/Tools/CharacterTool.h"

class CDrawToolAnimEvent : public CAnimEvent {
public:
  FLOAT dtae_fDrawingPeriod = 0.5f;
  Ptr<CCharacterTool> dtae_pctTool;  // null: the puppet's current tool

  CDataType *mdGetDataType(void) const override;
  BOOL Start(CAnimEventHandler *paeh, CAnimQueue *paq, ULONG ulEventSerial, ULONG ulPlayedAnim) override;
};

class CStoreToolAnimEvent : public CAnimEvent {
public:
  FLOAT stae_fStoringPeriod = 0.5f;

  CDataType *mdGetDataType(void) const override;
  BOOL Start(CAnimEventHandler *paeh, CAnimQueue *paq, ULONG ulEventSerial, ULONG ulPlayedAnim) override;
};

class CAttachToolAnimEvent : public CAnimEvent {
public:
  FLOAT atae_fLerpPeriod = 1.0f;

  CDataType *mdGetDataType(void) const override;
  BOOL Start(CAnimEventHandler *paeh, CAnimQueue *paq, ULONG ulEventSerial, ULONG ulPlayedAnim) override;
};

class CDetachToolAnimEvent : public CAnimEvent {
public:
  CDataType *mdGetDataType(void) const override;
  BOOL Start(CAnimEventHandler *paeh, CAnimQueue *paq, ULONG ulEventSerial, ULONG ulPlayedAnim) override;
};

// Does nothing while the puppet still lives (PNF_ALIVE).
class CThrowDeathToolsAnimEvent : public CAnimEvent {
public:
  CDataType *mdGetDataType(void) const override;
  BOOL Start(CAnimEventHandler *paeh, CAnimQueue *paq, ULONG ulEventSerial, ULONG ulPlayedAnim) override;
};
