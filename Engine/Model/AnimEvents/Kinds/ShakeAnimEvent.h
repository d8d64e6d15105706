#pragma once
// Shake events: the entity whose animation passes the event shakes the views
// near it (and may vibrate the game pads); the handler does the shaking.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Model/AnimEvents/AnimEvent.h"
#include "Engine/Rendering/ViewEffects/ShakerRenderable.h"

class CVibrationFX;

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
