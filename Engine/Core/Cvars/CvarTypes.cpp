/*
 * Sorts data types into the value kinds that can be handled as plain memory or as strings, and
 * works on raw values by kind. A caller first gets the kind from cvarGetValueKind, then passes it
 * with untyped pointers to the read, copy and compare functions. These take the width from the
 * kind alone, so kind and memory must belong together. Struct types go a separate way, through
 * cvarGetStructType to the member search.
 */
#include "Engine/Core/Cvars/CvarTypes.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include <cstring>

CDataType *cvarResolveTypedefs(CDataType *pdt) {
  // A cycle of typedefs is bad data; a bounded walk ends it.
  for (INDEX iDepth = 0; pdt != nullptr && pdt->dt_slKind == DTK_TYPEDEF; iDepth++) {
    // Sixteen links are followed; a chain that is still a typedef after them gives null, as an
    // unbound one does.
    if (iDepth >= 16) return nullptr;
    pdt = static_cast<CDataType_Typedef *>(pdt)->dttd_dtlTarget.GetDataType();
  }
  return pdt;
}

ECvarValueKind cvarGetValueKind(CDataType *pdt) {
  pdt = cvarResolveTypedefs(pdt);
  if (pdt == nullptr) return CVK_NONE;
  if (pdt->dt_slKind == DTK_VALUEFIELD) return pdt->dt_slSize == 4 ? CVK_ENUM : CVK_NONE;
  if (pdt->dt_slKind != DTK_SIMPLE) return CVK_NONE;
  static const struct {
    const char *strName;
    ECvarValueKind eKind;
    SLONG slSize;
  } _aKinds[] = {
    {"UBYTE", CVK_UBYTE, 1}, {"SBYTE", CVK_SBYTE, 1}, {"UWORD", CVK_UWORD, 2}, {"SWORD", CVK_SWORD, 2},
    {"ULONG", CVK_ULONG, 4}, {"SLONG", CVK_SLONG, 4}, {"FLOAT", CVK_FLOAT, 4}, {"DOUBLE", CVK_DOUBLE, 8},
    {"CString", CVK_STRING, 4},
  };
  const char *strName = pdt->GetNameText();
  for (const auto &k : _aKinds) {
    // The name alone does not decide: a type called "UWORD" that is not 2 bytes wide gets
    // CVK_NONE, so no later read or copy uses a wrong width.
    if (strcmp(strName, k.strName) == 0) return pdt->dt_slSize == k.slSize ? k.eKind : CVK_NONE;
  }
  return CVK_NONE;
}

SLONG cvarReadInteger(ECvarValueKind eKind, const void *pvValue) {
  switch (eKind) {
    // Unsigned kinds are read as signed too: a UBYTE of 200 comes back as -56.
    case CVK_UBYTE: return (SLONG)*(const SBYTE *)pvValue;
    case CVK_SBYTE: return (SLONG)*(const SBYTE *)pvValue;
    case CVK_UWORD: return (SLONG)*(const SWORD *)pvValue;
    case CVK_SWORD: return (SLONG)*(const SWORD *)pvValue;
    case CVK_ULONG: case CVK_SLONG: case CVK_ENUM: return *(const SLONG *)pvValue;
    default: return 0;
  }
}

BOOL cvarGetIntegerRange(ECvarValueKind eKind, SLONG &slMin, SLONG &slMax) {
  switch (eKind) {
    // Takes both spellings of a byte: 200 and -56 are the same bits, and both lie within -128 to
    // 255.
    case CVK_UBYTE: slMin = -128; slMax = 255; return TRUE;
    case CVK_SBYTE: slMin = -128; slMax = 127; return TRUE;
    case CVK_UWORD: slMin = -32768; slMax = 65535; return TRUE;
    case CVK_SWORD: slMin = -32768; slMax = 32767; return TRUE;
    default: return FALSE;
  }
}

static size_t PlainSize(ECvarValueKind eKind) {
  switch (eKind) {
    case CVK_UBYTE: case CVK_SBYTE: return 1;
    case CVK_UWORD: case CVK_SWORD: return 2;
    case CVK_ULONG: case CVK_SLONG: case CVK_ENUM: case CVK_FLOAT: return 4;
    case CVK_DOUBLE: return 8;
    default: return 0;
  }
}

BOOL cvarCopyValue(ECvarValueKind eKind, void *pvTarget, const void *pvSource) {
  if (pvTarget == nullptr || pvSource == nullptr) return FALSE;
  if (eKind == CVK_STRING) {
    *(CString *)pvTarget = *(const CString *)pvSource;
    return TRUE;
  }
  const size_t size = PlainSize(eKind);
  if (size == 0) return FALSE;
  // Source and target may overlap or be the same variable.
  memmove(pvTarget, pvSource, size);
  return TRUE;
}

BOOL cvarValuesEqual(ECvarValueKind eKind, const void *pv1, const void *pv2) {
  if (eKind == CVK_STRING) return strcmp(*(const CString *)pv1, *(const CString *)pv2) == 0;
  const size_t size = PlainSize(eKind);
  // Bits are compared, not numbers: 0.0 and -0.0 differ, and a NaN equals its own copy. Unlike in
  // cvarCopyValue, both pointers must be non-null.
  return size != 0 && memcmp(pv1, pv2, size) == 0;
}

CDataType_Struct *cvarGetStructType(CDataType *pdt) {
  pdt = cvarResolveTypedefs(pdt);
  return pdt != nullptr && pdt->dt_slKind == DTK_STRUCT ? static_cast<CDataType_Struct *>(pdt) : nullptr;
}

const CDataType_StructMember *cvarFindStructMember(const CDataType_Struct *pdts, const IDENT &idMember) {
  // An empty identifier would otherwise match a member whose display name is empty.
  if (idMember.IsEmpty()) return nullptr;
  // Bounded against a cycle of bases in bad data.
  for (INDEX iDepth = 0; pdts != nullptr && iDepth < 64; iDepth++, pdts = pdts->GetBaseStruct()) {
    for (INDEX i = 0; i < pdts->dtst_ctMembers; i++) {
      const CDataType_StructMember &stm = pdts->dtst_astmMembers[i];
      if (stm.stm_idName == idMember || stm.stm_idDisplayName == idMember) return &stm;
    }
  }
  return nullptr;
}
