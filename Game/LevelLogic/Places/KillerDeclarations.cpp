// The killer and its placed record as the reflection sees them, and the
// repair of values read from world files and saved games.
#include "Game/LevelLogic/Places/KillerEntity.h"
#include "Game/LevelLogic/Places/PrimitiveShapeRepair.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Physics/Hulls/Hull.h"
#include "Engine/Rendering/Renderables/Simple/PrimitiveRenderable.h"
#include "Engine/Reflection/Declare/Declare.h"

// Ties the killer's placed record and its entity to the reflection. Each class reports its own
// type descriptor and mends its values after reading, base class first. The tables below name the
// members that the reflection knows, and the closing block registers them together with the handle
// types they use.
CDataType *CKillerProperties::mdGetDataType(void) const { return mdTypeOf<CKillerProperties>(); }
CDataType *CKillerEntity::mdGetDataType(void) const { return mdTypeOf<CKillerEntity>(); }

// A period that is not a number would fail the test for a positive one in KillsInstantly and turn
// a hurting killer into a killing one; an infinite one would never come round.
void CKillerProperties::mdPostRead(void) {
  SBaseProperties::mdPostRead();
  lgcRepairPrimitiveShape(ep_pdPrimitive, "CKillerProperties", "ep_pdPrimitive");
  ep_fDamagingPeriod = gmSafeFloat(ep_fDamagingPeriod, 1.0f, "CKillerProperties", "ep_fDamagingPeriod");
}

// OnCreate copies the period into the entity, so a restored one needs its own repair. It keeps no
// shape descriptor to mend.
void CKillerEntity::mdPostRead(void) {
  SBaseEntity::mdPostRead();
  en_fDamagingPeriod = gmSafeFloat(en_fDamagingPeriod, 1.0f, "CKillerEntity", "en_fDamagingPeriod");
}

namespace {
constexpr SDeclMember _admKillerProperties[] = {
  MD_MEMBER(CKillerProperties, ep_pdPrimitive, "CPrimitiveDesc").Display("Primitive"),
  MD_MEMBER(CKillerProperties, ep_idParentPart, "IDENT").Display("Parent part"),
  MD_MEMBER(CKillerProperties, ep_bKillInstantly, "BOOL").Display("Kill instantly"),
  MD_MEMBER(CKillerProperties, ep_fDamagingPeriod, "FLOAT").Display("Damaging period"),
  MD_MEMBER(CKillerProperties, ep_slDamageAmount, "SLONG").Display("Damage amount"),
  MD_MEMBER(CKillerProperties, ep_bAbyss, "BOOL").Display("Abyss"),
};
// The list of touchers is not declared here; OnBoot empties it anyway.
constexpr SDeclMember _admKiller[] = {
  // Saved: the volume holds the placement and the parent body it rides on,
  // which a loaded level and a restored game keep.
  MD_MEMBER(CKillerEntity, en_hre, mdByIndex(0)).Flags(MDF_NOTCOPIED),
  MD_MEMBER(CKillerEntity, en_hhu, mdByIndex(1)).Flags(MDF_NOTCOPIED),
  MD_MEMBER(CKillerEntity, en_henParent, mdByIndex(2)),
  MD_MEMBER(CKillerEntity, en_idParentPart, "IDENT"),
  MD_MEMBER(CKillerEntity, en_bKillInstantly, "BOOL"),
  MD_MEMBER(CKillerEntity, en_fDamagingPeriod, "FLOAT"),
  MD_MEMBER(CKillerEntity, en_slDamageAmount, "SLONG"),
  MD_MEMBER(CKillerEntity, en_tmLastDamageApplied, "Time"),
  MD_MEMBER(CKillerEntity, en_bAbyss, "BOOL"),
};
// The member table refers to these handle types by the number given as first argument, so the two
// must change together: en_hhu uses 1, which is Handle<CHull>.
constexpr SDeclRecord _adrKiller[] = {
  mdHandleType(0, "Handle<CPrimitiveRenderable>", "CPrimitiveRenderable"),
  mdHandleType(1, "Handle<CHull>", "CHull"),
  mdHandleType(2, "Handle<CBaseEntity>", "CBaseEntity"),
  mdStruct<CKillerProperties>("CKillerProperties").Base("SBaseProperties").Display("Killer")
    .Members(_admKillerProperties),
  mdStruct<CKillerEntity>("CKillerEntity").Base("SBaseEntity").Display("Killer").Members(_admKiller),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/LevelLogic/Places/KillerEntity", _adrKiller);
