#pragma once
// The animation event of a weapon's fire animation that shows its muzzle
// flash. It lives with the weapons: the engine's events know no game
// classes.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Model/AnimEvents/AnimEvent.h"

class CRenderMuzzleFlashAnimEvent : public CAnimEvent {
public:
  IDENT rmfae_idAttachment;
  FLOAT rmfae_fMinStretch = 1.0f;
  FLOAT rmfae_fMaxStretch = 1.0f;

  CDataType *mdGetDataType(void) const override;
  // Under a weapon's handler the weapon shows its flash at the attachment
  // with a stretch drawn between the two; under any other it only logs.
  // Never stays active: FALSE.
  BOOL Start(CAnimEventHandler *paeh, CAnimQueue *paq, ULONG ulEventSerial, ULONG ulPlayedAnim) override;
};
