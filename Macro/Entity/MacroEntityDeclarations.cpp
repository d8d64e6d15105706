// The macro entity, its properties, their edit interface and the two world
// passes as the reflection knows them, with the functions scripts and
// macros call. The editor command of the properties fills two out
// arguments, which script calls cannot pass, so it stays a native call.
#include "Macro/Entity/MacroEntity.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CMacroEntity::mdGetDataType(void) const { return mdTypeOf<CMacroEntity>(); }
CDataType *CMacroProperties::mdGetDataType(void) const { return mdTypeOf<CMacroProperties>(); }
// GetExecutionCommand_EDT pairs this type with the interface pointer when it builds the meta
// handle for the editor, so the answer has to be the derived class and not
// CMacroProgramEditInterface.
CDataType *CEntityMacroProgramEditInterface::mdGetDataType(void) const {
  return mdTypeOf<CEntityMacroProgramEditInterface>();
}
// The records of the two iterators carry only a name and a base, so reflection can identify them
// but lists no members or methods for them.
CDataType *CExecuteMacrosIterator::mdGetDataType(void) const { return mdTypeOf<CExecuteMacrosIterator>(); }
CDataType *CDisableMacrosIterator::mdGetDataType(void) const { return mdTypeOf<CDisableMacrosIterator>(); }

