// The literal arguments as the reflection sees them.

#include "Macro/Variants/MacroVariants.h"
#include "Engine/Reflection/Declare.h"

static constexpr SDeclMember _admVariantBOOL[] = {MD_MEMBER(CMacroVariantBOOL, mv_bValue, "BOOL").Display("Value")};
static constexpr SDeclMember _admVariantInteger[] = {MD_MEMBER(CMacroVariantInteger, mv_iValue, "INDEX").Display("Value")};
static constexpr SDeclMember _admVariantFloat[] = {MD_MEMBER(CMacroVariantFloat, mv_fValue, "FLOAT").Display("Value")};
static constexpr SDeclMember _admVariantString[] = {MD_MEMBER(CMacroVariantString, mv_strValue, "CString").Display("Value")};
static constexpr SDeclMember _admVariantVar[] = {MD_MEMBER(CMacroVariantVar, mv_strVarName, "CString").Display("Var name")};

static constexpr SDeclRecord _adrMacroVariants[] = {
  mdStruct<CMacroVariant>("CMacroVariant").Base("CMacroExpression"),
  mdStruct<CMacroVariantBOOL>("CMacroVariantBOOL").Base("CMacroVariant").Display("BOOL").Members(_admVariantBOOL),
  mdStruct<CMacroVariantInteger>("CMacroVariantInteger").Base("CMacroVariant").Display("Integer").Members(_admVariantInteger),
  mdStruct<CMacroVariantFloat>("CMacroVariantFloat").Base("CMacroVariant").Display("Float").Members(_admVariantFloat),
  mdStruct<CMacroVariantString>("CMacroVariantString").Base("CMacroVariant").Display("String").Members(_admVariantString),
  mdStruct<CMacroVariantNull>("CMacroVariantNull").Base("CMacroVariant").Display("Null"),
  mdStruct<CMacroVariantThis>("CMacroVariantThis").Base("CMacroVariant").Display("This"),
  mdStruct<CMacroVariantVar>("CMacroVariantVar").Base("CMacroVariant").Display("Var").Members(_admVariantVar),
};
MD_DECLARE_BLOCK("Engine", "Macro/Variants", _adrMacroVariants);
