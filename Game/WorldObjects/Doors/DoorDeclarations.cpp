// Reflection of the door, its properties and its state.

#include "Game/WorldObjects/Doors/DoorEntity.h"
#include "Game/WorldObjects/WorldObjectAnimEventHandlers.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Network/Replication/NetUpdateMembers.h"

// Describes the door's placed record, its entity and the methods that can be reached by name. The
// tables are joined by record numbers: members, arguments and method lists point through mdByIndex
// at numbered records in _adrDoorEntity, and the two struct records there gather the lists.
// Renumbering a record therefore means changing each link to it. The declare block at the end
// registers the whole table.
CDataType *CDoorProperties::mdGetDataType(void) const { return mdTypeOf<CDoorProperties>(); }

CDataType *CDoorEntity::mdGetDataType(void) const { return mdTypeOf<CDoorEntity>(); }

namespace {
// Carried by five members of the entity: en_bLocked and the four whose names contain Net. The
// state and animation fields of the door itself, such as en_dsState and en_idCurrentAnimation, go
// without it and have a separate Net field beside them, while en_bLocked is marked directly.
constexpr SDeclHint _adhSync[] = {{NET_UPDATE_HINT, ""}};

// Record 0 is a smart pointer to the model configuration here, though the same number means a
// handle in the door controller's table: numbers hold within one block. The other rows name their
// type as text, so a field that changes its C++ type needs its row changed too.
constexpr SDeclMember _admDoorProperties[] = {
  MD_MEMBER(CDoorProperties, ep_pmcModel, mdByIndex(0)).Display("Door model"),
  MD_MEMBER(CDoorProperties, ep_vStretch, "Vector3f").Display("Stretch"),
  MD_MEMBER(CDoorProperties, ep_bDetectorFront, "BOOL").Display("Detector in front"),
  MD_MEMBER(CDoorProperties, ep_bDetectorBack, "BOOL").Display("Detector in back"),
  MD_MEMBER(CDoorProperties, ep_fExtraArea, "FLOAT").Display("Extra area"),
  MD_MEMBER(CDoorProperties, ep_fSafetyOffset, "FLOAT").Display("Safety offset"),
  MD_MEMBER(CDoorProperties, ep_fClosingDelayTime, "FLOAT").Display("Closing delay"),
  MD_MEMBER(CDoorProperties, ep_idOpenAnim, "IDENT").Display("Opening animation"),
  MD_MEMBER(CDoorProperties, ep_idCloseAnim, "IDENT").Display("Closing animation"),
  MD_MEMBER(CDoorProperties, ep_idMechanismName, "IDENT").Display("Mechanism name"),
  MD_MEMBER(CDoorProperties, ep_bLocked, "BOOL").Display("Locked"),
  MD_MEMBER(CDoorProperties, ep_bAffectVisPortals, "BOOL").Display("Affect visibility portals"),
  MD_MEMBER(CDoorProperties, ep_smlModifiers, "CShaderModifierList").Display("Shader modifiers"),
  MD_MEMBER(CDoorProperties, ep_fCullDistance, "FLOAT").Display("Cull distance"),
  MD_MEMBER(CDoorProperties, ep_fFadeLength, "FLOAT").Display("Fade length"),
  MD_MEMBER(CDoorProperties, ep_bPlayersOnly, "BOOL").Display("Players only"),
  MD_MEMBER(CDoorProperties, ep_strCustomVisSectors, "CString").Display("Custom visibility sectors"),
  MD_MEMBER(CDoorProperties, ep_fDoorSoundFallOff, "FLOAT").Display("Sound fall off"),
  MD_MEMBER(CDoorProperties, ep_fDoorSoundHotSpot, "FLOAT").Display("Sound hot spot"),
};

// Serves two members, en_dsState and en_dsNetState, which both name the type as "EDoorState".
constexpr SDeclEnumEntry _adeeDoorState[] = {
  {DS_CLOSED, "DS_CLOSED", "Closed"},
  {DS_CLOSING, "DS_CLOSING", "Closing"},
  {DS_OPENING, "DS_OPENING", "Opening"},
  {DS_OPEN, "DS_OPEN", "Open"},
};
// Flags and not alternatives: the table goes to mdValueFieldType instead of mdEnum, and en_dfFlags
// holds the result.
constexpr SDeclEnumEntry _adeeDoorFlags[] = {
  {DF_USAGE_ENABLED, "DF_USAGE_ENABLED", "Usage enabled"},
  {DF_ANALYZING_ENABLED, "DF_ANALYZING_ENABLED", "Analyzing enabled"},
};

// The renderable, the mechanism and the detection hull are owned through plain pointers and are
// neither saved nor copied; the handler and sound handles are left out likewise, but without
// ownership. After a load these have to be made anew, which is why the model, stretch, placement,
// detection box, fade and sound distances are declared as ordinary members. The door controller
// does the opposite and saves its box and hull.
constexpr SDeclMember _admDoorEntity[] = {
  MD_MEMBER(CDoorEntity, en_pre, mdByIndex(1)).Flags(MDF_OWNS | MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CDoorEntity, en_pmcMechanism, mdByIndex(2)).Flags(MDF_OWNS | MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CDoorEntity, en_phuDetectionArea, mdByIndex(3)).Flags(MDF_OWNS | MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CDoorEntity, en_fClosingDelayTime, "FLOAT"),
  MD_MEMBER(CDoorEntity, en_idOpenAnim, "IDENT"),
  MD_MEMBER(CDoorEntity, en_idCloseAnim, "IDENT"),
  MD_MEMBER(CDoorEntity, en_bInitiallyLocked, "BOOL"),
  MD_MEMBER(CDoorEntity, en_idMechanismName, "IDENT"),
  MD_MEMBER(CDoorEntity, en_fAnimLen, "FLOAT"),
  MD_MEMBER(CDoorEntity, en_dsState, "EDoorState"),
  MD_MEMBER(CDoorEntity, en_ulVisibilityAge, "ULONG"),
  MD_MEMBER(CDoorEntity, en_dfFlags, "DoorFlags"),
  MD_MEMBER(CDoorEntity, en_ulCurrentAnimFlags, "ULONG"),
  MD_MEMBER(CDoorEntity, en_idCurrentAnimation, "IDENT"),
  MD_MEMBER(CDoorEntity, en_fCurrentAnimOffset, "FLOAT"),
  MD_MEMBER(CDoorEntity, en_fClientOffsetError, "FLOAT"),
  MD_MEMBER(CDoorEntity, en_hdaehAnimEventHandler, mdByIndex(4)).Flags(MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CDoorEntity, en_hssAnimEvents, mdByIndex(5)).Flags(MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CDoorEntity, en_hssMoving, mdByIndex(5)).Flags(MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CDoorEntity, en_bLocked, "BOOL").Hints(_adhSync),
  MD_MEMBER(CDoorEntity, en_bAffectVisPortals, "BOOL"),
  MD_MEMBER(CDoorEntity, en_ulNetCurrentAnimFlags, "ULONG").Hints(_adhSync),
  MD_MEMBER(CDoorEntity, en_idNetCurrentAnimation, "IDENT").Hints(_adhSync),
  MD_MEMBER(CDoorEntity, en_fNetCurrentAnimOffset, "FLOAT").Hints(_adhSync),
  MD_MEMBER(CDoorEntity, en_dsNetState, "EDoorState").Hints(_adhSync),
  MD_MEMBER(CDoorEntity, en_pmcModel, mdByIndex(0)),
  MD_MEMBER(CDoorEntity, en_vStretch, "Vector3f"),
  MD_MEMBER(CDoorEntity, en_qvPlacement, "QuatVect"),
  MD_MEMBER(CDoorEntity, en_fFadeLength, "FLOAT"),
  MD_MEMBER(CDoorEntity, en_fCullDistance, "FLOAT"),
  MD_MEMBER(CDoorEntity, en_strCustomVisSectors, "CString"),
  MD_MEMBER(CDoorEntity, en_smlModifiers, "CShaderModifierList"),
  MD_MEMBER(CDoorEntity, en_boxDetection, "Box3f"),
  MD_MEMBER(CDoorEntity, en_bPlayersOnly, "BOOL"),
  MD_MEMBER(CDoorEntity, en_fSoundHotSpot, "FLOAT"),
  MD_MEMBER(CDoorEntity, en_fSoundFallOff, "FLOAT"),
};

// One link for each method record from 20 to 31. A new door method needs both its own record in
// _adrDoorEntity and a link here.
constexpr SDeclTypeLink _adtlDoorMethods[] = {
  mdByIndex(20), mdByIndex(21), mdByIndex(22), mdByIndex(23), mdByIndex(24), mdByIndex(25), mdByIndex(26),
  mdByIndex(27), mdByIndex(28), mdByIndex(29), mdByIndex(30), mdByIndex(31),
};
// The order is that of the function's parameters. Records 6 and 7 are pointer types, to a CString
// and to a CVariantList.
constexpr SDeclArgument _adaExecutionCommand[] = {{mdByIndex(6), "pstrCommand"}, {mdByIndex(7), "pvlArguments"}};
// Record 40 is the type of the record's one declared function, GetExecutionCommand_EDT.
constexpr SDeclTypeLink _adtlDoorPropertiesMethods[] = {mdByIndex(40)};

// Numbers in use are 0 to 7 for pointers and handles, 20 to 31 for the door's methods and 40 for
// the script function; those between are free. The three scheduled methods carry no flag, while
// the nine for scripts carry DTF_WORLDDATA. Since the scheduled ones are called by name, renaming
// one also means changing the calls that name it. ScriptGetExecutionCommand appears twice: once as
// function type 40 with its arguments, and once as a global function that refers back to 40.
constexpr SDeclRecord _adrDoorEntity[] = {
  mdSmartPointerType(0, "Ptr<CModelConfiguration>", "CModelConfiguration"),
  mdPointerType(1, "CModelRenderable*", "CModelRenderable"),
  mdPointerType(2, "CMechanism*", "CMechanism"),
  mdPointerType(3, "CPrimitiveHull*", "CPrimitiveHull"),
  mdHandleType(4, "Handle<CDoorAnimEventHandler>", "CDoorAnimEventHandler"),
  mdHandleType(5, "Handle<CSoundSource>", "CSoundSource"),
  mdPointerType(6, "CString*", "CString"),
  mdPointerType(7, "CVariantList*", "CVariantList"),
  mdEnum<EDoorState>("EDoorState", _adeeDoorState),
  mdValueFieldType("DoorFlags", TRUE, _adeeDoorFlags),
  // Called by name as the door's scheduled calls.
  MD_METHOD_FLAGGED(0, 20, CDoorEntity, AutoClose, "void"),
  MD_METHOD_FLAGGED(0, 21, CDoorEntity, FinishedMoving, "void"),
  MD_METHOD_FLAGGED(0, 22, CDoorEntity, FinishedMoving2, "void"),
  // Scripts'.
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 23, CDoorEntity, Open, "void"),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 24, CDoorEntity, AssureOpened, "void"),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 25, CDoorEntity, Lock, "void"),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 26, CDoorEntity, AssureLocked, "void"),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 27, CDoorEntity, Unlock, "void"),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 28, CDoorEntity, EnableUsage, "void"),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 29, CDoorEntity, DisableUsage, "void"),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 30, CDoorEntity, EnableAnalyzing, "void"),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 31, CDoorEntity, DisableAnalyzing, "void"),
  mdFunctionType<&CDoorProperties::ScriptGetExecutionCommand, _adaExecutionCommand>(
    40, "CDoorProperties", "GetExecutionCommand_EDT", "BOOL"),
  mdFunctionGlobal<&CDoorProperties::ScriptGetExecutionCommand>("CDoorProperties::GetExecutionCommand_EDT", 40),
  mdStruct<CDoorProperties>("CDoorProperties")
    .Base("SBaseProperties")
    .Members(_admDoorProperties)
    .Methods(_adtlDoorPropertiesMethods)
    .Display("Door"),
  mdStruct<CDoorEntity>("CDoorEntity").Base("SBaseEntity").Members(_admDoorEntity).Methods(_adtlDoorMethods),
};
}  // namespace
// The path given here names the block and is not where the file lies, which is one folder deeper,
// under Doors.
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/WorldObjects/DoorEntity", _adrDoorEntity);
