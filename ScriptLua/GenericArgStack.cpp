/*
 * Keeps the arguments and results of a call as one list of variants that grows at the end. A push
 * wraps its value in a variant implementation, and the list takes that over, usually through one
 * shared helper; the gets resolve their position in a common lookup and fall back to a neutral
 * value when it finds nothing. Values known only by their data type take one of three forms: an
 * integer, an array of handles or a list of floats. Reading such a value back depends on the same
 * choice of form, so the typed push and the typed get must change together. The declarations at
 * the end describe the class and its list to the reflection system.
 */
#include "ScriptLua/GenericArgStack.h"
#include "Engine/Reflection/Variant/VariantImp.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Base/Log/Log.h"
#include <cstring>

namespace {

#define GAS_ALLOCATION_STEP 16

void LogUnknownType(void) { conError("Unknown type couldn't be recognized\n"); }

// The container's element type, for the handles of its objects.
CDataType *ContainerElement(CDataType *pdt) {
  // The cast holds only for a type whose kind is DTK_CDYNAMICCONTAINER, so callers test dt_slKind
  // first.
  return static_cast<CDataType_CDynamicContainer *>(pdt)->dtdc_dtlElement.GetDataType();
}

// Every dynamic container has the same layout in memory: a list of pointers.
typedef CStaticStackArray<void *> CPointerList;

// Appends a variant that adopts the implementation: one allocation a push,
// where a pushed empty variant and an assignment would make three (the
// empty one, the value and its clone) and free two. Remote calls and
// scripts push on every call.
void PushAdopted(CStaticStackArray<CVariant> &avnt, CVariantImp *pvi) {
  // Room has to exist before the placement new, which writes to raw memory just past the last
  // entry. With three entries the new variant is built in slot 3, and only then does the count
  // become 4.
  avnt.Reserve(1);
  // The variant takes over pvi, so the implementation must be one that nothing else owns.
  new (&avnt.sa_pItems[avnt.sa_ctCount]) CVariant(pvi);
  avnt.sa_ctCount++;
}

}  // namespace

CGenericArgStack::CGenericArgStack() { gas_avnt.SetAllocationStep(GAS_ALLOCATION_STEP); }

CGenericArgStack::~CGenericArgStack() { gas_avnt.Clear(); }

CDataType *CGenericArgStack::mdGetDataType(void) const { return mdTypeOf<CGenericArgStack>(); }

void CGenericArgStack::PushINDEX(INDEX i) { PushAdopted(gas_avnt, mdNewVariantImp<CVariantImpINDEX>(i)); }
// Small integers are stored in the same variant kind as INDEX, so an argument pushed as SWORD or
// SBYTE can be read with GetINDEX as well.
void CGenericArgStack::PushSWORD(SWORD sw) { PushAdopted(gas_avnt, mdNewVariantImp<CVariantImpINDEX>(sw)); }
void CGenericArgStack::PushSBYTE(SBYTE sb) { PushAdopted(gas_avnt, mdNewVariantImp<CVariantImpINDEX>(sb)); }
void CGenericArgStack::PushFLOAT(FLOAT f) { PushAdopted(gas_avnt, mdNewVariantImp<CVariantImpFLOAT>(f)); }
void CGenericArgStack::PushCString(const CString &str) { PushString(str.ConstData()); }
void CGenericArgStack::PushString(const char *str) {
  // A null text is stored as an empty one, so a reader can't tell the two apart.
  PushAdopted(gas_avnt, mdNewVariantImp<CVariantImpString>(str != nullptr ? str : ""));
}
// The clone gives the list an implementation of its own; adopting the caller's would leave two
// variants owning one object.
void CGenericArgStack::PushVariant(const CVariant &vnt) { PushAdopted(gas_avnt, vnt.vnt_pviVariantImp->Clone()); }
void CGenericArgStack::PushVector3f(const Vector3f &v) { PushAdopted(gas_avnt, mdNewVariantImp<CVariantImpV3f>(v)); }
void CGenericArgStack::PushQuaternion(const Quaternion &q) { PushAdopted(gas_avnt, mdNewVariantImp<CVariantImpQ>(q)); }
void CGenericArgStack::PushQuatVect(const QuatVect &qv) { PushAdopted(gas_avnt, mdNewVariantImp<CVariantImpQV>(qv)); }
void CGenericArgStack::PushHandle(const CMetaHandle &mh) { PushAdopted(gas_avnt, mdNewVariantImp<CVariantImpHANDLE>(mh)); }
void CGenericArgStack::PushPointer(const CMetaPointer &mp) {
  PushAdopted(gas_avnt, mdNewVariantImp<CVariantImpMetaPointer>(mp));
}

