// The interpreter, its threads, variables and instances as the reflection
// sees them: they are saved with their macro entity. Statement handles are
// not saved; a thread finds its statement again from its identifier.

#include "Macro/Runtime/MacroInterpreter.h"
#include "Macro/Runtime/MacroInstances.h"
#include "Macro/Program/MacroProgram.h"
#include "Engine/Reflection/Declare/Declare.h"

// mvi_pobObject stays in the table so that the pointer in older data still reaches mdPostRead,
// which clears it afterwards.
static constexpr SDeclMember _admVariable[] = {
  MD_MEMBER(CMacroVariableInstance, mvi_idName, "IDENT"),
  MD_MEMBER(CMacroVariableInstance, mvi_iID, "INDEX"),
  MD_MEMBER(CMacroVariableInstance, mvi_pobObject, mdByIndex(0)),
  MD_MEMBER(CMacroVariableInstance, mvi_vntValue, "CVariant"),
};
static constexpr SDeclMember _admStatementInstance[] = {
  MD_MEMBER(CMacroStatementInstance, msi_iID, "INDEX"),
};
// msi_iID is not repeated here: it comes through the Base of this type's record below.
static constexpr SDeclMember _admForeachInstance[] = {
  MD_MEMBER(CMacroStatementForeachInstance, msi_vntGroupVar, "CVariant"),
  MD_MEMBER(CMacroStatementForeachInstance, msi_iCurrent, "INDEX"),
};
static constexpr SDeclMember _admExpressionInstance[] = {
  MD_MEMBER(CMacroExpressionInstance, mei_iID, "INDEX"),
};
// The wait state is kept as numbers: a link resumes the thread only while its serial equals
// mt_ctLatentBlock, so serial 3 is stale once the count is 4. mt_bExecutedAtLeastOnce keeps a
// restored thread from running OnEnter again on its first statement, and mt_bEnterPending lets one
// stopped by the statement bound still execute its statement as entered. The interpreter handle is
// a back reference and so lacks MDF_OWNS.
static constexpr SDeclMember _admThread[] = {
  MD_MEMBER(CMacroThread, mt_ceiExpressions, mdByIndex(1)).Flags(MDF_OWNS),
  MD_MEMBER(CMacroThread, mt_csiStatements, mdByIndex(2)).Flags(MDF_OWNS),
  MD_MEMBER(CMacroThread, mt_cVariables, mdByIndex(3)).Flags(MDF_OWNS),
  MD_MEMBER(CMacroThread, mt_pmpMacro, mdByIndex(4)),
  MD_MEMBER(CMacroThread, mt_iCurrentStatement, "INDEX"),
  MD_MEMBER(CMacroThread, mt_hmsCurrentStatement, mdByIndex(5)).Flags(MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CMacroThread, mt_bDeleted, "BOOL"),
  MD_MEMBER(CMacroThread, mt_bBlockedByLatent, "BOOL"),
  MD_MEMBER(CMacroThread, mt_ctLatentBlock, "INDEX"),
  MD_MEMBER(CMacroThread, mt_pmiiMacroInterpreterImp, mdByIndex(6)),
  MD_MEMBER(CMacroThread, mt_bBlockedByWait, "BOOL"),
  MD_MEMBER(CMacroThread, mt_hmsThreadStartStatement, mdByIndex(5)).Flags(MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CMacroThread, mt_vntThis, "CVariant"),
  MD_MEMBER(CMacroThread, mt_bAllowExecution, "BOOL"),
  MD_MEMBER(CMacroThread, mt_bExecutedAtLeastOnce, "BOOL"),
  MD_MEMBER(CMacroThread, mt_bEnterPending, "BOOL"),
};
// The counter is kept so that new variables continue the serials: after 0 to 4 the next is 5. The
// pass depth and the delete request belong to a pass on the running stack; a restored depth of 1
// would make IsPassRunning true for good, and finished threads would never leave the list.
static constexpr SDeclMember _admInterpreterImp[] = {
  MD_MEMBER(CMacroInterpreterImp, mi_cVariables, mdByIndex(3)).Flags(MDF_OWNS),
  MD_MEMBER(CMacroInterpreterImp, mi_cThreads, mdByIndex(7)).Flags(MDF_OWNS),
  MD_MEMBER(CMacroInterpreterImp, mi_ctIDCounter, "INDEX"),
  MD_MEMBER(CMacroInterpreterImp, mi_ctRecursionPass, "INDEX").Flags(MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CMacroInterpreterImp, mi_bDeleteSelf, "BOOL").Flags(MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CMacroInterpreterImp, mi_pmiMacroInterpreter, mdByIndex(8)),
};
// Ownership lies on this side only; the implementation's link back is a plain handle, which
// mdPostRead sets again.
static constexpr SDeclMember _admInterpreter[] = {
  MD_MEMBER(CMacroInterpreter, mi_pmii, mdByIndex(9)).Flags(MDF_OWNS),
};

// mdByIndex(n) in the tables above means the type record numbered n here, which is also its place
// in the array: both mt_cVariables and mi_cVariables use 3. Inserting or renumbering a type record
// means changing the members that refer to it.
static constexpr SDeclRecord _adrMacroRuntime[] = {
  mdPointerType(0, "CObject*", "CObject"),
  mdDynamicContainerType(1, "CDynamicContainer<CMacroExpressionInstance>", "CMacroExpressionInstance"),
  mdDynamicContainerType(2, "CDynamicContainer<CMacroStatementInstance>", "CMacroStatementInstance"),
  mdDynamicContainerType(3, "CDynamicContainer<CMacroVariableInstance>", "CMacroVariableInstance"),
  mdSmartPointerType(4, "Ptr<CMacroProgram>", "CMacroProgram"),
  mdHandleType(5, "Handle<CMacroStatement>", "CMacroStatement"),
  mdHandleType(6, "Handle<CMacroInterpreterImp>", "CMacroInterpreterImp"),
  mdDynamicContainerType(7, "CDynamicContainer<CMacroThread>", "CMacroThread"),
  mdHandleType(8, "Handle<CMacroInterpreter>", "CMacroInterpreter"),
  mdPointerType(9, "CMacroInterpreterImp*", "CMacroInterpreterImp"),
  mdStruct<CMacroVariableInstance>("CMacroVariableInstance").Members(_admVariable),
  mdStruct<CMacroStatementInstance>("CMacroStatementInstance").Base("CObject").Members(_admStatementInstance),
  mdStruct<CMacroStatementForeachInstance>("CMacroStatementForeachInstance").Base("CMacroStatementInstance")
    .Members(_admForeachInstance),
  mdStruct<CMacroExpressionInstance>("CMacroExpressionInstance").Base("CObject").Members(_admExpressionInstance),
  mdStruct<CMacroThread>("CMacroThread").Base("CObject").Members(_admThread),
  mdStruct<CMacroInterpreterImp>("CMacroInterpreterImp").Base("CObject").Members(_admInterpreterImp),
  mdStruct<CMacroInterpreter>("CMacroInterpreter").Base("CObject").Members(_admInterpreter),
};
MD_DECLARE_BLOCK("Engine", "Macro/Runtime", _adrMacroRuntime);
