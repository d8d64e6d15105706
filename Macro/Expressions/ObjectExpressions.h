#pragma once
// The values of macro programs: constants, "This", NULL, variables,
// arithmetic, assignments and calls of reflected functions. Values are
// engine variants. Each expression owns its operands and arguments; a null
// operand is a "?" placeholder.

#include "Macro/Program/MacroExpression.h"
#include "Macro/Expressions/ExpressionPrecedence.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Reflection/Variant/Variant.h"

#include "Macro/Variants/MacroVariants.h"

// The expression's value; void for null. Works outside a macro thread too,
// where variables and "This" read as void.
CVariant macEvaluateObject(CObjectExpression *poe);
// A copy of the current thread's variable (its own first, then the
// interpreter's); void outside a thread, for an empty name or none found.
CVariant macReadVariable(const IDENT &idVar);
// A copy of the current thread's "This" value; void outside a thread.
CVariant macGetThisValue(void);

// Two object operands combined by Combine.
class CBinaryObjectExpression : public CObjectExpression {
public:
  CObjectExpression *ms_poeOperandA = nullptr;  // owned
  CObjectExpression *ms_poeOperandB = nullptr;  // owned

  ~CBinaryObjectExpression() override;
  void CollectChildVariables(CMacroVariableList &aidVariables) override;
  void Accept(CMacroCodeSegmentVisitor &mcsv) override;
  void WriteText(CMacroSource &msrc) override;
  void SetOperandA(CMacroExpression *pme) override;
  void SetOperandB(CMacroExpression *pme) override;
  // Void with a missing operand; else A, then B, evaluated and combined.
  void Evaluate(CVariant &vnt) override;
  // Assigns the result of the two evaluated values.
  virtual void Combine(const CVariant &vntA, const CVariant &vntB, CVariant &vntResult);
  virtual void WriteOperator(CMacroSource &msrc);
};

#define MACRO_ARITHMETIC_CLASS(Class)                                    \
  class Class : public CBinaryObjectExpression {                        \
  public:                                                               \
    Class();                                                            \
    CDataType *mdGetDataType(void) const override;                      \
    CString GetTemplateText(void) override;                             \
    CString mdGetName(void) override;                                   \
    void WriteOperator(CMacroSource &msrc) override;                    \
    void Combine(const CVariant &vntA, const CVariant &vntB, CVariant &vntResult) override; \
  };
MACRO_ARITHMETIC_CLASS(CAddObjectExpression)
MACRO_ARITHMETIC_CLASS(CSubstractObjectExpression)
MACRO_ARITHMETIC_CLASS(CMultiplyObjectExpression)
MACRO_ARITHMETIC_CLASS(CDivideObjectExpression)
#undef MACRO_ARITHMETIC_CLASS

class CNegObjectExpression : public CObjectExpression {
public:
  CObjectExpression *ms_poeOperand = nullptr;  // owned

  CNegObjectExpression() { me_iPrecedence = MEP_PREFIX; }
  ~CNegObjectExpression() override;
  CDataType *mdGetDataType(void) const override;
  void Evaluate(CVariant &vnt) override;
  void CollectChildVariables(CMacroVariableList &aidVariables) override;
  void Accept(CMacroCodeSegmentVisitor &mcsv) override;
  void WriteText(CMacroSource &msrc) override;
  CString GetTemplateText(void) override;
  CString mdGetName(void) override;
};

// A constant: the typed member of the concrete class and the same value as
// a variant, rebuilt whenever the typed member changes.
class CConstObjectExpression : public CObjectExpression {
public:
  CVariant me_vntValue;

  void Evaluate(CVariant &vnt) override;
};

class CIntegerConstObjectExpression : public CConstObjectExpression {
public:
  SLONG me_slValue = 0;

  CIntegerConstObjectExpression() : CIntegerConstObjectExpression(0) {}
  explicit CIntegerConstObjectExpression(SLONG slValue);
  CDataType *mdGetDataType(void) const override;
  void WriteText(CMacroSource &msrc) override;
  CString GetTemplateText(void) override;
  CString mdGetName(void) override;
  CDataType *GetStaticType(void) override;
  void mdPostChange(void);
};

class CFloatConstObjectExpression : public CConstObjectExpression {
public:
  FLOAT me_fValue = 0.0f;

