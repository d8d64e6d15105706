#pragma once
// Debug values: numbers and texts that code shows by name in the debug
// panel while it runs. A caller does not keep the object; it asks for it
// every frame by its key (owner, category, name) and the accessor finds it in
// the one global list of debug objects or makes it at the list's end, then
// stores the value. The search compares the object's class too, so one key
// used for two kinds gives two objects. The list owns its objects. Main
// thread only.

#include "Debug/Objects/DebugObjects.h"
#include <typeinfo>

class CDebugString : public CDebugObject {
public:
  CDataType *mdGetDataType(void) const override;
  CString ds_strValue;
  void GetInfoLine(CString &strLine) const override;
};
class CDebugIndex : public CDebugObject {
public:
  CDataType *mdGetDataType(void) const override;
  INDEX di_iValue = 0;
  void GetInfoLine(CString &strLine) const override;
};
// "True" or "False".
class CDebugBool : public CDebugObject {
public:
  CDataType *mdGetDataType(void) const override;
  BOOL db_bValue = FALSE;
  void GetInfoLine(CString &strLine) const override;
};
class CDebugFloat : public CDebugObject {
public:
  CDataType *mdGetDataType(void) const override;
  FLOAT df_fValue = 0.0f;
  void GetInfoLine(CString &strLine) const override;
};
// "x y z".
class CDebugVector3f : public CDebugObject {
public:
  CDataType *mdGetDataType(void) const override;
  Vector3f dv3_vValue = Vector3f(0, 0, 0);
  void GetInfoLine(CString &strLine) const override;
};
// Angles are kept in radians and shown in degrees with two decimals.
class CDebugAngle : public CDebugObject {
public:
  CDataType *mdGetDataType(void) const override;
  FLOAT da_fValue = 0.0f;
  void GetInfoLine(CString &strLine) const override;
};
class CDebugAngle3f : public CDebugObject {
public:
  CDataType *mdGetDataType(void) const override;
  Vector3f da3_vValue = Vector3f(0, 0, 0);
  void GetInfoLine(CString &strLine) const override;
};
// "Pos: x y z Euler: h p b".
class CDebugQuatVect : public CDebugObject {
public:
  CDataType *mdGetDataType(void) const override;
  QuatVect dqv_qvValue = QuatVect::Identity();
  void GetInfoLine(CString &strLine) const override;
};

// Whether the debug configuration allows debug output; false without one.
BOOL dbgIsDebuggingAllowed(void);

// The accessors: the object of the key and kind, made and listed on first
// use; its value set (flags, label flag, text, colours and life time of a
// found object stay).
CDebugString *dbgGetDebugString(const CMetaHandle &mhOwner, IDENT idCategory, const CString &strName,
                                const CString &strValue);
CDebugIndex *dbgGetDebugIndex(const CMetaHandle &mhOwner, IDENT idCategory, const CString &strName, INDEX iValue);
CDebugBool *dbgGetDebugBool(const CMetaHandle &mhOwner, IDENT idCategory, const CString &strName, BOOL bValue);
CDebugFloat *dbgGetDebugFloat(const CMetaHandle &mhOwner, IDENT idCategory, const CString &strName, FLOAT fValue);
CDebugVector3f *dbgGetDebugVector3f(const CMetaHandle &mhOwner, IDENT idCategory, const CString &strName,
                                    const Vector3f &vValue);
CDebugAngle *dbgGetDebugAngle(const CMetaHandle &mhOwner, IDENT idCategory, const CString &strName, FLOAT fValue);
CDebugAngle3f *dbgGetDebugAngle3f(const CMetaHandle &mhOwner, IDENT idCategory, const CString &strName,
                                  const Vector3f &vValue);
CDebugQuatVect *dbgGetDebugQuatVect(const CMetaHandle &mhOwner, IDENT idCategory, const CString &strName,
                                    const QuatVect &qvValue);

// The first object in list order of the owner, category and name (case
// ignored) that lacks DOF_NOT_UNIQUE and names no sub-object, of any class;
// null when none. The longer forms take the project's sub-owner and kind.
CDebugObject *dbgFindDebugObject(const CMetaHandle &mhOwner, IDENT idCategory, const char *strName);
CDebugObject *dbgFindDebugObject(const CMetaHandle &mhOwner, const CMetaHandle &mhSubOwner, IDENT idKind,
                                 IDENT idCategory, const char *strName);
CDebugObject *dbgFindDebugObject(const CMetaHandle &mhOwner, const CMetaHandle &mhSubOwner, IDENT idCategory,
                                 const char *strName);
// The same search limited to one class (null: any).
CDebugObject *dbgFindDebugObjectOfClass(const CMetaHandle &mhOwner, const CMetaHandle &mhSubOwner, IDENT idKind,
                                        IDENT idCategory, const char *strName, const std::type_info *ptiClass);
// Appends an object made with dbgNewDebugObject to the global list, which
// owns it from then on.
void dbgAddDebugObject(CDebugObject *pdo);
// The object of the full key and of exactly the class T, else a new T with
// the key, listed at the end.
template<class T>
T *dbgFindOrAddDebugObject(const CMetaHandle &mhOwner, const CMetaHandle &mhSubOwner, IDENT idKind,
                           IDENT idCategory, const CString &strName) {
  CDebugObject *pdo =
    dbgFindDebugObjectOfClass(mhOwner, mhSubOwner, idKind, idCategory, strName.ConstData(), &typeid(T));
  if (pdo != nullptr) return static_cast<T *>(pdo);
  T *p = dbgNewDebugObject<T>();
  p->do_strName = strName;
  p->do_idCategory = idCategory;
  p->do_mhOwner = mhOwner;
  p->do_mhSubOwner = mhSubOwner;
  p->do_idKind = idKind;
  dbgAddDebugObject(p);
  return p;
}
template<class T> T *dbgFindOrAddDebugObject(const CMetaHandle &mhOwner, IDENT idCategory, const CString &strName) {
  return dbgFindOrAddDebugObject<T>(mhOwner, CMetaHandle(), IDENT(), idCategory, strName);
}

// The global list, for the drawing passes, walked first to last.
const CStaticStackArray<CDebugObject *> &dbgGetDebugObjects(void);
INDEX dbgGetDebugObjectCount(void);
CDebugObject *dbgGetDebugObject(INDEX iObject);
// Deletes every listed object (the end of a game, the stop of the debug
// configuration).
void dbgRemoveAllDebugObjects(void);
