/*
 * Registers the application's identity under the project's name and starts the shaders, with a
 * time-limited resource task handed to the main thread in between. The unload takes back the task
 * and the modules held under the same identity.
 */
#include "Game/Project/Startup/ProjectStartup.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Core/Threads/FrameCallbacks.h"
#include "Engine/Files/Modules/LoadedModules.h"
#include "Engine/Files/Stock/ResourceTasks.h"
#include "Engine/Graphics/Shader/Programs/Pretouch/ShaderPrecompile.h"

static BOOL app_bFirstStart = TRUE;

void appSetFirstStart(BOOL bFirstStart) { app_bFirstStart = bFirstStart; }
BOOL prjFirstRunFlag(void) { return app_bFirstStart; }

static IDENT ApplicationIdentity(void) { return IDENT::FromString("Ident.Application"); }

// Runs the resource tasks that loads left for the main thread, at most for a
// hundredth of a second per frame.
static void RunPendingResourceTasks(void *) { resRunPendingResourceTasksFor(0.01); }

void prjLoadProjectModules(void) {
  prjSetDefaultProjectName(PRJ_PROJECT_NAME);
  appRegisterIdentity(ApplicationIdentity(), prjFindProjectName(), "", FALSE, TRUE);
  sysPostToMainThread(RunPendingResourceTasks, nullptr, nullptr);
  shaStartShadersForGame();
}

void prjUnloadProjectModules(void) {
  // Goes before the modules, so that no resource task is started from here once they are unloaded.
  sysRemovePerFrameCallback(RunPendingResourceTasks, nullptr);
  modUnloadModules(ApplicationIdentity());
}
void prjPrepareApplicationObjects(void) {}
