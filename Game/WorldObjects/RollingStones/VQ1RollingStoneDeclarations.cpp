// Reflection of the rolling stone, its properties and its effect parameters.

#include "Game/WorldObjects/RollingStones/VQ1RollingStoneEntity.h"
#include "Engine/Base/Curves/Graph.h"
#include "Engine/Input/Vibration/VibrationFX.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Sound/Resources/BaseSound.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Network/Replication/NetUpdateMembers.h"

// Describes the stone's effect parameters, properties and entity to the reflection system. Tables
// of members name each field's type either as text or as a number, and the number points to an
// entry of the record list at the end, which also ties each table to its class and base class. The
// declare block then hands over that list as a whole. The mdGetDataType overrides are the other
// half: through them an object met by its base class yields the type described here.
CDataType *CVQ1RollingStoneEffectParams::mdGetDataType(void) const {
  return mdTypeOf<CVQ1RollingStoneEffectParams>();
}
CDataType *CVQ1RollingStoneProperties::mdGetDataType(void) const { return mdTypeOf<CVQ1RollingStoneProperties>(); }
CDataType *CVQ1RollingStoneEntity::mdGetDataType(void) const { return mdTypeOf<CVQ1RollingStoneEntity>(); }

namespace {

// Attached below to the effect parameters alone, the one member of the entity that is marked as
// replicated.
constexpr SDeclHint _adhStoneSync[] = {{NET_UPDATE_HINT, ""}};
// The array type's one dimension. The type's name in the record list spells the same 10 as text,
// so a change of RST_SOUND_SOURCES needs that name changed too.
constexpr SLONG _aslSoundSources[] = {RST_SOUND_SOURCES};
// The sound sources are made again on need; the body is the mechanism's,
// found again after a read.
constexpr ULONG ulStoneOwned = MDF_OWNS | MDF_NOTSAVEDORCOPIED;

// Each row gives the type apart from the C++ declaration, so a field whose type changes in the
// class needs its row changed as well. Both sounds share type 0 and both vibrations type 1.
constexpr SDeclMember _admEffectParams[] = {
  MD_MEMBER(CVQ1RollingStoneEffectParams, rsep_pbsHitSound, mdByIndex(0)).Display("Hit sound"),
  MD_MEMBER(CVQ1RollingStoneEffectParams, rsep_ghHitSoundVolumeOverVelocity, "CGraphHolder")
    .Display("Hit sound volume over hit velocity"),
  MD_MEMBER(CVQ1RollingStoneEffectParams, rsep_ghHitSoundPitchOverVelocity, "CGraphHolder")
    .Display("Hit sound pitch over hit velocity"),
  MD_MEMBER(CVQ1RollingStoneEffectParams, rsep_spHitShakingParams, "CShakingParams").Display("Hit shaking parameters"),
  MD_MEMBER(CVQ1RollingStoneEffectParams, rsep_pvfxHitShakingVibration, mdByIndex(1)).Display("Hit shaking vibration"),
  MD_MEMBER(CVQ1RollingStoneEffectParams, rsep_ghHitShakingStrengthOverVelocity, "CGraphHolder")
    .Display("Hit shaking strength over hit velocity"),
  MD_MEMBER(CVQ1RollingStoneEffectParams, rsep_idHitMaterialEffect, "IDENT").Display("Hit material effect"),
  MD_MEMBER(CVQ1RollingStoneEffectParams, rsep_pbsRollSound, mdByIndex(0)).Display("Roll sound"),
  MD_MEMBER(CVQ1RollingStoneEffectParams, rsep_ghRollEffectPeriodOverVelocity, "CGraphHolder")
    .Display("Roll effect period over velocity"),
  MD_MEMBER(CVQ1RollingStoneEffectParams, rsep_fRollEffectPeriodRandom, "FLOAT")
    .Display("Roll effect period random percent"),
  MD_MEMBER(CVQ1RollingStoneEffectParams, rsep_ghRollSoundVolumeOverVelocity, "CGraphHolder")
    .Display("Roll sound volume over velocity"),
  MD_MEMBER(CVQ1RollingStoneEffectParams, rsep_fRollSoundVolumeRandom, "FLOAT")
    .Display("Roll sound volume random percent"),
  MD_MEMBER(CVQ1RollingStoneEffectParams, rsep_ghRollSoundPitchOverVelocity, "CGraphHolder")
    .Display("Roll sound pitch over velocity"),
  MD_MEMBER(CVQ1RollingStoneEffectParams, rsep_fRollSoundPitchRandom, "FLOAT").Display("Roll sound pitch random percent"),
  MD_MEMBER(CVQ1RollingStoneEffectParams, rsep_spRollShakingParams, "CShakingParams").Display("Roll shaking parameters"),
  MD_MEMBER(CVQ1RollingStoneEffectParams, rsep_pvfxRollShakingVibration, mdByIndex(1)).Display("Roll shaking vibration"),
  MD_MEMBER(CVQ1RollingStoneEffectParams, rsep_ghRollShakingStrengthOverVelocity, "CGraphHolder")
    .Display("Roll shaking strength over velocity"),
  MD_MEMBER(CVQ1RollingStoneEffectParams, rsep_idRollMaterialEffect, "IDENT").Display("Roll material effect"),
};

// The direction is kept here as angles; the entity's table holds only the velocity worked out from
// them in OnCreate.
constexpr SDeclMember _admStoneProperties[] = {
  MD_MEMBER(CVQ1RollingStoneProperties, ep_fDamage, "FLOAT").Display("Damage"),
  MD_MEMBER(CVQ1RollingStoneProperties, ep_fStartSpeed, "FLOAT").Display("Start Speed"),
  MD_MEMBER(CVQ1RollingStoneProperties, ep_vStartDirHPB, "Vector3f").Display("Start Direction"),
  MD_MEMBER(CVQ1RollingStoneProperties, ep_prsepEffectParams, mdByIndex(2)).Display("Effect params"),
};

// The flags differ by ownership: the sound sources are owned and not saved, the body is merely not
// saved. The slot index carries no such flag, so after a read the ring may go on at slot 6, say,
// with all slots empty; GetFreeSoundSource fills them as they come up.
constexpr SDeclMember _admStoneEntity[] = {
  MD_MEMBER(CVQ1RollingStoneEntity, en_fDamage, "FLOAT"),
  MD_MEMBER(CVQ1RollingStoneEntity, en_vStartVelocity, "Vector3f"),
  MD_MEMBER(CVQ1RollingStoneEntity, en_apss, mdByIndex(4)).Flags(ulStoneOwned),
  MD_MEMBER(CVQ1RollingStoneEntity, en_iFreeSS, "INDEX"),
  MD_MEMBER(CVQ1RollingStoneEntity, en_prsepEffectParams, mdByIndex(2)).Hints(_adhStoneSync),
  MD_MEMBER(CVQ1RollingStoneEntity, en_tmLastHitEffect, "Time"),
  MD_MEMBER(CVQ1RollingStoneEntity, en_tmLastRollEffect, "Time"),
  MD_MEMBER(CVQ1RollingStoneEntity, en_fMovingDuration, "FLOAT"),
  MD_MEMBER(CVQ1RollingStoneEntity, en_pbo, mdByIndex(5)).Flags(MDF_NOTSAVEDORCOPIED),
};

// The number given to each pointer, handle and array record equals its place in this list, and
// mdByIndex uses the same number. For example en_apss names 4, the array, whose element is 3, the
// handle to a CSoundSource. A record put in front of these would shift the places, so new ones
// belong after them, or every index has to follow.
constexpr SDeclRecord _adrRollingStone[] = {
  mdSmartPointerType(0, "Ptr<CBaseSound>", "CBaseSound"),
  mdSmartPointerType(1, "Ptr<CVibrationFX>", "CVibrationFX"),
  mdSmartPointerType(2, "Ptr<CVQ1RollingStoneEffectParams>", "CVQ1RollingStoneEffectParams"),
  mdHandleType(3, "Handle<CSoundSource>", "CSoundSource"),
  mdArrayType(4, "Handle<CSoundSource>[10]", mdByIndex(3), MD_POINTER_SIZE, _aslSoundSources),
  mdHandleType(5, "Handle<CBody>", "CBody"),
  mdStruct<CVQ1RollingStoneEffectParams>("CVQ1RollingStoneEffectParams").Base("CResource").Members(_admEffectParams),
  mdStruct<CVQ1RollingStoneProperties>("CVQ1RollingStoneProperties")
    .Base("CPropProperties")
    .Members(_admStoneProperties)
    .Display("VQ1 Rolling Stone"),
  mdStruct<CVQ1RollingStoneEntity>("CVQ1RollingStoneEntity").Base("CPropEntity").Members(_admStoneEntity),
};

}  // namespace
// The block refers to the tables above rather than to locals; as constants at namespace scope they
// last as long as the program.
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/WorldObjects/RollingStones/VQ1RollingStoneEntity", _adrRollingStone);
