/*
 * Pairs entity types with their properties types and answers lookups in both directions. Both
 * constructors enter the class in one global list and the destructor takes it out; the lookups
 * scan that list. A class is usable for component lookups once RegisterInModule, or
 * BuildComponentTable itself, has filled its table. The table is indexed by numbers that
 * mdGetComponentTypeIndex hands out on demand, so building it and reading it must use that same
 * function.
 */
#include "Engine/World/Properties/EntityClass.h"
#include "Network/Replication/ReplicatedMembers.h"
#include "Engine/World/Properties/EntityProperties.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Types/DataTypeRecords.h"
#include "Engine/Base/Memory/DeclareTypeSlot.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/Memory.h"
#include <unordered_map>

namespace {

// Every class, in order of construction. Never freed, so that classes of
// modules cleaned up at exit still find it.
CStaticStackArray<CEntityClass *> &ClassList(void) {
  // The lambda runs once, on the first call, so the list is ready even for a class constructed
  // during static initialization.
  static CStaticStackArray<CEntityClass *> *pa = [] {
    auto *paNew = new (memAllocateRaw(sizeof(CStaticStackArray<CEntityClass *>))) CStaticStackArray<CEntityClass *>;
    paNew->SetAllocationStep(16);
    return paNew;
  }();
  return *pa;
}

// Component indices kept for their data types (main thread only).
std::unordered_map<const CDataType *, INDEX> &ComponentIndices(void) {
  static std::unordered_map<const CDataType *, INDEX> map;
  return map;
}

}  // namespace

CEntityClass::CEntityClass() {
  ec_aiComponentTable.SetAllocationStep(16);
  ClassList().Push(this);
}

// Delegating to the default constructor enters the class in the list once. It is already listed,
// with both types null, while the names are being looked up.
CEntityClass::CEntityClass(const char *strEntityType, const char *strPropertiesType) : CEntityClass() {
  ec_pdtEntity = mdFindDataTypeByName(strEntityType);
  ec_pdtProperties = mdFindDataTypeByName(strPropertiesType);
}

CEntityClass::~CEntityClass() {
  ec_pdtEntity = nullptr;
  ec_pdtProperties = nullptr;
  CStaticStackArray<CEntityClass *> &apec = ClassList();
  // A class is pushed once, by the default constructor, so the search can end at the first match.
  // Leaving the entry would make later lookups read a destroyed class.
  for (INDEX i = 0; i < apec.Count(); i++) {
    if (apec[i] == this) {
      apec.RemoveAt(i);
      break;
    }
  }
  ec_aiComponentTable.Clear();
}

CDataType *CEntityClass::mdGetDataType(void) const { return mdTypeOf<CEntityClass>(); }

void CEntityClass::GetThumbnailName(CString &strOut) {
  strOut = mdGetDataTypeHint(ec_pdtProperties, "thumbnail");
}

CString CEntityClass::mdGetName(void) {
  return ec_pdtEntity != nullptr ? CString(ec_pdtEntity->GetNameText()) : CString("");
}

CEntityProperties *CEntityClass::CreateProperties(void) {
  CExceptionContext ec;
  CMetaPointer mp;
  // The base class is checked before anything is created, because the static_cast below relies on
  // it.
  if (ec_pdtProperties == nullptr || !mdIsDerivedFrom(ec_pdtProperties, mdTypeOf<CEntityProperties>())) {
    ec.SetErrorF("Cannot create objects of type %1.", ec_pdtProperties != nullptr ? ec_pdtProperties->GetNameText() : "NULL");
  } else {
    mdCreateObject_t(mp, ec, ec_pdtProperties);
  }
  // Covers two failures: a reported error, whose text is logged, and a null object without an
  // error, which gets a general text.
  if (ec.HasException() || mp.mp_pvObject == nullptr) {
    conError("%1\n", ec.HasException() ? ec.GetText() : "Cannot create the properties.");
    return nullptr;
  }
  CEntityProperties *pep = static_cast<CEntityProperties *>(mp.mp_pvObject);
  pep->ep_pecClass = this;
  // The properties object points back at this class, so a reference is added for it by hand.
  CSmartObject::AddReference(this);
  return pep;
}

// Without a module file the class is not added as a resource, but it still gets its replication
// layout and component table.
void CEntityClass::RegisterInModule(CEntityClass *pec, CResourceFile *prfModule, INDEX iID) {
  if (pec == nullptr) return;
  if (prfModule != nullptr) {
    CString strName("");
    if (pec->ec_pdtProperties != nullptr && pec->ec_pdtProperties->IsStruct()) {
      CDataType_Struct *pdts = static_cast<CDataType_Struct *>(pec->ec_pdtProperties);
      // The presence of the hint decides, not its value: an empty "thumbnail" still gives the
      // resource its display name.
      if (pdts->FindHint("thumbnail") != nullptr) strName = pdts->dtst_idDisplayName.GetName();
    }
    prfModule->AddResource(iID, strName.ConstData(), pec);
  }
  pec->ec_pnulUpdate = netGetReplicatedMembers(pec->ec_pdtEntity);
  pec->BuildComponentTable();
}

