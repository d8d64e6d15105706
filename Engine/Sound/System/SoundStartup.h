#pragma once
// Starting and stopping the sound system, and the state its back end
// reports. Engine start-up installs the silent operations; application
// start-up starts the back end `sfx_iAPI` names; the application's end
// shuts it down. Without windows or a display only the silent operations
// run.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Sound/System/SoundTypes.h"

class CExceptionContext;

// The running back end (SfxAPI); 0 while none runs. A back end's start
// sets it and the state below.
extern INDEX sfx_iCurrentAPI;
extern BOOL sfx_bEmulatedAPI;        // the back end emulates its device
extern BOOL sfx_bEnvFXInitialized;   // environment effects: known whether supported
extern BOOL sfx_bEnvFXSupported;
extern BOOL sfx_bEnvFXEnabled;
extern INDEX sfx_iChosenEnvironment; // SfxEnvironment; SFX_ENV_UNDEFINED before a choice
extern INDEX sfx_ctHardwareVoices;   // for the report
extern CStaticStackArray<CString> sfx_astrDeviceNames;
extern INDEX sfx_iCurrentDevice;     // in the names above; -1 for none

// Whether the program runs without windows or a display: only the silent
// operations start then.
BOOL sfxIsHeadless(void);

// Starts the back end of the API (SFX_API_CURRENT: the running one's; API 0
// whatever was asked when headless), stopping a running one first. On
// failure the silent operations are installed and "SfxAPI error: " with the
// failure's message is left in the context.
void sfxStartSoundSystem_t(CExceptionContext &ec, INDEX iAPI);
// Installs the operations of the API: 1 to 4 load "Bin/SfxOAL.module",
// "Bin/SfxDSD.module", "Bin/SfxXAD.module" or "Bin/SfxSWM.module" and call
// its "sfxStartupAPI" (the loader's failure is left in the context); any
// other number installs the silent operations.
void sfxStartupAPI_Select(CExceptionContext &ec, INDEX iAPI);
// Releases every voice and buffer, shuts the back end down, installs the
// silent operations and frees the tables; nothing while no back end runs.
void sfxShutdown(void);

// The report to the log; the short form leaves out the volumes, buffers
// and voices, and says nothing without a back end.
void sfxPrintInfo(BOOL bShort);
// Console function: the full report.
void sfxInfo(void);
