#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"

BOOL mdIsDerivedFrom(CDataType *pdtA, CDataType *pdtB) {
  if (pdtA == nullptr || pdtB == nullptr || !pdtB->IsStruct()) return FALSE;
  // A chain that loops back on itself ends after as many steps as there are
  // types; declared data never does that, but a damaged file's may.
  for (INDEX ctSteps = 0; pdtA != nullptr && pdtA->IsStruct() && ctSteps < 100000; ctSteps++) {
    if (pdtA == pdtB || pdtA == pdtB->dt_pdtTwin || pdtA->dt_pdtTwin == pdtB) return TRUE;
    pdtA = static_cast<CDataType_Struct *>(pdtA)->dtst_dtlBase.GetDataType();
  }
  return FALSE;
}

CDataType *mdFindCommonBaseClass(CDataType *pdtA, CDataType *pdtB) {
  if (pdtA == nullptr || pdtB == nullptr || !pdtA->IsStruct() || !pdtB->IsStruct()) return nullptr;
  for (INDEX ctSteps = 0; pdtA != nullptr && pdtA->IsStruct() && ctSteps < 100000; ctSteps++) {
    if (mdIsDerivedFrom(pdtB, pdtA)) return pdtA;
    pdtA = static_cast<CDataType_Struct *>(pdtA)->dtst_dtlBase.GetDataType();
  }
  return nullptr;
}

CDataType *mdSkipTypedefs(CDataType *pdt) {
  for (INDEX ctSteps = 0; pdt != nullptr && pdt->dt_slKind == DTK_TYPEDEF && ctSteps < 64; ctSteps++) {
    pdt = static_cast<CDataType_Typedef *>(pdt)->dttd_dtlTarget.GetDataType();
  }
  return pdt;
}
