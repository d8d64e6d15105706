// The module "SfxXAD" ("Bin/SfxXAD.module" in the static module registry):
// its start-up declares it, and its "sfxStartupAPI" installs the back end.

#include "Engine/Sound/System/SoundModules.h"
#include "Engine/Sound/Backend/XadBackend.h"
#include "Engine/Core/Cvars/CvarAssignment.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Reflection/Declare/DeclareModules.h"

#define SFX_XAD_MODULE "SfxXAD"

static CXadSoundBackend xad_sbBackend;

CXadSoundBackend &xadGetBackend(void) { return xad_sbBackend; }

void SfxXAD_Startup_t(CExceptionContext &, CResourceFile *) {
  // Declared once per process (its declarations, then the console
  // assignments that waited for them); a later load applies the waiting
  // assignments only.
  if (modFindModule(SFX_XAD_MODULE) == nullptr) {
    mdDeclareModule(SFX_XAD_MODULE);
  } else {
    cvarApplyPendingAssignments();
  }
}

void sfxStartupAPI(void) { sfxInstallBackend(&xad_sbBackend); }
