/*
 * Creates objects from a class name and answers class questions about handles, then declares three
 * script functions over that code. Creation finds the type, constructs through the reflection core
 * and makes a handle only once the result is known to be a CObject. Failures come back as an empty
 * handle or FALSE, so callers test the result.
 */
#include "Engine/Reflection/Calls/ObjectFactory.h"
#include "Engine/Base/Memory/Object.h"
#include "Engine/Reflection/Values/MetaPointer.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Memory/HandleTable.h"
#include "Engine/Base/Log/Log.h"

namespace {
// A class counts as its own base, and null on either side gives FALSE.
BOOL IsOfClass(CDataType *pdt, CDataType *pdtClass) {
  return pdt != nullptr && pdtClass != nullptr && (pdt == pdtClass || mdIsDerivedFrom(pdt, pdtClass));
}
}  // namespace

Handle<CObject> mdCreateObjectByClassName(const char *strClass) {
  CDataType *pdt = mdFindDataTypeByName(strClass);
  if (pdt == nullptr) {
    conWarning("obCreateObjectOfClass(): data type for class \"%1\" can't be found.\n", strClass != nullptr ? strClass : "");
    return Handle<CObject>();
  }
  CExceptionContext ec;
  CMetaPointer mp;
  mdCreateObject_t(mp, ec, pdt);
  if (ec.HasException()) {
    conWarning("%1\n", ec.GetText());
    return Handle<CObject>();
  }
  // No object and no exception is also handled; this path logs nothing.
  if (mp.mp_pvObject == nullptr) return Handle<CObject>();
  if (!IsOfClass(mp.mp_pdtDataType, mdTypeOf<CObject>())) {
    // Nothing could refer to it: a handle names only objects.
    mdDeleteObject(mp.mp_pdtDataType, mp.mp_pvObject);
    return Handle<CObject>();
  }
  return Handle<CObject>::FromValue(hndHandleFromObject(mp.mp_pvObject));
}

BOOL obIsObjectDerivedFromClassImp(Handle<CObject> hob, const IDENT &idBaseClass) {
  // Resolved before the handle, so an unknown class warns even when the object is dead.
  CDataType *pdtBase = mdFindDataType(idBaseClass);
  if (pdtBase == nullptr) {
    conWarning("obIsObjectDerivedFromClass(): Unknown class provided: %1\n", idBaseClass);
    return FALSE;
  }
  CObject *pob = hob.Get();
  return pob != nullptr && IsOfClass(pob->mdGetDataType(), pdtBase);
}

Handle<CObject> obCreateObjectOfClass(const CString &strClass) { return mdCreateObjectByClassName(strClass); }

BOOL obIsObjectDerivedFromClass(Handle<CObject> hob, IDENT idBaseClass) {
  return obIsObjectDerivedFromClassImp(hob, idBaseClass);
}

IDENT obGetClassName(Handle<CObject> hob) { return obGetClassNameOfHandle(hob.GetValue()); }

// ---- Declaration ----

namespace {
constexpr SDeclArgument _adaCreate[] = {{"CString&", "strClass"}};
constexpr SDeclArgument _adaGetClassName[] = {{mdByIndex(0), "hob"}};
constexpr SDeclArgument _adaIsDerived[] = {{mdByIndex(0), "hob"}, {"IDENT", "idBaseClass"}};

// The handle type comes first because the functions link to it by index, which binds at once. Each
// MD_FUNCTION expands to two records, a function type and its global, so the table holds seven
// records while its block indices run only from 0 to 3.
constexpr SDeclRecord _adrObjectFactory[] = {
  mdHandleType(0, "Handle<CObject>", "CObject"),
  MD_FUNCTION(1, obCreateObjectOfClass, mdByIndex(0), _adaCreate),
  MD_FUNCTION(2, obGetClassName, "IDENT", _adaGetClassName),
  MD_FUNCTION(3, obIsObjectDerivedFromClass, "BOOL", _adaIsDerived),
};
}  // namespace

MD_DECLARE_BLOCK("Core", "Reflection/ObjectFactory", _adrObjectFactory);
