// Variant arguments converted to the types of a function's parameters.

#include "Engine/Reflection/Calls/FunctionCall.h"
#include "Engine/Reflection/Calls/CallTypes.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Variant/VariantImp.h"
#include "Engine/Base/Log/Exception.h"
#include "ScriptLua/ArgumentStack.h"
#include <cmath>

namespace {

// Puts double quotes around type and function names for the error texts; QuotedName shows a null
// type as "NULL" instead of reading its name.
CString Quoted(const char *str) { return CString::PrintF("\"%1\"", str); }
CString QuotedName(const CDataType *pdt) { return Quoted(pdt != nullptr ? pdt->GetNameText() : "NULL"); }

// The object type a handle, pointer or smart pointer refers to.
CDataType *TargetOf(CDataType *pdt) {
  SDataTypeLink *pdtl = pdt->GetElementLink();
  // Null for a type without an element link, and whatever GetDataType gives for a link whose
  // target is not declared.
  return pdtl != nullptr ? pdtl->GetDataType() : nullptr;
}

}  // namespace

INDEX vmTruncateFloat(FLOAT f) {
  // The test has to come before the cast, which C++ leaves undefined for NaN and out-of-range
  // values. The upper limit, 2 to the power 31, is one past the largest INDEX and so excluded,
  // while the lower limit still fits. 2.7 gives 2, -2.7 gives -2 and 3e9 gives the minimum.
  if (std::isnan(f) || f >= 2147483648.0f || f < -2147483648.0f) return (INDEX)0x80000000UL;
  return (INDEX)f;
}

void vmConvertIntegerArgument(CExceptionContext &ec, CDataType *pdtParameter, INDEX iValue, IArgumentStack &as) {
  switch (vmClassifyType(pdtParameter)) {
    // No range check: only the low byte survives, so 300 arrives as 44. UBYTE parameters share
    // this case, so 200 is pushed as -56, which has the same bits.
    case VMT_INT8: as.PushSBYTE((SBYTE)iValue); break;
    case VMT_INT16: as.PushSWORD((SWORD)iValue); break;
    case VMT_INT32: as.PushINDEX(iValue); break;
    case VMT_FLOAT: as.PushFLOAT((FLOAT)iValue); break;
    case VMT_IDENT: ec.SetErrorF("is an IDENT and can't receive an integer value."); break;
    default: ec.SetErrorF("is of type %1 and can't receive an integer value.", QuotedName(pdtParameter)); break;
  }
}

void vmConvertFloatArgument(CExceptionContext &ec, CDataType *pdtParameter, FLOAT fValue, IArgumentStack &as) {
  switch (vmClassifyType(pdtParameter)) {
    // Narrowed in two steps: 300.9 becomes 300, then 44. NaN first becomes the 32-bit minimum,
    // whose low 8 and 16 bits are zero, so the narrow parameters receive 0.
    case VMT_INT8: as.PushSBYTE((SBYTE)vmTruncateFloat(fValue)); break;
    case VMT_INT16: as.PushSWORD((SWORD)vmTruncateFloat(fValue)); break;
    case VMT_INT32: as.PushINDEX(vmTruncateFloat(fValue)); break;
    case VMT_FLOAT: as.PushFLOAT(fValue); break;
    case VMT_IDENT: ec.SetErrorF("is an IDENT and can't receive a float value."); break;
    default: ec.SetErrorF("is of type %1 and can't receive a float value.", QuotedName(pdtParameter)); break;
  }
}

