#pragma once
// Animation events that spawn entities of their own where the animated
// entity is: a stand-alone simple effect, and a one-shot fast light.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Model/AnimEvents/AnimEvent.h"

class CEffect;
class CBaseSound;
class CFastLightParams;

class CStandAloneSimpleEffectAnimEvent : public CAnimEvent {
public:
  Ptr<CEffect> ae_pfxEffect;
  FLOAT ae_fEffectStretch = 1.0f;
  FLOAT ae_fEffectPower = 1.0f;
  Ptr<CBaseSound> ae_pbsSound;
  ULONG ae_ulSndFlags = 2;        // SndFlags: SCF_3D
  FLOAT ae_fVolume = 1.0f;
  FLOAT ae_fPitch = 1.0f;
  FLOAT ae_fPitchRnd = 0.0f;
  FLOAT ae_fHotSpot = 10.0f;
  FLOAT ae_fFallOff = 50.0f;

  CStandAloneSimpleEffectAnimEvent();
  ~CStandAloneSimpleEffectAnimEvent() override;
  CDataType *mdGetDataType(void) const override;
  // A simple effect entity of these settings at the handler's entity; none
  // when the entity is gone. A null handler only logs. Never active.
  BOOL Start(CAnimEventHandler *paeh, CAnimQueue *paq, ULONG ulSerial, ULONG ulPlayedAnim) override;
};

class CFastLightAnimEvent : public CAnimEvent {
public:
  Ptr<CFastLightParams> ae_pflpFastLightParams;
  BOOL ae_bAttachedToParent = FALSE;
  IDENT ae_idLocationAttachment;

  CFastLightAnimEvent();
  ~CFastLightAnimEvent() override;
  CDataType *mdGetDataType(void) const override;
  // A fast light of the parameters at the handler's entity (or hanging at
  // its attachment), made not persistent so that it ends by itself. A null
  // handler only logs. Never active.
  BOOL Start(CAnimEventHandler *paeh, CAnimQueue *paq, ULONG ulSerial, ULONG ulPlayedAnim) override;
};
