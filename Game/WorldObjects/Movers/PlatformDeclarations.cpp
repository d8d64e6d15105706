// Reflection of the platform and its placed record.
#include "Game/WorldObjects/Movers/PlatformEntity.h"
#include "Engine/Physics/Bodies/BodyKinds.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/Renderables/Simple/PrimitiveRenderable.h"
#include "Network/Replication/NetUpdateMembers.h"

// Both overrides give the record of the class they belong to, so code that holds only a base
// pointer still reaches the platform's own members.
CDataType *CPlatformProperties::mdGetDataType(void) const { return mdTypeOf<CPlatformProperties>(); }
CDataType *CPlatformEntity::mdGetDataType(void) const { return mdTypeOf<CPlatformEntity>(); }

namespace {
// Marks the three members that PrepareNetSync fills on the server and ApplyReceivedState reads on
// a client. en_bSynced has no such hint, since it tells what this one machine has taken over.
constexpr SDeclHint _adhPlatformSync[] = {{NET_UPDATE_HINT, ""}};

constexpr SDeclMember _admPlatformProperties[] = {
  MD_MEMBER(CPlatformProperties, ep_colColor, "COLOR").Display("Color"),
  MD_MEMBER(CPlatformProperties, ep_pdPrimitive, "CPrimitiveDesc").Display("Primitive"),
  MD_MEMBER(CPlatformProperties, ep_fTime, "FLOAT").Display("Time"),
  MD_MEMBER(CPlatformProperties, ep_vVelocity, "Vector3f").Display("Speed"),
};
// The part handles are not copied: a copy that named the same body would delete the source's parts
// in its own DeleteParts.
constexpr SDeclMember _admPlatformEntity[] = {
  MD_MEMBER(CPlatformEntity, en_hbo, mdByIndex(0)).Flags(MDF_NOTCOPIED),
  MD_MEMBER(CPlatformEntity, en_hhu, mdByIndex(1)).Flags(MDF_NOTCOPIED),
  MD_MEMBER(CPlatformEntity, en_hre, mdByIndex(2)).Flags(MDF_NOTCOPIED),
  MD_MEMBER(CPlatformEntity, en_fTime, "FLOAT"),
  MD_MEMBER(CPlatformEntity, en_vVelocity, "Vector3f"),
  MD_MEMBER(CPlatformEntity, en_fSign, "FLOAT"),
  MD_MEMBER(CPlatformEntity, en_bSynced, "BOOL"),
  MD_MEMBER(CPlatformEntity, en_tmMovementStarted, "Time"),
  MD_MEMBER(CPlatformEntity, en_qvNetPlacement, "QuatVect").Hints(_adhPlatformSync),
  MD_MEMBER(CPlatformEntity, en_fNetSign, "FLOAT").Hints(_adhPlatformSync),
  MD_MEMBER(CPlatformEntity, en_fFTimeLeft, "FLOAT").Hints(_adhPlatformSync),
  MD_MEMBER(CPlatformEntity, en_qvInitPlacement, "QuatVect"),
};
// Index 10 names the StartMoving record in _adrPlatform, so the two numbers must change together.
constexpr SDeclTypeLink _adtlPlatformMethods[] = {mdByIndex(10)};
// Indices 0 to 2 are the handle types that the part members above refer to through mdByIndex; a
// renumbered record needs its users renumbered too.
constexpr SDeclRecord _adrPlatform[] = {
  mdHandleType(0, "Handle<CKinematicBody>", "CKinematicBody"),
  mdHandleType(1, "Handle<CPrimitiveHull>", "CPrimitiveHull"),
  mdHandleType(2, "Handle<CPrimitiveRenderable>", "CPrimitiveRenderable"),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 10, CPlatformEntity, StartMoving, "void"),
  mdStruct<CPlatformProperties>("CPlatformProperties").Base("SBaseProperties").Display("Platform")
    .Members(_admPlatformProperties),
  mdStruct<CPlatformEntity>("CPlatformEntity").Base("SBaseEntity").Display("Platform").Members(_admPlatformEntity)
    .Methods(_adtlPlatformMethods),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/WorldObjects/Movers/PlatformEntity", _adrPlatform);
