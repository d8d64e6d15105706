/*
 * Turns the display text of an enumeration entry into its number by searching the entries of the
 * type registered under the given name.
 */
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Base/Text/StringFunctions.h"

BOOL mdFindEnumValueByText(const IDENT &idType, const char *strText, SLONG &slValue) {
  CDataType *pdt = mdFindDataType(idType);
  if (pdt == nullptr || pdt->dt_slKind != DTK_VALUEFIELD || strText == nullptr) return FALSE;
  const CDataType_ValueField *pdtvf = static_cast<CDataType_ValueField *>(pdt);
  for (INDEX i = 0; i < pdtvf->dtvf_ctEntries; i++) {
    const CDataType_ValueFieldEntry &vfe = pdtvf->dtvf_avfeEntries[i];
    // Letter case is ignored and the first match wins; without a match slValue stays as it was.
    if (strCompareNoCase(vfe.vfe_strDisplayText, strText) == 0) {
      slValue = vfe.vfe_slValue;
      return TRUE;
    }
  }
  return FALSE;
}
