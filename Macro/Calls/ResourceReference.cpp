#include "Macro/Calls/ResourceReference.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/Resources/Resource.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Files/Stock/ResourceObtain.h"

CString macJoinResourceReference(const CString &strFile, const CString &strResource) {
  if (strResource.IsEmpty()) return strFile;
  return strFile + "|" + strResource;
}

CString macGetResourceReference(CResource *pres) {
  if (pres == nullptr) return CString();
  const CString strName = pres->GetName();
  const CString strFile = pres->GetFileName();
  CResourceFile *prf = pres->GetFile();
  // A resource without a name (one a level keeps beside its world) is known
  // in its file by its ID alone; the file name by itself would name the
  // file's default resource instead.
  if (strName.IsEmpty() && !strFile.IsEmpty() && prf != nullptr && pres->rs_iID != prf->rf_iDefaultID) {
    return macJoinResourceReference(strFile, CString::PrintF("#%1", pres->rs_iID));
  }
  return macJoinResourceReference(strFile, strName);
}

void macSplitResourceReference(const CString &strReference, CString &strFile, CString &strResource) {
  strResource = strReference;
  strFile = CString::SplitAtFirst(strResource, "|");
}

INDEX macReferencedResourceID(const CString &strResource) {
  const char *pch = strResource.ConstData();
  if (pch[0] != '#' || pch[1] == 0) return -1;
  // Decimal digits only, and no more than an ID can hold.
  INDEX iID = 0;
  for (pch++; *pch != 0; pch++) {
    if (*pch < '0' || *pch > '9' || iID > 99999999) return -1;
    iID = iID * 10 + (*pch - '0');
  }
  return iID;
}

BOOL macObtainReferencedResource(Ptr<CResource> &pres, CDataType *pdtType, INDEX iKind, const CString &strReference) {
  pres = nullptr;
  if (strReference.IsEmpty()) return TRUE;
  CString strFile, strName;
  macSplitResourceReference(strReference, strFile, strName);
  if (!filIsContentPath(strFile.ConstData()) || pdtType == nullptr) return FALSE;
  const INDEX iID = macReferencedResourceID(strName);
  if (iID >= 0) {
    resObtainResourceByID(pres, pdtType, iKind, TRUE, TRUE, 3, strFile.ConstData(), iID);
  } else {
    resObtainResource(pres, pdtType, iKind, TRUE, TRUE, 3, strFile.ConstData(), strName.ConstData());
  }
  return TRUE;
}
