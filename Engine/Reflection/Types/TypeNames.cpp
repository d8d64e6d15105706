/*
 * Builds a type's readable name by recursion: FormatName writes the part its kind adds, and
 * FormatLink descends to the type behind a link, one level deeper. An unbound link is written with
 * its stored name, so formatting does not need the type to be declared. The two options travel
 * down with the recursion, except into the return and argument types of functions.
 */
#include "Engine/Reflection/Types/TypeNames.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"

namespace {

// Deeper nesting than any declared type needs means a loop of links.
constexpr INDEX MD_MAXNAMEDEPTH = 64;

CString FormatName(const CDataType *pdt, BOOL bExpand, BOOL bClass, INDEX iDepth);

CString FormatLink(const SDataTypeLink &dtl, BOOL bExpand, BOOL bClass, INDEX iDepth) {
  const CDataType *pdt = dtl.GetDataType();
  if (pdt != nullptr) return FormatName(pdt, bExpand, bClass, iDepth + 1);
  return CString(dtl.GetName());
}

CString FormatName(const CDataType *pdt, BOOL bExpand, BOOL bClass, INDEX iDepth) {
  if (pdt == nullptr) return "NULL";
  if (pdt->dt_slKind > DTK_TYPEDEF) return "???";
  // A pointer type that leads back to itself would recurse without end; past depth 64 the type's
  // own name is written and the descent stops.
  if (iDepth > MD_MAXNAMEDEPTH) return CString(pdt->dt_idName);
  switch (pdt->dt_slKind) {
    case DTK_POINTER: return FormatLink(*pdt->GetElementLink(), bExpand, bClass, iDepth) + "*";
    case DTK_REFERENCE: return FormatLink(*pdt->GetElementLink(), bExpand, bClass, iDepth) + "&";
    case DTK_ARRAY: {
      const CDataType_Array *pdta = static_cast<const CDataType_Array *>(pdt);
      CString str = FormatLink(pdta->dta_dtlElement, bExpand, bClass, iDepth);
      // Dimensions follow the element in stored order: SLONG with 4 and 3 gives "SLONG[4][3]".
      for (INDEX i = 0; i < pdta->dta_ctDimensions && pdta->dta_aslDimensions != nullptr; i++) {
        str += CString::PrintF("[%1]", pdta->dta_aslDimensions[i]);
      }
      return str;
    }
    case DTK_STRUCT:
      return bClass ? CString::PrintF("class %1", pdt->dt_idName) : CString(pdt->dt_idName);
    case DTK_CSTATICARRAY: case DTK_CSTATICSTACKARRAY: case DTK_CDYNAMICCONTAINER:
    case DTK_SMARTPOINTER: case DTK_HANDLE: {
      const char *strPrefix =
        pdt->dt_slKind == DTK_CSTATICARRAY ? "CStaticArray<" :
        pdt->dt_slKind == DTK_CSTATICSTACKARRAY ? "CStaticStackArray<" :
        pdt->dt_slKind == DTK_CDYNAMICCONTAINER ? "CDynamicContainer<" :
        pdt->dt_slKind == DTK_SMARTPOINTER ? "Ptr<" : "Handle<";
      const SDataTypeLink &dtl = *pdt->GetElementLink();
      CString str = strPrefix;
      // A smart pointer to a handle to CFoo becomes "Ptr<Handle<CFoo> >".
      str += FormatLink(dtl, bExpand, bClass, iDepth);
      // Two closing brackets never touch.
      str += mdIsTemplateKind(dtl.GetDataType()) ? " >" : ">";
      return str;
    }
    case DTK_FUNCTION: {
      const CDataType_Function *pdtf = static_cast<const CDataType_Function *>(pdt);
      // Passing FALSE twice gives these parts the same form whatever the caller asked for. A
      // function Foo returning void and taking SLONG and FLOAT gives "void_FooSLONGFLOAT".
      CString str = FormatLink(pdtf->dtfn_dtlReturn, FALSE, FALSE, iDepth);
      str += "_";
      str += pdt->dt_idName.GetName();
      for (INDEX i = 0; i < pdtf->dtfn_ctArguments && pdtf->dtfn_afnaArguments != nullptr; i++) {
        str += FormatLink(pdtf->dtfn_afnaArguments[i].fna_dtlType, FALSE, FALSE, iDepth);
      }
      return str;
    }
    case DTK_TYPEDEF:
      // Goes on through a typedef of a typedef until another kind is reached.
      if (bExpand) return FormatLink(*pdt->GetElementLink(), bExpand, bClass, iDepth);
      return CString(pdt->dt_idName);
    default:
      return CString(pdt->dt_idName);
  }
}

}  // namespace

CString mdFormatTypeName(const CDataType *pdt, BOOL bExpandTypedefs, BOOL bClassPrefix) {
  return FormatName(pdt, bExpandTypedefs, bClassPrefix, 0);
}

CString mdFormatLinkedTypeName(const SDataTypeLink &dtl, BOOL bExpandTypedefs, BOOL bClassPrefix) {
  return FormatLink(dtl, bExpandTypedefs, bClassPrefix, 0);
}

BOOL mdIsTemplateKind(const CDataType *pdt) {
  if (pdt == nullptr) return FALSE;
  // Only kinds written with angle brackets count; pointers, references and arrays are written with
  // suffixes.
  const SLONG slKind = pdt->dt_slKind;
  return slKind == DTK_CSTATICARRAY || slKind == DTK_CSTATICSTACKARRAY || slKind == DTK_CDYNAMICCONTAINER ||
         slKind == DTK_SMARTPOINTER || slKind == DTK_HANDLE;
}
