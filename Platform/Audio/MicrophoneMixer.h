#pragma once
// The microphone's recording level and boost switch for voice chat, set
// through the system's mixer (AudioMixer.h). The microphone line is found
// once, when the object is made; every failure is reported once to the log
// and leaves the microphone as it was.
//
//   CMicrophoneMixer mm;            // opens mixer 0 and finds the line
//   mm.SetVolume(0.5f);
//   mm.SetBoost(TRUE);

#include "Engine/Base/Types.h"
#include "Platform/Audio/AudioMixer.h"

class CMicrophoneMixer {
public:
  // Without a mixer device nothing is opened and nothing is reported.
  explicit CMicrophoneMixer(IAudioMixer *pam = pltGetAudioMixer());
  ~CMicrophoneMixer();
  CMicrophoneMixer(const CMicrophoneMixer &) = delete;
  CMicrophoneMixer &operator=(const CMicrophoneMixer &) = delete;

  // Every channel to minimum + (maximum - minimum) x fraction, truncated.
  BOOL SetVolume(FLOAT fFraction);
  BOOL SetBoost(BOOL bBoost);
  BOOL IsMicrophoneFound(void) const { return mm_bFound; }

private:
  IAudioMixer *mm_pam;
  BOOL mm_bOpen = FALSE;
  BOOL mm_bFound = FALSE;
  SAudioMixerLine mm_amlMicrophone;

  void FindMicrophone(void);
  // Sets every channel of the line's control of the type: a volume's
  // fraction is spread over the control's bounds, a switch is on when the
  // value is not 0.
  BOOL SetControl(AudioMixerControlType amct, DOUBLE dValue);
};