// Walks from the entity type up through its bases and records members that own a pointer to a
// struct derived from IEntityComponent. Starting from an empty table makes a repeated build give
// no leftovers. If two members have the same component type, the one met later, such as a base's,
// replaces the earlier offset.
void CEntityClass::BuildComponentTable(void) {
  ec_aiComponentTable.Clear();
  ec_aiComponentTable.SetAllocationStep(16);
  CDataType *pdtComponent = mdFindDataTypeByName("IEntityComponent");
  if (pdtComponent != nullptr && ec_pdtEntity != nullptr && ec_pdtEntity->IsStruct()) {
    for (CDataType_Struct *pdts = static_cast<CDataType_Struct *>(ec_pdtEntity); pdts != nullptr; pdts = pdts->GetBaseStruct()) {
      for (INDEX iMember = 0; iMember < pdts->dtst_ctMembers; iMember++) {
        const CDataType_StructMember &stm = pdts->dtst_astmMembers[iMember];
        if (!(stm.stm_ulFlags & MDF_OWNS)) continue;
        // Typedefs are skipped on the member and again on its target, so a component pointer
        // declared through an alias is recognized too.
        CDataType *pdtMember = mdSkipTypedefs(stm.stm_dtlType.GetDataType());
        if (pdtMember == nullptr || pdtMember->dt_slKind != DTK_POINTER) continue;
        CDataType *pdtTarget = mdSkipTypedefs(pdtMember->GetElementLink()->GetDataType());
        if (pdtTarget == nullptr || !pdtTarget->IsStruct() || !mdIsDerivedFrom(pdtTarget, pdtComponent)) continue;
        // The index belongs to the declared target type itself, not to its bases. The table grows
        // with -1 up to that index: for index 3 and an empty table, four entries are pushed and
        // the last is overwritten, giving -1, -1, -1, offset.
        const INDEX iComponent = mdGetComponentTypeIndex(pdtTarget);
        while (ec_aiComponentTable.Count() <= iComponent) ec_aiComponentTable.Push(-1);
        ec_aiComponentTable[iComponent] = stm.stm_slOffset;
      }
    }
  }
  // Keep no spare room: most classes have few components or none.
  if (ec_aiComponentTable.Count() == 0) {
    ec_aiComponentTable.Clear();
  } else {
    ec_aiComponentTable.Reallocate(ec_aiComponentTable.Count());
  }
}

// The range check also covers the -1 that mdGetComponentTypeIndex gives for null, and component
// types first numbered after this table was built.
INDEX CEntityClass::GetComponentOffset(INDEX iComponentType) const {
  if (iComponentType < 0 || iComponentType >= ec_aiComponentTable.Count()) return -1;
  return ec_aiComponentTable[iComponentType];
}

CEntityClass *CEntityClass::FindClassOfProperties(CEntityProperties *pep) {
  if (pep == nullptr) return nullptr;
  CDataType *pdt = pep->mdGetDataType();
  const CStaticStackArray<CEntityClass *> &apec = ClassList();
  for (INDEX i = 0; i < apec.Count(); i++) {
    if (apec[i]->ec_pdtProperties == pdt) return apec[i];
  }
  return nullptr;
}

// Scans from the end, unlike FindClassOfProperties. If classes A and B, constructed in that order,
// share a properties type, this returns B and FindClassOfProperties returns A.
CEntityClass *CEntityClass::GetClassOfType(CDataType *pdt) {
  if (pdt == nullptr) return nullptr;
  const CStaticStackArray<CEntityClass *> &apec = ClassList();
  for (INDEX i = apec.Count() - 1; i >= 0; i--) {
    if (apec[i]->ec_pdtEntity == pdt || apec[i]->ec_pdtProperties == pdt) return apec[i];
  }
  return nullptr;
}

const CStaticStackArray<CEntityClass *> &CEntityClass::GetClassList(void) { return ClassList(); }

INDEX mdGetComponentTypeIndex(CDataType *pdt) {
  if (pdt == nullptr) return -1;
  std::unordered_map<const CDataType *, INDEX> &map = ComponentIndices();
  auto it = map.find(pdt);
  if (it != map.end()) return it->second;
  // The map's size is the next free number, so entries must not be erased, or a number would be
  // handed out twice. Numbers follow the order of requests and hold just for the running process.
  const INDEX iIndex = (INDEX)map.size();
  map.emplace(pdt, iIndex);
  return iIndex;
}

// A missing hint and an empty one look the same to the caller. The struct check must come before
// the cast to CDataType_Struct.
CString mdGetDataTypeHint(CDataType *pdt, const char *strKey) {
  if (pdt == nullptr || !pdt->IsStruct() || strKey == nullptr || strKey[0] == 0) return CString("");
  const CDataType_Hint *phnt = static_cast<CDataType_Struct *>(pdt)->FindHint(strKey);
  return phnt != nullptr ? phnt->hnt_strValue : CString("");
}
