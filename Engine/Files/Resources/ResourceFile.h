#pragma once
// A resource file: one loaded file (on disk, in an archive or in memory)
// holding resources under IDs unique in the file, one of them its default.
// Files live in the resource stock under their name (ResourceStock.h): a file
// registers there when made and leaves when deleted. A file owns its
// resources: deleting it deletes every own and exposed resource, whatever
// their reference counts.
//
// Every operation that reads or changes the containers, IDs, default or
// exposure runs under the stock lock; the name under the file-name lock.

#include "Engine/Files/Resources/Resource.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Time/Time.h"

class CDataType;
class CStream;

// Bits of rf_ulFileFlags.
#define RFF_REPLACEMENT    0x1UL   // made as a replacement for another file
#define RFF_SUBSTITUTES    0x2UL   // a loading task substituted a missing resource
#define RFF_ONDEMANDREFS   0x4UL   // read with on-demand references
#define RFF_NEEDSREINIT    0x8UL   // its resources must be re-initialised before use

class CResourceFile : public CObject {
public:
  CString rf_strName;                     // set under the stock and file-name locks, read under either
  ULONG rf_ulFileFlags = 0;               // RFF_...
  INDEX rf_iDefaultID = 1;
  INDEX rf_iNextFreeID = 1;
  INDEX rf_iNextExposeID = -1;            // last expose ID handed out
  CResourceFile *rf_prfFallback = nullptr;  // searched after the own resources
  Time rf_tmFileTime{0};
  INDEX rf_iCredentials = 0;              // 0..3
  CDynamicContainer<CResource> rf_crsShared;   // own resources, in order added
  CDynamicContainer<CResource> rf_crsExposed;  // exposed resources, in order

  // Registers the (nameless) file in the stock.
  CResourceFile();
  CResourceFile(const CResourceFile &) = delete;
  CResourceFile &operator=(const CResourceFile &) = delete;
  // Deletes the own and the exposed resources and leaves the stock.
  ~CResourceFile() override;
  CDataType *mdGetDataType(void) const override;

  // Re-registers the file in the stock under the new name.
  void SetName(const char *strName);
  CString GetName(void) const;
  // Whether the name is the file's, ignoring ASCII case (no copy is made).
  BOOL HasNameNoCase(const char *strName) const;
  // Files made in memory have names that begin with '<'.
  BOOL IsUnnamed(void) const;
  // Saves the file under its name with the first file type that can, under
  // the stock lock; the file's time becomes that of the file on disk.
  void Save_t(CExceptionContext &ec);
  // Writes the file into the stream with the file type that saves it, under
  // the stock lock. A file no type saves, one with substituted resources
  // and a replacement are refused with the reason in the context, and the
  // stream is left untouched.
  void Save_t(CExceptionContext &ec, CStream &strm);

  // Adds a resource that is in no file: -1 gives the next free ID, a desired
  // ID that is taken gives the next free one with a warning.
  void AssignResourceID(CResource *pres, INDEX iDesiredID);
  // Adds with a fixed ID and name; the first resource becomes the default.
  void AddResource(INDEX iID, const char *strName, CResource *pres);
  void SetDefaultResource(CResource *pres);

  // Own resources, then the fallback file's, then the exposed ones.
  Ptr<CResource> GetResourceByID(INDEX iID);
  // Own resources, then the fallback file's own.
  Ptr<CResource> GetResourceByName(const char *strName);
  Ptr<CResource> GetDefaultResource(void);
  // The resource, resolved, when its type derives from the requested one;
  // an empty or null name is the default resource.
  static CResource *FindResourceByID(CDataType *pdt, CResourceFile *prf, INDEX iID);
  static CResource *FindResourceByName(CDataType *pdt, CResourceFile *prf, const char *strName);
  // The same, for a caller that holds the stock lock.
  static CResource *FindResourceByIDLocked(CDataType *pdt, CResourceFile *prf, INDEX iID);
  static CResource *FindResourceByNameLocked(CDataType *pdt, CResourceFile *prf, const char *strName);
  BOOL IsReferenceable(void);

  // Takes the default resource out of the file, under the stock lock: the
  // first own resource with the default ID loses its ID and its file and
  // leaves the list (the last entry takes its place); it is not deleted.
  // The resource, or null when none has the default ID.
  CResource *RemoveDefaultResource(void);
  // Takes over the other file's default resource, or swaps the contents.
  void AdoptContents(CResourceFile *prfOther);
  // Takes over every resource of the other file, which is left empty: its
  // own resources (under this file's next IDs, its default becoming this
  // file's default) and its exposed ones.
  void AdoptAllContents(CResourceFile *prfOther);

  void ExposeResource(CResource *pres);
  void UnexposeResource(CResource *pres);
  void UnexposeAll(void);

private:
  CResource *FindOwnByID(INDEX iID) const;
  CResource *FindOwnByName(const IDENT &id) const;
  // What GetResourceByID and GetResourceByName find, without taking a
  // reference; the caller holds the stock lock.
  CResource *PeekResourceByID(INDEX iID) const;
  CResource *PeekResourceByName(const char *strName) const;
};

// Exposes a free resource through a file; null trips the code guard.
void resExposeResource(CResourceFile *prf, CResource *pres);
// Unexposes from the resource's owner file.
void resUnexposeResource(CResource *pres);
