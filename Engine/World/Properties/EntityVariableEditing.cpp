/*
 * Finds, names and classifies entries of a variable list, searching it linearly by name. Values
 * fall into three kinds: a single handle, a group of handles, and plain values, which refer to
 * nothing. Handles are resolved through evaReferredProperties, so one that is dead or of another
 * class counts as no reference throughout.
 */
#include "Engine/World/Properties/EntityVariableEditing.h"
#include "Engine/World/Properties/EntityProperties.h"
#include "Engine/World/Properties/EntityClass.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Base/Text/String.h"
#include <cstdio>
#include <string>

CEntityPropertyVariable *evaFindVariable(CEntityVariableList &aepv, const IDENT &idName) {
  for (INDEX i = 0; i < aepv.Count(); i++) {
    // The first match wins; evaObtainVariable keeps names unique by searching before it appends.
    if (aepv[i].epv_idVar == idName) return &aepv[i];
  }
  return nullptr;
}

CEntityPropertyVariable &evaObtainVariable(CEntityVariableList &aepv, const IDENT &idName) {
  if (CEntityPropertyVariable *pepv = evaFindVariable(aepv, idName)) return *pepv;
  CEntityPropertyVariable &epv = aepv.Push();
  // The new slot is overwritten with a default entry, so the result does not depend on what Push
  // left in it.
  epv = CEntityPropertyVariable();
  epv.epv_idVar = idName;
  return epv;
}

CEntityProperties *evaReferredProperties(const CMetaHandle &mh, CDataType *pdtExpected) {
  const CMetaPointer mp = mh.GetMetaPointer();
  if (mp.mp_pvObject == nullptr || mp.mp_pdtDataType == nullptr) return nullptr;
  // The class must be tested before the cast, which checks nothing itself.
  if (!mdIsDerivedFrom(mp.mp_pdtDataType, pdtExpected)) return nullptr;
  return static_cast<CEntityProperties *>(mp.mp_pvObject);
}

namespace {

// Whether a candidate name may be given: no variable has it, or the one that
// has it already refers to the same object.
BOOL EvaNameIsFree(CEntityVariableList &aepv, const IDENT &idName, CEntityProperties *pepSame, CDataType *pdtExpected) {
  CEntityPropertyVariable *pepv = evaFindVariable(aepv, idName);
  if (pepv == nullptr) return TRUE;
  // A plain value or a group under that name makes it taken, whatever object is being named.
  if (pepSame == nullptr || !pepv->epv_vntValue.IsHandle()) return FALSE;
  return evaReferredProperties(pepv->epv_vntValue.GetMetaHandle(), pdtExpected) == pepSame;
}

}  // namespace

IDENT evaMakeVariableName(CEntityVariableList &aepv, const CVariant &vnt, CDataType *pdtExpected) {
  if (vnt.IsMetaHandleArray()) {
    for (INDEX i = 1; i <= 99; i++) {
      char achName[16];
      snprintf(achName, sizeof(achName), "Group_%02d", (int)i);
      const IDENT id(achName);
      // The lowest free number is used: with Group_01 and Group_03 present the answer is Group_02.
      // When all 99 are taken the name is empty.
      if (evaFindVariable(aepv, id) == nullptr) return id;
    }
    return IDENT();
  }
  if (!vnt.IsHandle()) return IDENT();
  CEntityProperties *pep = evaReferredProperties(vnt.GetMetaHandle(), pdtExpected);
  if (pep == nullptr) return IDENT();
  std::string strName;
  for (const char *pch = pep->ep_strName.ConstData(); *pch != 0; pch++) {
    if (*pch != ' ') strName += *pch;
  }
  // A name made only of spaces ends up empty here and yields no variable name.
  if (strName.empty()) return IDENT();
  const IDENT idPlain(strName.c_str());
  // An object that already has a variable of this name gets the same name back, so dragging it
  // again leads to the existing entry instead of a numbered second one.
  if (EvaNameIsFree(aepv, idPlain, pep, pdtExpected)) return idPlain;
  for (INDEX i = 1; i <= 99; i++) {
    char achNumber[8];
    snprintf(achNumber, sizeof(achNumber), "_%02d", (int)i);
    const IDENT id((strName + achNumber).c_str());
    if (EvaNameIsFree(aepv, id, pep, pdtExpected)) return id;
  }
  return IDENT();
}

namespace {

// The entity class of live properties, or null.
CDataType *EvaEntityClassOf(CEntityProperties *pep) {
  if (pep == nullptr) return nullptr;
  CEntityClass *pec = pep->ep_pecClass.Get();
  // Falls back on the linked class as CreateEntity does, but without storing it, so asking for a
  // type changes nothing.
  if (pec == nullptr) pec = pep->GetLinkedClass();
  return pec != nullptr ? pec->ec_pdtEntity : nullptr;
}

}  // namespace

CDataType *evaGetVariableType(CEntityVariableList &aepv, const IDENT &idName, CDataType *pdtExpected) {
  CEntityPropertyVariable *pepv = evaFindVariable(aepv, idName);
  if (pepv == nullptr) return nullptr;
  const CVariant &vnt = pepv->epv_vntValue;
  if (vnt.IsHandle()) {
    CDataType *pdt = EvaEntityClassOf(evaReferredProperties(vnt.GetMetaHandle(), pdtExpected));
    return pdt != nullptr ? pdt : pepv->epv_pdtDeclaredType;
  }
  if (vnt.IsMetaHandleArray()) {
    const CStaticStackArray<CMetaHandle> amh = vnt.GetMetaHandleArray();
    CDataType *pdtCommon = nullptr;
    for (INDEX i = 0; i < amh.Count(); i++) {
      CDataType *pdt = EvaEntityClassOf(evaReferredProperties(amh[i], pdtExpected));
      // Members that do not resolve are skipped rather than spoiling the group's type.
      if (pdt == nullptr) continue;
      // The common class is narrowed member by member: it starts as the first class found, then
      // becomes the base shared with each next one. Without a shared base the declared type
      // answers.
      pdtCommon = pdtCommon == nullptr ? pdt : mdFindCommonBaseClass(pdtCommon, pdt);
      if (pdtCommon == nullptr) return pepv->epv_pdtDeclaredType;
    }
    return pdtCommon != nullptr ? pdtCommon : pepv->epv_pdtDeclaredType;
  }
  return nullptr;
}

BOOL evaIsVariableSelected(CEntityVariableList &aepv, const IDENT &idName, CDataType *pdtExpected,
                           const std::function<BOOL(CObject *)> &fnIsSelected) {
  CEntityPropertyVariable *pepv = evaFindVariable(aepv, idName);
  // An empty function object must not be called, so it counts as nothing selected.
  if (pepv == nullptr || !fnIsSelected) return FALSE;
  const CVariant &vnt = pepv->epv_vntValue;
  if (vnt.IsHandle()) {
    CEntityProperties *pep = evaReferredProperties(vnt.GetMetaHandle(), pdtExpected);
    return pep != nullptr && fnIsSelected(pep);
  }
  if (vnt.IsMetaHandleArray()) {
    const CStaticStackArray<CMetaHandle> amh = vnt.GetMetaHandleArray();
    for (INDEX i = 0; i < amh.Count(); i++) {
      CEntityProperties *pep = evaReferredProperties(amh[i], pdtExpected);
      if (pep != nullptr && fnIsSelected(pep)) return TRUE;
    }
  }
  return FALSE;
}
