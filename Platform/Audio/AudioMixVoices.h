#pragma once
// The voices that mix what is sent to them: submix voices (an optional
// reverb, the filter and the volume, then their sends to the mastering
// voice) and the one mastering voice, whose channels are the output's.

#include "Platform/Audio/AudioVoice.h"

class CAudioReverb;

class CAudioSubmixVoice : public CAudioVoice {
public:
  // The reverb the voice runs on its first channel (null: none); it stays
  // the engine's, and goes from the voice when the engine releases it.
  CAudioReverb *GetEffect(void) const { return smv_prvEffect; }

protected:
  friend class CAudioEngine;
  CAudioSubmixVoice(CAudioEngine *pae, INDEX ctChannels, ULONG ulFlags, CAudioReverb *prvEffect)
      : CAudioVoice(pae, AVK_SUBMIX, ctChannels, ulFlags), smv_prvEffect(prvEffect) {}
  CAudioReverb *smv_prvEffect;
};

class CAudioMasteringVoice : public CAudioVoice {
protected:
  friend class CAudioEngine;
  CAudioMasteringVoice(CAudioEngine *pae, INDEX ctChannels) : CAudioVoice(pae, AVK_MASTERING, ctChannels, 0) {}
};
