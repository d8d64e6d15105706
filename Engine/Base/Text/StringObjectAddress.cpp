#include "Engine/Base/Text/String.h"
#include "Engine/Base/Memory/HandleTable.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Reflection/Types/DataType.h"

CString CString::FromObjectAddress(const void *pvObject, const CDataType *pdt) {
  // The handle rather than the address: it stays meaningful after the object
  // is gone. Making it marks the block's header, not the object itself.
  const ULONG ulHandle = hndHandleFromObject(const_cast<void *>(pvObject));
  const IDENT idName = pdt != nullptr ? pdt->GetName() : IDENT();
  return PrintF("#ObjectAddress(%1, %2)", idName, fmtOption(ulHandle, "#010x"));
}
