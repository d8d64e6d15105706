/*
 * Writes the value expressions of a macro program back to source text, tells an editor what stands
 * where, and answers for variables and static types. Parents own their operands and pass
 * collecting, visiting and writing down the tree, while static types travel up it: a call asks its
 * object for a type to find the method. Text goes out together with markers, and a call's marker
 * keeps the class that later completion needs. Constants hold their value twice, as a typed member
 * and as a variant, and mdPostChange has to run after the typed member changes.
 */
#include "Macro/Expressions/ObjectExpressions.h"
#include "Macro/Expressions/ExpressionWriting.h"
#include "Macro/Parser/MacroExpressionParser.h"
#include "Macro/Program/MacroSource.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Reflection/Values/ValueOperations.h"

// ---- Arithmetic

CBinaryObjectExpression::~CBinaryObjectExpression() {
  // Deleting the root of a tree deletes the whole tree, so an operand that is to live on elsewhere
  // must be taken out of its member first.
  macDeleteOwned(ms_poeOperandA);
  macDeleteOwned(ms_poeOperandB);
}

void CBinaryObjectExpression::CollectChildVariables(CMacroVariableList &aidVariables) {
  macCollectChild(ms_poeOperandA, aidVariables);
  macCollectChild(ms_poeOperandB, aidVariables);
}

// Operands come before the node itself, A before B: for 1+2*3 the visitor reaches the
// multiplication before the addition that contains it.
void CBinaryObjectExpression::Accept(CMacroCodeSegmentVisitor &mcsv) {
  macAcceptChild(ms_poeOperandA, mcsv);
  macAcceptChild(ms_poeOperandB, mcsv);
  mcsv.Visit(this);
}

// The arithmetic classes share this one writer and differ only in WriteOperator. An addition of 1
// and 2 gives "1", "+", "2" in that order; this method adds no blanks.
void CBinaryObjectExpression::WriteText(CMacroSource &msrc) {
  macWriteObjectOperand(msrc, ms_poeOperandA);
  WriteOperator(msrc);
  macWriteObjectOperand(msrc, ms_poeOperandB);
}

// The operand arrives as a general CMacroExpression while the member holds a CObjectExpression, so
// it goes through the checked helper and not through a plain assignment.
void CBinaryObjectExpression::SetOperandA(CMacroExpression *pme) { macParseObjectExpressionChecked(ms_poeOperandA, pme); }
void CBinaryObjectExpression::SetOperandB(CMacroExpression *pme) { macParseObjectExpressionChecked(ms_poeOperandB, pme); }

// The base has no operator, so a subclass that does not override this writes its two operands with
// nothing between them.
void CBinaryObjectExpression::WriteOperator(CMacroSource &) {}

// Stamps out what differs between the arithmetic classes. The operator string goes into the
// program's source, while the template string is what macListTemplates offers for insertion, so a
// new operator needs both. Combine is declared for each class as well and is not part of this
// body.
#define MACRO_ARITHMETIC_BODY(Class, iPrecedence, strOperator, strTemplate, strName) \
  Class::Class() { me_iPrecedence = iPrecedence; }                                   \
  CDataType *Class::mdGetDataType(void) const { return mdTypeOf<Class>(); }          \
  CString Class::GetTemplateText(void) { return strTemplate; }                       \
  CString Class::mdGetName(void) { return strName; }                                 \
  void Class::WriteOperator(CMacroSource &msrc) { msrc.WriteString(strOperator); }
// Addition and subtraction share one precedence level and multiplication and division another;
// operators on the same level must keep the same constant.
MACRO_ARITHMETIC_BODY(CAddObjectExpression, MEP_ADDITIVE, "+", "^?+?", "Add")
MACRO_ARITHMETIC_BODY(CSubstractObjectExpression, MEP_ADDITIVE, "-", "^?-?", "Substract")
MACRO_ARITHMETIC_BODY(CMultiplyObjectExpression, MEP_MULTIPLY, "*", "^?*?", "Multiply")
MACRO_ARITHMETIC_BODY(CDivideObjectExpression, MEP_MULTIPLY, "/", "^?/?", "Divide")
#undef MACRO_ARITHMETIC_BODY

// ---- Negation

