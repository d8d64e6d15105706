#pragma once
// Resources: the shared objects the engine loads from content (meshes,
// textures, sounds, worlds, file types themselves). A resource either belongs
// to a resource file (CResourceFile) under a small ID unique in that file, is
// exposed by a file that only refers to it (a negative ID), or stands free.
//
//   prf->AssignResourceID(pres, -1);         // now in the file, ID 1, 2, ...
//   Ptr<CResource> pres2 = prf->GetResourceByID(2);
//
// A resource in a file stays when its last reference goes (the stock frees
// it with its file); a free one deletes itself.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Memory/SmartObject.h"
#include "Engine/Base/Containers/DynamicContainer.h"

class CResourceFile;
class CExceptionContext;

// Bit of so_ulFlags: the resource has pending work (or is a proxy) and must
// be resolved before use. The same bit through which Ptr follows a
// replaced object, so every Ptr read resolves it.
#define RSF_NEEDSRESOLVING SOF_REPLACED

// Bits of rs_ulResourceFlags.
#define RSRF_DEFAULTRESOURCE 0x1UL   // built-in default resource of its class

// Data a tool or a subsystem attaches to a resource; owned by the resource.
class CResourceCustomData : public CObject {
public:
  ~CResourceCustomData() override = default;
};

class CCustomData : public CObject {
public:
  ~CCustomData() override = default;
};

// A custom data object holding further custom data objects it owns.
class CCustomDataHolder : public CResourceCustomData {
public:
  CDynamicContainer<CCustomData> cdh_ccdCustomDatas;
  CCustomDataHolder() { cdh_ccdCustomDatas.SetAllocationStep(16); }
  ~CCustomDataHolder() override;
  CDataType *mdGetDataType(void) const override;
};

class CResource : public CSmartObject {
public:
  CResourceFile *rs_prf = nullptr;          // file holding it as its own
  INDEX rs_iID = -1;                        // ID in rs_prf, -1 in no file
  INDEX rs_iExposeID = -1;                  // negative ID of exposure, -1 not exposed
  IDENT rs_idName;                          // name in its file
  ULONG rs_ulResourceFlags = 0;             // RSRF_...
  UQUAD rs_uqChangeCounter = 0;             // changes of the contents
  CResourceCustomData *rs_prcdCustomData = nullptr;  // owned
  CResourceFile *rs_prfOwner = nullptr;     // exposing file, or the owner once searched

  CResource() = default;
  // Copies get no file, no exposure, no name and no custom data.
  CResource(const CResource &other) : CSmartObject(other) {}
  CResource &operator=(const CResource &) { return *this; }
  ~CResource() override;

  void OnLastReferenceReleased(void) override;
  // Clears the needs-resolving flag on the main thread; gives the resource.
  CSmartObject *Resolve(void) override;
  BOOL IsUnresolvable(void) override { return FALSE; }
  CSmartObject *ObtainNow(void) override { return nullptr; }
  BOOL IsLoaded(void) override { return TRUE; }
  virtual void GetDescription(CString &strOut);
  // One row of the resource report: size in KB, column title, report file.
  virtual void GetStatistics(CString astrOut[3]);
  virtual void CollectFileNames(CString &strFile, CString &strSources);
  virtual void OnLoadedByTask(void) {}
  virtual void OnAddedToFile(void) {}
  virtual void Finalize(ULONG ulFlags);
  virtual BOOL IsReferenceable(void) { return TRUE; }
  virtual void GetThumbnailName(CString &strOut);

  BOOL NeedsResolving(void) const { return (so_ulFlags & RSF_NEEDSRESOLVING) != 0; }
  BOOL IsInFile(void) const { return rs_iID != -1 && rs_prf != nullptr; }
  BOOL IsExposed(void) const { return rs_iExposeID != -1 && rs_prfOwner != nullptr; }
  CResourceFile *GetFile(void) const { return rs_iID != -1 ? rs_prf : nullptr; }
  CString GetName(void) const { return CString(rs_idName.GetName()); }
  // For a resource in a file only; a name another resource of the file has
  // is refused with an error.
  void SetName(const char *strName);
  CString GetFileName(void) const;
  CString GetFileBaseName(void) const;
  // The file name as a path (identifiers of characters are made from it).
  CString GetFilePath(void) const { return GetFileName(); }
  // Whether peers can find the resource by name: it is in a file or exposed
  // by one. A local resource (made at run time) cannot.
  BOOL IsNetworkNameable(void) const { return IsInFile() || IsExposed(); }
  // The file, else the exposing file, else the owner found by the
  // exhaustive search (cached when found).
  CResourceFile *GetOwningFile(void);
};

// A resource with nothing added: the default resource of class "CResource".
class CDummyResource : public CResource {
public:
  CDataType *mdGetDataType(void) const override;
};

// The whole text of a text file.
class CTextResource : public CResource {
public:
  CString tr_str;
  CDataType *mdGetDataType(void) const override;
};

// The name of a resource's owning file, "" when it has none.
CString obGetOwningFileName(CResource *pres);

// Bytes of the objects the resource owns (owned members only); 0 for null or
// when the walk fails (the exception stays pending).
INDEX resMeasureResource_t(CExceptionContext &ec, CResource *pres);
// One row of the resource report (GetStatistics) for a size in bytes; a
// measuring failure pending in the context is logged and counts as 0.
void resFormatStatistics(CString astrOut[3], SQUAD sqBytes, CExceptionContext &ec);

// Whether a data type is a resource class.
BOOL resIsResourceType(CDataType *pdt);
