#include "Macro/Variants/MacroVariants.h"
#include "Macro/Expressions/ExpressionWriting.h"
#include "Macro/Program/MacroSource.h"
#include "Engine/Reflection/Variant/Variant.h"

// The placeholder "?" stands for no value.
CDataType *CMacroVariant::mdGetDataType(void) const { return mdTypeOf<CMacroVariant>(); }
void CMacroVariant::WriteText(CMacroSource &msrc) { msrc.WriteString("?"); }
CString CMacroVariant::mdGetName(void) { return CString(); }

CDataType *CMacroVariantBOOL::mdGetDataType(void) const { return mdTypeOf<CMacroVariantBOOL>(); }
void CMacroVariantBOOL::WriteText(CMacroSource &msrc) { msrc.WriteString(mv_bValue ? "TRUE" : "FALSE"); }
CString CMacroVariantBOOL::mdGetName(void) { return "BOOL"; }

CDataType *CMacroVariantInteger::mdGetDataType(void) const { return mdTypeOf<CMacroVariantInteger>(); }
void CMacroVariantInteger::WriteText(CMacroSource &msrc) { msrc.WriteString(CString::PrintF("%1", mv_iValue)); }
CString CMacroVariantInteger::mdGetName(void) { return "Integer"; }

CDataType *CMacroVariantFloat::mdGetDataType(void) const { return mdTypeOf<CMacroVariantFloat>(); }
void CMacroVariantFloat::WriteText(CMacroSource &msrc) { msrc.WriteString(CString::PrintF("%1", fmtOption(mv_fValue, ".2"))); }
CString CMacroVariantFloat::mdGetName(void) { return "Float"; }

CDataType *CMacroVariantString::mdGetDataType(void) const { return mdTypeOf<CMacroVariantString>(); }
void CMacroVariantString::WriteText(CMacroSource &msrc) { msrc.WriteString(macQuoteString(mv_strValue)); }
CString CMacroVariantString::mdGetName(void) { return "String"; }

CDataType *CMacroVariantNull::mdGetDataType(void) const { return mdTypeOf<CMacroVariantNull>(); }
void CMacroVariantNull::WriteText(CMacroSource &msrc) { msrc.WriteString("NULL"); }
CString CMacroVariantNull::mdGetName(void) { return "NULL"; }

CDataType *CMacroVariantThis::mdGetDataType(void) const { return mdTypeOf<CMacroVariantThis>(); }
void CMacroVariantThis::WriteText(CMacroSource &msrc) { msrc.WriteString("This"); }
CString CMacroVariantThis::mdGetName(void) { return "This"; }

CDataType *CMacroVariantVar::mdGetDataType(void) const { return mdTypeOf<CMacroVariantVar>(); }
// A nameless variable (only stored data has one) is written as the
// placeholder, so that the argument list still reads back.
void CMacroVariantVar::WriteText(CMacroSource &msrc) { msrc.WriteString(macNameOrPlaceholder(mv_strVarName)); }
CString CMacroVariantVar::mdGetName(void) { return "Var"; }

void macWriteArguments(CMacroSource &msrc, CMacroVariantList &cmvArguments) {
  for (INDEX i = 0; i < cmvArguments.Count(); i++) {
    if (i > 0) msrc.WriteString(",");
    CStringSourceMarker *pmsm = macNewMarker<CStringSourceMarker>();
    msrc.BeginMarker(pmsm);
    if (cmvArguments[i] != nullptr) {
      cmvArguments[i]->WriteText(msrc);
    } else {
      msrc.WriteString("?");
    }
    msrc.EndMarker(pmsm);
    msrc.AddMarker(pmsm);
  }
}
