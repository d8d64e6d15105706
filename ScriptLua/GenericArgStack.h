#pragma once
// CGenericArgStack: the argument stack of macros, the console, remote calls
// and native callers. Arguments and results are variants in a list; pushes
// append, gets read by position (negative from the end) and give the neutral
// value of their kind for a position outside the list or a variant of
// another kind. Nothing converts between kinds: callers that accept loose
// input convert before they push.
//
//   CGenericArgStack as;
//   as.PushPointer(CMetaPointer(pdtThing, pThing));  // a method's object
//   as.PushINDEX(3);
//   pfThunk(as);
//   const FLOAT fResult = as.GetFLOAT(-1);

#include "ScriptLua/ArgumentStack.h"
#include "Engine/Reflection/Variant/Variant.h"

class CGenericArgStack : public IArgumentStack {
public:
  CStaticStackArray<CVariant> gas_avnt;  // the arguments, then the result

  CGenericArgStack();
  // Releases the variants last to first.
  ~CGenericArgStack() override;

  CDataType *mdGetDataType(void) const override;

  void PushINDEX(INDEX i) override;
  void PushSWORD(SWORD sw) override;
  void PushSBYTE(SBYTE sb) override;
  void PushFLOAT(FLOAT f) override;
  void PushCString(const CString &str) override;
  void PushString(const char *str) override;
  void PushVariant(const CVariant &vnt) override;
  void PushVector3f(const Vector3f &v) override;
  void PushQuaternion(const Quaternion &q) override;
  void PushQuatVect(const QuatVect &qv) override;
  void PushHandle(const CMetaHandle &mh) override;
  void PushPointer(const CMetaPointer &mp) override;
  // A resource (a smart object of a type derived from "CResource") with a
  // reference of the stack's own; anything else appends an empty variant,
  // so positions stay aligned.
  void PushResource(CSmartObject *psoResource) override;
  // An enumeration as an integer; a dynamic container as a handle array.
  void PushTyped(CDataType *pdt, const void *pvValue) override;

  INDEX GetINDEX(INDEX iArgument) override;
  SWORD GetSWORD(INDEX iArgument) override;
  SBYTE GetSBYTE(INDEX iArgument) override;
  FLOAT GetFLOAT(INDEX iArgument) override;
  IDENT GetIDENT(INDEX iArgument) override;
  CString GetString(INDEX iArgument) override;
  CVariant GetVariant(INDEX iArgument) override;
  Vector3f GetVector3f(INDEX iArgument) override;
  Quaternion GetQuaternion(INDEX iArgument) override;
  QuatVect GetQuatVect(INDEX iArgument) override;
  CMetaHandle GetMetaHandle(INDEX iArgument) override;
  CMetaPointer GetMetaPointer(INDEX iArgument) override;
  Ptr<CSmartObject> GetResource(INDEX iArgument) override;
  // An enumeration from an integer; a dynamic container gets the live
  // objects of a handle array whose types fit its element type.
  void GetTyped(INDEX iArgument, CDataType *pdt, void *pvValue) override;
  // Only script stacks write containers back: logs and changes nothing.
  void GetTypedContainer(INDEX iArgument, CDataType *pdt, void *pvContainer) override;

  // The variant at a position, or null outside the list.
  const CVariant *GetAt(INDEX iArgument) const;
};
