#pragma once
// Code modules as resource files: a ".module" file is "loaded" by running the
// linked-in module's start-up entry, which declares the module and leaves a
// beacon resource ("Beacon", ID 1000) in the file. Module files load on the
// main thread only.
//
//   modLoadModule(IDENT::FromString("Ident.ProcRender"), "Bin/Shaders.module", TRUE);

#include "Engine/Files/Resources/ResourceFileType.h"
#include "Engine/Files/Modules/ModuleLoader.h"
#include "Engine/Base/Memory/Ptr.h"

#define MOD_BEACON_ID 1000
#define MOD_BEACON_NAME "Beacon"

// Marks a module file as started.
class CModuleBeacon : public CResource {
public:
  CDataType *mdGetDataType(void) const override;
};

class CDynamicModuleFile : public CResourceFile {
public:
  CDynamicModule dmf_dmModule;
  // The module is unloaded after the file's resources are gone.
  ~CDynamicModuleFile() override;
  CDataType *mdGetDataType(void) const override;
};

class CDynamicModuleFileType : public CResourceFileType {
public:
  CDataType *mdGetDataType(void) const override;
  BOOL CanSave(CResourceFile *prf) override;
  void Save_t(CExceptionContext &ec, CStream &strm, CResourceFile *prf) override;
  BOOL CanLoad(const char *strFileName) override;
  // The stream holds no data: any stream of a ".module" name is one.
  BOOL RecognizeHeaderForLoading_t(CExceptionContext &ec, CStream &strm) override { (void)ec; (void)strm; return TRUE; }
  CResourceFile *Load_t(CExceptionContext &ec, CStream &strm) override;
};

// Adds a beacon to a module file under the ID 1000 and the name "Beacon".
void modAddBeacon(CResourceFile *prfModule);

// The ".module" file type and the "CResource" default resource and browse
// entry: registered by the core's start-up, removed at its end.
void modRegisterCoreResourceTypes(void);
void modUnregisterCoreResourceTypes(void);
// The browse entry of "CResource", once the service "ResourceBrowseInfo" runs
// (its stop lets go of the entries).
void modRegisterResourceBrowseEntry(void);
// The engine's own module file "Bin/Engine.module" (credentials 3, with its
// beacon), so that requests for it find it stocked.
void modCreateEngineModuleFile(void);
