// The touch field and its placed record as the reflection sees them, and the
// repair of values read from world files and saved games.
#include "Game/LevelLogic/Logic/VQ1TouchFieldEntity.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Reflection/Declare/Declare.h"

// Each class answers with the type built from its own record in _adrVQ1TouchField below, so code
// holding only a base pointer still learns the real class. A class derived from either one needs
// its own override, or it would be described with the members of its parent.
CDataType *CVQ1TouchFieldProperties::mdGetDataType(void) const { return mdTypeOf<CVQ1TouchFieldProperties>(); }
CDataType *CVQ1TouchFieldEntity::mdGetDataType(void) const { return mdTypeOf<CVQ1TouchFieldEntity>(); }

namespace {
// EET_IGNORE sends nothing, as a value outside the type would.
EventEType SafeEventType(EventEType eet, const char *strClass, const char *strMember) {
  // The first and last event types bound the accepted range and EET_IGNORE is the fallback, so a
  // number past EET_TELEPORTMOVINGBRUSH loads as EET_IGNORE. An event type added after that one
  // must move the upper bound here, or fields using it fall silent on load. The class and member
  // names are passed along to identify the value.
  return (EventEType)gmSafeEnum(eet, EET_START, EET_TELEPORTMOVINGBRUSH, EET_IGNORE, strClass, strMember);
}
}  // namespace

// The base repairs its own members first; the fallbacks here need nothing but the member itself.
void CVQ1TouchFieldProperties::mdPostRead(void) {
  SBaseProperties::mdPostRead();
  const char *strClass = "CVQ1TouchFieldProperties";
  // The fallback equals the member's initialiser in the class, so a repaired record looks like a
  // newly placed one.
  ep_fExitCheckTime = gmSafeFloat(ep_fExitCheckTime, 0.0f, strClass, "ep_fExitCheckTime");
  ep_eetEnter = SafeEventType(ep_eetEnter, strClass, "ep_eetEnter");
  ep_eetExit = SafeEventType(ep_eetExit, strClass, "ep_eetExit");
}

// The entity carries its own copies of the event types, made in OnCreate, so a saved game needs
// the same repair as the placed record.
void CVQ1TouchFieldEntity::mdPostRead(void) {
  SBaseEntity::mdPostRead();
  const char *strClass = "CVQ1TouchFieldEntity";
  en_eetEnter = SafeEventType(en_eetEnter, strClass, "en_eetEnter");
  en_eetExit = SafeEventType(en_eetExit, strClass, "en_eetExit");
  // The index picks one of two arrays, so only 0 and 1 are accepted: a stored 5 loads as 0.
  // OnTouch and OnStep also mask it with 1, which would have turned that 5 into 1.
  en_iActiveTouchedEntitiesArray =
    gmSafeEnum(en_iActiveTouchedEntitiesArray, 0, 1, 0, strClass, "en_iActiveTouchedEntitiesArray");
}

