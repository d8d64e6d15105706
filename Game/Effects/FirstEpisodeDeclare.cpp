/*
 * Describes the first episode's effect parameters and renderables, and the puppet health
 * renderable, to the reflection system. Member tables give each field's type either by name or by
 * the number of a pointer type, and one record list gathers those pointer types and the structures
 * that use the tables. The declaration block at the end hands over that list, while the
 * mdGetDataType methods lead from a live object back to its declared type.
 */
#include "Game/Effects/FirstEpisodeRenderables.h"
#include "Game/Effects/PuppetHealthRenderable.h"
#include "Engine/Base/Curves/Graph.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include "Engine/Reflection/Declare/Declare.h"

// Each override names its own class, so an object reached through a CResource or CRenderable
// pointer still reports its exact type. A derived class without an override would report the type
// of its base.
CDataType *CVQ1FlameRenderingParams::mdGetDataType(void) const { return mdTypeOf<CVQ1FlameRenderingParams>(); }
CDataType *CVQ1RezaraduRenderingParams::mdGetDataType(void) const { return mdTypeOf<CVQ1RezaraduRenderingParams>(); }
CDataType *CVQ1PlayerAppearingRenderingParams::mdGetDataType(void) const {
  return mdTypeOf<CVQ1PlayerAppearingRenderingParams>();
}
CDataType *CVQ1FlameRenderable::mdGetDataType(void) const { return mdTypeOf<CVQ1FlameRenderable>(); }
CDataType *CVQ1RezaraduRenderable::mdGetDataType(void) const { return mdTypeOf<CVQ1RezaraduRenderable>(); }
CDataType *CVQ1PlayerAppearingRenderable::mdGetDataType(void) const { return mdTypeOf<CVQ1PlayerAppearingRenderable>(); }
CDataType *CVQ1RezorazLarvaLaserRenderable::mdGetDataType(void) const {
  return mdTypeOf<CVQ1RezorazLarvaLaserRenderable>();
}
CDataType *CPuppetHealthRenderable::mdGetDataType(void) const { return mdTypeOf<CPuppetHealthRenderable>(); }

