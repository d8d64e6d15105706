/*
 * Works out what a metadata file records for a pointer into another file and the name it stores a
 * type under, and leads a type from the read tables back to the declaration the program uses. The
 * reader creates and deletes objects by the result of mdCurrentTypeOf, so callers must expect null
 * for a stored type that matches nothing.
 */
#include "Engine/Files/Metadata/Container/MetaFileCommon.h"
#include "Engine/Files/Metadata/ObjectGraph.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Files/Stock/ResourceProxy.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include <cstring>

BOOL mdIsProxyType(const CDataType *pdt) {
  return pdt != nullptr && strcmp(pdt->GetNameText(), "CResourceProxy") == 0;
}

SExternalReference mdDescribeExternalReference(const CMetaPointer &mpCollected) {
  SExternalReference er;
  const CMetaPointer mp = mdResolveMetaPointer(mpCollected);
  if (mp.mp_pvObject == nullptr) return er;
  if (mdIsProxyType(mp.mp_pdtDataType)) {
    const CResourceProxy *prp = static_cast<const CResourceProxy *>(mp.mp_pvObject);
    er.er_strFile = prp->rp_strFile;
    if (prp->GetFlags() & RPF_BYID) {
      er.er_iID = prp->rp_iID;
    } else {
      er.er_bByName = TRUE;
      // An ID of -1 goes with a reference by name; a null pointer has returned earlier with ID 0
      // and no file.
      er.er_iID = -1;
      er.er_strName = prp->rp_strName;
    }
  } else if (mdIsResourceObject(mp)) {
    CResource *pres = static_cast<CResource *>(mp.mp_pvObject);
    er.er_prf = pres->GetOwningFile();
    if (er.er_prf != nullptr) er.er_strFile = er.er_prf->GetName();
    er.er_iID = pres->IsInFile() ? pres->rs_iID : pres->IsExposed() ? pres->rs_iExposeID : 0;
  }
  return er;
}

CString mdStoredTypeName(CDataType *pdt) {
  if (pdt == nullptr) return CString("");
  if (pdt->dt_slKind == DTK_STRUCT) {
    const CDataType_Struct *pdts = static_cast<const CDataType_Struct *>(pdt);
    if (!pdts->dtst_idFormerName.IsEmpty()) return CString(pdts->dtst_idFormerName.GetName());
  }
  return CString(pdt->GetNameText());
}

CDataType *mdCurrentTypeOf(CDataType *pdt) {
  if (pdt == nullptr) return nullptr;
  if (!(pdt->dt_ulFlags & DTF_FROMFILE)) return pdt;
  // A description that is its own twin was matched to no declaration.
  return pdt->dt_pdtTwin != pdt ? pdt->dt_pdtTwin : nullptr;
}
