// Reflection of the force field, the barrier field and their properties.

#include "Game/Environment/Fields/BarrierFieldEntity.h"
#include "Game/Environment/Fields/ForceFieldEntity.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Physics/Hulls/Fields/ForceFieldHull.h"
#include "Engine/Physics/Hulls/ModelHull.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Variant/Variant.h"
#include "Engine/Rendering/Renderables/EditorModelRenderable.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Network/Replication/NetUpdateMembers.h"

// Describes the force field, the barrier field and their property classes to the reflection, so
// that their members can be stored and shown and their switches called by name. The member tables
// say which type and flags each field has, the method tables say which functions belong to an
// entity, and one record array ties them together. Records refer to one another by number, so a
// number used in a table must match a record of the array. The block is declared on the last line,
// after all the tables it draws on.
CDataType *CForceFieldEntityProperties::mdGetDataType(void) const { return mdTypeOf<CForceFieldEntityProperties>(); }
CDataType *CForceFieldEntity::mdGetDataType(void) const { return mdTypeOf<CForceFieldEntity>(); }
CDataType *CBarrierFieldProperties::mdGetDataType(void) const { return mdTypeOf<CBarrierFieldProperties>(); }
CDataType *CBarrierFieldEntity::mdGetDataType(void) const { return mdTypeOf<CBarrierFieldEntity>(); }