CNegObjectExpression::~CNegObjectExpression() { macDeleteOwned(ms_poeOperand); }
CDataType *CNegObjectExpression::mdGetDataType(void) const { return mdTypeOf<CNegObjectExpression>(); }

void CNegObjectExpression::CollectChildVariables(CMacroVariableList &aidVariables) {
  macCollectChild(ms_poeOperand, aidVariables);
}

// The same order as for two operands: the negated expression is visited before the negation.
void CNegObjectExpression::Accept(CMacroCodeSegmentVisitor &mcsv) {
  macAcceptChild(ms_poeOperand, mcsv);
  mcsv.Visit(this);
}

void CNegObjectExpression::WriteText(CMacroSource &msrc) {
  msrc.WriteString("-");
  macWriteObjectOperand(msrc, ms_poeOperand);
}

CString CNegObjectExpression::GetTemplateText(void) { return "-?"; }
CString CNegObjectExpression::mdGetName(void) { return "Negate"; }

// ---- Constants

CIntegerConstObjectExpression::CIntegerConstObjectExpression(SLONG slValue) : me_slValue(slValue) {
  me_iPrecedence = MEP_OPERAND;
  // The initializer sets only me_slValue. Without this call me_vntValue would stay as its default
  // constructor left it.
  mdPostChange();
}
CDataType *CIntegerConstObjectExpression::mdGetDataType(void) const { return mdTypeOf<CIntegerConstObjectExpression>(); }
void CIntegerConstObjectExpression::WriteText(CMacroSource &msrc) {
  msrc.WriteMarked(macNewMarker<CStringSourceMarker>(), CString::PrintF("%1", me_slValue));
}
CString CIntegerConstObjectExpression::GetTemplateText(void) { return "^?"; }
CString CIntegerConstObjectExpression::mdGetName(void) { return "Integer"; }
// The type is found by its registered name at each call, so this string has to match the name used
// in the type registry.
CDataType *CIntegerConstObjectExpression::GetStaticType(void) { return mdFindDataTypeByName("SLONG"); }
// WriteText reads me_slValue and not the variant, so changing the member without this call leaves
// the program's text and me_vntValue with different numbers.
void CIntegerConstObjectExpression::mdPostChange(void) { me_vntValue = CVariant::FromIndex(me_slValue); }

CFloatConstObjectExpression::CFloatConstObjectExpression(FLOAT fValue) : me_fValue(fValue) {
  me_iPrecedence = MEP_OPERAND;
  mdPostChange();
}
CDataType *CFloatConstObjectExpression::mdGetDataType(void) const { return mdTypeOf<CFloatConstObjectExpression>(); }
void CFloatConstObjectExpression::WriteText(CMacroSource &msrc) {
  msrc.WriteMarked(macNewMarker<CStringSourceMarker>(), CString::PrintF("%1", fmtOption(me_fValue, ".2")));
}
CString CFloatConstObjectExpression::GetTemplateText(void) { return "^?"; }
CString CFloatConstObjectExpression::mdGetName(void) { return "Float"; }
CDataType *CFloatConstObjectExpression::GetStaticType(void) { return mdFindDataTypeByName("FLOAT"); }
// The variant takes me_fValue as it is; the format option in WriteText shapes only the text.
void CFloatConstObjectExpression::mdPostChange(void) { me_vntValue = CVariant::FromFloat(me_fValue); }

CStringConstObjectExpression::CStringConstObjectExpression(const char *strValue) : me_strValue(strValue) {
  me_iPrecedence = MEP_OPERAND;
  mdPostChange();
}
CDataType *CStringConstObjectExpression::mdGetDataType(void) const { return mdTypeOf<CStringConstObjectExpression>(); }
void CStringConstObjectExpression::WriteText(CMacroSource &msrc) {
  msrc.WriteMarked(macNewMarker<CStringSourceMarker>(), macQuoteString(me_strValue));
}
CString CStringConstObjectExpression::GetTemplateText(void) { return "\"^\""; }
CString CStringConstObjectExpression::mdGetName(void) { return "String"; }
CDataType *CStringConstObjectExpression::GetStaticType(void) { return mdFindDataTypeByName("CString"); }
// The variant takes the plain characters. Quotes and escapes exist only in what WriteText puts
// into the source.
void CStringConstObjectExpression::mdPostChange(void) { me_vntValue = CVariant::FromString(me_strValue); }