// Serves parameters left without an argument as well as arguments whose variant is empty. Pointer
// and CVariant parameters have no case here, so for them it sets an error and pushes nothing.
void vmSetDefaultArgument(CExceptionContext &ec, CDataType *pdtParameter, IArgumentStack &as) {
  switch (vmClassifyType(pdtParameter)) {
    case VMT_IDENT:
    case VMT_STRING: as.PushString(""); break;
    case VMT_INT8: as.PushSBYTE(0); break;
    case VMT_INT16: as.PushSWORD(0); break;
    case VMT_INT32: as.PushINDEX(0); break;
    case VMT_FLOAT: as.PushFLOAT(0.0f); break;
    case VMT_VECTOR3F: as.PushVector3f(Vector3f(0, 0, 0)); break;
    case VMT_QUATERNION: as.PushQuaternion(Quaternion::Identity()); break;
    case VMT_QUATVECT: as.PushQuatVect(QuatVect::Identity()); break;
    case VMT_HANDLE: as.PushHandle(CMetaHandle()); break;
    case VMT_SMARTPOINTER: as.PushResource(nullptr); break;
    default: ec.SetErrorF("is of type %1 and can't receive a default value.", QuotedName(pdtParameter)); break;
  }
}

void vmConvertArgument(CExceptionContext &ec, CDataType *pdtParameter, const CVariant &vnt, IArgumentStack &as) {
  const INDEX iType = vmClassifyType(pdtParameter);
  const CVariantImp *pvi = vnt.vnt_pviVariantImp;
  // Tested before the value's kind, because a CVariant parameter takes the variant whole, even an
  // empty one that the next branch would replace with a default.
  if (iType == VMT_VARIANT) {
    as.PushVariant(vnt);
  } else if (!vnt.HasValue()) {
    // An empty variant in the middle of the list acts like an omitted argument: an SLONG parameter
    // gets 0.
    vmSetDefaultArgument(ec, pdtParameter, as);
  } else if (const CVariantImpINDEX *pvn = mdAsVariantKind<CVariantImpINDEX>(pvi)) {
    vmConvertIntegerArgument(ec, pdtParameter, pvn->vi_iValue, as);
  } else if (const CVariantImpFLOAT *pvf = mdAsVariantKind<CVariantImpFLOAT>(pvi)) {
    vmConvertFloatArgument(ec, pdtParameter, pvf->vi_fValue, as);
  } else if (const CVariantImpString *pvs = mdAsVariantKind<CVariantImpString>(pvi)) {
    // An identifier is pushed as its text.
    if (iType == VMT_STRING || iType == VMT_IDENT) {
      as.PushCString(pvs->vi_strString);
    } else {
      ec.SetErrorF("is of type %1 and can't receive a string value.", QuotedName(pdtParameter));
    }
  } else if (iType == VMT_VECTOR3F) {
    // These three branches go by the parameter's type, not the variant's kind, so the variant's
    // getter decides what a value of another kind yields. Numbers and strings were already handled
    // above and end in an error for such parameters.
    as.PushVector3f(vnt.GetVector3f());
  } else if (iType == VMT_QUATERNION) {
    as.PushQuaternion(vnt.GetQuaternion());
  } else if (iType == VMT_QUATVECT) {
    as.PushQuatVect(vnt.GetQuatVect());
  } else if (const CVariantImpHANDLE *pvh = mdAsVariantKind<CVariantImpHANDLE>(pvi)) {
    if (iType != VMT_HANDLE) {
      ec.SetErrorF("is of type %1 and can't receive a handle value.", QuotedName(pdtParameter));
      return;
    }
    // The resolved pointer is used only for the type check and the message; the variant's own
    // handle is what gets pushed.
    const CMetaPointer mp = mdResolveMetaPointer(pvh->vi_mh.GetMetaPointer());
    // The parameter may be a typedef of a handle or a reference to one, so the aliases are skipped
    // before its target is read. The skip can't give null here, since vmClassifyType reached
    // VMT_HANDLE through the same call.
    if (!mdAreTypesRelated(mp.mp_pdtDataType, TargetOf(vmSkipTypeAliases(pdtParameter)))) {
      ec.SetErrorF("is of type %1 and can't receive a %2 value - types are not related.", QuotedName(pdtParameter),
                   QuotedName(mp.mp_pdtDataType));
      return;
    }
    as.PushHandle(pvh->vi_mh);
  } else if (const CVariantImpMetaPointer *pvmp = mdAsVariantKind<CVariantImpMetaPointer>(pvi)) {
    if (iType != VMT_POINTER) {
      ec.SetErrorF("is of type %1 and can't receive a pointer value.", QuotedName(pdtParameter));
      return;
    }
    // As with handles, the object is resolved for the check alone and the pointer is pushed as it
    // was given.
    const CMetaPointer mp = mdResolveMetaPointer(pvmp->vi_mp);
    if (!mdAreTypesRelated(mp.mp_pdtDataType, TargetOf(vmSkipTypeAliases(pdtParameter)))) {
      ec.SetErrorF("is of type %1 and can't receive a %2 value - types are not related.", QuotedName(pdtParameter),
                   QuotedName(mp.mp_pdtDataType));
      return;
    }
    as.PushPointer(pvmp->vi_mp);
  } else if (mdIsVariantKind<CVariantImpResourcePointer>(pvi)) {
    // Reading the resource follows a replaced one to its successor.
    Ptr<CSmartObject> pso = vnt.GetResource();
    CSmartObject *psoResource = pso.Get();
    // The kind test stands first so that TargetOf sees only smart pointer types. A null resource
    // is refused here, whereas an empty variant passes a null resource through the defaults.
    if (iType != VMT_SMARTPOINTER || psoResource == nullptr ||
        !mdAreTypesRelated(psoResource->mdGetDataType(), TargetOf(vmSkipTypeAliases(pdtParameter)))) {
      ec.SetErrorF("is of type %1 and can't receive a resource pointer.", QuotedName(pdtParameter));
      return;
    }
    as.PushResource(psoResource);
  } else {
    // Reached when no branch matches the variant's kind, for example a vector given to an SLONG
    // parameter. The type named is the parameter's, not the value's.
    ec.SetErrorF("is of unknown type %1.", QuotedName(pdtParameter));
  }
}