namespace {

// mdByIndex(0) and mdByIndex(1) refer to the numbered pointer types at the head of
// _adrFirstEpisode, here the material pointer and the CGraph pointer. The size graph is marked as
// owned, which agrees with the destructor of the parameters deleting it; the flag and that
// destructor have to change together.
constexpr SDeclMember _admFlameParams[] = {
  MD_MEMBER(CVQ1FlameRenderingParams, frp_petFlameParticlesTexture, "CParticleEffectTexture")
    .Display("Flame particle texture frames"),
  MD_MEMBER(CVQ1FlameRenderingParams, frp_pspFlameParticlesMaterial, mdByIndex(0)).Display("Flame particle material"),
  MD_MEMBER(CVQ1FlameRenderingParams, frp_fMinFlameSize, "FLOAT").Display("Min flame size"),
  MD_MEMBER(CVQ1FlameRenderingParams, frp_fMaxFlameSize, "FLOAT").Display("Max flame size"),
  MD_MEMBER(CVQ1FlameRenderingParams, frp_ghFlameSizeMultiplierOverModelSize, mdByIndex(1))
    .Display("Size multiplier over model size").Flags(MDF_OWNS),
};
// The material uses the same pointer type number 0 as the flame's, since one numbered record
// serves all tables of this block.
constexpr SDeclMember _admRezaraduParams[] = {
  MD_MEMBER(CVQ1RezaraduRenderingParams, krp_petParticlesTexture, "CParticleEffectTexture")
    .Display("Particle texture frames"),
  MD_MEMBER(CVQ1RezaraduRenderingParams, krp_pspParticlesMaterial, mdByIndex(0)).Display("Particle material"),
  MD_MEMBER(CVQ1RezaraduRenderingParams, krp_grRandomColorGradient, "CGradient").Display("Random color gradient"),
  MD_MEMBER(CVQ1RezaraduRenderingParams, krp_fParticleSizeMultiplier, "FLOAT").Display("Particle size multiplier"),
};
constexpr SDeclMember _admPlayerAppearingParams[] = {
  MD_MEMBER(CVQ1PlayerAppearingRenderingParams, parp_petParticlesTexture, "CParticleEffectTexture")
    .Display("Particle texture frames"),
  MD_MEMBER(CVQ1PlayerAppearingRenderingParams, parp_pspParticlesMaterial, mdByIndex(0)).Display("Particle material"),
  MD_MEMBER(CVQ1PlayerAppearingRenderingParams, parp_fParticleSizeMultiplier, "FLOAT")
    .Display("Particle size multiplier"),
};
// These fields are state of a running effect and carry no display names, unlike the parameter
// tables above. The start time and the random seed together decide how a flame looks at a given
// moment.
constexpr SDeclMember _admFlameRenderable[] = {
  MD_MEMBER(CVQ1FlameRenderable, re_pfrpFlameRenderingParams, mdByIndex(2)),
  MD_MEMBER(CVQ1FlameRenderable, re_tmStart, "Time"),
  MD_MEMBER(CVQ1FlameRenderable, re_iRndSeed, "INDEX"),
};
// re_tmDeath is declared along with the rest because its value -1 is what tells a living boss from
// a dying one.
constexpr SDeclMember _admRezaraduRenderable[] = {
  MD_MEMBER(CVQ1RezaraduRenderable, re_pkrpRenderingParams, mdByIndex(3)),
  MD_MEMBER(CVQ1RezaraduRenderable, re_tmDeath, "Time"),
  MD_MEMBER(CVQ1RezaraduRenderable, re_fStretch, "FLOAT"),
};
constexpr SDeclMember _admPlayerAppearingRenderable[] = {
  MD_MEMBER(CVQ1PlayerAppearingRenderable, re_parpRenderingParams, mdByIndex(4)),
  MD_MEMBER(CVQ1PlayerAppearingRenderable, re_tmStartTime, "Time"),
};
// The laser keeps just its material; which beams are on and where they end is read from the owning
// larva when drawing.
constexpr SDeclMember _admLarvaLaserRenderable[] = {
  MD_MEMBER(CVQ1RezorazLarvaLaserRenderable, re_pspMaterial, mdByIndex(0)),
};
// The numbers 0 to 4 are the ones the member tables pass to mdByIndex, so renumbering a pointer
// record means changing every table that uses it. With 2 and 3 swapped, for example, the flame
// renderable's parameters would be described as those of the boss. CVQ1ModelEffectRenderable has
// no fields of its own but needs a record, as three renderables name it as their base.
constexpr SDeclRecord _adrFirstEpisode[] = {
  mdSmartPointerType(0, "Ptr<CShaderPreset>", "CShaderPreset"),
  mdPointerType(1, "CGraph*", "CGraph"),
  mdSmartPointerType(2, "Ptr<CVQ1FlameRenderingParams>", "CVQ1FlameRenderingParams"),
  mdSmartPointerType(3, "Ptr<CVQ1RezaraduRenderingParams>", "CVQ1RezaraduRenderingParams"),
  mdSmartPointerType(4, "Ptr<CVQ1PlayerAppearingRenderingParams>", "CVQ1PlayerAppearingRenderingParams"),
  mdStruct<CVQ1FlameRenderingParams>("CVQ1FlameRenderingParams").Base("CResource").Members(_admFlameParams),
  mdStruct<CVQ1RezaraduRenderingParams>("CVQ1RezaraduRenderingParams").Base("CResource")
    .Display("VQ1 Rezaradu rendering params").Members(_admRezaraduParams),
  mdStruct<CVQ1PlayerAppearingRenderingParams>("CVQ1PlayerAppearingRenderingParams").Base("CResource")
    .Display("VQ1 player appearing rendering params").Members(_admPlayerAppearingParams),
  mdStruct<CVQ1ModelEffectRenderable>("CVQ1ModelEffectRenderable").Base("CRenderable"),
  mdStruct<CVQ1FlameRenderable>("CVQ1FlameRenderable").Base("CVQ1ModelEffectRenderable").Members(_admFlameRenderable),
  mdStruct<CVQ1RezaraduRenderable>("CVQ1RezaraduRenderable").Base("CVQ1ModelEffectRenderable")
    .Members(_admRezaraduRenderable),
  mdStruct<CVQ1PlayerAppearingRenderable>("CVQ1PlayerAppearingRenderable").Base("CVQ1ModelEffectRenderable")
    .Members(_admPlayerAppearingRenderable),
  mdStruct<CVQ1RezorazLarvaLaserRenderable>("CVQ1RezorazLarvaLaserRenderable").Base("CRenderable")
    .Members(_admLarvaLaserRenderable),
  mdStruct<CPuppetHealthRenderable>("CPuppetHealthRenderable").Base("CRenderable"),
};

}  // namespace

MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Effects/FirstEpisode", _adrFirstEpisode);
