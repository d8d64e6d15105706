// Line-of-sight requests as reflected records, with the member identifiers
// that files use.

#include "Engine/Physics/Rays/LOSRequest.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Physics/Hulls/Hull.h"
#include "Engine/World/Entities/BaseEntity.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Game/Materials/JorrMaterial.h"

namespace {

// Each row ties a value to its identifier and a readable name. Rows are not indexed by value: the
// first holds -1, so LRT_ENTITY_TO_ENTITY, value 0, stands in the second. An enumerator added to
// LOSRequestType has no name here until it gets a row.
constexpr SDeclEnumEntry _adeeLOSRequestType[] = {
  {LRT_INVALID, "LRT_INVALID", "Invalid"},
  {LRT_ENTITY_TO_ENTITY, "LRT_ENTITY_TO_ENTITY", "Entity to entity"},
  {LRT_POINT_TO_POINT, "LRT_POINT_TO_POINT", "Point to point"},
  {LRT_ENTITY_DIRECTIONAL, "LRT_ENTITY_DIRECTIONAL", "Entity directional"},
  {LRT_POINT_DIRECTIONAL, "LRT_POINT_DIRECTIONAL", "Point directional"},
};
// Laid out like the table above, again with -1 first, so LRP_SHOOT, value 1, is the third row.
constexpr SDeclEnumEntry _adeeLOSRequestPurpose[] = {
  {LRP_INVALID, "LRP_INVALID", "Invalid"},
  {LRP_LOOK, "LRP_LOOK", "Look"},
  {LRP_SHOOT, "LRP_SHOOT", "Shoot"},
};

// The caster is working state of the last cast: not reflected.
constexpr SDeclMember _admLOSRequest[] = {
  MD_MEMBER(CLOSRequest, lrq_tmRequestTime, "Time").Alias("1"),
  MD_MEMBER(CLOSRequest, lrq_henFromEntity, mdByIndex(3)).Alias("2"),
  MD_MEMBER(CLOSRequest, lrq_henToEntity, mdByIndex(3)).Alias("3"),
  MD_MEMBER(CLOSRequest, lrq_henToNotify, mdByIndex(3)).Alias("4"),
  MD_MEMBER(CLOSRequest, lrq_henHitEntity, mdByIndex(3)).Alias("5"),
  MD_MEMBER(CLOSRequest, lrq_lrpRequestPurpose, "LOSRequestPurpose").Alias("6"),
  MD_MEMBER(CLOSRequest, lrq_vFromPoint, "Vector3f").Alias("7"),
  MD_MEMBER(CLOSRequest, lrq_vToPoint, "Vector3f").Alias("8"),
  MD_MEMBER(CLOSRequest, lrq_vHitPoint, "Vector3f").Alias("9"),
  MD_MEMBER(CLOSRequest, lrq_vHitNormal, "Vector3f").Alias("10"),
  MD_MEMBER(CLOSRequest, lrq_bCheckBackfaces, "BOOL").Alias("11"),
  MD_MEMBER(CLOSRequest, lrq_bConsiderPassNotifications, "BOOL").Alias("26"),
  MD_MEMBER(CLOSRequest, lrq_bHitBackface, "BOOL").Alias("12"),
  MD_MEMBER(CLOSRequest, lrq_bSkipLastOnContinue, "BOOL").Alias("13"),
  MD_MEMBER(CLOSRequest, lrq_psmHitMaterial, mdByIndex(0)).Alias("14"),
  MD_MEMBER(CLOSRequest, lrq_bDoubleSided, "BOOL").Alias("15"),
  MD_MEMBER(CLOSRequest, lrq_phlHitHull, mdByIndex(1)).Alias("16"),
  MD_MEMBER(CLOSRequest, lrq_fHitDistance, "FLOAT").Alias("17"),
  MD_MEMBER(CLOSRequest, lrw_lrtRequestType, "LOSRequestType").Alias("18"),
  MD_MEMBER(CLOSRequest, lrq_vDirection, "Vector3f").Alias("19"),
  MD_MEMBER(CLOSRequest, lrq_bIsEntitySeen, "BOOL").Alias("20"),
  MD_MEMBER(CLOSRequest, lrq_idCategory, "IDENT").Alias("21"),
  MD_MEMBER(CLOSRequest, lrq_idThickCategory, "IDENT").Alias("22"),
  MD_MEMBER(CLOSRequest, lrq_fRayRadius, "FLOAT").Alias("23"),
  MD_MEMBER(CLOSRequest, lrq_bUseSweptSphere, "BOOL").Alias("24"),
  MD_MEMBER(CLOSRequest, lrq_hmechAvatar, mdByIndex(2)).Alias("25"),
};

// The first four records carry the numbers that mdByIndex takes in the member table, and each
// number equals the record's position: lrq_hmechAvatar asks for 2 and gets Handle<CMechanism>.
// Insert or reorder here only together with those members. The two enums are referred to by name
// instead, so their strings must match the member types letter for letter. Aliases belong to
// members, not to places: 26 sits between 11 and 12, so moving a row keeps its number and a new
// member needs an unused one.
constexpr SDeclRecord _adrLOSRequest[] = {
  mdSmartPointerType(0, "Ptr<CJorrMaterial>", "CJorrMaterial"),
  mdHandleType(1, "Handle<CHull>", "CHull"),
  mdHandleType(2, "Handle<CMechanism>", "CMechanism"),
  mdHandleType(3, "Handle<CBaseEntity>", "CBaseEntity"),
  mdEnum<LOSRequestType>("LOSRequestType", _adeeLOSRequestType),
  mdEnum<LOSRequestPurpose>("LOSRequestPurpose", _adeeLOSRequestPurpose),
  mdStruct<CLOSRequest>("CLOSRequest").Members(_admLOSRequest),
};

}  // namespace

// The one use of the tables outside the unnamed namespace; the enum and member tables are reached
// through the records.
MD_DECLARE_BLOCK("Engine", "Physics/Rays/LOSRequest", _adrLOSRequest);
