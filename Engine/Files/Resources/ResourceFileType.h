#pragma once
// Resource file types: each knows how to recognise, load and save one kind of
// resource file. The stock asks the registered types in load-priority order
// which one recognises a stream; saving picks the first type in save-priority
// order that can save the file. A type is a resource in no file, created
// once by its module's registration and deleted when the module unloads.
//
//   CResourceFileType::Register(new (...) CWaveFileType);
//   CResourceFileType *pft = resRecognizeFileType(strm);   // null: unknown

#include "Engine/Files/Resources/ResourceFile.h"

class CStream;

class CResourceFileType : public CResource {
public:
  // Leaves both lists.
  ~CResourceFileType() override;

  // Position in the recognition and the save order; higher first.
  virtual INDEX GetLoadPriority(void) { return 0; }
  virtual INDEX GetSavePriority(void) { return 0; }
  virtual BOOL CanSave(CResourceFile *prf) = 0;
  virtual void Save_t(CExceptionContext &ec, CStream &strm, CResourceFile *prf) = 0;
  // Whether the file name matches the type's load patterns.
  virtual BOOL CanLoad(const char *strFileName) = 0;
  // Whether the stream begins as a file of this type. Only peeks: the next
  // type looks at the same stream.
  virtual BOOL RecognizeHeaderForLoading_t(CExceptionContext &ec, CStream &strm) = 0;
  virtual CResourceFile *Load_t(CExceptionContext &ec, CStream &strm) = 0;
  // Writes the finalised form of a file; the base copies the file unchanged.
  virtual void Finalize_t(CExceptionContext &ec, CResourceFile *prf, INDEX iFlags, const char *strDestination);

  // Appends the type to both lists and sorts them.
  static void Register(CResourceFileType *pft);
};

// The first type of the load list that accepts the stream's name and
// recognises its header; null when none. Never raises.
CResourceFileType *resRecognizeFileType(CStream &strm);
// The first type of the save list that can save the file, or null.
CResourceFileType *resFindSavingFileType(CResourceFile *prf);
// Copies of the two lists, in their order.
void resGetFileTypes(CDynamicContainer<CResourceFileType> &cLoad, CDynamicContainer<CResourceFileType> &cSave);

// ---- Browse information ----

// The classes a resource module offers and the file filters they load,
// kept while the service "ResourceBrowseInfo" runs.
struct SResourceBrowseInfo {
  CString rbi_strClass;
  CString rbi_strTitle;
  CString rbi_strFilter;   // patterns separated by ';'
  CString rbi_strCreate;   // classes separated by ';'
  CString rbi_strName;
};

void svcStartResourceBrowseInfo(void);
void svcStopResourceBrowseInfo(void);
// Appends an entry; without the service, the code guard.
void resRegisterFileType(const char *strClass, const char *strTitle, const char *strFilter, const char *strCreate,
                         const char *strName);
// Removes the first entry whose five strings all match (ASCII case ignored).
void resUnregisterFileType(const char *strClass, const char *strTitle, const char *strFilter, const char *strCreate,
                           const char *strName);
// The entries, or null while the service is stopped.
const CStaticStackArray<SResourceBrowseInfo> *resGetBrowseInfo(void);
