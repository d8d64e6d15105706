#pragma once
// Calls of reflected functions by name with variants, for macros, the
// console and native callers:
//
//   CStaticStackArray<CVariant> avnt;
//   avnt.Push(CVariant::FromFloat(2.7f));
//   CVariant vntResult = vmGenericFunctionCall(ec, CMetaPointer(), "SetLevel", &avnt, TRUE);
//
// A global function is found by its name; a member function by the object's
// type and its bases, through the global "Class::Method". The variants are
// converted to the parameters' types on a generic argument stack (missing
// trailing arguments get their parameters' defaults), the function's thunk
// runs, and its result comes back as a variant. Errors are left in the
// exception context, naming functions and types in double quotes; an
// argument error stops the call before the thunk runs.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Reflection/Values/MetaPointer.h"
#include "Engine/Reflection/Variant/Variant.h"

class CDataType;
class CDataType_Function;
class CDeclaredGlobal;
class CExceptionContext;
class IArgumentStack;

// Decides whether a caller may call a function it found. A refused function
// is answered exactly as a function that does not exist.
typedef BOOL FFunctionFilter(const CDeclaredGlobal *pdg);

// Calls the function with the arguments (null for none) on the object (the
// null meta pointer for a global function). Lookup errors are raised only
// when bReport is set; a function not found gives a Void result.
CVariant vmGenericFunctionCall(CExceptionContext &ec, const CMetaPointer &mpObject, const char *strFunction,
                               const CStaticStackArray<CVariant> *pavntArguments, BOOL bReport,
                               FFunctionFilter *pfFilter = nullptr);

// Calls the global function of that name without arguments, for native
// callers that only want it run ("gfxRestart"); the result is dropped and
// whatever went wrong (no such function, its arguments, an exception inside)
// is logged as an error ("%1\n" of the message).
void vmCallGlobalFunctionByName(const char *strFunction);

// The global record of the function (of the object's type or its bases when
// pdtObject is given), or null. A name with the obsolete "mac" prefix is
// found by the rest of its name first, with a warning.
CDeclaredGlobal *vmFindFunction(CExceptionContext &ec, const char *strFunction, CDataType *pdtObject, BOOL bReport,
                                FFunctionFilter *pfFilter = nullptr);
// The same without the prefix handling.
CDeclaredGlobal *vmLookUpFunction(CExceptionContext &ec, const char *strFunction, CDataType *pdtObject, BOOL bReport,
                                  FFunctionFilter *pfFilter = nullptr);
// The function type of a global that is a function, else null.
CDataType_Function *vmGetFunctionType(const CDeclaredGlobal *pdg);

// Converts the arguments onto the stack, then pushes the defaults of the
// parameters not given.
void vmPrepareArguments(CExceptionContext &ec, CDataType_Function *pdtf,
                        const CStaticStackArray<CVariant> *pavntArguments, IArgumentStack &as);
// One argument for a parameter type. Their errors are the third part of the
// "Function argument" message.
void vmConvertArgument(CExceptionContext &ec, CDataType *pdtParameter, const CVariant &vnt, IArgumentStack &as);
void vmConvertIntegerArgument(CExceptionContext &ec, CDataType *pdtParameter, INDEX iValue, IArgumentStack &as);
void vmConvertFloatArgument(CExceptionContext &ec, CDataType *pdtParameter, FLOAT fValue, IArgumentStack &as);
void vmSetDefaultArgument(CExceptionContext &ec, CDataType *pdtParameter, IArgumentStack &as);

// The value pushed last, as a variant of the function's result type.
CVariant vmConvertResult(CExceptionContext &ec, IArgumentStack &as, CDataType_Function *pdtf);

// A float argument for an integer parameter: truncated; NaN and values
// outside the 32-bit range give the minimum, as the processor's conversion
// does.
INDEX vmTruncateFloat(FLOAT f);