void CGenericArgStack::PushResource(CSmartObject *psoResource) {
  // The entry is added before any test, which is what leaves an empty variant behind when the
  // object is refused. The reference stays good because nothing else is pushed before the
  // assignment.
  CVariant &vnt = gas_avnt.Push();
  // The base type is found by name at each push. If no such type is found, even a real resource
  // leaves the empty variant.
  CDataType *pdtResource = mdFindDataTypeByName("CResource");
  if (psoResource != nullptr && pdtResource != nullptr && mdIsDerivedFrom(psoResource->mdGetDataType(), pdtResource)) {
    vnt = CVariant::FromResourcePointer(psoResource);
  }
}

// Picks the form by the kind of the type. A null value fails the first two tests and ends in the
// last branch with a field count of 0, so it is logged like an unknown type.
void CGenericArgStack::PushTyped(CDataType *pdt, const void *pvValue) {
  if (pdt != nullptr && pvValue != nullptr && pdt->dt_slKind == DTK_VALUEFIELD) {
    PushINDEX(*static_cast<const INDEX *>(pvValue));
  } else if (pdt != nullptr && pvValue != nullptr && pdt->dt_slKind == DTK_CDYNAMICCONTAINER) {
    CDataType *pdtElement = ContainerElement(pdt);
    // Reading any container through this cast relies on the common pointer list layout described
    // at CPointerList.
    const CPointerList &apv = *static_cast<const CPointerList *>(pvValue);
    CStaticStackArray<CMetaHandle> amh;
    amh.SetAllocationStep(GAS_ALLOCATION_STEP);
    // Each handle carries the container's element type, not the type of the object itself.
    for (INDEX i = 0; i < apv.Count(); i++) amh.Push(CMetaHandle(apv[i], pdtElement));
    // The whole container takes one position, and an empty container still takes one, with an
    // empty array.
    gas_avnt.Push() = CVariant::FromMetaHandleArray(amh);
  } else {
    SLONG aslOffsets[SCR_MAX_FLOAT_FIELDS];
    const INDEX ct = pvValue != nullptr ? scrGetFloatFields(pdt, aslOffsets) : 0;
    // Returning here leaves the list as it was: no entry is appended for a value that can't be
    // represented.
    if (ct == 0) {
      LogUnknownType();
      return;
    }
    // A list of its numbers in member order.
    CVariantImpVariantList *pvi = mdNewVariantImp<CVariantImpVariantList>();
    for (INDEX i = 0; i < ct; i++) {
      FLOAT f;
      // The fields are reached by byte offset, as the type is known only at run time. Offsets 0, 4
      // and 8, for example, give a list of three floats in that order, which GetTyped writes back
      // through the same offsets.
      memcpy(&f, static_cast<const UBYTE *>(pvValue) + aslOffsets[i], sizeof(f));
      pvi->vi_vlList.vl_avnt.Push() = CVariant::FromFloat(f);
    }
    gas_avnt.Push() = CVariant(pvi);
  }
}

// A negative position counts back from the end. With three entries, -1 gives index 2 and -3 gives
// index 0, while -4 becomes -1 and is refused, as is 3. The pointer leads into the list's own
// storage, so don't keep it across a push, which may move the entries.
const CVariant *CGenericArgStack::GetAt(INDEX iArgument) const {
  const INDEX ct = gas_avnt.Count();
  const INDEX i = iArgument < 0 ? ct + iArgument : iArgument;
  return i >= 0 && i < ct ? &gas_avnt[i] : nullptr;
}

INDEX CGenericArgStack::GetINDEX(INDEX iArgument) {
  const CVariant *pvnt = GetAt(iArgument);
  return pvnt != nullptr ? GetVariantInt(*pvnt) : 0;
}
// The integer is narrowed by a plain cast without a range check, so a number too large for the
// smaller type comes back changed.
SWORD CGenericArgStack::GetSWORD(INDEX iArgument) { return (SWORD)GetINDEX(iArgument); }
SBYTE CGenericArgStack::GetSBYTE(INDEX iArgument) { return (SBYTE)GetINDEX(iArgument); }

FLOAT CGenericArgStack::GetFLOAT(INDEX iArgument) {
  const CVariant *pvnt = GetAt(iArgument);
  return pvnt != nullptr ? pvnt->GetFLOAT() : 0.0f;
}

IDENT CGenericArgStack::GetIDENT(INDEX iArgument) {
  // A position outside the list gives an empty string here, so it ends as a default IDENT just as
  // an empty text does.
  const CString str = GetString(iArgument);
  return str.IsEmpty() ? IDENT() : IDENT(str);
}

CString CGenericArgStack::GetString(INDEX iArgument) {
  const CVariant *pvnt = GetAt(iArgument);
  return pvnt != nullptr ? pvnt->GetString() : CString();
}

CVariant CGenericArgStack::GetVariant(INDEX iArgument) {
  const CVariant *pvnt = GetAt(iArgument);
  return pvnt != nullptr ? *pvnt : CVariant();
}

// Outside the list the math values are all zeros (not the identity).
Vector3f CGenericArgStack::GetVector3f(INDEX iArgument) {
  const CVariant *pvnt = GetAt(iArgument);
  return pvnt != nullptr ? pvnt->GetVector3f() : Vector3f(0, 0, 0);
}

