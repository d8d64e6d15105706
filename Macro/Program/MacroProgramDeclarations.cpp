// The program resource, its text and its function entries as the
// reflection sees them, and the program file type.

#include "Macro/Program/MacroProgram.h"
#include "Macro/Program/MacroError.h"
#include "Engine/Files/Resources/ResourceFileType.h"
#include "Engine/Reflection/Declare/Declare.h"

// Adds the program file type to the resource types under the pattern *.mac; svcStopMacroProgram
// takes it out again.
void svcStartMacroProgram(void) {
  resRegisterFileType("CMacroProgram", "Macro programs", "*.mac", "CMacroProgram", "Macro program");
}

// Passes the same five strings as the registration, so a change to one call belongs in the other
// as well.
void svcStopMacroProgram(void) {
  resUnregisterFileType("CMacroProgram", "Macro programs", "*.mac", "CMacroProgram", "Macro program");
}

// A hinted variable keeps its type by name, not as a type pointer; the name is looked up when the
// type is asked for.
static constexpr SDeclMember _admHintedVariable[] = {
  MD_MEMBER(CMacroHintedVariable, mhv_strName, "CString"),
  MD_MEMBER(CMacroHintedVariable, mhv_idType, "IDENT"),
};
// The markers belong to the text of this session only: a rebuild makes
// them anew, so they are not part of the stored data.
static constexpr SDeclMember _admSource[] = {
  MD_MEMBER(CMacroSource, msrc_strSource, "CString"),
  MD_MEMBER(CMacroSource, msrc_iCurrentLine, "INDEX"),
  MD_MEMBER(CMacroSource, msrc_iCurrentCharInLine, "INDEX"),
  MD_MEMBER(CMacroSource, msrc_iCurrentIndentation, "INDEX"),
  MD_MEMBER(CMacroSource, msrc_bNewLine, "BOOL"),
  MD_MEMBER(CMacroSource, msrc_ahvHintedVars, mdByIndex(1)),
};
// The container's type is given as record 0 of _adrMacroProgram below, while plain types are given
// by name. MDF_OWNS marks the function entries as belonging to the program. The identifier counter
// is listed too, beside the tree whose segments carry the identifiers.
static constexpr SDeclMember _admProgram[] = {
  MD_MEMBER(CMacroProgram, mp_cmfFunctions, mdByIndex(0)).Display("Functions").Flags(MDF_OWNS),
  MD_MEMBER(CMacroProgram, mp_ctIds, "INDEX"),
  MD_MEMBER(CMacroProgram, mp_bHasErrors, "BOOL").Display("Has errors"),
  MD_MEMBER(CMacroProgram, mp_msProgramSource, "CMacroSource"),
};
static constexpr SDeclMember _admError[] = {
  MD_MEMBER(CMacroError, mer_strErrorDescription, "CString"),
  MD_MEMBER(CMacroError, mer_strSourceCode, "CString"),
  MD_MEMBER(CMacroError, mer_iLineNumber, "INDEX"),
};
// "CMacroStatement*" is given by name because its record sits in another block, the one in
// MacroSegmentDeclarations.cpp. An index reaches only records of its own block: 0 is a container
// here and a pointer type there.
static constexpr SDeclMember _admFunction[] = {
  MD_MEMBER(CMacroFunction, mf_pmsbStatementBlock, "CMacroStatement*").Display("Statement block").Flags(MDF_OWNS),
  MD_MEMBER(CMacroFunction, mf_idName, "IDENT").Display("Name"),
  MD_MEMBER(CMacroFunction, mf_idHintClass, "IDENT").Display("Class"),
};
// Lists just the member that the comment entry adds; the block, name and class come through the
// base named in its record.
static constexpr SDeclMember _admFunctionComment[] = {
  MD_MEMBER(CMacroFunctionComment, mf_strCommentText, "CString"),
};
static constexpr SDeclMember _admFunctionError[] = {
  MD_MEMBER(CMacroFunctionError, ms_iMacroError, "INDEX"),
  MD_MEMBER(CMacroFunctionError, ms_strRestOfLine, "CString"),
};
// Both pointers are marked as owned, so the expression and the block belong to the handler's part
// of the tree.
static constexpr SDeclMember _admOnHandler[] = {
  MD_MEMBER(COnHandler, oh_pbmeExpression, "CBoolMacroExpression*").Display("Expression").Flags(MDF_OWNS),
  MD_MEMBER(COnHandler, oh_pmsStatementBlock, "CMacroStatementBlock*").Display("Block").Flags(MDF_OWNS),
};
static constexpr SDeclMember _admOnHandlerError[] = {
  MD_MEMBER(COnHandlerError, ms_iMacroError, "INDEX"),
  MD_MEMBER(COnHandlerError, ms_strRestOfLine, "CString"),
};

// Types and names follow the parameters of mdPostChange in their order; a changed signature has to
// be repeated here.
static constexpr SDeclArgument _adaPostChange[] = {{"CMetaPointer", "mpMember"}, {"CMetaPointer", "mpChanged"}};
// Links to records 2 and 3 of the table below, mdPostRead and mdPostChange, which attach them to
// CMacroProgram.
static constexpr SDeclTypeLink _adtlProgramMethods[] = {mdByIndex(2), mdByIndex(3)};

// The leading numbers 0 to 3 equal the positions of their records and are what mdByIndex refers
// to: mdByIndex(1) in _admSource is the hinted variable array. A record put in front of them would
// shift the positions, so new records go after them. Types without a member list, such as
// CMacroException, are known by name but show no fields.
static constexpr SDeclRecord _adrMacroProgram[] = {
  mdDynamicContainerType(0, "CDynamicContainer<CMacroFunction>", "CMacroFunction"),
  mdStaticStackArrayType(1, "CStaticStackArray<CMacroHintedVariable>", "CMacroHintedVariable"),
  MD_METHOD(2, CMacroProgram, mdPostRead, "void"),
  MD_METHOD(3, CMacroProgram, mdPostChange, "void", _adaPostChange),
  mdStruct<CMacroHintedVariable>("CMacroHintedVariable").Members(_admHintedVariable),
  mdStruct<CMacroSource>("CMacroSource").Members(_admSource),
  mdStruct<CMacroProgramEditInterface>("CMacroProgramEditInterface"),
  mdStruct<CMacroProgram>("CMacroProgram").Base("CResource").Members(_admProgram).Methods(_adtlProgramMethods),
  mdStruct<CMacroError>("CMacroError").Members(_admError),
  mdStruct<CMacroException>("CMacroException"),
  mdStruct<CMacroFunction>("CMacroFunction").Display("Function").Members(_admFunction),
  mdStruct<CMacroFunctionComment>("CMacroFunctionComment").Base("CMacroFunction").Display("Comment").Members(_admFunctionComment),
  mdStruct<CMacroFunctionError>("CMacroFunctionError").Base("CMacroFunction").Display("ERROR").Members(_admFunctionError),
  mdStruct<CMacroFunctionNewLine>("CMacroFunctionNewLine").Base("CMacroFunction").Display("Blank line"),
  mdStruct<COnHandler>("COnHandler").Base("CMacroCodeSegment").Display("On").Members(_admOnHandler),
  mdStruct<COnHandlerError>("COnHandlerError").Base("COnHandler").Display("ERROR").Members(_admOnHandlerError),
};
MD_DECLARE_BLOCK("Engine", "Macro/Program", _adrMacroProgram);
