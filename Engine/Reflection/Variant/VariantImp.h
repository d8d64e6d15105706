#pragma once
// The implementations of variants, one class per kind. Implementations are
// immutable in use: arithmetic gives a new implementation (the caller owns
// it; null means no result), comparisons give BOOL. The left operand is
// `this`, the right one the argument; a missing right operand gives null
// and false.
//
// A kind is told by the implementation's data type: an implementation is of
// a kind when its class's type is the kind's type or derives from it.
// Implementations live in blocks of the memory manager charged to their
// class's type (mdNewVariantImp, mdDeleteVariantImp).

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Memory/Object.h"
#include "Engine/Reflection/Values/MetaPointer.h"
#include "Engine/Base/Memory/DeclareTypeSlot.h"
#include "Engine/Reflection/Variant/Variant.h"

class CVariantImp : public CObject {
public:
  virtual void CopyFrom(const CVariantImp &viOther) = 0;
  virtual CVariantImp *Clone(void) const = 0;
  // Arithmetic: a new Void unless the kind says otherwise.
  virtual CVariantImp *Negate(void) const;
  virtual CVariantImp *Add(const CVariantImp *pviOther) const;
  virtual CVariantImp *Subtract(const CVariantImp *pviOther) const;
  virtual CVariantImp *Multiply(const CVariantImp *pviOther) const;
  virtual CVariantImp *Divide(const CVariantImp *pviOther) const;
  // Comparisons: false unless the kind says otherwise.
  virtual BOOL IsEqual(const CVariantImp *pviOther) const;
  // True when this value is greater than the other.
  virtual BOOL IsGreater(const CVariantImp *pviOther) const;
  virtual BOOL HasValue(void) const;
  // The data type of the held value, or null.
  virtual CDataType *GetValueDataType(void) const;
  virtual BOOL IsHandleArray(void) const;
  virtual CString ToString(void) const;
};

// A new implementation of class T, charged to T's data type.
template<class T, class... Args> T *mdNewVariantImp(Args &&...args) {
  return new (mdTypeOf<T>()) T(static_cast<Args &&>(args)...);
}
// Uncharges the implementation from its own data type and deletes it. Null is
// ignored.
void mdDeleteVariantImp(CVariantImp *pvi);
// Whether the implementation is of the kind T (T's type or derived from it);
// false for null and while T is not declared.
BOOL mdIsVariantKind(const CVariantImp *pvi, CDataType *pdtKind);
template<class T> BOOL mdIsVariantKind(const CVariantImp *pvi) { return mdIsVariantKind(pvi, mdTypeOf<T>()); }
// The implementation as T when it is of that kind, else null.
template<class T> const T *mdAsVariantKind(const CVariantImp *pvi) {
  return mdIsVariantKind<T>(pvi) ? static_cast<const T *>(pvi) : nullptr;
}

// Defines the three operations every kind has of its own.
#define VARIANT_IMP_BASICS(Class)                                                         \
  CDataType *mdGetDataType(void) const override { return mdTypeOf<Class>(); }              \
  void CopyFrom(const CVariantImp &viOther) override {                                    \
    *this = static_cast<const Class &>(viOther);                                          \
  }                                                                                       \
  CVariantImp *Clone(void) const override { return mdNewVariantImp<Class>(*this); }

// Every operation of a kind with a value of its own (numbers, strings, math).
#define VARIANT_IMP_VALUE_OPERATIONS                                 \
  CVariantImp *Negate(void) const override;                          \
  CVariantImp *Add(const CVariantImp *pviOther) const override;      \
  CVariantImp *Subtract(const CVariantImp *pviOther) const override; \
  CVariantImp *Multiply(const CVariantImp *pviOther) const override; \
  CVariantImp *Divide(const CVariantImp *pviOther) const override;   \
  BOOL IsEqual(const CVariantImp *pviOther) const override;          \
  BOOL IsGreater(const CVariantImp *pviOther) const override;        \
  CDataType *GetValueDataType(void) const override;                  \
  CString ToString(void) const override;

// The operations of a kind that refers to objects (no arithmetic).
#define VARIANT_IMP_OBJECT_OPERATIONS                        \
  BOOL IsEqual(const CVariantImp *pviOther) const override;  \
  BOOL HasValue(void) const override;                        \
  CDataType *GetValueDataType(void) const override;          \
  CString ToString(void) const override;

// No value.
class CVariantImpVoid : public CVariantImp {
public:
  VARIANT_IMP_BASICS(CVariantImpVoid)
  BOOL HasValue(void) const override { return FALSE; }
};