namespace {
// Each entry ties a member to its type, either by name or by the number of a record below, and to
// its label in the editor. Both targets share record 1, the handle to a placed record, since
// entities do not exist while a level is edited as records.
constexpr SDeclMember _admVQ1TouchFieldProperties[] = {
  MD_MEMBER(CVQ1TouchFieldProperties, ep_pmcModel, mdByIndex(0)).Display("Model"),
  MD_MEMBER(CVQ1TouchFieldProperties, ep_hepEnter, mdByIndex(1)).Display("Enter Target"),
  MD_MEMBER(CVQ1TouchFieldProperties, ep_eetEnter, "EventEType").Display("Enter Event"),
  MD_MEMBER(CVQ1TouchFieldProperties, ep_hepExit, mdByIndex(1)).Display("Exit Target"),
  MD_MEMBER(CVQ1TouchFieldProperties, ep_eetExit, "EventEType").Display("Exit Event"),
  MD_MEMBER(CVQ1TouchFieldProperties, ep_bActive, "BOOL").Display("Active"),
  MD_MEMBER(CVQ1TouchFieldProperties, ep_bPlayersOnly, "BOOL").Display("Players only"),
  MD_MEMBER(CVQ1TouchFieldProperties, ep_fExitCheckTime, "FLOAT").Display("Exit check time"),
  MD_MEMBER(CVQ1TouchFieldProperties, ep_bBlockNonPlayers, "BOOL").Display("Block non-players"),
};
// Targets here are entity handles (record 4), not the record handles of the properties. The
// touched arrays, their index and the stepping flag are declared too, so a game saved while
// someone stands in the field keeps who has already been reported.
constexpr SDeclMember _admVQ1TouchFieldEntity[] = {
  // Written with the field: it makes them only from its placed record,
  // which a loaded level does not have.
  MD_MEMBER(CVQ1TouchFieldEntity, en_pre, mdByIndex(2)).Flags(MDF_OWNS | MDF_NOTCOPIED),
  MD_MEMBER(CVQ1TouchFieldEntity, en_pmch, mdByIndex(3)).Flags(MDF_OWNS | MDF_NOTCOPIED),
  MD_MEMBER(CVQ1TouchFieldEntity, en_henEnter, mdByIndex(4)),
  MD_MEMBER(CVQ1TouchFieldEntity, en_eetEnter, "EventEType"),
  MD_MEMBER(CVQ1TouchFieldEntity, en_henExit, mdByIndex(4)),
  MD_MEMBER(CVQ1TouchFieldEntity, en_eetExit, "EventEType"),
  MD_MEMBER(CVQ1TouchFieldEntity, en_bPlayersOnly, "BOOL"),
  MD_MEMBER(CVQ1TouchFieldEntity, en_bBlockNonPlayers, "BOOL"),
  MD_MEMBER(CVQ1TouchFieldEntity, en_aeaTouchedEntities, mdByIndex(6)),
  MD_MEMBER(CVQ1TouchFieldEntity, en_iActiveTouchedEntitiesArray, "INDEX"),
  MD_MEMBER(CVQ1TouchFieldEntity, en_bOnStepEnabled, "BOOL"),
};
// The one dimension of en_aeaTouchedEntities; it must stay equal to the array size in the class.
constexpr SLONG _aslTouchedArrays[] = {2};
// Names and types follow the parameters of ScriptGetContextCommands in order; records 7 and 8 are
// the pointers to a string and to a variant list.
constexpr SDeclArgument _adaContextCommands[] = {{"INDEX", "iCommand"},
                                                  {mdByIndex(7), "pstrLabel"},
                                                  {mdByIndex(7), "pstrCommand"},
                                                  {mdByIndex(8), "pvlArguments"}};
constexpr SDeclArgument _adaExecutionCommand[] = {{mdByIndex(7), "pstrCommand"}, {mdByIndex(8), "pvlArguments"}};
constexpr SDeclTypeLink _adtlVQ1TouchFieldPropertiesMethods[] = {mdByIndex(10), mdByIndex(11), mdByIndex(12)};
// mdByIndex refers to the number given in a record, not to its place in this array: 9 is unused,
// so record 10 stands at position 9. The two command functions are published under their _EDT
// names but bound to the Script versions, which take pointers and check them for null.
constexpr SDeclRecord _adrVQ1TouchField[] = {
  mdSmartPointerType(0, "Ptr<CModelConfiguration>", "CModelConfiguration"),
  mdHandleType(1, "Handle<CEntityProperties>", "CEntityProperties"),
  mdPointerType(2, "CEditorModelRenderable*", "CEditorModelRenderable"),
  mdPointerType(3, "CMechanism*", "CMechanism"),
  mdHandleType(4, "Handle<SBaseEntity>", "SBaseEntity"),
  mdStaticStackArrayType(5, "CStaticStackArray<Handle<SBaseEntity>>", mdByIndex(4)),
  mdArrayType(6, "CStaticStackArray<Handle<SBaseEntity>>[2]", mdByIndex(5),
              MD_CSTATICSTACKARRAY_SIZE, _aslTouchedArrays),
  mdPointerType(7, "CString*", "CString"),
  mdPointerType(8, "CVariantList*", "CVariantList"),
  mdFunctionType<&CVQ1TouchFieldProperties::ScriptGetContextCommands, _adaContextCommands>(
    10, "CVQ1TouchFieldProperties", "GetContextCommands_EDT", "BOOL"),
  mdFunctionGlobal<&CVQ1TouchFieldProperties::ScriptGetContextCommands>(
    "CVQ1TouchFieldProperties::GetContextCommands_EDT", 10),
  mdFunctionType<&CVQ1TouchFieldProperties::ScriptGetExecutionCommand, _adaExecutionCommand>(
    11, "CVQ1TouchFieldProperties", "GetExecutionCommand_EDT", "BOOL"),
  mdFunctionGlobal<&CVQ1TouchFieldProperties::ScriptGetExecutionCommand>(
    "CVQ1TouchFieldProperties::GetExecutionCommand_EDT", 11),
  MD_METHOD(12, CVQ1TouchFieldProperties, IsModelHolder_EDT, "BOOL"),
  mdStruct<CVQ1TouchFieldProperties>("CVQ1TouchFieldProperties").Base("SBaseProperties").Display("VQ1 Touch field")
    .Members(_admVQ1TouchFieldProperties).Methods(_adtlVQ1TouchFieldPropertiesMethods),
  mdStruct<CVQ1TouchFieldEntity>("CVQ1TouchFieldEntity").Base("SBaseEntity").Format(1).Display("VQ1 Touch field")
    .Members(_admVQ1TouchFieldEntity),
};
}  // namespace
// The block carries the name of the entity's files, not of this one.
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/LevelLogic/Logic/VQ1TouchFieldEntity", _adrVQ1TouchField);
