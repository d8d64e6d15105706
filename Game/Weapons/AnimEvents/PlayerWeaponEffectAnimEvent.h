#pragma once
// An effect event of a player weapon's animation that plays only for one
// hand: a weapon model shared by both hands spawns it only when the weapon
// is held in that hand. The weapon starts it its own way.

#include "Engine/Base/Types.h"
#include "Engine/Model/AnimEvents/Kinds/EffectAnimEvent.h"

// The hand a player weapon is held in.
enum PlayerHand : INDEX {
  PH_LEFT_HAND = 0,
  PH_RIGHT_HAND = 1,
};

class CPlayerWeaponEffectForOneHandAnimEvent : public CJorrEffectAnimEvent {
public:
  PlayerHand pwehae_phPlayerHand = PH_RIGHT_HAND;

  CDataType *mdGetDataType(void) const override;
  // Under a weapon's handler, for a weapon held in the event's hand: the
  // weapon's PlayEffectAnimEvent. Any other hand, entity or handler: FALSE
  // (a handler of another kind logs that the event needs a weapon).
  BOOL Start(CAnimEventHandler *paeh, CAnimQueue *paq, ULONG ulSerial, ULONG ulPlayedAnim) override;
  // "%1 (%2 weapon effect)": the term and the hand's name.
  CString mdGetName(void);
};