Quaternion CGenericArgStack::GetQuaternion(INDEX iArgument) {
  const CVariant *pvnt = GetAt(iArgument);
  return pvnt != nullptr ? pvnt->GetQuaternion() : Quaternion(0, 0, 0, 0);
}

QuatVect CGenericArgStack::GetQuatVect(INDEX iArgument) {
  const CVariant *pvnt = GetAt(iArgument);
  return pvnt != nullptr ? pvnt->GetQuatVect() : QuatVect(Quaternion(0, 0, 0, 0), Vector3f(0, 0, 0));
}

CMetaHandle CGenericArgStack::GetMetaHandle(INDEX iArgument) {
  const CVariant *pvnt = GetAt(iArgument);
  return pvnt != nullptr ? pvnt->GetMetaHandle() : CMetaHandle();
}

CMetaPointer CGenericArgStack::GetMetaPointer(INDEX iArgument) {
  const CVariant *pvnt = GetAt(iArgument);
  return pvnt != nullptr ? pvnt->GetMetaPointer() : CMetaPointer();
}

Ptr<CSmartObject> CGenericArgStack::GetResource(INDEX iArgument) {
  const CVariant *pvnt = GetAt(iArgument);
  // Reading the counted pointer moves a replaced resource to its successor.
  return pvnt != nullptr ? pvnt->GetResource() : Ptr<CSmartObject>();
}

// Mirrors PushTyped. A position outside the list sets an enumeration to 0, whereas a container or
// a value made of floats is then left untouched.
void CGenericArgStack::GetTyped(INDEX iArgument, CDataType *pdt, void *pvValue) {
  if (pdt != nullptr && pvValue != nullptr && pdt->dt_slKind == DTK_VALUEFIELD) {
    *static_cast<INDEX *>(pvValue) = GetINDEX(iArgument);
  } else if (pdt != nullptr && pvValue != nullptr && pdt->dt_slKind == DTK_CDYNAMICCONTAINER) {
    const CVariant *pvnt = GetAt(iArgument);
    if (pvnt == nullptr) return;
    CDataType *pdtElement = ContainerElement(pdt);
    CPointerList &apv = *static_cast<CPointerList *>(pvValue);
    const CStaticStackArray<CMetaHandle> amh = pvnt->GetMetaHandleArray();
    // Objects are appended after whatever the container already holds.
    for (INDEX i = 0; i < amh.Count(); i++) {
      void *pvObject = amh[i].GetObject();
      CDataType *pdtHandle = amh[i].mh_pdtDataType;
      // Handles without a live object or a type are passed over, so the container may gain fewer
      // objects than the array has handles, and their indices need not match.
      if (pvObject == nullptr || pdtHandle == nullptr || pdtElement == nullptr) continue;
      if (pdtHandle == pdtElement || mdIsDerivedFrom(pdtHandle, pdtElement)) apv.Push(pvObject);
    }
  } else {
    SLONG aslOffsets[SCR_MAX_FLOAT_FIELDS];
    const INDEX ct = pvValue != nullptr ? scrGetFloatFields(pdt, aslOffsets) : 0;
    if (ct == 0) {
      LogUnknownType();
      return;
    }
    // Only a list of as many numbers gives the value; anything else leaves it.
    const CVariant *pvnt = GetAt(iArgument);
    const CVariantImpVariantList *pvi =
      pvnt != nullptr ? mdAsVariantKind<CVariantImpVariantList>(pvnt->vnt_pviVariantImp) : nullptr;
    // The count is checked before the first write, so the value is never filled in part: a list of
    // two numbers for a type with three float fields changes nothing.
    if (pvi == nullptr || pvi->vi_vlList.vl_avnt.Count() != ct) return;
    for (INDEX iField = 0; iField < ct; iField++) {
      const FLOAT f = pvi->vi_vlList.vl_avnt[iField].GetFLOAT();
      memcpy(static_cast<UBYTE *>(pvValue) + aslOffsets[iField], &f, sizeof(f));
    }
  }
}

void CGenericArgStack::GetTypedContainer(INDEX, CDataType *, void *) { LogUnknownType(); }

// ---- Declaration ----

namespace {
// mdByIndex(0) refers to the array type that the records below declare with index 0, so the two
// numbers must stay in step.
constexpr SDeclMember _admGenericArgStack[] = {
  MD_MEMBER(CGenericArgStack, gas_avnt, mdByIndex(0)).Flags(MDF_OWNS),
};
constexpr SDeclRecord _adrGenericArgStack[] = {
  mdStaticStackArrayType(0, "CStaticStackArray<CVariant>", "CVariant"),
  mdStruct<IArgumentStack>("IArgumentStack"),
  mdStruct<CGenericArgStack>("CGenericArgStack").Base("IArgumentStack").Members(_admGenericArgStack),
};
}  // namespace

MD_DECLARE_BLOCK("Core", "ScriptLua/GenericArgStack", _adrGenericArgStack);
