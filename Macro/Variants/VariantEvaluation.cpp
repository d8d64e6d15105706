// What the literal arguments of calls and actions turn into when the call
// is made.

#include "Macro/Variants/MacroVariants.h"
#include "Macro/Expressions/ObjectExpressions.h"
#include "Engine/Reflection/Types/TypeRegistry.h"

void CMacroVariant::Evaluate(CVariant &vnt) { vnt = CVariant(); }

// There is no bool kind among variants: TRUE and FALSE are the integers.
void CMacroVariantBOOL::Evaluate(CVariant &vnt) { vnt = CVariant::FromIndex(mv_bValue ? 1 : 0); }
void CMacroVariantInteger::Evaluate(CVariant &vnt) { vnt = CVariant::FromIndex(mv_iValue); }
void CMacroVariantFloat::Evaluate(CVariant &vnt) { vnt = CVariant::FromFloat(mv_fValue); }
void CMacroVariantString::Evaluate(CVariant &vnt) { vnt = CVariant::FromString(mv_strValue); }

// Unlike the NULL expression, the argument's null handle is typed "void*".
void CMacroVariantNull::Evaluate(CVariant &vnt) {
  vnt = CVariant::FromHandle(CMetaHandle::FromValue(0, mdFindDataTypeByName("void*")));
}

void CMacroVariantThis::Evaluate(CVariant &vnt) { vnt = macGetThisValue(); }

void CMacroVariantVar::Evaluate(CVariant &vnt) { vnt = macReadVariable(IDENT(mv_strVarName)); }
