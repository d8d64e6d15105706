// The literal arguments as the reflection sees them.

#include "Macro/Variants/MacroVariants.h"
#include "Engine/Reflection/Declare/Declare.h"

static constexpr SDeclMember _admVariantBOOL[] = {MD_MEMBER(CMacroVariantBOOL, mv_bValue, "BOOL").Display("Value")};
static constexpr SDeclMember _admVariantInteger[] = {MD_MEMBER(CMacroVariantInteger, mv_iValue, "INDEX").Display("Value")};
static constexpr SDeclMember _admVariantFloat[] = {MD_MEMBER(CMacroVariantFloat, mv_fValue, "FLOAT").Display("Value")};
static constexpr SDeclMember _admVariantString[] = {MD_MEMBER(CMacroVariantString, mv_strValue, "CString").Display("Value")};
static constexpr SDeclMember _admVariantVar[] = {MD_MEMBER(CMacroVariantVar, mv_strVarName, "CString").Display("Var name")};

// Record texts: the one-line form the editor shows for a class.
static constexpr SDeclHint _adhTextMacroVariantBOOL[] = {{"Text", "BOOL"}};
static constexpr SDeclHint _adhTextMacroVariantInteger[] = {{"Text", "Integer"}};
static constexpr SDeclHint _adhTextMacroVariantFloat[] = {{"Text", "Float"}};
static constexpr SDeclHint _adhTextMacroVariantString[] = {{"Text", "String"}};
static constexpr SDeclHint _adhTextMacroVariantNull[] = {{"Text", "Null"}};
static constexpr SDeclHint _adhTextMacroVariantThis[] = {{"Text", "This"}};
static constexpr SDeclHint _adhTextMacroVariantVar[] = {{"Text", "Var"}};

static constexpr SDeclRecord _adrMacroVariants[] = {
  mdStruct<CMacroVariant>("CMacroVariant").Base("CMacroExpression"),
  mdStruct<CMacroVariantBOOL>("CMacroVariantBOOL").Base("CMacroVariant")
    .Display("BOOL").Hints(_adhTextMacroVariantBOOL).Members(_admVariantBOOL),
  mdStruct<CMacroVariantInteger>("CMacroVariantInteger").Base("CMacroVariant")
    .Display("Integer").Hints(_adhTextMacroVariantInteger).Members(_admVariantInteger),
  mdStruct<CMacroVariantFloat>("CMacroVariantFloat").Base("CMacroVariant")
    .Display("Float").Hints(_adhTextMacroVariantFloat).Members(_admVariantFloat),
  mdStruct<CMacroVariantString>("CMacroVariantString").Base("CMacroVariant")
    .Display("String").Hints(_adhTextMacroVariantString).Members(_admVariantString),
  mdStruct<CMacroVariantNull>("CMacroVariantNull").Base("CMacroVariant")
    .Display("NULL").Hints(_adhTextMacroVariantNull),
  mdStruct<CMacroVariantThis>("CMacroVariantThis").Base("CMacroVariant")
    .Display("This").Hints(_adhTextMacroVariantThis),
  mdStruct<CMacroVariantVar>("CMacroVariantVar").Base("CMacroVariant")
    .Display("Var").Hints(_adhTextMacroVariantVar).Members(_admVariantVar),
};
MD_DECLARE_BLOCK("Engine", "Macro/Variants", _adrMacroVariants);
