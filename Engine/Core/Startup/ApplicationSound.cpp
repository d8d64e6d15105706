#include "Engine/Core/Startup/ApplicationSound.h"
#include "Engine/Core/Startup/ApplicationMain.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Core/Translation/Translation.h"
#include "Engine/Sound/System/SoundStartup.h"
#include "Platform/PlatformAudio.h"
#include "Platform/PlatformSignals.h"
#include "Engine/Input/MessageBox.h"
#include <algorithm>

BOOL appStartSoundSystem(void) {
  sfx_iAPI = std::clamp<INDEX>(sfx_iAPI, SFX_API_NULL, SFX_API_XAD);
  const INDEX iAPI = sfx_iAPI;
  // Only a device back end needs a device, and only one on a display starts.
  // An unknown count (-1) counts as a device.
  if (iAPI != SFX_API_NULL && !sfxIsHeadless() && pltCountAudioOutputDevices() == 0) {
    const char *strQuestion = strTranslate(APP_SOUND_DETECTION_FAILED);
    // The question itself is the warning the user sees; the log keeps it as
    // information, so a machine without sound (a build server's virtual
    // display) logs no warning for an answer it gives by default.
    conLog("%1\n", strQuestion);
    // Yes goes on without starting the sound system; No, and a quit request
    // while the box is open, end the start-up.
    const INDEX iAnswer = dlgMessageBox(strQuestion, DLG_YESNO | DLG_ICONQUESTION, DLG_ANSWER_YES);
    if (pltIsQuitRequested()) {
      conLog("The program was asked to quit while it asked about the sound device.\n");
      return FALSE;
    }
    if (iAnswer != DLG_ANSWER_YES) {
      conLog("No sound device: the start-up ends (+sfx_iAPI 0 starts without sound).\n");
      return FALSE;
    }
    return TRUE;
  }
  CExceptionContext ec;
  sfxStartSoundSystem_t(ec, iAPI);
  if (ec.HasException()) conWarning("%1\n", ec.GetText());
  return TRUE;
}
