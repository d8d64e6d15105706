/*
 * Builds the log text for an object out of its address, its type's name and the formatted type
 * name, without asking a null type for its name.
 */
#include "Network/NetObjectDescription.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Reflection/Types/TypeNames.h"

CString netDescribeObject(const CDataType *pdt, const void *pvObject) {
  const char *strTypeName = pdt != nullptr ? pdt->GetNameText() : nullptr;
  const CString strObject =
    pvObject != nullptr ? CString::FromObjectAddress(pvObject, strTypeName) : CString("NULL");
  return CString::PrintF("%1 (%2)", strObject, mdFormatTypeName(pdt, FALSE, FALSE));
}
