#pragma once
// Shake events: the entity whose animation passes the event shakes the views
// near it (and may vibrate the game pads); the handler does the shaking.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Model/AnimEvents/AnimEvent.h"

class CVibrationFX;

// How a view shakes: full strength up to the hot spot, none past the fall
// off; sine offsets along Y and Z and a banking angle, damped over time.
struct CShakingParams {
  FLOAT sp_fHotSpot = 10.0f;
  FLOAT sp_fFallOff = 50.0f;
  FLOAT sp_fDamping = 1.0f;
  FLOAT sp_fYIntensity = 0.01f;           // metres
  FLOAT sp_fZIntensity = 0.01f;           // metres
  FLOAT sp_fBIntensity = 1.0f;            // degrees
  FLOAT sp_fYFreq = 9.0f;                 // Hz
  FLOAT sp_fZFreq = 8.0f;
  FLOAT sp_fBFreq = 10.0f;
  FLOAT sp_fConstIntensityPeriod = 0.0f;  // seconds at full strength before damping
};

class CJorrShakeEffectAnimEvent : public CAnimEvent {
public:
  CShakingParams sseae_spShakingParams;
  Ptr<CVibrationFX> sseae_pvfxShakingVibration;
  IDENT sseae_idLocationAttachment;

  CJorrShakeEffectAnimEvent();
  ~CJorrShakeEffectAnimEvent() override;
  CDataType *mdGetDataType(void) const override;
  // The handler's StartShakeEvent; nothing to terminate.
  BOOL Start(CAnimEventHandler *paeh, CAnimQueue *paq, ULONG ulSerial, ULONG ulPlayedAnim) override;
};
