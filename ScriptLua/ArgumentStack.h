#pragma once
// IArgumentStack: the arguments and result of one call of a reflected
// function. The caller pushes the arguments in order (for a method the
// object first), the function's thunk reads argument i for parameter i and
// pushes one result (none for a void function). Scripts, macros and native
// callers each serve the interface in their own way.
//
// Gets read by argument index (0 = first pushed; a negative index counts from
// the end) and give the kind's default when the index is out of range or the
// argument is of another kind.

#include "Engine/Base/Types.h"
#include "Engine/Base/Ident.h"
#include "Engine/Base/String.h"

class CDataType;

class IArgumentStack {
public:
  virtual ~IArgumentStack() = default;
  virtual CDataType *mdGetDataType(void) const = 0;

  // Pushes.
  virtual void PushINDEX(INDEX i) = 0;
  virtual void PushSWORD(SWORD sw) = 0;
  virtual void PushSBYTE(SBYTE sb) = 0;
  virtual void PushFLOAT(FLOAT f) = 0;
  // Strings; also identifiers (by their text).
  virtual void PushString(const CString &str) = 0;
  // A value of a data type (enumerations and flag sets), copied from memory.
  virtual void PushValue(CDataType *pdt, const void *pvValue) = 0;

  // Gets.
  virtual INDEX GetINDEX(INDEX iArgument) = 0;
  virtual SWORD GetSWORD(INDEX iArgument) = 0;
  virtual SBYTE GetSBYTE(INDEX iArgument) = 0;
  virtual FLOAT GetFLOAT(INDEX iArgument) = 0;
  virtual IDENT GetIDENT(INDEX iArgument) = 0;
  virtual CString GetString(INDEX iArgument) = 0;
  // Copies a value of the data type into memory; leaves it as it is when
  // the argument cannot give one.
  virtual void GetValue(INDEX iArgument, CDataType *pdt, void *pvValue) = 0;

  // Typed get: the argument's object when its data type is the given class
  // or derives from it, else null.
  virtual void *GetObject(INDEX iArgument, CDataType *pdtClass) = 0;
};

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
  void PushString(const CString &) override {}
  void PushValue(CDataType *, const void *) override {}
  INDEX GetINDEX(INDEX) override { return 0; }
  SWORD GetSWORD(INDEX) override { return 0; }
  SBYTE GetSBYTE(INDEX) override { return 0; }
  FLOAT GetFLOAT(INDEX) override { return 0.0f; }
  IDENT GetIDENT(INDEX) override { return IDENT(); }
  CString GetString(INDEX) override { return CString(); }
  void GetValue(INDEX, CDataType *, void *) override {}
  void *GetObject(INDEX, CDataType *) override { return nullptr; }
};
