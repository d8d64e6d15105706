#pragma once
// Obtaining resources and resource files through the stock, the replace
// history that maps old file names to new ones, and freeing what nothing
// uses any more.
//
//   Ptr<CResource> pres;
//   resObtainResource(pres, pdtTexture, 1, TRUE, TRUE, 3, "Content/a.tex", "");
//   ...                                      // a proxy: resolves on first use
//   CExceptionContext ec;
//   CResourceFile *prf = resObtainResourceFile_t(ec, "Content/a.tex", 3);
//
// Kinds of a resource request: 0 load now and wait, 1 load in the background
// (behind what is queued), 2 load in the background ahead of the queue, 3 load
// on first resolve, 4 never load through the proxy (ObtainNow only).
// Credentials levels 0..3 choose the signature checks a file is opened with.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Containers/DynamicContainer.h"

class CExceptionContext;
class CDataType;
class CResource;
class CResourceFile;
class CTextResource;
class CStream;

// ---- names

// Whether a resource file name is one the stock opens: a relative content
// path ("Content/a.tex") or an alias path ("save:/slot1.sav"); no ".."
// component, no leading "/" or "$", no "\".
BOOL resIsValidResourceFileName(const char *strName);
// The name after the replace history's pairs, applied in order.
CString resRemapFileName(const char *strName);
// Reads pairs of pattern and replacement (see the history file's format in
// the implementation); problems are logged per line.
// The file is opened with full credentials, as content is.
void resLoadReplaceHistory(const char *strFile);
// Reads the pairs from an open stream; the name is for messages.
void resReadReplaceHistory(CStream &strm, const char *strFile);
// Appends one whole-name pair (old name first), as a history line would.
void resAddFileNameReplacement(const char *strOld, const char *strNew);
// Forgets every pair (tests and shutdown).
void resClearReplaceHistory(void);
INDEX resGetReplaceHistoryCount(void);

// ---- credentials

// (resCheckCredentials: Engine/Core/SigningCredentials.h.)
// The stream mode a level opens files with: "rU", "r", "rL", "r".
const char *resGetCredentialsMode(INDEX iCredentials);

// ---- obtaining

// The file from the stock, or opened, recognised, loaded and stocked under
// its remapped name. Null with the exception pending on failure.
CResourceFile *resObtainResourceFile_t(CExceptionContext &ec, const char *strName, INDEX iCredentials);
// The resource strName (empty: the file's default) of strFile, of a class
// derived from pdtType: the stocked resource at once, else a proxy (kind 0:
// the loaded resource or null).
void resObtainResource(Ptr<CResource> &pOut, CDataType *pdtType, INDEX iKind, BOOL bPure, BOOL bReportErrors,
                       INDEX iCredentials, const char *strFile, const char *strName);
void resObtainResourceByID(Ptr<CResource> &pOut, CDataType *pdtType, INDEX iKind, BOOL bPure, BOOL bReportErrors,
                           INDEX iCredentials, const char *strFile, INDEX iID);
// Credentials 3, waited for; failures raise the load's error text.
void resObtainTrustedResource_t(Ptr<CResource> &pOut, CExceptionContext &ec, CDataType *pdtType,
                                const char *strFile, const char *strName);
// The file of the trusted default resource; "Error in loading" when none.
CResourceFile *resObtainTrustedResourceFile_t(CExceptionContext &ec, const char *strFile);
// The trusted resource as a smart pointer (a replaced one followed); null with
// the exception pending on failure.
Ptr<CResource> resObtainTrustedPtr_t(CExceptionContext &ec, CDataType *pdtType, const char *strFile,
                                     const char *strName);
// Loads the file on the calling thread (credentials 3) and takes the named
// (or default) resource from it, checking its type.
void resGetDefaultOrNamedResource_t(Ptr<CResource> &pOut, CExceptionContext &ec, CDataType *pdtType,
                                    const char *strFile, const char *strName);

// The texture of the file, loaded or shared by the stock (credentials 3,
// waited for); null with the exception pending when it cannot be had.
Ptr<CResource> resObtainTexture_t(CExceptionContext &ec, const char *strFile);
// A preset (a ".rsc" file): its default resource of a class derived from
// pdtType, loaded now; null for a preset that does not exist (nothing is
// reported then) or that cannot be loaded (reported as resources are).
Ptr<CResource> resObtainPreset(CDataType *pdtType, const char *strFile);

// The whole text of a text file through the stock (loaded now); null when
// it cannot be loaded.
Ptr<CTextResource> resObtainTextResource(const char *strFile);

// Logs the time and "Loading '<file>'." and obtains the file (credentials 3).
CResourceFile *resLoadWithTimestamp(CExceptionContext &ec, const char *strFile);
// "(None)" for null; else the name of the resource (a replaced one followed).
CString resDescribeResourcePointer(const Ptr<CResource> &pres);

// ---- the stock's contents

// Exposes the free resources the file's own resources refer to.
void resExposeResources(CResourceFile *prf);
// Every own resource with a name (and the default) of exactly that type.
void resCollectResourcesOfType(CDynamicContainer<CResource> &cOut, CDataType *pdt);
// Replaces on-demand pointers to resources in files by proxies; the count.
INDEX resRevertFileToProxies(CResourceFile *prf);

// ---- freeing

// No engine thread works between the two: the calling thread holds the gate.
void resBeginExclusiveStockAccess(void);
void resEndExclusiveStockAccess(void);
// Deletes the files whose resources nothing outside them references.
void resFreeUnusedStock(void);
// Deletes only the files whose resources have no reference at all.
void resFreeUnusedStockTrivial(void);
// Deletes every file of the stock (shutdown).
void resFreeAllStock(void);