  CFloatConstObjectExpression() : CFloatConstObjectExpression(0.0f) {}
  explicit CFloatConstObjectExpression(FLOAT fValue);
  CDataType *mdGetDataType(void) const override;
  void WriteText(CMacroSource &msrc) override;
  CString GetTemplateText(void) override;
  CString mdGetName(void) override;
  CDataType *GetStaticType(void) override;
  void mdPostChange(void);
};

class CStringConstObjectExpression : public CConstObjectExpression {
public:
  CString me_strValue;

  CStringConstObjectExpression() : CStringConstObjectExpression("") {}
  explicit CStringConstObjectExpression(const char *strValue);
  CDataType *mdGetDataType(void) const override;
  // The text quoted, with backslash, double quote and line break escaped
  // so that it reads back as the same string.
  void WriteText(CMacroSource &msrc) override;
  CString GetTemplateText(void) override;
  CString mdGetName(void) override;
  CDataType *GetStaticType(void) override;
  void mdPostChange(void);
};

class CThisObjectExpression : public CObjectExpression {
public:
  CDataType *mdGetDataType(void) const override;
  // The current thread's "This" value.
  void Evaluate(CVariant &vnt) override;
  void WriteText(CMacroSource &msrc) override;
  CString GetTemplateText(void) override;
  CString mdGetName(void) override;
  // The class the current function names as its hint.
  CDataType *GetStaticType(void) override;
};

class CNullObjectExpression : public CObjectExpression {
public:
  CNullObjectExpression() { me_iPrecedence = MEP_OPERAND; }
  CDataType *mdGetDataType(void) const override;
  // A handle value without type or object.
  void Evaluate(CVariant &vnt) override;
  void WriteText(CMacroSource &msrc) override;
  CString GetTemplateText(void) override;
  CString mdGetName(void) override;
};

class CVarObjectExpression : public CObjectExpression {
public:
  IDENT voe_idVar;

  CVarObjectExpression() { me_iPrecedence = MEP_OPERAND; }
  explicit CVarObjectExpression(const IDENT &idVar) : voe_idVar(idVar) { me_iPrecedence = MEP_OPERAND; }
  CDataType *mdGetDataType(void) const override;
  // The thread's own variable of that name, else the interpreter's; void
  // when neither has one.
  void Evaluate(CVariant &vnt) override;
  void CollectVariables(CMacroVariableList &aidVariables) override;
  void WriteText(CMacroSource &msrc) override;
  CString GetTemplateText(void) override;
  CString mdGetName(void) override;
  CDataType *GetStaticType(void) override;
};

// object.Function(arguments), or Function(arguments) for a global function.
class CFunctionObjectExpression : public CObjectExpression {
public:
  CObjectExpression *foe_poeObject = nullptr;  // owned; null: a global call
  IDENT foe_idFunction;
  CMacroVariantList foe_cmvFunctionArguments;

  CFunctionObjectExpression();
  ~CFunctionObjectExpression() override;
  CDataType *mdGetDataType(void) const override;
  // Calls the function by name on the object's value (a global function
  // when there is no object or it is gone); call errors are logged and give
  // void.
  void Evaluate(CVariant &vnt) override;
  void CollectChildVariables(CMacroVariableList &aidVariables) override;
  void Accept(CMacroCodeSegmentVisitor &mcsv) override;
  void WriteText(CMacroSource &msrc) override;
  CString GetTemplateText(void) override;
  CString mdGetName(void) override;
  // The called member function's return type (pointee for pointer-like
  // returns), when the object's static type declares it.
  CDataType *GetStaticType(void) override;
};

class CAssignmentObjectExpression : public CObjectExpression {
public:
  IDENT me_idVar;
  CObjectExpression *me_poeValue = nullptr;  // owned

  CAssignmentObjectExpression() = default;
  explicit CAssignmentObjectExpression(const IDENT &idVar) : me_idVar(idVar) {}
  ~CAssignmentObjectExpression() override;
  CDataType *mdGetDataType(void) const override;
  // Assigns the value (to the interpreter's variable when it has one of the
  // name, else as the thread assigns) and gives it.
  void Evaluate(CVariant &vnt) override;
  void CollectVariables(CMacroVariableList &aidVariables) override;
  void CollectChildVariables(CMacroVariableList &aidVariables) override;
  void Accept(CMacroCodeSegmentVisitor &mcsv) override;
  void WriteText(CMacroSource &msrc) override;
  CString GetTemplateText(void) override;
  CString mdGetName(void) override;
};
