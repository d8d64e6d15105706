#pragma once
// Small factories for the reflection tests: types are made in the engine
// heap like declared ones and, unless asked otherwise, registered. Every
// test names its types with its own prefix, since the registry is global.

#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Base/Memory/MemoryArrays.h"
#include <initializer_list>
#include <string>
#include <vector>

namespace rtt {

inline CDataType_Simple *Simple(const char *strName, SLONG slSize, ULONG ulFlags = DTF_PLAIN,
                                CDataTypeFunctions *pdtf = nullptr, BOOL bRegister = TRUE) {
  CDataType_Simple *pdt = new (nullptr) CDataType_Simple(IDENT(strName), 1, pdtf, slSize, ulFlags, slSize);
  if (bRegister) mdRegisterDataType(pdt);
  return pdt;
}

// One member: type by name, member name, offset, flags.
struct SMember {
  const char *m_strType;
  const char *m_strName;
  SLONG m_slOffset;
  ULONG m_ulFlags;
  CDataType *m_pdtType = nullptr;  // when set, a link by pointer instead
};

inline CDataType_Struct *Struct(const char *strName, SLONG slSize, const char *strBase,
                                std::initializer_list<SMember> amMembers, ULONG ulDeclaredBits = 0,
                                CDataTypeFunctions *pdtf = nullptr, const char *strFormerName = "",
                                BOOL bRegister = TRUE) {
  const INDEX ctMembers = (INDEX)amMembers.size();
  CDataType_StructMember *astm =
    ctMembers > 0 ? memNewArray<CDataType_StructMember>(ctMembers, nullptr) : nullptr;
  INDEX i = 0;
  for (const SMember &m : amMembers) {
    CDataType_StructMember &stm = astm[i++];
    stm.stm_dtlType = m.m_pdtType != nullptr ? SDataTypeLink(m.m_pdtType) : SDataTypeLink(m.m_strType);
    stm.stm_idName = IDENT(m.m_strName);
    stm.stm_slOffset = m.m_slOffset;
    stm.stm_ulFlags = m.m_ulFlags;
  }
  CDataType_Struct *pdt = new (nullptr) CDataType_Struct(
    IDENT(strName), 1, pdtf, slSize, 0, SDataTypeLink(strBase), IDENT(), IDENT(strFormerName),
    ctMembers, astm, 0, nullptr, 0, nullptr, ulDeclaredBits);
  if (bRegister) mdRegisterDataType(pdt);
  return pdt;
}

// Gives a class its methods: function types owned by the class.
inline void Methods(CDataType_Struct *pdts, std::initializer_list<const char *> astrNames) {
  pdts->dtst_ctMethods = (INDEX)astrNames.size();
  pdts->dtst_adtlMethods = memNewArray<SDataTypeLink>(pdts->dtst_ctMethods, nullptr);
  INDEX i = 0;
  for (const char *strName : astrNames) {
    CDataType_Function *pdtf = new (nullptr) CDataType_Function(
      IDENT(strName), 0, nullptr, 0, 0, SDataTypeLink(pdts), SDataTypeLink(pdts), 0, nullptr);
    pdts->dtst_adtlMethods[i++] = SDataTypeLink(pdtf);
  }
}

template<class T> T *LinkKind(const char *strName, SLONG slSize, const SDataTypeLink &dtl, BOOL bRegister = TRUE) {
  T *pdt = new (nullptr) T(IDENT(strName), 0, nullptr, slSize, 0, dtl);
  if (bRegister) mdRegisterDataType(pdt);
  return pdt;
}

inline CDataType_Array *Array(const char *strName, const SDataTypeLink &dtl, std::initializer_list<SLONG> aslDims) {
  SLONG *asl = memNewArray<SLONG>((INDEX)aslDims.size(), nullptr);
  INDEX i = 0;
  for (SLONG sl : aslDims) asl[i++] = sl;
  CDataType_Array *pdt = new (nullptr) CDataType_Array(IDENT(strName), 0, nullptr, 0, 0, dtl, (INDEX)aslDims.size(), asl);
  mdRegisterDataType(pdt);
  return pdt;
}

// An operation table with dummy functions at the given bits.
inline void DummyOperation(void) {}
inline CDataTypeFunctions *Operations(ULONG ulBits) {
  CDataTypeFunctions *pdtf = new (nullptr) CDataTypeFunctions;
  for (INDEX i = 0; i < DTO_COUNT; i++) {
    if (ulBits & DTOB(i)) pdtf->dtf_apfOperations[i] = mdOperation(&DummyOperation);
  }
  return pdtf;
}

}  // namespace rtt