namespace {
// Put on en_bNetEnabled of both entities and on nothing else here: the local en_bEnabled is stored
// but does not carry the hint.
constexpr SDeclHint _adhSync[] = {{NET_UPDATE_HINT, ""}};
// The hulls and shapes are written with the entity, so that a read world
// has them, but not copied.
constexpr ULONG ulFieldWritten = MDF_OWNS | MDF_NOTCOPIED;

// Types described elsewhere are given by name, such as "FLOAT"; pointer and handle types that this
// block describes are given by mdByIndex.
constexpr SDeclMember _admForceFieldProperties[] = {
  MD_MEMBER(CForceFieldEntityProperties, ep_fForce, "FLOAT").Display("Force"),
  MD_MEMBER(CForceFieldEntityProperties, ep_fFieldVelocity, "FLOAT").Display("Velocity"),
  MD_MEMBER(CForceFieldEntityProperties, ep_fRelH, "FLOAT").Display("Rel H"),
  MD_MEMBER(CForceFieldEntityProperties, ep_fRelP, "FLOAT").Display("Rel P"),
  MD_MEMBER(CForceFieldEntityProperties, ep_pdPrimitive, "CPrimitiveDesc").Display("Primitive"),
  MD_MEMBER(CForceFieldEntityProperties, ep_fDampingFactor, "FLOAT").Display("Damping factor"),
  MD_MEMBER(CForceFieldEntityProperties, ep_idParentPart, "IDENT").Display("Parent part"),
};

// The hull and the three shapes are marked as owned, while the parent handle has no such flag
// because the parent is another entity. All three shapes share handle type 2.
constexpr SDeclMember _admForceFieldEntity[] = {
  MD_MEMBER(CForceFieldEntity, en_hhuField, mdByIndex(1)).Flags(ulFieldWritten),
  MD_MEMBER(CForceFieldEntity, en_hreRenderable, mdByIndex(2)).Flags(ulFieldWritten),
  MD_MEMBER(CForceFieldEntity, en_hreShaft, mdByIndex(2)).Flags(ulFieldWritten),
  MD_MEMBER(CForceFieldEntity, en_hreArrow, mdByIndex(2)).Flags(ulFieldWritten),
  MD_MEMBER(CForceFieldEntity, en_henParent, mdByIndex(3)),
  MD_MEMBER(CForceFieldEntity, en_idParentPart, "IDENT"),
  MD_MEMBER(CForceFieldEntity, en_bEnabled, "BOOL"),
  MD_MEMBER(CForceFieldEntity, en_bNetEnabled, "BOOL").Hints(_adhSync),
};

// ep_vStretch has no display name, unlike the other members; the editor size methods of the class
// read and write it.
constexpr SDeclMember _admBarrierFieldProperties[] = {
  MD_MEMBER(CBarrierFieldProperties, ep_pmcModel, mdByIndex(0)).Display("Model"),
  MD_MEMBER(CBarrierFieldProperties, ep_idParentPart, "IDENT").Display("Parent part"),
  MD_MEMBER(CBarrierFieldProperties, ep_vStretch, "Vector3f"),
  MD_MEMBER(CBarrierFieldProperties, ep_bIgnoredByNavigation, "BOOL").Display("Ignored by navigation"),
  MD_MEMBER(CBarrierFieldProperties, ep_bCustom, "BOOL").Display("Custom"),
};

// Index 4 is the handle to the editor model, 2 the marker's and 5 the hull's. These must follow
// the C++ type of each handle, since one number off would describe a handle to another class.
constexpr SDeclMember _admBarrierFieldEntity[] = {
  MD_MEMBER(CBarrierFieldEntity, en_hmrModel, mdByIndex(4)).Flags(ulFieldWritten),
  MD_MEMBER(CBarrierFieldEntity, en_hre, mdByIndex(2)).Flags(ulFieldWritten),
  MD_MEMBER(CBarrierFieldEntity, en_hhuHull, mdByIndex(5)).Flags(ulFieldWritten),
  MD_MEMBER(CBarrierFieldEntity, en_penParent, mdByIndex(3)),
  MD_MEMBER(CBarrierFieldEntity, en_idParentPart, "IDENT"),
  MD_MEMBER(CBarrierFieldEntity, en_bEnabled, "BOOL"),
  MD_MEMBER(CBarrierFieldEntity, en_bNetEnabled, "BOOL").Hints(_adhSync),
  MD_MEMBER(CBarrierFieldEntity, en_bCustom, "BOOL"),
};

// 20 and 21 are the method records of Enable and Disable below.
constexpr SDeclTypeLink _adtlForceFieldMethods[] = {mdByIndex(20), mdByIndex(21)};
// The barrier has its own pair, 31 and 32, because a method record is bound to one class.
constexpr SDeclTypeLink _adtlBarrierFieldMethods[] = {mdByIndex(31), mdByIndex(32)};
// The arguments are listed in the order of the C++ parameters: the command string first, then the
// variant list. Both are pointers, so a caller can pass null, which ScriptGetExecutionCommand
// answers with FALSE.
constexpr SDeclArgument _adaExecutionCommand[] = {{mdByIndex(6), "pstrCommand"}, {mdByIndex(7), "pvlArguments"}};
constexpr SDeclTypeLink _adtlBarrierFieldPropertiesMethods[] = {mdByIndex(40)};

// The numbers need not be consecutive, but each must be unique within the block. The execution
// command appears twice under 40: once as a function type with its arguments, once as the global
// that supplies the function. Its public name is GetExecutionCommand_EDT, yet the function bound
// to it is ScriptGetExecutionCommand, the form that takes pointers.
constexpr SDeclRecord _adrFields[] = {
  mdSmartPointerType(0, "Ptr<CModelConfiguration>", "CModelConfiguration"),
  mdHandleType(1, "Handle<CForceFieldHull>", "CForceFieldHull"),
  mdHandleType(2, "Handle<CEditorPrimitiveRenderable>", "CEditorPrimitiveRenderable"),
  mdHandleType(3, "Handle<CBaseEntity>", "CBaseEntity"),
  mdHandleType(4, "Handle<CEditorModelRenderable>", "CEditorModelRenderable"),
  mdHandleType(5, "Handle<CModelHull>", "CModelHull"),
  mdPointerType(6, "CString*", "CString"),
  mdPointerType(7, "CVariantList*", "CVariantList"),
  // Scripts'.
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 20, CForceFieldEntity, Enable, "void"),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 21, CForceFieldEntity, Disable, "void"),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 31, CBarrierFieldEntity, Enable, "void"),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 32, CBarrierFieldEntity, Disable, "void"),
  // The editor's.
  mdFunctionType<&CBarrierFieldProperties::ScriptGetExecutionCommand, _adaExecutionCommand>(
    40, "CBarrierFieldProperties", "GetExecutionCommand_EDT", "BOOL"),
  mdFunctionGlobal<&CBarrierFieldProperties::ScriptGetExecutionCommand>("CBarrierFieldProperties::GetExecutionCommand_EDT",
                                                                        40),
  mdStruct<CForceFieldEntityProperties>("CForceFieldEntityProperties")
    .Base("CBaseProperties")
    .Members(_admForceFieldProperties)
    .Display("Force field"),
  mdStruct<CForceFieldEntity>("CForceFieldEntity")
    .Base("CBaseEntity")
    .Members(_admForceFieldEntity)
    .Methods(_adtlForceFieldMethods)
    .Display("Force field"),
  mdStruct<CBarrierFieldProperties>("CBarrierFieldProperties")
    .Base("SBaseProperties")
    .Members(_admBarrierFieldProperties)
    .Methods(_adtlBarrierFieldPropertiesMethods)
    .Display("Barrier field"),
  mdStruct<CBarrierFieldEntity>("CBarrierFieldEntity")
    .Base("SBaseEntity")
    .Members(_admBarrierFieldEntity)
    .Methods(_adtlBarrierFieldMethods),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Environment/Fields", _adrFields);
