/*
 * Turns a module path into two entry-point names and looks them up in the static module registry.
 * Loading first checks that the start-up entry exists, then fetches both entries, runs the
 * start-up and finally starts services. Errors travel in the exception context, which is tested
 * before each following step.
 */
#include "Engine/Files/Modules/ModuleLoader.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Core/Services/ServiceGroup.h"
#include "Engine/Files/Modules/ModuleServices.h"

CString modGetModuleName(const char *strModulePath) {
  return CString(strNonNull(strModulePath)).GetFileBaseName();
}

void CDynamicLoader::Load_t(CExceptionContext &ec, const char *strModulePath) {
  const CString strPath = strNonNull(strModulePath);
  // "Bin/Shaders.module" gives "Shaders_Startup_t"; a null path has become an empty string by now.
  const CString strStartup = modGetModuleName(strPath) + "_Startup_t";
  if (modFindStaticModule(strStartup) != nullptr) return;
  ec.SetErrorF("Failed to load dynamic module %1.", strPath);
}

FModuleSymbol CDynamicLoader::GetSymbol(const char *strSymbol) const { return modFindStaticModule(strSymbol); }

void CDynamicModule::Load_t(CExceptionContext &ec, const char *strModulePath, CResourceFile *prfModule) {
  dm_strPath = strNonNull(strModulePath);
  dm_dlLoader.Load_t(ec, dm_strPath);
  if (ec.HasException()) return;
  conLog("Loaded %1.\n", dm_strPath);

  const CString strName = modGetModuleName(dm_strPath);
  FModuleStartup_t pfStartup = GetFunction_t<FModuleStartup_t>(ec, strName + "_Startup_t");
  if (ec.HasException()) return;
  FModuleCleanup pfCleanup = GetFunction_t<FModuleCleanup>(ec, strName + "_Cleanup");
  if (ec.HasException()) return;
  // Both entries must be found before either is kept or run, so a module that lacks its clean-up
  // entry has failed above without being started.
  dm_pfStartup = pfStartup;
  dm_pfCleanup = pfCleanup;
  dm_pfStartup(ec, prfModule);
  if (ec.HasException()) return;

  // A module that declared itself gets its services of every level its groups
  // have reached already.
  if (modFindModule(strName) != nullptr) svcStartModuleServices(IDENT::FromString(strName));
}

FModuleSymbol CDynamicModule::GetSymbol_t(CExceptionContext &ec, const char *strSymbol) const {
  FModuleSymbol pf = dm_dlLoader.GetSymbol(strSymbol);
  if (pf == nullptr) ec.SetErrorF("Symbol %1 not found!", strNonNull(strSymbol));
  return pf;
}
