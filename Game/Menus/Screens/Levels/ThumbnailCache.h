#pragma once
// The pictures a screen shows for its focused row, kept by file name and
// type in a few entries: the least recently used one is reused, so moving
// the focus back and forth loads nothing twice.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Memory/Ptr.h"

class CDataType;
class CResource;

#define MEN_THUMBNAIL_CACHE_SIZE 10

struct SThumbnailEntry {
  // The use counter's value at the last use; -1 when empty.
  ULONG te_ulLastUse = (ULONG)-1;
  CString te_strPath;
  // Null when empty.
  CDataType *te_pdtType = nullptr;
  Ptr<CResource> te_pres;
};

class CThumbnailCache {
public:
  SThumbnailEntry tc_ateEntries[MEN_THUMBNAIL_CACHE_SIZE];
  ULONG tc_ulUseCounter = 0;

  CThumbnailCache() = default;
  CThumbnailCache(const CThumbnailCache &) = delete;
  CThumbnailCache &operator=(const CThumbnailCache &) = delete;
  ~CThumbnailCache() { Clear(); }

  // The resource of the file (path compared with ASCII case ignored) and
  // type once it has loaded, else null (ask again later). A miss takes an
  // empty entry or the least recently used one and requests the file in
  // the background; a least recently used entry whose own file still loads
  // is not taken, and nothing is requested this time.
  CResource *Obtain(CDataType *pdtType, const char *strPath);
  // Releases every entry.
  void Clear(void);
  // The entry of the file and type; -1 when none.
  INDEX Find(CDataType *pdtType, const char *strPath) const;
};