// ---- This, NULL, variables

CDataType *CThisObjectExpression::mdGetDataType(void) const { return mdTypeOf<CThisObjectExpression>(); }
void CThisObjectExpression::WriteText(CMacroSource &msrc) { msrc.WriteMarked(macNewMarker<CObjectExpressionSourceMarker>(), "This"); }
CString CThisObjectExpression::GetTemplateText(void) { return "This"; }
CString CThisObjectExpression::mdGetName(void) { return "This"; }
// The answer depends on when it is asked, because the current hint class is state of a running
// parse or rebuild. Code that needs the type later has to store it, as the function marker does.
CDataType *CThisObjectExpression::GetStaticType(void) { return macGetCurrentHintClass(); }

CDataType *CNullObjectExpression::mdGetDataType(void) const { return mdTypeOf<CNullObjectExpression>(); }
void CNullObjectExpression::WriteText(CMacroSource &msrc) { msrc.WriteMarked(macNewMarker<CObjectExpressionSourceMarker>(), "NULL"); }
CString CNullObjectExpression::GetTemplateText(void) { return "Null"; }
CString CNullObjectExpression::mdGetName(void) { return "NULL"; }

CDataType *CVarObjectExpression::mdGetDataType(void) const { return mdTypeOf<CVarObjectExpression>(); }
// A variable is a leaf that adds its own name; expressions with operands pass the request on
// through CollectChildVariables.
void CVarObjectExpression::CollectVariables(CMacroVariableList &aidVariables) { macAddVariableName(aidVariables, voe_idVar); }

// Whether the editing interface of the source knows the variable and it has
// a value; false without an interface.
static BOOL IsKnownToEditor(CMacroSource &msrc, const IDENT &idVar) {
  CMacroProgramEditInterface *pmpei = msrc.GetEditInterface();
  // The order matters: the interface is tested before it is used, and a value is asked for only
  // once the name is accepted as a variable.
  return pmpei != nullptr && pmpei->IsVariable(idVar) && pmpei->HasVariableValue(idVar);
}

void CVarObjectExpression::WriteText(CMacroSource &msrc) {
  // The error marker derives from CVarSourceMarker, so one pointer serves both cases and both
  // carry the name for GetHint. Without an editing interface the variable gets the error marker.
  CVarSourceMarker *pmsm = IsKnownToEditor(msrc, voe_idVar) ? macNewMarker<CVarSourceMarker>(voe_idVar)
                                                            : macNewMarker<CErrorVarSourceMarker>(voe_idVar);
  msrc.WriteMarked(pmsm, macNameOrPlaceholder(voe_idVar.GetName()));
}
CString CVarObjectExpression::GetTemplateText(void) { return "^?"; }
CString CVarObjectExpression::mdGetName(void) { return "Var"; }
CDataType *CVarObjectExpression::GetStaticType(void) { return macVariableType(voe_idVar); }

// ---- Calls

CFunctionObjectExpression::CFunctionObjectExpression() { foe_cmvFunctionArguments.SetAllocationStep(16); }
// The object is the only raw owned pointer here. The argument list is a plain member and goes with
// the expression.
CFunctionObjectExpression::~CFunctionObjectExpression() { macDeleteOwned(foe_poeObject); }
CDataType *CFunctionObjectExpression::mdGetDataType(void) const { return mdTypeOf<CFunctionObjectExpression>(); }

// The arguments are literals: a variable argument is not collected.
void CFunctionObjectExpression::CollectChildVariables(CMacroVariableList &aidVariables) {
  macCollectChild(foe_poeObject, aidVariables);
}

void CFunctionObjectExpression::Accept(CMacroCodeSegmentVisitor &mcsv) {
  // The object is the only child node. Arguments are variants, not expressions, so the visitor is
  // not passed to them.
  macAcceptChild(foe_poeObject, mcsv);
  mcsv.Visit(this);
}

