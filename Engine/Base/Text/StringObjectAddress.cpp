#include "Engine/Base/Text/String.h"
#include "Engine/Base/Memory/HandleTable.h"

CString CString::FromObjectAddress(const void *pvObject, const char *strTypeName) {
  // The handle rather than the address: it stays meaningful after the object
  // is gone. Making it marks the block's header, not the object itself.
  const ULONG ulHandle = hndHandleFromObject(const_cast<void *>(pvObject));
  return PrintF("#ObjectAddress(%1, %2)", strTypeName != nullptr ? strTypeName : "", fmtOption(ulHandle, "#010x"));
}
