/*
 * Finds a member by name through an object's reflected type and returns its address once its type
 * has been checked. The search climbs from the object's own class through its bases, and
 * IsOfRequiredType judges the first match.
 */
#include "Engine/Model/MemberOfType.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Types/DataTypeRecords.h"
#include "Engine/Base/Memory/Object.h"
#include "Engine/Reflection/Types/TypeRelations.h"

// Whether a value of type pdtMember can be read as one of pdtRequired: the
// same type (or its twin), a class derived from it, or a pointer to such a
// class.
static BOOL IsOfRequiredType(CDataType *pdtMember, CDataType *pdtRequired) {
  pdtMember = mdSkipTypedefs(pdtMember);
  pdtRequired = mdSkipTypedefs(pdtRequired);
  if (pdtMember == nullptr || pdtRequired == nullptr) return FALSE;
  // The twin is looked up from the member's side only.
  if (pdtMember == pdtRequired || pdtMember->dt_pdtTwin == pdtRequired) return TRUE;
  if (mdIsDerivedFrom(pdtMember, pdtRequired)) return TRUE;
  // Compares one level of pointer: a pointer to a derived class passes where a pointer to its base
  // is wanted.
  if (pdtMember->dt_slKind == DTK_POINTER && pdtRequired->dt_slKind == DTK_POINTER) {
    CDataType *pdtPointee = mdSkipTypedefs(pdtMember->GetElementLink()->GetDataType());
    CDataType *pdtWanted = mdSkipTypedefs(pdtRequired->GetElementLink()->GetDataType());
    if (pdtPointee != nullptr && pdtWanted != nullptr) {
      return pdtPointee == pdtWanted || mdIsDerivedFrom(pdtPointee, pdtWanted);
    }
  }
  return FALSE;
}

void *mdFindMemberOfType(CObject *pob, const char *strMember, CDataType *pdtRequired) {
  if (pob == nullptr || strMember == nullptr || strMember[0] == 0) return nullptr;
  CDataType *pdtObject = pob->mdGetDataType();
  if (pdtObject == nullptr || !pdtObject->IsStruct()) return nullptr;
  const IDENT idMember(strMember);
  for (CDataType_Struct *pdts = static_cast<CDataType_Struct *>(pdtObject); pdts != nullptr;
       pdts = pdts->GetBaseStruct()) {
    CDataType_StructMember *pstm = pdts->FindOwnMember(idMember);
    if (pstm == nullptr) continue;
    // The nearest match decides: a member of the wrong type in a derived class ends the search,
    // even if a base has a fitting one of the same name. A null pdtRequired always lands here.
    if (!IsOfRequiredType(pstm->stm_dtlType.GetDataType(), pdtRequired)) {
      conError("Attribute %1::%2 is not of requested type (%3)\n", pdtObject->GetNameText(), strMember,
               pdtRequired != nullptr ? pdtRequired->GetNameText() : "");
      return nullptr;
    }
    return (UBYTE *)pob + pstm->stm_slOffset;
  }
  return nullptr;
}
