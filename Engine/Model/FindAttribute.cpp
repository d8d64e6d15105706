/*
 * Looks a member up by name in an object's reflected type and returns an address inside that
 * object, so the result is valid only while the object lives. The search climbs from the object's
 * own class through its bases, and the first name match must then pass a type test that sees
 * through typedefs. A failed test is logged; a missing name gives null silently.
 */
#include "Engine/Model/FindAttribute.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Types/DataTypeRecords.h"
#include "Engine/Base/Memory/Object.h"
#include "Engine/Reflection/Types/TypeRelations.h"

// Whether a value of type pdtMember can be read as one of pdtRequested: the
// same type (or its twin), a class derived from it, or a pointer to such a
// class.
static BOOL IsOfRequiredType(CDataType *pdtMember, CDataType *pdtRequested) {
  pdtMember = mdSkipTypedefs(pdtMember);
  pdtRequested = mdSkipTypedefs(pdtRequested);
  if (pdtMember == nullptr || pdtRequested == nullptr) return FALSE;
  if (pdtMember == pdtRequested || pdtMember->dt_pdtTwin == pdtRequested) return TRUE;
  if (mdIsDerivedFrom(pdtMember, pdtRequested)) return TRUE;
  // One pointer level is peeled, so for pointers to pointers the inner pointer types are compared.
  if (pdtMember->dt_slKind == DTK_POINTER && pdtRequested->dt_slKind == DTK_POINTER) {
    CDataType *pdtPointee = mdSkipTypedefs(pdtMember->GetElementLink()->GetDataType());
    CDataType *pdtWanted = mdSkipTypedefs(pdtRequested->GetElementLink()->GetDataType());
    if (pdtPointee != nullptr && pdtWanted != nullptr) {
      return pdtPointee == pdtWanted || mdIsDerivedFrom(pdtPointee, pdtWanted);
    }
  }
  return FALSE;
}

void *mdFindAttribute(CObject *pob, const char *strMember, CDataType *pdtRequested) {
  if (pob == nullptr || strMember == nullptr || strMember[0] == 0) return nullptr;
  CDataType *pdtObject = pob->mdGetDataType();
  if (pdtObject == nullptr || !pdtObject->IsStruct()) return nullptr;
  const IDENT idMember(strMember);
  for (CDataType_Struct *pdts = static_cast<CDataType_Struct *>(pdtObject); pdts != nullptr;
       pdts = pdts->GetBaseStruct()) {
    CDataType_StructMember *pstm = pdts->FindOwnMember(idMember);
    if (pstm == nullptr) continue;
    // The first name match decides: a wrong type ends the search even if a base has a fitting
    // member of that name. A null requested type also fails here.
    if (!IsOfRequiredType(pstm->stm_dtlType.GetDataType(), pdtRequested)) {
      conError("Attribute %1::%2 is not of requested type (%3)\n", pdtObject->GetNameText(), strMember,
               pdtRequested != nullptr ? pdtRequested->GetNameText() : "");
      return nullptr;
    }
    // Offsets count from the start of the whole object, also for members found in a base.
    return (UBYTE *)pob + pstm->stm_slOffset;
  }
  return nullptr;
}
