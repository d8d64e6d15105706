/*
 * Reduces a declared type to one VMT_ code, which argument and result conversion switch on.
 * Aliases are skipped first, then the type's kind decides, and only kinds without a code of their
 * own are looked up by name.
 */
#include "Engine/Reflection/Calls/CallTypes.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include <cstring>

CDataType *vmSkipTypeAliases(CDataType *pdt, BOOL bResult) {
  // A declared chain is short; the bound guards against a cycle.
  for (INDEX i = 0; i < 64 && pdt != nullptr; i++) {
    if (pdt->dt_slKind == DTK_TYPEDEF) {
      pdt = mdSkipTypedefs(pdt);
    } else if (pdt->dt_slKind == DTK_REFERENCE && !bResult) {
      // Typedefs and references may alternate, so the loop looks again at whatever the reference
      // leads to.
      pdt = static_cast<CDataType_Reference *>(pdt)->dtr_dtlReferenced.GetDataType();
    } else {
      return pdt;
    }
  }
  return nullptr;
}

INDEX vmClassifyType(CDataType *pdt, BOOL bResult) {
  // Only a null passed in means "no type"; a null after skipping aliases is a broken chain and
  // gives VMT_OTHER even for a result.
  if (pdt == nullptr) return bResult ? VMT_VOID : VMT_OTHER;
  pdt = vmSkipTypeAliases(pdt, bResult);
  if (pdt == nullptr) return VMT_OTHER;
  switch (pdt->dt_slKind) {
    case DTK_VOID: return VMT_VOID;
    case DTK_VALUEFIELD: return VMT_INT32;
    case DTK_HANDLE: return VMT_HANDLE;
    case DTK_POINTER:
    // A reference gets this far only for results.
    case DTK_REFERENCE: return VMT_POINTER;
    case DTK_SMARTPOINTER: return VMT_SMARTPOINTER;
    default: break;
  }
  static const struct {
    const char *strName;
    INDEX iType;
  } _atn[] = {
    {"CVariant", VMT_VARIANT}, {"CString", VMT_STRING}, {"IDENT", VMT_IDENT},
    {"UBYTE", VMT_INT8}, {"SBYTE", VMT_INT8}, {"UWORD", VMT_INT16}, {"SWORD", VMT_INT16},
    {"ULONG", VMT_INT32}, {"SLONG", VMT_INT32}, {"FLOAT", VMT_FLOAT}, {"DOUBLE", VMT_FLOAT},
    {"Vector3f", VMT_VECTOR3F}, {"Quaternion4f", VMT_QUATERNION}, {"QuatVect", VMT_QUATVECT},
  };
  const char *strName = pdt->GetNameText();
  for (const auto &tn : _atn) {
    if (strcmp(strName, tn.strName) == 0) return tn.iType;
  }
  return VMT_OTHER;
}
