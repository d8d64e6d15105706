// The structural statements as the reflection sees them.

#include "Macro/Statements/MacroStatementBlock.h"
#include "Macro/Statements/ControlStatements.h"
#include "Macro/Statements/TextStatements.h"
#include "Engine/Reflection/Declare/Declare.h"

// Each mdByIndex number must match the first argument of a numbered record in _adrMacroStatements:
// 1 is the container of CMacroStatement, 2 the container of COnHandler. MDF_OWNS marks the members
// whose contents belong to the block; the plain BOOL goes without it.
static constexpr SDeclMember _admBlock[] = {
  MD_MEMBER(CMacroStatementBlock, mp_cStatements, mdByIndex(1)).Display("Statements").Flags(MDF_OWNS),
  MD_MEMBER(CMacroStatementBlock, mp_cOnHandlers, mdByIndex(2)).Display("On handlers").Flags(MDF_OWNS),
  MD_MEMBER(CMacroStatementBlock, mp_bCanHaveOnHandlers, "BOOL"),
};
// Index 0 is the shared CMacroStatementBlock* record, which the If, for and foreach members below
// use as well, so renumbering it would change the type of all of them.
static constexpr SDeclMember _admIfClause[] = {
  MD_MEMBER(CMacroStatementIfClause, ifc_pbmeCondition, "CBoolMacroExpression*").Display("Condition").Flags(MDF_OWNS),
  MD_MEMBER(CMacroStatementIfClause, ifc_pmsStatementBlock, mdByIndex(0)).Display("Block").Flags(MDF_OWNS),
};
// The clause list (3) and the single else clause (4) both lead to CMacroStatementIfClause; one is
// a container and the other a pointer, so they need separate numbered records.
static constexpr SDeclMember _admIf[] = {
  MD_MEMBER(CMacroStatementIf, if_pbmeCondition, "CBoolMacroExpression*").Display("Condition").Flags(MDF_OWNS),
  MD_MEMBER(CMacroStatementIf, if_pmsStatementBlock, mdByIndex(0)).Display("Block").Flags(MDF_OWNS),
  MD_MEMBER(CMacroStatementIf, if_cifcClauses, mdByIndex(3)).Display("Clauses").Flags(MDF_OWNS),
  MD_MEMBER(CMacroStatementIf, if_pifcElseClause, mdByIndex(4)).Display("Else clause").Flags(MDF_OWNS),
};
// The condition is typed CBoolMacroExpression*, while the initializer and stepper are
// CObjectExpression*. These pointer types are referred to by name, as no numbered record here
// describes them.
static constexpr SDeclMember _admFor[] = {
  MD_MEMBER(CMacroStatementFor, ms_poeInitializer, "CObjectExpression*").Display("Initializer").Flags(MDF_OWNS),
  MD_MEMBER(CMacroStatementFor, ms_pbmeCondition, "CBoolMacroExpression*").Display("Condition").Flags(MDF_OWNS),
  MD_MEMBER(CMacroStatementFor, ms_poeStepper, "CObjectExpression*").Display("Stepper").Flags(MDF_OWNS),
  MD_MEMBER(CMacroStatementFor, ms_pmsStatementBlock, mdByIndex(0)).Display("Block").Flags(MDF_OWNS),
};
// The iterator and the group are held as names, not as pointers to variables, so the block is the
// one member owned here.
static constexpr SDeclMember _admForeach[] = {
  MD_MEMBER(CMacroStatementForeach, ms_idIteratorVar, "IDENT").Display("Iterator"),
  MD_MEMBER(CMacroStatementForeach, ms_idGroupVar, "IDENT").Display("Group"),
  MD_MEMBER(CMacroStatementForeach, ms_pmsStatementBlock, mdByIndex(0)).Display("Block").Flags(MDF_OWNS),
};
static constexpr SDeclMember _admComment[] = {MD_MEMBER(CMacroStatementComment, ms_strCommentText, "CString")};
// The failed statement and the rest of its line stay two strings because WriteText puts them under
// different markers and decides about the blank between them.
static constexpr SDeclMember _admError[] = {
  MD_MEMBER(CMacroStatementError, ms_iMacroError, "INDEX"),
  MD_MEMBER(CMacroStatementError, ms_strStatement, "CString"),
  MD_MEMBER(CMacroStatementError, ms_strRestOfLine, "CString"),
};

// Record texts: the one-line form the editor shows for a class.
static constexpr SDeclHint _adhTextMacroStatementComment[] = {{"Text", "Comment"}};
static constexpr SDeclHint _adhTextMacroStatementNewLine[] = {{"Text", "Blank line"}};
// A fixed text, so the one-line form of a failed line reads "ERROR" and not the text that was
// typed.
static constexpr SDeclHint _adhTextMacroStatementError[] = {{"Text", "ERROR"}};

// The numbered pointer and container types come first, then the classes that link to them. A new
// numbered type needs a number of its own, since the member arrays refer to these by number.
// CMacroStatementIfClause is declared without a base, unlike the statements, so clauses have their
// own container type (3) instead of sharing type 1. Classes without Members, such as
// CMacroStatementBreak, show no fields of their own to the reflection.
static constexpr SDeclRecord _adrMacroStatements[] = {
  mdPointerType(0, "CMacroStatementBlock*", "CMacroStatementBlock"),
  mdDynamicContainerType(1, "CDynamicContainer<CMacroStatement>", "CMacroStatement"),
  mdDynamicContainerType(2, "CDynamicContainer<COnHandler>", "COnHandler"),
  mdDynamicContainerType(3, "CDynamicContainer<CMacroStatementIfClause>", "CMacroStatementIfClause"),
  mdPointerType(4, "CMacroStatementIfClause*", "CMacroStatementIfClause"),
  mdStruct<CMacroStatementBlock>("CMacroStatementBlock").Base("CMacroStatement").Display("Block").Members(_admBlock),
  mdStruct<CMacroStatementIfClause>("CMacroStatementIfClause").Members(_admIfClause),
  mdStruct<CMacroStatementIf>("CMacroStatementIf").Base("CMacroStatement").Display("If").Members(_admIf),
  mdStruct<CMacroStatementFor>("CMacroStatementFor").Base("CMacroStatement").Display("for").Members(_admFor),
  mdStruct<CMacroStatementForeach>("CMacroStatementForeach").Base("CMacroStatement")
    .Display("foreach").Members(_admForeach),
  mdStruct<CMacroStatementBreak>("CMacroStatementBreak").Base("CMacroStatement").Display("Break"),
  mdStruct<CMacroStatementExitThread>("CMacroStatementExitThread").Base("CMacroStatement").Display("ExitThread"),
  mdStruct<CMacroStatementExitAllThreads>("CMacroStatementExitAllThreads").Base("CMacroStatement")
    .Display("ExitAllThreads"),
  mdStruct<CMacroStatementComment>("CMacroStatementComment").Base("CMacroStatement")
    .Display("Comment").Hints(_adhTextMacroStatementComment).Members(_admComment),
  mdStruct<CMacroStatementNewLine>("CMacroStatementNewLine").Base("CMacroStatement")
    .Display("Blank line").Hints(_adhTextMacroStatementNewLine),
  mdStruct<CMacroStatementError>("CMacroStatementError").Base("CMacroStatement")
    .Display("ERROR").Hints(_adhTextMacroStatementError).Members(_admError),
};
MD_DECLARE_BLOCK("Engine", "Macro/Statements", _adrMacroStatements);
