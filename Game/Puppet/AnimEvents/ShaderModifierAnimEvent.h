#pragma once
// An animation event that gives a puppet's model a shader modifier for good
// (a burn mark, a glow): at its start a clone of the modifier is appended
// to the modifier list of the puppet's model instance. It lives with the
// puppets because it needs one; the engine's events know no game classes.

#include "Engine/Base/Types.h"
#include "Engine/Model/AnimEvents/AnimEvent.h"

class CShaderModifier;

class CShaderModifierAnimEvent : public CAnimEvent {
public:
  CShaderModifier *smae_psmModifier = nullptr;  // owned, or null

  CShaderModifierAnimEvent() = default;
  CShaderModifierAnimEvent(const CShaderModifierAnimEvent &) = delete;
  CShaderModifierAnimEvent &operator=(const CShaderModifierAnimEvent &) = delete;
  ~CShaderModifierAnimEvent() override;

  CDataType *mdGetDataType(void) const override;
  // Without a modifier it does nothing. Under any handler but a puppet's it
  // logs that it needs one, at every start. The clone stays on the
  // instance; the event never removes it. Never stays active: FALSE.
  BOOL Start(CAnimEventHandler *paeh, CAnimQueue *paq, ULONG ulEventSerial, ULONG ulPlayedAnim) override;
};
