#pragma once
// CBAPlaySound: the character says something: its term of the puppet's
// sound scheme on the mouth, or, without a term, its own sound with its
// volume and pitch.

#include "Game/AI/Behaviors/BehaviorAction.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Text/Ident.h"

class CBaseSound;

class CBAPlaySound : public SBehaviorAction {
public:
  IDENT bacs_idSoundInScheme;   // empty: the sound below
  Ptr<CBaseSound> bacs_pbsSound;
  FLOAT bacs_fVolume = 1.0f;
  FLOAT bacs_fPitch = 1.0f;
  FLOAT bacs_fPitchRnd = 0.0f;

  CDataType *mdGetDataType(void) const override;
  // Without a term or a sound nothing plays, and the answer is still 1.
  INDEX Execute(CEntity *penBrain) override;
  CString GetTypeDisplayName(void) override;
  CString GetNameText(void) override;
};
