// The action statements as the reflection sees them. The record text is
// the one-line description the editor shows.

#include "Macro/Actions/ActionStatements.h"
#include "Engine/Reflection/Declare/Declare.h"

// MDF_OWNS marks the expression as belonging to the statement. It may be null, in which case the
// Wait never completes.
static constexpr SDeclMember _admWait[] = {
  MD_MEMBER(CMacroStatementWait, ms_pbmeExpression, "CBoolMacroExpression*").Display("Expression").Flags(MDF_OWNS),
};
// The sender may evaluate to a group; then each object in it that still exists gets the event.
static constexpr SDeclMember _admNotify[] = {
  MD_MEMBER(CMacroStatementNotify, ms_poeEventSender, "CObjectExpression*").Display("Event sender").Flags(MDF_OWNS),
  MD_MEMBER(CMacroStatementNotify, ms_idEvent, "IDENT").Display("Event"),
};
// Without a value expression Execute prints nothing and uses up no print number.
static constexpr SDeclMember _admPrint[] = {
  MD_MEMBER(CMacroStatementPrint, ms_strText, "CString"),
  MD_MEMBER(CMacroStatementPrint, ms_poeValue, "CObjectExpression*").Display("Value").Flags(MDF_OWNS),
};
// ms_bRunOnEach matters only when the object evaluates to an array: for three live handles, TRUE
// starts three threads with one handle each, FALSE a single thread with the whole array.
static constexpr SDeclMember _admRun[] = {
  MD_MEMBER(CMacroStatementRunMacro, ms_poeObject, "CObjectExpression*").Display("Object").Flags(MDF_OWNS),
  MD_MEMBER(CMacroStatementRunMacro, ms_idFunction, "IDENT").Display("Macro function"),
  MD_MEMBER(CMacroStatementRunMacro, ms_bRunOnEach, "BOOL").Display("Run on each"),
};
// A null object expression makes the action call a global function, while an expression that
// evaluates to an empty value only logs a warning. The type of ms_astrInputs is record 0 of the
// record table below.
static constexpr SDeclMember _admAction[] = {
  MD_MEMBER(CObjectActionStatement, ms_poeObject, "CObjectExpression*").Display("Object").Flags(MDF_OWNS),
  MD_MEMBER(CObjectActionStatement, ms_idFunction, "IDENT").Display("Function"),
  MD_MEMBER(CObjectActionStatement, ms_astrInputs, mdByIndex(0)),
  MD_MEMBER(CObjectActionStatement, ms_cmvFunctionArguments, "CDynamicContainer<CMacroVariant>").Display("Arguments").Flags(MDF_OWNS),
};
// Execute writes to the interpreter's variable when one of that name exists, otherwise to the
// current thread's own.
static constexpr SDeclMember _admAssignment[] = {
  MD_MEMBER(CVarAssignmentStatement, ms_idVar, "IDENT").Display("Variable"),
  MD_MEMBER(CVarAssignmentStatement, ms_poeValue, "CObjectExpression*").Display("Value").Flags(MDF_OWNS),
};
// At run time only a global hint acts: it sets the interpreter's variable to an empty value. The
// type name takes no part in that.
static constexpr SDeclMember _admTypeHint[] = {
  MD_MEMBER(CVarTypeHintStatement, ms_idVar, "IDENT").Display("Variable"),
  MD_MEMBER(CVarTypeHintStatement, ms_idTypeName, "IDENT").Display("Data type"),
  MD_MEMBER(CVarTypeHintStatement, ms_bGlobal, "BOOL").Display("Global"),
};

// Record texts: the one-line form the editor shows for a class.
static constexpr SDeclHint _adhTextMacroStatementWait[] = {{"Text", "Wait ?"}};
// Each class has its own hint array, as the record refers to it by address; the asynchronous
// variants need theirs to be told apart from the statements they derive from.
static constexpr SDeclHint _adhTextMacroStatementNotify[] = {{"Text", "Send event Object.Event"}};
static constexpr SDeclHint _adhTextMacroStatementPrint[] = {{"Text", "Print <quoted text>"}};
static constexpr SDeclHint _adhTextMacroStatementRunMacro[] = {{"Text", "Run Object.Macro"}};
static constexpr SDeclHint _adhTextMacroStatementRunAsyncMacro[] = {{"Text", "RunAsync Object.Macro"}};
static constexpr SDeclHint _adhTextObjectActionStatement[] = {{"Text", "Action Object.Function()"}};
static constexpr SDeclHint _adhTextObjectActionAsyncStatement[] = {{"Text", "ActionAsync Object.Function()"}};
static constexpr SDeclHint _adhTextVarAssignmentStatement[] = {{"Text", "var ="}};
static constexpr SDeclHint _adhTextVarTypeHintStatement[] = {{"Text", "var Type Name"}};

// Record 0 is the array type that mdByIndex(0) refers to and has to keep that number. RunAsync and
// ActionAsync list no members because theirs come from the Run and Action records named as their
// bases; a field added to those tables reaches both forms.
static constexpr SDeclRecord _adrMacroActions[] = {
  mdStaticArrayType(0, "CStaticArray<CString>", "CString"),
  mdStruct<CMacroStatementWait>("CMacroStatementWait").Base("CMacroStatement")
    .Display("Wait").Hints(_adhTextMacroStatementWait).Members(_admWait),
  mdStruct<CMacroStatementNotify>("CMacroStatementNotify").Base("CMacroStatement")
    .Display("Send event").Hints(_adhTextMacroStatementNotify).Members(_admNotify),
  mdStruct<CMacroStatementPrint>("CMacroStatementPrint").Base("CMacroStatement")
    .Display("Print").Hints(_adhTextMacroStatementPrint).Members(_admPrint),
  mdStruct<CMacroStatementRunMacro>("CMacroStatementRunMacro").Base("CMacroStatement")
    .Display("Run").Hints(_adhTextMacroStatementRunMacro).Members(_admRun),
  mdStruct<CMacroStatementRunAsyncMacro>("CMacroStatementRunAsyncMacro").Base("CMacroStatementRunMacro")
    .Display("RunAsync").Hints(_adhTextMacroStatementRunAsyncMacro),
  mdStruct<CObjectActionStatement>("CObjectActionStatement").Base("CMacroStatement")
    .Display("Action").Hints(_adhTextObjectActionStatement).Members(_admAction),
  mdStruct<CObjectActionAsyncStatement>("CObjectActionAsyncStatement").Base("CObjectActionStatement")
    .Display("ActionAsync").Hints(_adhTextObjectActionAsyncStatement),
  mdStruct<CVarAssignmentStatement>("CVarAssignmentStatement").Base("CMacroStatement")
    .Display("Var =").Hints(_adhTextVarAssignmentStatement).Members(_admAssignment),
  mdStruct<CVarTypeHintStatement>("CVarTypeHintStatement").Base("CMacroStatement")
    .Display("Var Type Hint").Hints(_adhTextVarTypeHintStatement).Members(_admTypeHint),
};
// Only what stands in the record table is declared, so a new statement class needs a record there
// besides its member table and text.
MD_DECLARE_BLOCK("Engine", "Macro/Actions", _adrMacroActions);
