#pragma once
// The resource stock's lists: every existing resource file in order of
// registration, the index of the files by name, and the objects remembered
// while a file's resources are deleted (unused-resource tracking).
//
// Lock order: the stock lock (recursive) first, the file-name lock inside it.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Sync/Sync.h"
#include "Engine/Base/Containers/DynamicContainer.h"

class CResourceFile;
class CDataType;

CSyncMutex &resGetStockLock(void);
CSyncMutex &resGetFileNameLock(void);

// The file joins the end of the stock list and, when named, the name index.
void resRegisterFile(CResourceFile *prf);
// The file leaves the list (keeping the others' order) and the name index.
void resUnregisterFile(CResourceFile *prf);

// The file stocked under the name (ASCII case ignored), or null.
CResourceFile *resFindFileByName(const char *strName);
// The same, for a caller that holds the stock lock.
CResourceFile *resFindFileByNameLocked(const char *strName);
// The file stocked under the name after remapping; the remapped name is
// given back (resRemapFileName).
CResourceFile *resFindFileInStock(const char *strName, CString &strRemapped);
void resCopyStockList(CDynamicContainer<CResourceFile> &cOut);
INDEX resGetStockCount(void);

// The name hash of the stock's index: per byte, rotate left by 4 and add the
// case-folded byte as a signed 8-bit value.
ULONG strComputeCaselessHash(const char *strName);
ULONG strHashCaseless(const char *strName);

// Releases the references held inside the objects remembered by the
// tracking that still exist, then forgets them.
void resReleaseTrackedResources(void);
INDEX resGetTrackedCount(void);

// Walks the object graph from the file's own resources (and, when asked, its
// exposed ones) in the given mode with the file as owner; a walk error is
// logged and the objects reached so far stay. Free the context with
// mdFreeObjectGraphContext.
class CObjectGraphContext;
CObjectGraphContext *resWalkFileResources(CResourceFile *prf, ULONG ulMode, BOOL bWithExposed);

// The file among whose resources' owned objects the object is (a walk of
// every file, with a warning), or null.
CResourceFile *resFindFileOwningObject(CDataType *pdt, void *pvObject);
