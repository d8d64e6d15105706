// The ".module" file type, module files and beacons.

#include "Engine/Files/Modules/ModuleFiles.h"
#include "Engine/Files/Stock/ResourceProxy.h"
#include "Engine/Files/Resources/ResourceStock.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Text/StringFunctions.h"

// Makes module files loadable as resource files and gives each a beacon, the resource by which
// others obtain and hold the module. The registered file type accepts "*.module" names; its Load_t
// starts the module and makes sure a beacon exists. The engine's own module file is built directly
// in the stock instead. Registering and unregistering share one static file type object and the
// same default resource function and browse strings.
CDataType *CModuleBeacon::mdGetDataType(void) const { return mdTypeOf<CModuleBeacon>(); }
CDataType *CDynamicModuleFile::mdGetDataType(void) const { return mdTypeOf<CDynamicModuleFile>(); }
CDataType *CDynamicModuleFileType::mdGetDataType(void) const { return mdTypeOf<CDynamicModuleFileType>(); }

CDynamicModuleFile::~CDynamicModuleFile() {
  // A linked-in module is never unloaded: its code and declarations stay.
  dmf_dmModule.Unload();
}

BOOL CDynamicModuleFileType::CanSave(CResourceFile *prf) {
  return dynamic_cast<CDynamicModuleFile *>(prf) != nullptr;
}

// The stream is never touched; the error is set whether or not a file is given.
void CDynamicModuleFileType::Save_t(CExceptionContext &ec, CStream &, CResourceFile *prf) {
  ec.SetErrorF("%1: Dynamic module files cannot be saved.", prf != nullptr ? prf->GetName() : CString());
}

BOOL CDynamicModuleFileType::CanLoad(const char *strFileName) {
  return strMatchesWildcard(strNonNull(strFileName), "*.module");
}

// Loading works only on the main thread and refuses to begin with an exception already pending. On
// failure the caller gets null and the exception, never a half-loaded file.
CResourceFile *CDynamicModuleFileType::Load_t(CExceptionContext &ec, CStream &strm) {
  if (ec.HasException()) return nullptr;
  if (!thrIsMainThread()) {
    ec.SetErrorF("Resources from module files must be obtained with resObtainFromModule_t(PEH_ARG) function.");
    return nullptr;
  }
  CDynamicModuleFile *pdmf = new (mdTypeOf<CDynamicModuleFile>()) CDynamicModuleFile;
  // The load reports into its own context, so the new file can be deleted first and the error then
  // handed to the caller's context.
  CExceptionContext ecLoad(&ec);
  pdmf->dmf_dmModule.Load_t(ecLoad, strm.GetDescription(), pdmf);
  if (ecLoad.HasException()) {
    obDeleteObject(pdmf);
    ec.TakeException(ecLoad);
    return nullptr;
  }
  // A start-up entry that left no beacon still marks its module started.
  if (pdmf->GetResourceByName(MOD_BEACON_NAME) == nullptr) modAddBeacon(pdmf);
  pdmf->rf_iCredentials = 3;
  return pdmf;
}

// No check is made for an existing beacon, so callers make sure there is none: Load_t looks it up
// by name, and modCreateEngineModuleFile has just made the file.
void modAddBeacon(CResourceFile *prfModule) {
  if (prfModule == nullptr) return;
  CModuleBeacon *pmb = new (mdTypeOf<CModuleBeacon>()) CModuleBeacon;
  prfModule->AddResource(MOD_BEACON_ID, MOD_BEACON_NAME, pmb);
}

// ---- core registrations

namespace {

CDynamicModuleFileType *_pdmftModules = nullptr;

CResource *CreateDummyResource(void) { return new (mdTypeOf<CDummyResource>()) CDummyResource; }

const char *const _astrBrowse[5] = {"CResource", "Resource", "*.rsc", "CResource", "Resource"};

}  // namespace

void modRegisterCoreResourceTypes(void) {
  // Repeated calls keep the first type object. The reference added here is held by the static
  // pointer until modUnregisterCoreResourceTypes drops it.
  if (_pdmftModules == nullptr) {
    _pdmftModules = new (mdTypeOf<CDynamicModuleFileType>()) CDynamicModuleFileType;
    CSmartObject::AddReference(_pdmftModules);
    CResourceFileType::Register(_pdmftModules);
  }
  resRegisterDefaultResource(IDENT::FromString("CResource"), CreateDummyResource);
}

void modRegisterResourceBrowseEntry(void) {
  if (resGetBrowseInfo() != nullptr) {
    resRegisterFileType(_astrBrowse[0], _astrBrowse[1], _astrBrowse[2], _astrBrowse[3], _astrBrowse[4]);
  }
}

void modUnregisterCoreResourceTypes(void) {
  if (resGetBrowseInfo() != nullptr) {
    resUnregisterFileType(_astrBrowse[0], _astrBrowse[1], _astrBrowse[2], _astrBrowse[3], _astrBrowse[4]);
  }
  // Takes the same identity and function that were registered, so the two calls must be changed
  // together.
  resUnregisterDefaultResource(IDENT::FromString("CResource"), CreateDummyResource);
  if (_pdmftModules != nullptr) {
    CResourceFileType *pft = _pdmftModules;
    // Nulling the static before the reference is dropped leaves no stale pointer behind, and a
    // later registration makes a new object.
    _pdmftModules = nullptr;
    CSmartObject::RemoveReference(pft);
  }
}

void modCreateEngineModuleFile(void) {
  // The lock is held over both the lookup and the creation, so two threads cannot each find the
  // file missing and make it twice.
  CSyncLock sl(resGetStockLock());
  CString strRemapped;
  if (resFindFileInStock("Bin/Engine.module", strRemapped) != nullptr) return;
  CResourceFile *prf = new (mdTypeOf<CResourceFile>()) CResourceFile;
  prf->SetName("Bin/Engine.module");
  prf->rf_iCredentials = 3;
  modAddBeacon(prf);
}

static constexpr SDeclRecord _adrModuleFiles[] = {
  mdStruct<CModuleBeacon>("CModuleBeacon").Base("CResource"),
  mdStruct<CDynamicModuleFile>("CDynamicModuleFile").Base("CResourceFile"),
  mdStruct<CDynamicModuleFileType>("CDynamicModuleFileType").Base("CResourceFileType"),
};
MD_DECLARE_BLOCK("Core", "Files/Modules", _adrModuleFiles);
