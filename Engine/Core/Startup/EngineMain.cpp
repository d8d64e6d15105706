/*
 * Wraps the application main in the engine's start-up and shutdown. sysEngineInit raises
 * "Group.Application" to 20 and sysEngineEnd lowers it to 10; the core main later takes it to -1.
 * The application main must be stored before sysEngineMain runs, or it is skipped.
 */
#include "Engine/Core/Startup/EngineMain.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/FatalError.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Core/Cvars/CvarAssignment.h"
#include "Engine/Core/Services/Service.h"
#include "Engine/Core/Services/ServiceGroup.h"
#include "Engine/Files/Modules/ModuleFiles.h"
#include "Engine/Graphics/Shader/Programs/ShaderSources.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Sound/System/SoundStartup.h"

static FApplicationMain sys_pfApplicationMain = nullptr;

void sysSetApplicationMain(FApplicationMain pfApplicationMain) { sys_pfApplicationMain = pfApplicationMain; }

void sysEngineMain(void) {
  sysEngineInit();
  if (sys_pfApplicationMain != nullptr) sys_pfApplicationMain();
  sysEngineEnd();
}

void sysEngineInit(void) {
  // The silent sound operations, before anything can play.
  {
    // The selection reports failure through this context, so it has to be checked before the block
    // ends and the context goes.
    CExceptionContext ec;
    sfxStartupAPI_Select(ec, SFX_API_NULL);
    if (ec.HasException()) sysFatalError("%1\n", ec.GetText());
  }
  // The command line waits as pending assignments until its variables are
  // declared; the "Engine" declarations follow at once.
  cvarApplyCommandLine();
  shaRegisterEngineSources();
  modDeclareEngineModule("Engine");
  modCreateEngineModuleFile();

  // Comes after the module declaration, which brings in the services this level starts.
  svcSetGroupRunLevel(IDENT::FromString("Group.Application"), 20);
  modRegisterResourceBrowseEntry();
}

void sysEngineEnd(void) { svcSetGroupRunLevel(IDENT::FromString("Group.Application"), 10); }
