// The flame and its placed record as the reflection sees them, and the
// repair of burns read back from saved games.
#include "Game/Environment/Flames/VQ1FlameEntity.h"
#include "Game/Effects/FirstEpisodeRenderables.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Rendering/FastLights/FastLightRenderable.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Sound/Sources/SoundSource.h"

// Describes the flame's types to the reflection and repairs the numbers of a burn read from a
// save. The member tables name a type either by its text or by an index into the record list
// below, so both have to change together. Times, damage and inflictor are saved, while the light,
// sound and renderable pointers are not. While en_pre is null, GetBurningEntity finds no target
// and the next OnStep deletes the flame.
CDataType *CVQ1FlameEntity::mdGetDataType(void) const { return mdTypeOf<CVQ1FlameEntity>(); }
CDataType *CVQ1FlameProperties::mdGetDataType(void) const { return mdTypeOf<CVQ1FlameProperties>(); }

// All three fall back to 0. With a zero step the next Ignite computes 30 + 4 * 0 * (...) = 30, the
// damage of a first ignition, and a zero speed means a fire that neither spreads nor darkens.
void CVQ1FlameEntity::mdPostRead(void) {
  SBaseEntity::mdPostRead();
  const char *strClass = "CVQ1FlameEntity";
  en_fDamageToApply = gmSafeFloat(en_fDamageToApply, 0.0f, strClass, "en_fDamageToApply");
  en_fDamageStep = gmSafeFloat(en_fDamageStep, 0.0f, strClass, "en_fDamageStep");
  en_fFlamePropagationSpeed = gmSafeFloat(en_fFlamePropagationSpeed, 0.0f, strClass, "en_fFlamePropagationSpeed");
}

namespace {
constexpr SDeclMember _admFlameHitData[] = {
  MD_MEMBER(CFlameHitData, fhd_tmStartTime, "Time"),
  MD_MEMBER(CFlameHitData, fhd_tmEndTime, "Time"),
  MD_MEMBER(CFlameHitData, fhd_preFastLight, mdByIndex(2)).Flags(MDF_OWNS | MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CFlameHitData, fhd_pssBurning, mdByIndex(3)).Flags(MDF_OWNS | MDF_NOTSAVEDORCOPIED),
};
// No owning flag: the record only points at the target.
constexpr SDeclMember _admFlameProperties[] = {
  MD_MEMBER(CVQ1FlameProperties, ep_penTarget, mdByIndex(1)),
};
constexpr SDeclMember _admFlameEntity[] = {
  MD_MEMBER(CVQ1FlameEntity, en_pre, mdByIndex(4)).Flags(MDF_OWNS | MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CVQ1FlameEntity, en_diInflictor, "CDamageInflictor"),
  MD_MEMBER(CVQ1FlameEntity, en_tmStart, "Time"),
  MD_MEMBER(CVQ1FlameEntity, en_tmNextDamage, "Time"),
  MD_MEMBER(CVQ1FlameEntity, en_fDamageToApply, "FLOAT"),
  MD_MEMBER(CVQ1FlameEntity, en_fDamageStep, "FLOAT"),
  MD_MEMBER(CVQ1FlameEntity, en_fFlamePropagationSpeed, "FLOAT"),
  MD_MEMBER(CVQ1FlameEntity, en_cfhdHitPoints, mdByIndex(0)),
};
// The leading numbers are what mdByIndex refers to: 0 is the type of en_cfhdHitPoints, 4 that of
// en_pre.
constexpr SDeclRecord _adrFlameEntity[] = {
  mdStaticStackArrayType(0, "CStaticStackArray<CFlameHitData>", "CFlameHitData"),
  mdPointerType(1, "CEntity*", "CEntity"),
  mdPointerType(2, "CFastLightRenderable*", "CFastLightRenderable"),
  mdPointerType(3, "CSoundSource*", "CSoundSource"),
  mdPointerType(4, "CVQ1FlameRenderable*", "CVQ1FlameRenderable"),
  mdStruct<CFlameHitData>("CFlameHitData").Members(_admFlameHitData),
  mdStruct<CVQ1FlameProperties>("CVQ1FlameProperties").Base("SBaseProperties").Members(_admFlameProperties),
  mdStruct<CVQ1FlameEntity>("CVQ1FlameEntity").Base("SBaseEntity").Members(_admFlameEntity),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Environment/Flames/VQ1FlameEntity", _adrFlameEntity);
