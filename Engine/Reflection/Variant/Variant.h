#pragma once
// CVariant: a value of one of a fixed set of kinds, for values that travel
// without a static type (arguments and results of calls by name, macro
// variables). A variant owns one implementation (VariantImp.h), whose class
// is the kind; the Void implementation stands for "no value". Copying a
// variant clones its implementation.
//
//   CVariant vnt = CVariant::FromIndex(7);
//   CVariant vntSum(vnt.vnt_pviVariantImp->Add(vntOther.vnt_pviVariantImp));
//   if (vntSum.IsString()) ... vntSum.GetString() ...
//
// Variants work once the reflection has declared the core module: kinds are
// told apart by the implementations' data types.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Reflection/Values/MetaPointer.h"

class CVariantImp;
class CDataType;

class CVariant {
public:
  CVariantImp *vnt_pviVariantImp;  // owned, never null

  // A new Void implementation.
  CVariant();
  // Adopts the implementation; null gives a new Void.
  explicit CVariant(CVariantImp *pvi);
  CVariant(const CVariant &vnt);
  // Unless it is the same variant: the own implementation goes and a clone
  // of the other's takes its place.
  CVariant &operator=(const CVariant &vnt);
  ~CVariant();

  // Makers, each with a new implementation of its kind.
  static CVariant FromIndex(INDEX i);
  static CVariant FromFloat(FLOAT f);
  static CVariant FromString(const char *str);
  static CVariant FromHandle(const CMetaHandle &mh);
  static CVariant FromMetaPointer(const CMetaPointer &mp);
  // Takes a reference to the resource.
  static CVariant FromResourcePointer(CSmartObject *psoResource);
  static CVariant FromVector3f(const Vector3f &v);
  static CVariant FromQuaternion(const Quaternion &q);
  static CVariant FromQuatVect(const QuatVect &qv);
  static CVariant FromMetaHandleArray(const CStaticStackArray<CMetaHandle> &amh);

  // Exact kinds.
  BOOL IsIndex(void) const;
  BOOL IsString(void) const;
  BOOL IsHandle(void) const;
  BOOL IsMetaHandleArray(void) const;
  BOOL IsVoid(void) const;
  BOOL HasValue(void) const;

  // Values of a kind (or of a kind derived from it); the kind's default for
  // any other kind.
  FLOAT GetFLOAT(void) const;
  CString GetString(void) const;
  CMetaHandle GetMetaHandle(void) const;
  CMetaPointer GetMetaPointer(void) const;
  Ptr<CSmartObject> GetResource(void) const;
  // A copy; an empty array (step 16) for other kinds.
  CStaticStackArray<CMetaHandle> GetMetaHandleArray(void) const;
  Vector3f GetVector3f(void) const;
  Quaternion GetQuaternion(void) const;
  QuatVect GetQuatVect(void) const;

  // The implementation's text.
  CString ToString(void) const;
  // Equal when the implementations are (a Void is equal to nothing).
  bool operator==(const CVariant &vnt) const;
};

// The integer of an INDEX variant, else 0.
INDEX GetVariantInt(const CVariant &vnt);

// A list of variants, a value of its own kind.
class CVariantList {
public:
  CStaticStackArray<CVariant> vl_avnt;  // allocation step 16
  bool operator==(const CVariantList &vl) const;
};