// Pushes in call order, first argument first. On an error it stops at once and leaves the
// arguments already pushed on the stack, so the caller must check the context before running the
// thunk.
void vmPrepareArguments(CExceptionContext &ec, CDataType_Function *pdtf,
                        const CStaticStackArray<CVariant> *pavntArguments, IArgumentStack &as) {
  const INDEX ctParameters = pdtf->dtfn_ctArguments;
  const CString strFunction = Quoted(pdtf->GetNameText());
  // A null array is accepted only for a function without parameters. To have every parameter take
  // its default, pass an empty array.
  if (ctParameters > 0 && pavntArguments == nullptr) {
    ec.SetErrorF("Invalid argument array for generic function call on function %1.", strFunction);
    return;
  }
  const INDEX ctGiven = pavntArguments != nullptr ? pavntArguments->Count() : 0;
  if (ctGiven > ctParameters) {
    ec.SetErrorF("Function %1 takes %2 arguments, not %3.", strFunction, ctParameters, ctGiven);
    return;
  }
  // With three parameters, argument 0 reads entry 2 and argument 2 reads entry 0.
  for (INDEX i = 0; i < ctParameters; i++) {
    // Parameters are kept last first.
    SDataTypeLink &dtlParameter = pdtf->dtfn_afnaArguments[ctParameters - 1 - i].fna_dtlType;
    CDataType *pdtParameter = dtlParameter.GetDataType();
    // A context of its own for each argument, so that its text can be wrapped below with the
    // argument's number and the function's name.
    CExceptionContext ecArgument(&ec);
    if (pdtParameter == nullptr) {
      ecArgument.SetErrorF("is of unknown type %1.", Quoted(dtlParameter.GetName().GetName()));
    } else if (i < ctGiven) {
      vmConvertArgument(ecArgument, pdtParameter, (*pavntArguments)[i], as);
    } else {
      vmSetDefaultArgument(ecArgument, pdtParameter, as);
    }
    if (ecArgument.HasException()) {
      // The number counts from 0, as in: Function argument 0 for function "SetLevel" is an IDENT
      // and can't receive an integer value.
      ec.SetErrorF("Function argument %1 for function %2 %3", i, strFunction, ecArgument.GetText());
      return;
    }
  }
}
