/*
 * Loads a back end's module, starts it and takes it down again. A start first shuts down the
 * running back end, then selects the operations and calls their Start_t; a failure in either step
 * falls back to the silent operations. sfx_iCurrentAPI tells whether there is anything to shut
 * down, and the module record is owned here until the next selection.
 */
#include "Engine/Sound/System/SoundStartup.h"
#include "Engine/Sound/System/SoundBackend.h"
#include "Engine/Sound/System/SoundBuffers.h"
#include "Engine/Sound/System/SoundScheduler.h"
#include "Engine/Sound/System/SoundSettings.h"
#include "Engine/Sound/System/SoundTables.h"
#include "Engine/Sound/System/SoundVoices.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Files/Modules/ModuleLoader.h"
#include "Engine/Input/WindowSystem/WindowSystemRegistry.h"

INDEX sfx_iCurrentAPI = SFX_API_NULL;
BOOL sfx_bEmulatedAPI = FALSE;
BOOL sfx_bEnvFXInitialized = FALSE;
BOOL sfx_bEnvFXSupported = FALSE;
BOOL sfx_bEnvFXEnabled = FALSE;
INDEX sfx_iChosenEnvironment = SFX_ENV_UNDEFINED;
INDEX sfx_ctHardwareVoices = 0;
CStaticStackArray<CString> sfx_astrDeviceNames;
INDEX sfx_iCurrentDevice = -1;

// The module whose "sfxStartupAPI" installed the operations.
static CDynamicModule *sfx_pdmBackend = nullptr;

static void SfxUnloadBackendModule(void) {
  if (sfx_pdmBackend == nullptr) return;
  // Linked-in modules stay; only the record goes.
  sfx_pdmBackend->Unload();
  delete sfx_pdmBackend;
  sfx_pdmBackend = nullptr;
}

BOOL sfxIsHeadless(void) { return wnd_bWindowlessMode || !wndIsDisplayAvailable(); }

void sfxStartupAPI_Select(CExceptionContext &ec, INDEX iAPI) {
  // In the order of the API numbers from SFX_API_OAL on; the range check below keeps the index
  // within 0..3.
  static const char *const astrModules[] = {"Bin/SfxOAL.module", "Bin/SfxDSD.module", "Bin/SfxXAD.module",
                                            "Bin/SfxSWM.module"};
  SfxUnloadBackendModule();
  if (iAPI < SFX_API_OAL || iAPI > SFX_API_SWM) {
    sfxInstallBackend(nullptr);
    return;
  }
  CDynamicModule *pdm = new CDynamicModule;
  // When loading or the lookup fails, no operations are installed here; sfxStartSoundSystem_t then
  // installs the silent ones.
  pdm->Load_t(ec, astrModules[iAPI - SFX_API_OAL], nullptr);
  if (ec.HasException()) {
    delete pdm;
    return;
  }
  typedef void (*FStartupAPI)(void);
  FStartupAPI pfStartup = pdm->GetFunction_t<FStartupAPI>(ec, "sfxStartupAPI");
  if (ec.HasException()) {
    delete pdm;
    return;
  }
  sfx_pdmBackend = pdm;
  pfStartup();
}

void sfxStartSoundSystem_t(CExceptionContext &ec, INDEX iAPI) {
  if (sfxIsHeadless()) {
    iAPI = SFX_API_NULL;
  } else if (iAPI == SFX_API_CURRENT) {
    // Read before sfxShutdown, which resets it to SFX_API_NULL.
    iAPI = sfx_iCurrentAPI;
  }
  // Two back ends never hold devices at once.
  sfxShutdown();
  // A context of its own, so that the failure's text can be given its prefix before it reaches the
  // caller.
  CExceptionContext ecStart;
  sfxStartupAPI_Select(ecStart, iAPI);
  if (!ecStart.HasException()) sfx_pBackend->Start_t(ecStart);
  if (ecStart.HasException()) {
    sfxInstallBackend(nullptr);
    sfx_iCurrentAPI = SFX_API_NULL;
    ec.SetErrorF("SfxAPI error: %1", ecStart.GetText());
    return;
  }
  // Worked out after Start_t, which reports whether effects are supported.
  sfx_bEnvFXEnabled = sfx_bEnvFXSupported && sfx_bAllowEAX;
  sfxClearEnvironments();
  sfxPrintInfo(TRUE);
}

void sfxShutdown(void) {
  if (sfx_iCurrentAPI == SFX_API_NULL) return;
  // Voices go before the buffers they refer to, and both before the back end shuts down.
  for (SFXHANDLE iVoice = 0; iVoice < sfxGetVoiceCount(); iVoice++) sfxReleaseVoice(iVoice);
  for (INDEX iBuffer = 1; iBuffer <= sfxGetBufferCount(); iBuffer++) sfxReleaseBuffer(iBuffer);
  sfx_pBackend->Shutdown();
  CExceptionContext ec;
  // Only after the back end's Shutdown, since this unloads the module that holds its code.
  sfxStartupAPI_Select(ec, SFX_API_NULL);
  if (ec.HasException()) conWarning("%1\n", ec.GetText());
  sfxFreeTables();
  sfxFreeSchedulerArrays();
  sfx_ctHardwareVoices = 0;
  sfxClearEnvironments();
  sfx_iCurrentAPI = SFX_API_NULL;
  sfx_bEmulatedAPI = FALSE;
  sfx_bEnvFXInitialized = FALSE;
  sfx_bEnvFXSupported = FALSE;
  sfx_bEnvFXEnabled = FALSE;
}
