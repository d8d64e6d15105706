#include "Macro/Calls/ResourceReference.h"
#include "Engine/Files/Resources/Resource.h"

CString macJoinResourceReference(const CString &strFile, const CString &strResource) {
  if (strResource.IsEmpty()) return strFile;
  return strFile + "|" + strResource;
}

CString macGetResourceReference(CResource *pres) {
  if (pres == nullptr) return CString();
  return macJoinResourceReference(pres->GetFileName(), pres->GetName());
}

void macSplitResourceReference(const CString &strReference, CString &strFile, CString &strResource) {
  strResource = strReference;
  strFile = CString::SplitAtFirst(strResource, "|");
}