namespace {

// A member names its type either by text, such as "BOOL", or through mdByIndex, which refers to
// the record with that number in _adrMacroEntity. Index 2, the program pointer, is shared with the
// properties below. MDF_OWNS marks the interpreter and en_pre as belonging to the entity; the
// program carries no such flag.
constexpr SDeclMember _admMacroEntity[] = {
  MD_MEMBER(CMacroEntity, me_pmiMacroInterpreter, mdByIndex(0)).Flags(MDF_OWNS),
  MD_MEMBER(CMacroEntity, me_cenVariables, mdByIndex(1)),
  MD_MEMBER(CMacroEntity, me_pmpMacroProgram, mdByIndex(2)),
  MD_MEMBER(CMacroEntity, en_bAutoRun, "BOOL"),
  MD_MEMBER(CMacroEntity, en_bRunning, "BOOL"),
  MD_MEMBER(CMacroEntity, en_pre, mdByIndex(3)).Flags(MDF_OWNS),
  MD_MEMBER(CMacroEntity, me_idFunction, "IDENT"),
};
// The edit interface belongs to the properties object that made it: it is
// neither written nor copied (a copy makes its own).
constexpr SDeclMember _admMacroProperties[] = {
  MD_MEMBER(CMacroProperties, ep_pmpMacroProgram, mdByIndex(2)).Display("Macro"),
  MD_MEMBER(CMacroProperties, ep_aevEntityVariables, mdByIndex(4)).Display("Variables"),
  MD_MEMBER(CMacroProperties, ep_bAutoRun, "BOOL").Display("Auto run"),
  MD_MEMBER(CMacroProperties, ep_hmpeiEditInterface, mdByIndex(5)).Flags(MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CMacroProperties, ep_idFunction, "IDENT").Display("Function to start"),
};
// This handle points back at the properties, while ep_hmpeiEditInterface points here. Neither
// carries MDF_OWNS; the destructor of CMacroProperties is what deletes the interface.
constexpr SDeclMember _admEditInterface[] = {
  MD_MEMBER(CEntityMacroProgramEditInterface, empei_hmpMacroProperties, mdByIndex(6)),
};
constexpr SDeclHint _adhMacroProperties[] = {{"thumbnail", "Content/BrovikEditor/Thumbnails/Macro.tga"}};

// The argument lists are passed to mdFunctionType as template arguments, which is possible only
// because they are constexpr arrays with static storage. Making one a local variable would not
// compile.
constexpr SDeclArgument _adaStartFunction[] = {{"CString", "strFunction"}, {mdByIndex(7), "hobThis"}};
constexpr SDeclArgument _adaVar[] = {{"IDENT", "idVar"}};
constexpr SDeclArgument _adaSetVar[] = {{"IDENT", "idVar"}, {"CVariant", "vntValue"}};
constexpr SDeclArgument _adaStart[] = {{"INDEX", "iArgument"}};

// Each use yields two records: the function type under iIndex, which takes the flags, and a global
// function that refers to the same index. For index 11 the global is named
// "CMacroEntity::GetVarValue". That name is joined from adjacent literals, so strName must be a
// string literal. __VA_OPT__ drops the comma when a method has no argument list, as with
// OnExecuteOneStep.
#define ME_METHOD_FLAGGED(ulTypeFlags, iIndex, Class, Method, strName, dtlReturn, ...)                       \
  mdFunctionType<&Class::Method __VA_OPT__(,) __VA_ARGS__>(iIndex, #Class, strName, dtlReturn).Flags(ulTypeFlags), \
  mdFunctionGlobal<&Class::Method>(#Class "::" strName, iIndex)
#define ME_METHOD(iIndex, Class, Method, strName, dtlReturn, ...) \
  ME_METHOD_FLAGGED(0, iIndex, Class, Method, strName, dtlReturn __VA_OPT__(,) __VA_ARGS__)
// The same, open to level content. Stepping a macro entity stays the
// engine's: a level that could step one would step past its bounds.
#define ME_WORLD_METHOD(iIndex, Class, Method, strName, dtlReturn, ...) \
  ME_METHOD_FLAGGED(DTF_WORLDDATA, iIndex, Class, Method, strName, dtlReturn __VA_OPT__(,) __VA_ARGS__)

// These numbers must match the indices given to the method records below. A new method needs both
// its record and a link here to be listed under its class.
constexpr SDeclTypeLink _adtlMacroEntityMethods[] = {
  mdByIndex(10), mdByIndex(11), mdByIndex(12), mdByIndex(13), mdByIndex(14), mdByIndex(15), mdByIndex(16), mdByIndex(17),
};
constexpr SDeclTypeLink _adtlMacroPropertiesMethods[] = {mdByIndex(18)};

// The number in a record is its identity, not its place in the array. The types 0 to 7 come first,
// then each method takes two places, so index 10 stands at position 8 and index 11 at position 10.
// Numbers may have gaps but must not repeat, and changing one means changing the mdByIndex links
// that use it. Method 16 is declared as "GetNetBehavior" although the C++ method is
// ScriptGetNetBehavior, so that is the name to use from reflection.
constexpr SDeclRecord _adrMacroEntity[] = {
  mdPointerType(0, "CMacroInterpreter*", "CMacroInterpreter"),
  mdStaticStackArrayType(1, "CStaticStackArray<CEntityVariable>", "CEntityVariable"),
  mdSmartPointerType(2, "Ptr<CMacroProgram>", "CMacroProgram"),
  mdPointerType(3, "CEditorPrimitiveRenderable*", "CEditorPrimitiveRenderable"),
  mdStaticStackArrayType(4, "CStaticStackArray<CEntityPropertyVariable>", "CEntityPropertyVariable"),
  mdHandleType(5, "Handle<CEntityMacroProgramEditInterface>", "CEntityMacroProgramEditInterface"),
  mdHandleType(6, "Handle<CMacroProperties>", "CMacroProperties"),
  mdHandleType(7, "Handle<CObject>", "CObject"),
  ME_WORLD_METHOD(10, CMacroEntity, StartFunction, "StartFunction", "void", _adaStartFunction),
  ME_WORLD_METHOD(11, CMacroEntity, GetVarValue, "GetVarValue", "CVariant", _adaVar),
  ME_WORLD_METHOD(12, CMacroEntity, SetVarValue, "SetVarValue", "void", _adaSetVar),
  ME_METHOD(13, CMacroEntity, OnExecuteOneStep, "OnExecuteOneStep", "void"),
  ME_WORLD_METHOD(14, CMacroEntity, OnEnableMacroExecution, "OnEnableMacroExecution", "void"),
  ME_WORLD_METHOD(15, CMacroEntity, OnDisableMacroExecution, "OnDisableMacroExecution", "void"),
  ME_WORLD_METHOD(16, CMacroEntity, ScriptGetNetBehavior, "GetNetBehavior", "ENetBehavior"),
  ME_WORLD_METHOD(17, CMacroEntity, Start, "Start", "void", _adaStart),
  ME_METHOD(18, CMacroProperties, GetMacroProgramEditingInterface, "GetMacroProgramEditingInterface",
            "CMacroProgramEditInterface*"),
  mdPointerType(20, "CMacroProgramEditInterface*", "CMacroProgramEditInterface"),
  mdStruct<CMacroEntity>("CMacroEntity").Base("CBaseEntity").Members(_admMacroEntity).Methods(_adtlMacroEntityMethods),
  mdStruct<CMacroProperties>("CMacroProperties").Base("CBaseProperties").Display("Macro").Members(_admMacroProperties)
    .Hints(_adhMacroProperties).Methods(_adtlMacroPropertiesMethods),
  mdStruct<CEntityMacroProgramEditInterface>("CEntityMacroProgramEditInterface").Base("CMacroProgramEditInterface")
    .Members(_admEditInterface),
  mdStruct<CExecuteMacrosIterator>("CExecuteMacrosIterator").Base("CEntityIterator"),
  mdStruct<CDisableMacrosIterator>("CDisableMacrosIterator").Base("CEntityIterator"),
};
#undef ME_METHOD

}  // namespace

// The record array has internal linkage, so the block that hands it to the reflection has to stand
// in the same source file.
MD_DECLARE_BLOCK("Engine", "Macro/Entity", _adrMacroEntity);
