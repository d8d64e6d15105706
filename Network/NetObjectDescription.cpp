#include "Network/NetObjectDescription.h"
#include "Engine/Reflection/Types/TypeNames.h"

CString netDescribeObject(const CDataType *pdt, const void *pvObject) {
  const CString strObject = pvObject != nullptr ? CString::FromObjectAddress(pvObject, pdt) : CString("NULL");
  return CString::PrintF("%1 (%2)", strObject, mdFormatTypeName(pdt, FALSE, FALSE));
}
