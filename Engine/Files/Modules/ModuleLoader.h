#pragma once
// Loading code modules, named by paths "Bin/<Name>.module". Every module is
// linked into the program and known by its entry points in the static module
// registry (Engine/Core/ModuleRegistry.h); a path resolves there, by
// "<Name>_Startup_t", and nowhere else. The loader never maps a shared
// library, whatever the path names: module names may come from the command
// line, configuration or content.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Core/Startup/ModuleRegistry.h"

class CExceptionContext;
class CResourceFile;

// The module name of a path: the file name without folder and extension
// ("Bin/GfxD3D.module" gives "GfxD3D").
CString modGetModuleName(const char *strModulePath);

// Resolves module paths and symbol names in the static module registry.
class CDynamicLoader {
public:
  // Succeeds when the registry knows "<Name>_Startup_t"; otherwise leaves
  // "Failed to load dynamic module %1." with the path.
  void Load_t(CExceptionContext &ec, const char *strModulePath);
  // The registry's entry of that name, or null.
  FModuleSymbol GetSymbol(const char *strSymbol) const;
  // Whether a library handle exists: never, so unloading a module stops none
  // of its services and calls no clean-up entry.
  BOOL IsLoaded(void) const { return FALSE; }
};

// One loaded code module and its entry points.
class CDynamicModule {
public:
  CDynamicLoader dm_dlLoader;
  CString dm_strPath;                      // as given to Load_t
  FModuleStartup_t dm_pfStartup = nullptr;
  FModuleCleanup dm_pfCleanup = nullptr;

  // Resolves the path, logs "Loaded %1.", fetches "<Name>_Startup_t" and
  // "<Name>_Cleanup" and runs the start-up entry with the context and the
  // module's resource file; once the module has declared itself, starts its
  // services of the levels already reached. Failures are left in the context.
  void Load_t(CExceptionContext &ec, const char *strModulePath, CResourceFile *prfModule);
  // A symbol of the module; a missing one leaves "Symbol %1 not found!".
  FModuleSymbol GetSymbol_t(CExceptionContext &ec, const char *strSymbol) const;
  // A symbol in its real type: GetSymbol_t cast back.
  template<class F> F GetFunction_t(CExceptionContext &ec, const char *strSymbol) const {
    return modSymbolAs<F>(GetSymbol_t(ec, strSymbol));
  }
  // Does nothing for a module without a library handle (every linked-in
  // module): its services keep running and its clean-up is not called.
  void Unload(void) {}
};
