// Reflection of the portal, the portal marker and their properties.

#include "Game/WorldObjects/Portals/PortalEntity.h"
#include "Game/WorldObjects/Portals/PortalMarkerEntity.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/Mirrors/MirrorRenderable.h"
#include "Network/Replication/NetUpdateMembers.h"

// Describes four types in constant tables: member tables and method lists feed one record array,
// which the block at the end declares under its path. Entries refer to each other through
// mdByIndex numbers, which have to match the numbers given to the records in that array. The
// mdGetDataType overrides answer with the type object of their own class.
CDataType *CPortalProperties::mdGetDataType(void) const { return mdTypeOf<CPortalProperties>(); }
CDataType *CPortalEntity::mdGetDataType(void) const { return mdTypeOf<CPortalEntity>(); }
CDataType *CPortalMarkerProperties::mdGetDataType(void) const { return mdTypeOf<CPortalMarkerProperties>(); }
CDataType *CPortalMarkerEntity::mdGetDataType(void) const { return mdTypeOf<CPortalMarkerEntity>(); }

namespace {
// Attached to the two Net members of the portal only; the plain animation members beside them
// carry no hint.
constexpr SDeclHint _adhSync[] = {{NET_UPDATE_HINT, ""}};

// The renderable and mechanism are marked owned and neither saved nor copied, so OnAfterRestore
// rebuilds them. The model and current animation lack those flags, and the rebuild reads them.
constexpr SDeclMember _admPortalEntity[] = {
  MD_MEMBER(CPortalEntity, en_hre, mdByIndex(1)).Flags(MDF_OWNS | MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CPortalEntity, en_hmcMechanism, mdByIndex(2)).Flags(MDF_OWNS | MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CPortalEntity, en_pmcModel, mdByIndex(0)),
  MD_MEMBER(CPortalEntity, en_idCurrentAnimation, "IDENT"),
  MD_MEMBER(CPortalEntity, en_idNetCurrentAnimation, "IDENT").Hints(_adhSync),
  MD_MEMBER(CPortalEntity, en_ulCurrentAnimFlags, "ULONG"),
  MD_MEMBER(CPortalEntity, en_ulNetCurrentAnimFlags, "ULONG").Hints(_adhSync),
};

// The parent handle has no ownership flag, unlike the renderable above it.
constexpr SDeclMember _admPortalMarkerEntity[] = {
  MD_MEMBER(CPortalMarkerEntity, en_hre, mdByIndex(3)).Flags(MDF_OWNS | MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CPortalMarkerEntity, en_henParent, mdByIndex(4)),
  MD_MEMBER(CPortalMarkerEntity, en_idParentPart, "IDENT"),
};

// These are the records of Activate, Deactivate and StopMoving; renumbering one there means
// changing it here.
constexpr SDeclTypeLink _adtlPortalMethods[] = {mdByIndex(20), mdByIndex(21), mdByIndex(22)};
// The order follows the parameters of ScriptGetExecutionCommand: record 5 is CString*, record 6 is
// CVariantList*.
constexpr SDeclArgument _adaExecutionCommand[] = {{mdByIndex(5), "pstrCommand"}, {mdByIndex(6), "pvlArguments"}};
constexpr SDeclTypeLink _adtlPortalPropertiesMethods[] = {mdByIndex(40)};

// Numbers may have gaps, as 0 to 6, 20 to 22 and 40 show. Record 40 is published as
// GetExecutionCommand_EDT but binds the pointer-taking ScriptGetExecutionCommand, whose parameters
// match the pointer types declared here.
constexpr SDeclRecord _adrPortalEntity[] = {
  mdSmartPointerType(0, "Ptr<CModelConfiguration>", "CModelConfiguration"),
  mdHandleType(1, "Handle<CModelRenderable>", "CModelRenderable"),
  mdHandleType(2, "Handle<CMechanism>", "CMechanism"),
  mdHandleType(3, "Handle<CPortalMarkerRenderable>", "CPortalMarkerRenderable"),
  mdHandleType(4, "Handle<CEntity>", "CEntity"),
  mdPointerType(5, "CString*", "CString"),
  mdPointerType(6, "CVariantList*", "CVariantList"),
  // Scripts'.
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 20, CPortalEntity, Activate, "void"),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 21, CPortalEntity, Deactivate, "void"),
  // Called by name as the portal's scheduled call.
  MD_METHOD_FLAGGED(0, 22, CPortalEntity, StopMoving, "void"),
  mdFunctionType<&CPortalProperties::ScriptGetExecutionCommand, _adaExecutionCommand>(
    40, "CPortalProperties", "GetExecutionCommand_EDT", "BOOL"),
  mdFunctionGlobal<&CPortalProperties::ScriptGetExecutionCommand>("CPortalProperties::GetExecutionCommand_EDT", 40),
  mdStruct<CPortalProperties>("CPortalProperties")
    .Base("SBaseProperties")
    .Methods(_adtlPortalPropertiesMethods)
    .Display("Portal"),
  mdStruct<CPortalEntity>("CPortalEntity").Base("SBaseEntity").Members(_admPortalEntity).Methods(_adtlPortalMethods),
  mdStruct<CPortalMarkerProperties>("CPortalMarkerProperties").Base("SBaseProperties").Display("Portal marker"),
  mdStruct<CPortalMarkerEntity>("CPortalMarkerEntity").Base("SBaseEntity").Members(_admPortalMarkerEntity),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/WorldObjects/PortalEntity", _adrPortalEntity);
