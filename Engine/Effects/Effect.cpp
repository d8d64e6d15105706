/*
 * Implements the effect resource: it frees the particle effects it owns, works out the distance at
 * which it is culled, and declares its members to the reflection system.
 */
#include "Engine/Effects/Effect.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/RenCmds/SceneFrame.h"
#include <algorithm>

CParticleEffect::~CParticleEffect() = default;
CParticleEffectInstance::~CParticleEffectInstance() = default;

CEffect::~CEffect() { ef_cpeParticleEffects.DeleteAll(); }

CDataType *CEffect::mdGetDataType(void) const { return mdTypeOf<CEffect>(); }

FLOAT CEffect::GetCullingDistance(FLOAT fStretch) const {
  // A fall-off of 100 at stretch 2 and a bias of 1 gives 200.
  if (!ef_bCustomFading) return ef_fFallOffDistance * fStretch * ren_fLODBias;
  // Stretch and LOD bias play no part in custom fading: fade distances of 50 and 80 give 80, and
  // an empty list gives 0.
  FLOAT fMax = 0.0f;
  for (INDEX i = 0; i < ef_cpeParticleEffects.Count(); i++) {
    fMax = std::max(fMax, ef_cpeParticleEffects[i]->pe_fFadeDistance);
  }
  return fMax;
}

namespace {
constexpr SDeclEnumEntry _adeeEffectKinds[] = {
  {EK_TIMED, "EK_TIMED", "Timed"},
  {EK_PERMANENT, "EK_PERMANENT", "Permanent"},
};
constexpr SDeclMember _admParticleEffect[] = {
  MD_MEMBER(CParticleEffect, pe_fFadeDistance, "FLOAT").Display("Fade distance"),
};
constexpr SDeclMember _admEffect[] = {
  MD_MEMBER(CEffect, ef_cpeParticleEffects, mdByIndex(0)).Flags(MDF_OWNS).Display("Particle effects"),
  MD_MEMBER(CEffect, ef_fFallOffDistance, "FLOAT").Display("Fall-off distance"),
  MD_MEMBER(CEffect, ef_bCustomFading, "BOOL").Display("Custom fading"),
  MD_MEMBER(CEffect, ef_bCastsShadows, "BOOL").Display("Casts shadows"),
  MD_MEMBER(CEffect, ef_fAddSortPriority, "FLOAT").Display("Add sort priority"),
  MD_MEMBER(CEffect, ef_fExistanceTime, "FLOAT").Display("Existance time"),
  MD_MEMBER(CEffect, ef_ekKind, "EffectKind").Display("Kind"),
};
// The container type must stay at index 0, because ef_cpeParticleEffects names its type by
// mdByIndex(0).
constexpr SDeclRecord _adrEffect[] = {
  mdDynamicContainerType(0, "CDynamicContainer<CParticleEffect>", "CParticleEffect"),
  mdEnum<EffectKind>("EffectKind", _adeeEffectKinds),
  mdStruct<CParticleEffect>("CParticleEffect").Base("CObject").Members(_admParticleEffect),
  mdStruct<CEffect>("CEffect").Base("CResource").Members(_admEffect),
};
}  // namespace
MD_DECLARE_BLOCK("Engine", "Effects/Effect", _adrEffect);
