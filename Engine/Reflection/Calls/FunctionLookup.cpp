// Finding a reflected function by its name.

#include "Engine/Reflection/Calls/FunctionCall.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Declare/DeclareGlobal.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Text/StringFunctions.h"
#include <cstring>

namespace {

// Types whose flags have this bit are passed over when a member function's
// search starts.
#define DTF_NOMEMBERLOOKUP 0x2UL

#define VM_OBSOLETE_PREFIX "mac"

CString Quoted(const char *str) { return CString::PrintF("\"%1\"", str); }

// The global's function type, or null when it is not a function.
CDataType_Function *FunctionTypeOf(const CDeclaredGlobal *pdg) {
  if (pdg == nullptr) return nullptr;
  CDataType *pdt = const_cast<CDeclaredGlobal *>(pdg)->dg_dtlType.GetDataType();
  return pdt != nullptr && pdt->dt_slKind == DTK_FUNCTION ? static_cast<CDataType_Function *>(pdt) : nullptr;
}

// The class that declares a method of that name, searching the type and
// then its bases; null when none does.
CDataType_Struct *FindDeclaringClass(CDataType *pdtObject, const char *strFunction) {
  CDataType_Struct *pdts = pdtObject != nullptr && pdtObject->dt_slKind == DTK_STRUCT ? static_cast<CDataType_Struct *>(pdtObject) : nullptr;
  while (pdts != nullptr && (pdts->dt_ulFlags & DTF_NOMEMBERLOOKUP) != 0) pdts = pdts->GetBaseStruct();
  for (; pdts != nullptr; pdts = pdts->GetBaseStruct()) {
    for (INDEX i = 0; i < pdts->dtst_ctMethods; i++) {
      CDataType *pdtMethod = pdts->dtst_adtlMethods[i].GetDataType();
      if (pdtMethod != nullptr && strcmp(pdtMethod->GetNameText(), strFunction) == 0) return pdts;
    }
  }
  return nullptr;
}

// The lookup itself; gives the declaring class of a member function.
CDeclaredGlobal *LookUp(CExceptionContext &ec, const char *strFunction, CDataType *pdtObject, BOOL bReport,
                        FFunctionFilter *pfFilter, CDataType_Struct *&pdtsDeclaring) {
  pdtsDeclaring = nullptr;
  if (pdtObject == nullptr) {
    // Only a function is called: a variable or constant of the name is not one.
    CDeclaredGlobal *pdg = mdFindGlobal(strFunction);
    if (FunctionTypeOf(pdg) != nullptr && (pfFilter == nullptr || pfFilter(pdg))) return pdg;
    if (bReport) ec.SetErrorF("Unknown global function %1.", Quoted(strFunction));
    return nullptr;
  }
  pdtsDeclaring = FindDeclaringClass(pdtObject, strFunction);
  if (pdtsDeclaring != nullptr) {
    CDeclaredGlobal *pdg = mdFindGlobal(CString::PrintF("%1::%2", pdtsDeclaring->GetName(), strFunction));
    if (FunctionTypeOf(pdg) != nullptr && (pfFilter == nullptr || pfFilter(pdg))) return pdg;
  }
  if (bReport) {
    ec.SetErrorF("Function %1 is unknown for an object of type %2.", Quoted(strFunction), Quoted(pdtObject->GetNameText()));
  }
  return nullptr;
}

}  // namespace

CDataType_Function *vmGetFunctionType(const CDeclaredGlobal *pdg) { return FunctionTypeOf(pdg); }

CDeclaredGlobal *vmLookUpFunction(CExceptionContext &ec, const char *strFunction, CDataType *pdtObject, BOOL bReport,
                                  FFunctionFilter *pfFilter) {
  CDataType_Struct *pdtsDeclaring = nullptr;
  return LookUp(ec, strFunction != nullptr ? strFunction : "", pdtObject, bReport, pfFilter, pdtsDeclaring);
}

// Looks up the name, and first the name without the obsolete prefix, as
// often as it is doubled; each stripping that finds the function warns.
static CDeclaredGlobal *FindStrippingPrefix(CExceptionContext &ec, const char *strFunction, CDataType *pdtObject,
                                            BOOL bReport, FFunctionFilter *pfFilter, CDataType_Struct *&pdtsDeclaring) {
  if (strHasPrefix(strFunction, VM_OBSOLETE_PREFIX)) {
    const char *strRest = strFunction + strlen(VM_OBSOLETE_PREFIX);
    CDataType_Struct *pdtsRest = nullptr;
    CDeclaredGlobal *pdg = FindStrippingPrefix(ec, strRest, pdtObject, FALSE, pfFilter, pdtsRest);
    if (ec.HasException()) return nullptr;
    if (pdg != nullptr) {
      if (pdtsRest != nullptr) {
        conWarning("Macro called the member function '%1::%2' with a 'mac' prefix which is obsolete and should be removed.\n",
                   pdtsRest->GetName(), strRest);
      } else {
        conWarning("Macro called the global function '%1' with a 'mac' prefix which is obsolete and should be removed.\n",
                   strRest);
      }
      pdtsDeclaring = pdtsRest;
      return pdg;
    }
  }
  return LookUp(ec, strFunction, pdtObject, bReport, pfFilter, pdtsDeclaring);
}

CDeclaredGlobal *vmFindFunction(CExceptionContext &ec, const char *strFunction, CDataType *pdtObject, BOOL bReport,
                                FFunctionFilter *pfFilter) {
  CDataType_Struct *pdtsDeclaring = nullptr;
  return FindStrippingPrefix(ec, strFunction != nullptr ? strFunction : "", pdtObject, bReport, pfFilter, pdtsDeclaring);
}
