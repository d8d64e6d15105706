// The particle effect base and its shared records as the reflection sees
// them: members with their stored identifiers, labels and hints, the
// enumerations, and the read that notes the format a particle effect was
// stored with (the upgrade after reading needs it).

#include "Engine/Effects/Particles/ParticleEffect.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareGlueWith.h"
#include "Engine/Reflection/Values/MetaValue.h"
#include "Engine/Reflection/Values/ValueOperations.h"

namespace {

// Notes the format of CParticleEffect in the file. The base part of every
// kind is read through here with CParticleEffect as its declared type.
void ReadParticleEffectNotingFormat_t(CExceptionContext &ec, CMetaValue &mv) {
  // A declared type equal to CParticleEffect means that the base part itself is being read; for
  // other declared types only the default read has an effect here.
  const BOOL bBasePart = mv.mv_pdtDeclared == mdTypeOf<CParticleEffect>();
  // -1 marks a value that came without a stored type.
  const SLONG slFormat = mv.mv_pdtStored != nullptr ? mv.mv_pdtStored->dt_slFormat : -1;
  mdReadDefault_t(ec, mv);
  // The noted number is the format found in the file, which can differ from the 7 declared in
  // _adrParticleEffect.
  if (bBasePart && mv.mv_pvValue != nullptr) static_cast<CParticleEffect *>(mv.mv_pvValue)->pe_slReadFormat = slFormat;
}

// Editors show particle effects by their display name.
void ParticleEffectGetName(CString &strName, CDataType *, void *pvValue) {
  // Without an object there is nothing to ask, so the name is a default CString instead of a call
  // through null.
  strName = pvValue != nullptr ? static_cast<CParticleEffect *>(pvValue)->GetDisplayName() : CString();
}

// Ties both functions above to the type; the table is attached through Operations in the
// CParticleEffect record at the end.
constexpr auto _adoParticleEffect = mdGlueWith<CParticleEffect>({
  {DTOB_READ, &mdOperationOf<&ReadParticleEffectNotingFormat_t>},
  {DTOB_GETNAME, &mdOperationOf<&ParticleEffectGetName>},
});

// The enumerators themselves supply the values, so moving a row does not change what it stands
// for.
constexpr SDeclEnumEntry _adeeOrientation[] = {
  {PEO_ABSOLUTE, "PEO_ABSOLUTE", "Absolute"},
  {PEO_PARENT_REN, "PEO_PARENT_REN", "Parent renderable"},
  {PEO_PARENT_REN_VEL, "PEO_PARENT_REN_VEL", "Parent renderable velocity"},
  {PEO_COL_NORMAL, "PEO_COL_NORMAL", "Collision normal"},
  {PEO_COL_REFLECTED, "PEO_COL_REFLECTED", "Collision reflected"},
  {PEO_PENETRATION, "PEO_PENETRATION", "Penetration"},
};
// Serves two members: pr_roRenderOrder of the rendering settings and pe_roRenderOrder of the
// effect.
constexpr SDeclEnumEntry _adeeRenderOrder[] = {
  {RO_NONE, "RO_NONE", "None"},
  {RO_ORDERED, "RO_ORDERED", "Ordered by birth"},
  {RO_INVERT_ORDERED, "RO_INVERT_ORDERED", "Invert ordered by birth"},
  {RO_SORTED, "RO_SORTED", "Sorted by depth"},
};
// Declared with mdFlagSet, unlike the two tables above, so several entries can hold at once in
// pe_ulDAFFlags. DAF_CUSTOM_FADING has an empty label.
constexpr SDeclEnumEntry _adeeDistanceAcceptance[] = {
  {DAF_SIZE, "DAF_SIZE", "Size"},
  {DAF_COLOR, "DAF_COLOR", "Color"},
  {DAF_ALPHA, "DAF_ALPHA", "Alpha"},
  {DAF_EMIT_FREQ, "DAF_EMIT_FREQ", "Emitting frequency"},
  {DAF_CUSTOM_FADING, "DAF_CUSTOM_FADING", ""},
};

constexpr SDeclHint _adhActive[] = {{"info", "Effect visibility at rendering"}};
// In prebaking this delay also sets when the first particle is due, and it counts towards the
// emission time of a one-time effect.
constexpr SDeclHint _adhStartDelay[] = {{"info", "Start effect after given time has passed"}};
// Prebake divides this count by the highest emitting frequency to find how long a one-time effect
// emits.
constexpr SDeclHint _adhMaxEmit[] = {{"info", "Maximum count of emitted particles for non looping effects"}};
constexpr SDeclHint _adhDistance[] = {{"info", "Fade out effect parameters as distance from viewer has changed"}};
constexpr SDeclHint _adhDisappear[] = {{"info", "Delete all particles when parent is deleted"}};
// Spells out a member whose label is the single letter H; the two below do the same for P and B.
constexpr SDeclHint _adhHeading[] = {{"info", "Heading"}};
constexpr SDeclHint _adhPitch[] = {{"info", "Pitch"}};
constexpr SDeclHint _adhBanking[] = {{"info", "Banking"}};

// Members here and in _admRelativePlacement carry no alias; those of the effect and its instance
// do.
constexpr SDeclMember _admParticlesRendering[] = {
  MD_MEMBER(CParticlesRendering, pr_btBlendType, "GfuBlendType").Display("Blend type"),
  MD_MEMBER(CParticlesRendering, pr_bAlphaTest, "BOOL").Display("Alpha test"),
  MD_MEMBER(CParticlesRendering, pr_fAlphaThreshold, "FLOAT").Display("Alpha threshold"),
  MD_MEMBER(CParticlesRendering, pr_roRenderOrder, "RenderOrder").Display("Render order"),
};
constexpr SDeclMember _admRelativePlacement[] = {
  MD_MEMBER(CRelativePlacement, rp_ghOffsetX, "CGraphHolder").Display("Offset x"),
  MD_MEMBER(CRelativePlacement, rp_ghOffsetY, "CGraphHolder").Display("Offset y"),
  MD_MEMBER(CRelativePlacement, rp_ghOffsetZ, "CGraphHolder").Display("Offset z"),
  MD_MEMBER(CRelativePlacement, rp_ghVelocityX, "CGraphHolder").Display("Velocity x"),
  MD_MEMBER(CRelativePlacement, rp_ghVelocityY, "CGraphHolder").Display("Velocity y"),
  MD_MEMBER(CRelativePlacement, rp_ghVelocityZ, "CGraphHolder").Display("Velocity z"),
  MD_MEMBER(CRelativePlacement, rp_ghHeading, "CGraphHolder").Display("H").Hints(_adhHeading),
  MD_MEMBER(CRelativePlacement, rp_ghPitch, "CGraphHolder").Display("P").Hints(_adhPitch),
  MD_MEMBER(CRelativePlacement, rp_ghBanking, "CGraphHolder").Display("B").Hints(_adhBanking),
  MD_MEMBER(CRelativePlacement, rp_ghWeight, "CGraphHolder").Display("Weight"),
};
constexpr SDeclMember _admParticleEffectInstance[] = {
  MD_MEMBER(CParticleEffectInstance, pei_qvPlacement, "QuatVect").Alias("1"),
};
// Aliases 1 to 15 are each used once, and not in table order, so a new member needs a number that
// is still free, such as 16. Material and modifiers name their types by record index in
// _adrParticleEffect. The modifier list is a raw pointer and so is marked MDF_OWNS; the material
// is a smart pointer and has no such mark.
constexpr SDeclMember _admParticleEffect[] = {
  MD_MEMBER(CParticleEffect, pe_strName, "CString").Display("Name").Alias("1"),
  MD_MEMBER(CParticleEffect, pe_bActive, "BOOL").Display("Active").Alias("2").Hints(_adhActive),
  MD_MEMBER(CParticleEffect, pe_peoOrientation, "ParticleEffectOrientation").Display("Orientation").Alias("11"),
  MD_MEMBER(CParticleEffect, pe_fStartDelay, "FLOAT").Display("Start delay").Alias("8").Hints(_adhStartDelay),
  MD_MEMBER(CParticleEffect, pe_petEffectTexture, "CParticleEffectTexture").Display("Texture frames").Alias("3"),
  MD_MEMBER(CParticleEffect, pe_prRendering, "CParticlesRendering").Alias("4"),
  MD_MEMBER(CParticleEffect, pe_pspMaterial, mdByIndex(0)).Display("Material").Alias("12"),
  MD_MEMBER(CParticleEffect, pe_psmShaderModifiers, mdByIndex(1)).Display("Shader Modifiers").Alias("14")
    .Flags(MDF_OWNS),
  MD_MEMBER(CParticleEffect, pe_bBatched, "BOOL").Display("Batched").Alias("15"),
  MD_MEMBER(CParticleEffect, pe_roRenderOrder, "RenderOrder").Display("Render order").Alias("13"),
  MD_MEMBER(CParticleEffect, pe_ctMaxEmitCount, "INDEX").Display("Max emit particles").Alias("5").Hints(_adhMaxEmit),
  MD_MEMBER(CParticleEffect, pe_rpRelativePlacement, "CRelativePlacement").Display("Relative placement").Alias("6"),
  MD_MEMBER(CParticleEffect, pe_ulDAFFlags, "DistanceAcceptanceFlags").Display("Distance acceptance").Alias("7")
    .Hints(_adhDistance),
  MD_MEMBER(CParticleEffect, pe_bAddEmitterVelocity, "BOOL").Alias("9"),
  MD_MEMBER(CParticleEffect, pe_bDisappearWithParent, "BOOL").Display("Disappear with parent").Alias("10")
    .Hints(_adhDisappear),
};
// Index 2 is the record of mdGetName in _adrParticleEffect.
constexpr SDeclTypeLink _adtlParticleEffectMethods[] = {mdByIndex(2)};

// The first three records carry the numbers 0, 1 and 2 that mdByIndex uses above, equal to their
// places in the table. A record put in front of them would upset that, so additions belong further
// down. The enumerations and structs are referred to by name instead, such as "RenderOrder" in the
// member tables.
constexpr SDeclRecord _adrParticleEffect[] = {
  mdSmartPointerType(0, "Ptr<CShaderPreset>", "CShaderPreset"),
  mdPointerType(1, "CShaderModifierList*", "CShaderModifierList"),
  MD_METHOD(2, CParticleEffect, mdGetName, "CString"),
  mdEnum<ParticleEffectOrientation>("ParticleEffectOrientation", _adeeOrientation),
  mdEnum<RenderOrder>("RenderOrder", _adeeRenderOrder),
  mdFlagSet<DistanceAcceptanceFlags>("DistanceAcceptanceFlags", _adeeDistanceAcceptance),
  mdStruct<CParticlesRendering>("CParticlesRendering").Members(_admParticlesRendering),
  mdStruct<CRelativePlacement>("CRelativePlacement").Members(_admRelativePlacement),
  mdStruct<CParticleEffectInstance>("CParticleEffectInstance").Base("CObject").Members(_admParticleEffectInstance),
  mdStruct<CParticleEffect>("CParticleEffect").Base("CObject").Format(7).Members(_admParticleEffect)
    .Methods(_adtlParticleEffectMethods).Operations(mdListOf(_adoParticleEffect)),
};

}  // namespace

// Hands the whole table over as one block. The tables it refers to are constants at namespace
// scope and so last as long as the program.
MD_DECLARE_BLOCK("Engine", "Effects/ParticleEffect", _adrParticleEffect);
