#pragma once
// Debug values: numbers that code shows by name while it runs. A caller does
// not keep the object; it asks for it every frame by its key (owner, category,
// name) and the accessor finds it in the one global list of debug objects or
// makes it there. The list owns its objects. Main thread only.

#include "Debug/Objects/DebugObjects.h"

class CDebugFloat : public CDebugObject {
public:
  FLOAT df_fValue = 0.0f;
  // "name: value".
  CString GetText(void) const override;
};

// A truth value, an angle, three angles (heading, pitch, bank), a vector and
// a placement, shown by name like the float; angles in radians, shown in
// degrees.
class CDebugBool : public CDebugObject {
public:
  BOOL db_bValue = FALSE;
  CString GetText(void) const override;
};

class CDebugAngle : public CDebugObject {
public:
  FLOAT da_fValue = 0.0f;
  CString GetText(void) const override;
};

class CDebugAngle3f : public CDebugObject {
public:
  Vector3f da3_vValue = Vector3f(0, 0, 0);
  CString GetText(void) const override;
};

class CDebugVector3f : public CDebugObject {
public:
  Vector3f dv3_vValue = Vector3f(0, 0, 0);
  CString GetText(void) const override;
};

class CDebugQuatVect : public CDebugObject {
public:
  QuatVect dqv_qvValue = QuatVect::Identity();
  CString GetText(void) const override;
};

// Whether the debug configuration allows debug output; false without one.
BOOL dbgIsDebuggingAllowed(void);

// The float of the key, made and listed on first use; its value set.
CDebugFloat *dbgGetDebugFloat(const CMetaHandle &mhOwner, IDENT idCategory, const CString &strName, FLOAT fValue);
// The value of the key, made and listed on first use (a live object of the
// key keeps being used); its value set. The caller sets its colour.
CDebugBool *dbgGetDebugBool(const CMetaHandle &mhOwner, IDENT idCategory, const CString &strName, BOOL bValue);
CDebugAngle *dbgGetDebugAngle(const CMetaHandle &mhOwner, IDENT idCategory, const CString &strName, FLOAT fValue);
CDebugAngle3f *dbgGetDebugAngle3f(const CMetaHandle &mhOwner, IDENT idCategory, const CString &strName,
                                  const Vector3f &vValue);
CDebugVector3f *dbgGetDebugVector3f(const CMetaHandle &mhOwner, IDENT idCategory, const CString &strName,
                                    const Vector3f &vValue);
CDebugQuatVect *dbgGetDebugQuatVect(const CMetaHandle &mhOwner, IDENT idCategory, const CString &strName,
                                    const QuatVect &qvValue);
// The first object of the key (any class), or null: without a sub-owner
// and kind, and the full key.
CDebugObject *dbgFindDebugObject(const CMetaHandle &mhOwner, IDENT idCategory, const char *strName);
CDebugObject *dbgFindDebugObject(const CMetaHandle &mhOwner, const CMetaHandle &mhSubOwner, IDENT idKind,
                                 IDENT idCategory, const char *strName);
// The object of the owner, sub-owner, category and name (any kind) that
// lives until it is removed, or null: timed objects are passed over.
CDebugObject *dbgFindDebugObject(const CMetaHandle &mhOwner, const CMetaHandle &mhSubOwner, IDENT idCategory,
                                 const char *strName);
// Appends an object made with new to the global list, which owns it from
// then on.
void dbgAddDebugObject(CDebugObject *pdo);
// The object of the key of that class, else a new one listed with the key.
// With bLiveOnly a timed object is left to its end and a new one is made.
template<class T>
T *dbgFindOrAddDebugObject(const CMetaHandle &mhOwner, IDENT idCategory, const CString &strName, BOOL bLiveOnly) {
  CDebugObject *pdo = dbgFindDebugObject(mhOwner, idCategory, strName.ConstData());
  T *p = pdo != nullptr && !(bLiveOnly && pdo->do_bTimed) ? dynamic_cast<T *>(pdo) : nullptr;
  if (p == nullptr) {
    p = new T;
    p->do_mhOwner = mhOwner;
    p->do_idCategory = idCategory;
    p->do_strName = strName;
    dbgAddDebugObject(p);
  }
  return p;
}

// The global list, for the drawing passes, walked first to last.
const CStaticStackArray<CDebugObject *> &dbgGetDebugObjects(void);
INDEX dbgGetDebugObjectCount(void);
CDebugObject *dbgGetDebugObject(INDEX iObject);
// Deletes every listed object (the end of a game, the stop of the debug
// configuration).
void dbgRemoveAllDebugObjects(void);
