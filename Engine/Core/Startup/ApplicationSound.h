#pragma once
// The sound system as application start-up starts it: `sfx_iAPI` clamped
// to 0..3 and stored back; when a device back end is asked for on a
// display and the machine counts no sound output device, the user is asked
// whether to go on without sound; otherwise that back end starts (silent
// when it fails, with its message in the log).

#include "Engine/Base/Types.h"

// The question asked when no output device is found.
#define APP_SOUND_DETECTION_FAILED                                                                     \
  "RORUAudio.DetectionFailed=Sound device detection failed.\nCheck your sound hardware, drivers and " \
  "settings.\nThe game audio will be disabled until these issues are resolved.\nDo you want to continue?"

// FALSE when the user chose to end the start-up.
BOOL appStartSoundSystem(void);
