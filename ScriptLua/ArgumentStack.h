#pragma once
// IArgumentStack: the arguments and result of one call of a reflected
// function. The caller pushes the arguments in order (for a method the
// object first, as a meta pointer), the function's thunk reads argument i for
// parameter i and pushes one result (none for a void function); the caller
// reads the result at -1. Scripts, macros and native callers each serve the
// interface in their own way.
//
// Gets read by argument index (0 = first pushed; a negative index counts from
// the end) and give the kind's default when the index is out of range or the
// argument is of another kind. No get converts between kinds.
//
// Resources are the smart objects whose data type derives from "CResource".

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"

class CDataType;
class CVariant;
class CMetaHandle;
class CMetaPointer;

class IArgumentStack {
public:
  virtual ~IArgumentStack() = default;
  virtual CDataType *mdGetDataType(void) const = 0;

  // Pushes.
  virtual void PushINDEX(INDEX i) = 0;
  virtual void PushSWORD(SWORD sw) = 0;
  virtual void PushSBYTE(SBYTE sb) = 0;
  virtual void PushFLOAT(FLOAT f) = 0;
  // A string; also an identifier (by its text).
  virtual void PushCString(const CString &str) = 0;
  virtual void PushString(const char *str) = 0;
  virtual void PushVariant(const CVariant &vnt) = 0;
  virtual void PushVector3f(const Vector3f &v) = 0;
  virtual void PushQuaternion(const Quaternion &q) = 0;
  virtual void PushQuatVect(const QuatVect &qv) = 0;
  virtual void PushHandle(const CMetaHandle &mh) = 0;
  virtual void PushPointer(const CMetaPointer &mp) = 0;
  virtual void PushResource(CSmartObject *psoResource) = 0;
  // A value of a data type (enumerations and flag sets, dynamic containers),
  // read from memory.
  virtual void PushTyped(CDataType *pdt, const void *pvValue) = 0;

  // Gets.
  virtual INDEX GetINDEX(INDEX iArgument) = 0;
  virtual SWORD GetSWORD(INDEX iArgument) = 0;
  virtual SBYTE GetSBYTE(INDEX iArgument) = 0;
  virtual FLOAT GetFLOAT(INDEX iArgument) = 0;
  virtual IDENT GetIDENT(INDEX iArgument) = 0;
  virtual CString GetString(INDEX iArgument) = 0;
  virtual CVariant GetVariant(INDEX iArgument) = 0;
  virtual Vector3f GetVector3f(INDEX iArgument) = 0;
  virtual Quaternion GetQuaternion(INDEX iArgument) = 0;
  virtual QuatVect GetQuatVect(INDEX iArgument) = 0;
  virtual CMetaHandle GetMetaHandle(INDEX iArgument) = 0;
  virtual CMetaPointer GetMetaPointer(INDEX iArgument) = 0;
  virtual Ptr<CSmartObject> GetResource(INDEX iArgument) = 0;
  // Writes a value of the data type into memory; leaves it as it is when the
  // argument cannot give one.
  virtual void GetTyped(INDEX iArgument, CDataType *pdt, void *pvValue) = 0;
  // Writes a container of the data type (a dynamic container) back.
  virtual void GetTypedContainer(INDEX iArgument, CDataType *pdt, void *pvContainer) = 0;

  // Typed gets, the same for every stack: the argument's object (a meta
  // pointer's, a handle's, a resource) when its data type is the given one or
  // derives from it, else null.
  virtual void *GetObjectOfType(INDEX iArgument, CDataType *pdtClass);
  virtual void *GetHandleOfType(INDEX iArgument, CDataType *pdtClass);
  virtual CSmartObject *GetResourceOfType(INDEX iArgument, CDataType *pdtClass);
};

// Plain values whose members are all FLOATs (boxes, 2D and 4D vectors) go
// through the stacks as a list of numbers in member order. The number of
// those members with their byte offsets (at most SCR_MAX_FLOAT_FIELDS), or
// 0 for any other type.
#define SCR_MAX_FLOAT_FIELDS 16
INDEX scrGetFloatFields(CDataType *pdt, SLONG aslOffsets[SCR_MAX_FLOAT_FIELDS]);

// A stack that holds nothing: pushes are dropped and every get gives its
// kind's default. Calls that take no arguments and give no result use it;
// stacks that carry only some kinds derive from it.
class CEmptyArgumentStack : public IArgumentStack {
public:
  CDataType *mdGetDataType(void) const override { return nullptr; }
  void PushINDEX(INDEX) override {}
  void PushSWORD(SWORD) override {}
  void PushSBYTE(SBYTE) override {}
  void PushFLOAT(FLOAT) override {}
  void PushCString(const CString &) override {}
  void PushString(const char *) override {}
  void PushVariant(const CVariant &) override {}
  void PushVector3f(const Vector3f &) override {}
  void PushQuaternion(const Quaternion &) override {}
  void PushQuatVect(const QuatVect &) override {}
  void PushHandle(const CMetaHandle &) override {}
  void PushPointer(const CMetaPointer &) override {}
  void PushResource(CSmartObject *) override {}
  void PushTyped(CDataType *, const void *) override {}
  INDEX GetINDEX(INDEX) override { return 0; }
  SWORD GetSWORD(INDEX) override { return 0; }
  SBYTE GetSBYTE(INDEX) override { return 0; }
  FLOAT GetFLOAT(INDEX) override { return 0.0f; }
  IDENT GetIDENT(INDEX) override { return IDENT(); }
  CString GetString(INDEX) override { return CString(); }
  CVariant GetVariant(INDEX) override;
  Vector3f GetVector3f(INDEX) override { return Vector3f(0, 0, 0); }
  Quaternion GetQuaternion(INDEX) override { return Quaternion(0, 0, 0, 0); }
  QuatVect GetQuatVect(INDEX) override { return QuatVect(Quaternion(0, 0, 0, 0), Vector3f(0, 0, 0)); }
  CMetaHandle GetMetaHandle(INDEX) override;
  CMetaPointer GetMetaPointer(INDEX) override;
  Ptr<CSmartObject> GetResource(INDEX) override { return nullptr; }
  void GetTyped(INDEX, CDataType *, void *) override {}
  void GetTypedContainer(INDEX, CDataType *, void *) override {}
};