// A 32-bit integer; arithmetic wraps.
class CVariantImpINDEX : public CVariantImp {
public:
  INDEX vi_iValue = -1;
  CVariantImpINDEX() = default;
  explicit CVariantImpINDEX(INDEX i) : vi_iValue(i) {}
  VARIANT_IMP_BASICS(CVariantImpINDEX)
  VARIANT_IMP_VALUE_OPERATIONS
};

class CVariantImpFLOAT : public CVariantImp {
public:
  FLOAT vi_fValue = 0.0f;
  CVariantImpFLOAT() = default;
  explicit CVariantImpFLOAT(FLOAT f) : vi_fValue(f) {}
  VARIANT_IMP_BASICS(CVariantImpFLOAT)
  VARIANT_IMP_VALUE_OPERATIONS
};

class CVariantImpString : public CVariantImp {
public:
  CString vi_strString;
  CVariantImpString() = default;
  explicit CVariantImpString(const char *str) : vi_strString(str) {}
  VARIANT_IMP_BASICS(CVariantImpString)
  CVariantImp *Add(const CVariantImp *pviOther) const override;
  BOOL IsEqual(const CVariantImp *pviOther) const override;
  BOOL IsGreater(const CVariantImp *pviOther) const override;
  CDataType *GetValueDataType(void) const override;
  CString ToString(void) const override;
};

// A typed weak handle.
class CVariantImpHANDLE : public CVariantImp {
public:
  CMetaHandle vi_mh;
  CVariantImpHANDLE() = default;
  explicit CVariantImpHANDLE(const CMetaHandle &mh) : vi_mh(mh) {}
  VARIANT_IMP_BASICS(CVariantImpHANDLE)
  VARIANT_IMP_OBJECT_OPERATIONS
};

// A typed raw pointer.
class CVariantImpMetaPointer : public CVariantImp {
public:
  CMetaPointer vi_mp;
  CVariantImpMetaPointer() = default;
  explicit CVariantImpMetaPointer(const CMetaPointer &mp) : vi_mp(mp) {}
  VARIANT_IMP_BASICS(CVariantImpMetaPointer)
  VARIANT_IMP_OBJECT_OPERATIONS
};

// One counted reference to a resource.
class CVariantImpResourcePointer : public CVariantImp {
public:
  // Mutable: reading follows a replaced resource to its successor, in the
  // variant itself.
  mutable Ptr<CSmartObject> vi_prs;
  CVariantImpResourcePointer() = default;
  explicit CVariantImpResourcePointer(CSmartObject *pso) : vi_prs(pso) {}
  VARIANT_IMP_BASICS(CVariantImpResourcePointer)
  VARIANT_IMP_OBJECT_OPERATIONS
};

class CVariantImpMetaHandleArray : public CVariantImp {
public:
  CStaticStackArray<CMetaHandle> vi_amh;
  CVariantImpMetaHandleArray() = default;
  explicit CVariantImpMetaHandleArray(const CStaticStackArray<CMetaHandle> &amh) : vi_amh(amh) {}
  VARIANT_IMP_BASICS(CVariantImpMetaHandleArray)
  // The value type is the nearest common base class of the elements' types.
  VARIANT_IMP_OBJECT_OPERATIONS
  BOOL IsHandleArray(void) const override { return TRUE; }
};

class CVariantImpVariantList : public CVariantImp {
public:
  CVariantList vi_vlList;
  VARIANT_IMP_BASICS(CVariantImpVariantList)
  BOOL IsEqual(const CVariantImp *pviOther) const override;
  CDataType *GetValueDataType(void) const override;
};

class CVariantImpV3f : public CVariantImp {
public:
  Vector3f vi_vValue = Vector3f(0, 0, 0);
  CVariantImpV3f() = default;
  explicit CVariantImpV3f(const Vector3f &v) : vi_vValue(v) {}
  VARIANT_IMP_BASICS(CVariantImpV3f)
  VARIANT_IMP_VALUE_OPERATIONS
};

// A rotation; only multiplied and compared for equality.
class CVariantImpQ : public CVariantImp {
public:
  Quaternion vi_qValue = Quaternion::Identity();
  CVariantImpQ() = default;
  explicit CVariantImpQ(const Quaternion &q) : vi_qValue(q) {}
  VARIANT_IMP_BASICS(CVariantImpQ)
  VARIANT_IMP_VALUE_OPERATIONS
};

// A placement; only composed and compared for equality.
class CVariantImpQV : public CVariantImp {
public:
  QuatVect vi_qvValue = QuatVect::Identity();
  CVariantImpQV() = default;
  explicit CVariantImpQV(const QuatVect &qv) : vi_qvValue(qv) {}
  VARIANT_IMP_BASICS(CVariantImpQV)
  VARIANT_IMP_VALUE_OPERATIONS
};
