// Reflection of the static sound, its properties and its states.

#include "Game/Environment/Sounds/StaticSoundEntity.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/Sound/Resources/BaseSound.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Network/Replication/NetUpdateMembers.h"

// Describes the static sound to the reflection system through constant tables, which one record
// table gathers and the declaration block at the end registers. Smart pointer and handle members
// find their type by its number in that record table, while plain types and the state enum go by
// name. The two getters return the matching type object, so code that holds only a base pointer
// still reaches the derived class's description.
CDataType *CStaticSoundProperties::mdGetDataType(void) const { return mdTypeOf<CStaticSoundProperties>(); }
CDataType *CStaticSoundEntity::mdGetDataType(void) const { return mdTypeOf<CStaticSoundEntity>(); }

namespace {
// Shared by the two fade lengths and en_sssNetState. The running state en_sssState goes without
// it: PrepareNetSync copies it into en_sssNetState, and ApplyReceivedState calls ChangeState when
// the two differ, which needs the local state left as it was.
constexpr SDeclHint _adhSync[] = {{NET_UPDATE_HINT, ""}};

// OnCreate copies these settings into the entity's own members after ClampSettings, so a new
// setting needs an entry here and a copy there. mdByIndex(0) is the Ptr<CBaseSound> record below.
constexpr SDeclMember _admStaticSoundProperties[] = {
  MD_MEMBER(CStaticSoundProperties, ep_pbsSound, mdByIndex(0)).Display("Sound"),
  MD_MEMBER(CStaticSoundProperties, ep_fVolume, "FLOAT").Display("Volume"),
  MD_MEMBER(CStaticSoundProperties, ep_fPitch, "FLOAT").Display("Pitch"),
  MD_MEMBER(CStaticSoundProperties, ep_fPitchRnd, "FLOAT").Display("Random pitch"),
  MD_MEMBER(CStaticSoundProperties, ep_fHotSpot, "FLOAT").Display("Hot Spot"),
  MD_MEMBER(CStaticSoundProperties, ep_fFallOff, "FLOAT").Display("Fall Off"),
  MD_MEMBER(CStaticSoundProperties, ep_iConeAngle, "INDEX").Display("Cone angle"),
  MD_MEMBER(CStaticSoundProperties, ep_iSoftAngle, "INDEX").Display("Soft angle"),
  MD_MEMBER(CStaticSoundProperties, ep_fConeVolume, "FLOAT").Display("Outside cone volume"),
  MD_MEMBER(CStaticSoundProperties, ep_ulSoundFlags, "SndFlags").Display("Flags"),
  MD_MEMBER(CStaticSoundProperties, ep_bAutoPlay, "BOOL").Display("Autoplay"),
  MD_MEMBER(CStaticSoundProperties, ep_fDelayPlay, "FLOAT").Display("Delay autoplay"),
  MD_MEMBER(CStaticSoundProperties, ep_idParentPart, "IDENT").Display("Parent part"),
};

// Entries follow the enum's values from 0 to 6. ApplyReceivedState takes SSS_PLAY as the highest
// state, so a new state numbered 7 would be dropped on arrival until that bound, and the one in
// mdPostRead, move with it.
constexpr SDeclEnumEntry _adeeStaticSoundState[] = {
  {SSS_NONE, "SSS_NONE", "None"},
  {SSS_PLAY_ONCE, "SSS_PLAY_ONCE", "Play once"},
  {SSS_PLAY_ONCE_WAIT, "SSS_PLAY_ONCE_WAIT", "Play once wait"},
  {SSS_PLAY_LOOPING, "SSS_PLAY_LOOPING", "Play looping"},
  {SSS_STOP, "SSS_STOP", "Stop"},
  {SSS_STOP_LOOPING, "SSS_STOP_LOOPING", "Stop looping"},
  {SSS_PLAY, "SSS_PLAY", "Play"},
};

// The source and marker handles are left out of saves and copies; SetUpAspects makes both again
// from the hot spot, fall-off, cone values and en_qvPlaced, so these need their entries.
// en_mlidMacroLatentID and the two en_fGood fade lengths have no entry and start from their
// defaults in a new object.
constexpr SDeclMember _admStaticSoundEntity[] = {
  MD_MEMBER(CStaticSoundEntity, en_hss, mdByIndex(1)).Flags(MDF_OWNS | MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CStaticSoundEntity, en_hre, mdByIndex(2)).Flags(MDF_OWNS | MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CStaticSoundEntity, en_pbs, mdByIndex(0)),
  MD_MEMBER(CStaticSoundEntity, en_ulSoundFlags, "SndFlags"),
  MD_MEMBER(CStaticSoundEntity, en_bAutoPlay, "BOOL"),
  MD_MEMBER(CStaticSoundEntity, en_fPitch, "FLOAT"),
  MD_MEMBER(CStaticSoundEntity, en_fPitchRnd, "FLOAT"),
  MD_MEMBER(CStaticSoundEntity, en_fVolume, "FLOAT"),
  MD_MEMBER(CStaticSoundEntity, en_fFallOff, "FLOAT"),
  MD_MEMBER(CStaticSoundEntity, en_fHotSpot, "FLOAT"),
  MD_MEMBER(CStaticSoundEntity, en_iConeAngle, "INDEX"),
  MD_MEMBER(CStaticSoundEntity, en_iSoftAngle, "INDEX"),
  MD_MEMBER(CStaticSoundEntity, en_fConeVolume, "FLOAT"),
  MD_MEMBER(CStaticSoundEntity, en_qvPlaced, "QuatVect"),
  MD_MEMBER(CStaticSoundEntity, en_fSoundLength, "FLOAT"),
  MD_MEMBER(CStaticSoundEntity, en_fFadeInLength, "FLOAT").Hints(_adhSync),
  MD_MEMBER(CStaticSoundEntity, en_fFadeOutLength, "FLOAT").Hints(_adhSync),
  MD_MEMBER(CStaticSoundEntity, en_tmStartTime, "Time"),
  MD_MEMBER(CStaticSoundEntity, en_sssState, "StaticSoundState"),
  MD_MEMBER(CStaticSoundEntity, en_sssNetState, "StaticSoundState").Hints(_adhSync),
  MD_MEMBER(CStaticSoundEntity, en_henParent, mdByIndex(3)),
  MD_MEMBER(CStaticSoundEntity, en_idParentPart, "IDENT"),
  MD_MEMBER(CStaticSoundEntity, en_fDelayPlay, "FLOAT"),
  MD_MEMBER(CStaticSoundEntity, en_bDestroyed, "BOOL"),
};

// Same order as the parameters of PlayOnceWait, the one method here that takes arguments.
constexpr SDeclArgument _adaPlayOnceWait[] = {{"FLOAT", "fFadeInLen"}, {"FLOAT", "fFadeOutLen"}};

// Each number must match the second argument of an MD_METHOD_FLAGGED record below; a new method
// needs both.
constexpr SDeclTypeLink _adtlStaticSoundMethods[] = {
  mdByIndex(20), mdByIndex(21), mdByIndex(22), mdByIndex(23), mdByIndex(24), mdByIndex(25), mdByIndex(26),
};

// Numbers 0 to 3 are the pointer and handle types, 20 to 26 the methods. Play and
// OnPlayFadingSoundEnd carry no flags, being think targets; the five commands carry DTF_WORLDDATA,
// and PlayOnceWait adds DTF_LATENT because the calling macro waits on it.
constexpr SDeclRecord _adrStaticSoundEntity[] = {
  mdSmartPointerType(0, "Ptr<CBaseSound>", "CBaseSound"),
  mdHandleType(1, "Handle<CSoundSource>", "CSoundSource"),
  mdHandleType(2, "Handle<CEditorPrimitiveRenderable>", "CEditorPrimitiveRenderable"),
  mdHandleType(3, "Handle<CEntity>", "CEntity"),
  mdEnum<StaticSoundState>("StaticSoundState", _adeeStaticSoundState),
  MD_METHOD_FLAGGED(0, 20, CStaticSoundEntity, Play, "void"),
  MD_METHOD_FLAGGED(0, 21, CStaticSoundEntity, OnPlayFadingSoundEnd, "void"),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 22, CStaticSoundEntity, PlayOnce, "void"),
  MD_METHOD_FLAGGED(DTF_WORLDDATA | DTF_LATENT, 23, CStaticSoundEntity, PlayOnceWait, "LatentFuncID",
                    _adaPlayOnceWait),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 24, CStaticSoundEntity, PlayLooping, "void"),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 25, CStaticSoundEntity, Stop, "void"),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 26, CStaticSoundEntity, StopLooping, "void"),
  mdStruct<CStaticSoundProperties>("CStaticSoundProperties")
    .Base("SBaseProperties")
    .Members(_admStaticSoundProperties)
    .Display("Static sound"),
  mdStruct<CStaticSoundEntity>("CStaticSoundEntity")
    .Base("SBaseEntity")
    .Members(_admStaticSoundEntity)
    .Methods(_adtlStaticSoundMethods),
};
}  // namespace
// The tables are local to this file, so this line is what makes them reachable from outside.
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Environment/Sounds/StaticSoundEntity", _adrStaticSoundEntity);