void CFunctionObjectExpression::WriteText(CMacroSource &msrc) {
  // Stays null for a global call, which leaves the marker without a class to list member functions
  // from.
  CDataType *pdtObject = nullptr;
  if (foe_poeObject != nullptr) {
    foe_poeObject->WriteText(msrc);
    msrc.WriteString(".");
    // Taken now because for This.Open() the type comes from the current hint class, which may be
    // gone when an editor asks the marker for completions.
    pdtObject = foe_poeObject->GetStaticType();
  }
  msrc.WriteMarked(macNewMarker<CFunctionSourceMarker>(pdtObject), macNameOrPlaceholder(foe_idFunction.GetName()));
  msrc.WriteString("(");
  macWriteArguments(msrc, foe_cmvFunctionArguments);
  msrc.WriteString(")");
}

CString CFunctionObjectExpression::GetTemplateText(void) { return "^?.?()"; }
CString CFunctionObjectExpression::mdGetName(void) { return "Function"; }

CDataType *CFunctionObjectExpression::GetStaticType(void) {
  // Null means that the type is not known. Calls chain: in x.A().B() the type of x.A() is worked
  // out first, so an unknown type left of a dot makes everything after it unknown too.
  if (foe_idFunction.IsEmpty() || foe_poeObject == nullptr) return nullptr;
  CDataType *pdtObject = foe_poeObject->GetStaticType();
  if (pdtObject == nullptr || !pdtObject->IsStruct()) return nullptr;
  // Only the class's own functions, the first of that exact name.
  const CDataType_Struct *pdts = static_cast<const CDataType_Struct *>(pdtObject);
  for (INDEX i = 0; i < pdts->dtst_ctMethods; i++) {
    CDataType *pdtMethod = pdts->dtst_adtlMethods[i].GetDataType();
    // Entries whose type does not resolve or is not a function are passed over.
    if (pdtMethod == nullptr || pdtMethod->dt_slKind != DTK_FUNCTION) continue;
    if (strcmp(pdtMethod->GetNameText(), foe_idFunction.GetName()) != 0) continue;
    CDataType *pdtReturn = mdSkipTypedefs(static_cast<CDataType_Function *>(pdtMethod)->dtfn_dtlReturn.GetDataType());
    // The first match decides. If its return type cannot be resolved, later entries of the same
    // name are not tried.
    if (pdtReturn == nullptr) return nullptr;
    switch (pdtReturn->dt_slKind) {
      case DTK_POINTER: case DTK_REFERENCE: case DTK_SMARTPOINTER: case DTK_HANDLE:
        // Removes one level of indirection so that the next call in a chain finds a class: a
        // method returning CFoo * gives CFoo, one returning CFoo ** gives CFoo *. The element type
        // may itself be a typedef, hence the second skip.
        return mdSkipTypedefs(mdGetElementType(pdtReturn));
      default:
        return pdtReturn;
    }
  }
  return nullptr;
}

// ---- Assignment

CAssignmentObjectExpression::~CAssignmentObjectExpression() { macDeleteOwned(me_poeValue); }
CDataType *CAssignmentObjectExpression::mdGetDataType(void) const { return mdTypeOf<CAssignmentObjectExpression>(); }

// An assignment names a variable itself and may hold more in its value. For x=y+z the target x is
// added first, then the value's names.
void CAssignmentObjectExpression::CollectVariables(CMacroVariableList &aidVariables) {
  macAddVariableName(aidVariables, me_idVar);
  CollectChildVariables(aidVariables);
}

void CAssignmentObjectExpression::CollectChildVariables(CMacroVariableList &aidVariables) {
  macCollectChild(me_poeValue, aidVariables);
}

// The target is a name and not a node, so the visitor sees the value and then the assignment.
void CAssignmentObjectExpression::Accept(CMacroCodeSegmentVisitor &mcsv) {
  macAcceptChild(me_poeValue, mcsv);
  mcsv.Visit(this);
}

void CAssignmentObjectExpression::WriteText(CMacroSource &msrc) {
  msrc.WriteMarked(macNewMarker<CVarSourceMarker>(), macNameOrPlaceholder(me_idVar.GetName()));
  // The sign carries a statement marker, so an editor offers statement templates there, while the
  // name before it offers variables.
  msrc.WriteMarked(macNewMarker<CStatementSourceMarker>(), "=");
  macWriteObjectOperand(msrc, me_poeValue);
}

CString CAssignmentObjectExpression::GetTemplateText(void) { return "^?=?"; }
CString CAssignmentObjectExpression::mdGetName(void) { return "Var ="; }
