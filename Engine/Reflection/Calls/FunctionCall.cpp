// The generic call by name and its result.

#include "Engine/Reflection/Calls/FunctionCall.h"
#include "Engine/Reflection/Calls/CallTypes.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Declare/DeclareGlobal.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Base/Log/Exception.h"
#include "ScriptLua/GenericArgStack.h"

namespace {

// A handle's object with its own (most derived) type; the null meta handle
// once the object is gone.
CMetaHandle RetypeHandle(const CMetaHandle &mh) {
  // A handle declared for a base class thus comes back carrying the object's own type.
  const CMetaPointer mp = mdResolveMetaPointer(mh.GetMetaPointer());
  return mp.IsValid() ? CMetaHandle(mp.mp_pvObject, mp.mp_pdtDataType) : CMetaHandle();
}

}  // namespace

CVariant vmConvertResult(CExceptionContext &ec, IArgumentStack &as, CDataType_Function *pdtf) {
  CDataType *pdtResult = pdtf->dtfn_dtlReturn.GetDataType();
  // A result type that is named but not declared is not "no result".
  const BOOL bUndeclared = pdtResult == nullptr && pdtf->dtfn_dtlReturn.GetName().GetName()[0] != 0;
  // Without this test vmClassifyType would turn the null type into VMT_VOID, and the result would
  // vanish without an error.
  switch (bUndeclared ? VMT_OTHER : vmClassifyType(pdtResult, TRUE)) {
    case VMT_VOID: return CVariant();
    case VMT_VARIANT: return as.GetVariant(-1);
    case VMT_INT8:
    case VMT_INT16:
    // Index -1 is the value on top of the stack. Results of all three integer sizes are read as
    // INDEX and become the same kind of variant.
    case VMT_INT32: return CVariant::FromIndex(as.GetINDEX(-1));
    case VMT_FLOAT: return CVariant::FromFloat(as.GetFLOAT(-1));
    case VMT_IDENT:
    case VMT_STRING: return CVariant::FromString(as.GetString(-1));
    case VMT_VECTOR3F: return CVariant::FromVector3f(as.GetVector3f(-1));
    case VMT_QUATERNION: return CVariant::FromQuaternion(as.GetQuaternion(-1));
    case VMT_QUATVECT: return CVariant::FromQuatVect(as.GetQuatVect(-1));
    case VMT_HANDLE: return CVariant::FromHandle(RetypeHandle(as.GetMetaHandle(-1)));
    case VMT_POINTER: return CVariant::FromMetaPointer(mdResolveMetaPointer(as.GetMetaPointer(-1)));
    case VMT_SMARTPOINTER: {
      Ptr<CSmartObject> pso = as.GetResource(-1);
      return CVariant::FromResourcePointer(pso.Get());
    }
    default: break;
  }
  // By now the function has run, so its effects stand although the caller gets an error and an
  // empty variant.
  ec.SetErrorF("Function %1 returns the an unsupported result type (%2).", CString::PrintF("\"%1\"", pdtf->GetName()),
               CString::PrintF("\"%1\"", pdtf->dtfn_dtlReturn.GetName()));
  return CVariant();
}

CVariant vmGenericFunctionCall(CExceptionContext &ec, const CMetaPointer &mpObject, const char *strFunction,
                               const CStaticStackArray<CVariant> *pavntArguments, BOOL bReport,
                               FFunctionFilter *pfFilter) {
  CProfileScope psCall;
  if (prfIsProfilingActive()) psCall.Begin(IDENT("vmGenericFunctionCall()"));

  // An invalid object selects the search among global functions.
  const BOOL bObject = mpObject.IsValid();
  CDeclaredGlobal *pdg = vmFindFunction(ec, strFunction, bObject ? mpObject.mp_pdtDataType : nullptr, bReport, pfFilter);
  CDataType_Function *pdtf = vmGetFunctionType(pdg);
  // The order matters: a null record gives a null function type, so its address is read only when
  // there is a record. The caller gets an empty variant, and an error only if the lookup set one.
  if (pdtf == nullptr || pdg->dg_pvAddress == nullptr) return CVariant();

  CGenericArgStack as;
  // The object is pushed before the arguments, so it lies beneath them when the thunk runs.
  if (bObject) as.PushPointer(mpObject);
  // A separate context lets the check below see argument errors alone; TakeException then hands
  // them to the caller's context.
  CExceptionContext ecArguments(&ec);
  vmPrepareArguments(ecArguments, pdtf, pavntArguments, as);
  if (ecArguments.HasException()) {
    ec.TakeException(ecArguments);
    return CVariant();
  }

  {
    // Declared outside the if so that both scopes last through the thunk, and inside this block so
    // that they end before the result is converted.
    CProfileScope psFunction, psName;
    if (prfIsProfilingActive()) {
      psFunction.Begin(IDENT("Function"));
      psName.Begin(pdtf->GetName());
    }
    pdg->GetThunk()(as);
  }
  return vmConvertResult(ec, as, pdtf);
}
