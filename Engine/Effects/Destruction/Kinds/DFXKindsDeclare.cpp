// The reflected types of the destruction kinds, with their stored member
// numbers and the names the editor shows.

#include "Engine/Effects/Destruction/Kinds/DFXDecal.h"
#include "Engine/Effects/Destruction/Kinds/DFXFastLight.h"
#include "Engine/Effects/Destruction/Kinds/DFXGroundFX.h"
#include "Engine/Effects/Destruction/Kinds/DFXHUDBloodSpray.h"
#include "Engine/Effects/Destruction/Kinds/DFXParticles.h"
#include "Engine/Effects/Destruction/Kinds/DFXShaker.h"
#include "Engine/Effects/Destruction/Kinds/DFXSound.h"
#include "Engine/Reflection/Declare/Declare.h"

// Each override answers the type of its own class, so an effect held through a CBaseDFX pointer
// still reports its real kind. A new kind needs an override here as well as a member table and a
// record below.
CDataType *CDFXParticles::mdGetDataType(void) const { return mdTypeOf<CDFXParticles>(); }
CDataType *CDFXShaker::mdGetDataType(void) const { return mdTypeOf<CDFXShaker>(); }
CDataType *CDFXSound::mdGetDataType(void) const { return mdTypeOf<CDFXSound>(); }
CDataType *CDFXFastLight::mdGetDataType(void) const { return mdTypeOf<CDFXFastLight>(); }
CDataType *CDFXDecal::mdGetDataType(void) const { return mdTypeOf<CDFXDecal>(); }
CDataType *CDFXGroundFX::mdGetDataType(void) const { return mdTypeOf<CDFXGroundFX>(); }
CDataType *CDFXHUDBloodSpray::mdGetDataType(void) const { return mdTypeOf<CDFXHUDBloodSpray>(); }
// The parameters are a resource and not an effect, but they too are handled through a base pointer
// and need their own answer. CHUDBloodSprayStain has no virtual functions and so no line here; it
// is described only by its record.
CDataType *CDFXHUDBloodSprayParams::mdGetDataType(void) const { return mdTypeOf<CDFXHUDBloodSprayParams>(); }

namespace {
// In these tables a member's type is given either by name or, through mdByIndex, by the number of
// a record in _adrDestructionKinds. Here mdByIndex(0) leads to Ptr<CEffect>. The alias is the
// member's stored number and belongs to the field, not to its position in the table.
constexpr SDeclMember _admWeightedParticlesEffect[] = {
  MD_MEMBER(CWeightedParticlesEffect, wpe_iWeight, "INDEX").Display("Effect weight").Alias("1"),
  MD_MEMBER(CWeightedParticlesEffect, wpe_pefEffect, mdByIndex(0)).Display("Effect").Alias("2"),
  MD_MEMBER(CWeightedParticlesEffect, wpe_fStretch, "FLOAT").Display("Stretch").Alias("3"),
};
// The order of the rows is free of the stored numbers: the stretch switch comes first but has
// number 3. Record 1 is the array type whose elements are the weighted effects described above.
constexpr SDeclMember _admDFXParticles[] = {
  MD_MEMBER(CDFXParticles, dfxp_bMultiplyWithModelStretch, "BOOL").Display("Multiply effect stretch with model stretch")
    .Alias("3"),
  MD_MEMBER(CDFXParticles, dfxp_awpefWeightedParticleEffects, mdByIndex(1)).Display("Weighted effects").Alias("1"),
  MD_MEMBER(CDFXParticles, dfxp_fRndBase, "FLOAT").Display("Random base").Alias("2"),
};
// CShakingParams is held by value and is not a record of this block, so it is referred to by name
// just like the basic types.
constexpr SDeclMember _admDFXShaker[] = {
  MD_MEMBER(CDFXShaker, dfxs_spShakingParams, "CShakingParams").Display("Shaking params"),
  MD_MEMBER(CDFXShaker, dfxs_pvfxShakingVibration, mdByIndex(2)).Display("Shaking vibration").Alias("5"),
};
// The numbers have gaps and do not rise steadily: the random pitch has 11 and sits between 3 and
// 4, and the two angles have 16 and 17. A new member needs a number that is not yet in the table,
// not the one that would follow its neighbour.
constexpr SDeclMember _admDFXSound[] = {
  MD_MEMBER(CDFXSound, dfxs_pbsSound, mdByIndex(3)).Display("Sound").Alias("1"),
  MD_MEMBER(CDFXSound, dfxs_fVolume, "FLOAT").Display("Volume").Alias("2"),
  MD_MEMBER(CDFXSound, dfxs_fPitch, "FLOAT").Display("Pitch").Alias("3"),
  MD_MEMBER(CDFXSound, dfxs_fRndPitch, "FLOAT").Display("Random pitch").Alias("11"),
  MD_MEMBER(CDFXSound, dfxs_fHotSpot, "FLOAT").Display("Hot Spot").Alias("4"),
  MD_MEMBER(CDFXSound, dfxs_fFallOff, "FLOAT").Display("Fall Off").Alias("5"),
  MD_MEMBER(CDFXSound, dfxs_iConeAngle, "INDEX").Display("Cone angle").Alias("16"),
  MD_MEMBER(CDFXSound, dfxs_iSoftAngle, "INDEX").Display("Soft angle").Alias("17"),
  MD_MEMBER(CDFXSound, dfxs_fConeVolume, "FLOAT").Display("Cone volume").Alias("8"),
  MD_MEMBER(CDFXSound, dfxs_ulSoundFlags, "SndFlags").Display("Flags").Alias("9"),
  MD_MEMBER(CDFXSound, dfxs_bShowRange, "BOOL").Display("Show range").Alias("10"),
};
// Record 4 is the smart pointer to the parameters, the object that the constructor of
// CDFXFastLight creates.
constexpr SDeclMember _admDFXFastLight[] = {
  MD_MEMBER(CDFXFastLight, dfx_pflpFastLightParams, mdByIndex(4)).Display("Fast light params").Alias("1"),
};
// The field name has to be spelled exactly as the class declares it, since MD_MEMBER refers to the
// field itself; the editor shows the Display text instead.
constexpr SDeclMember _admDFXDecal[] = {
  MD_MEMBER(CDFXDecal, dfxs_idDecalGroup, "IDENT").Display("Decal group").Alias("1"),
  MD_MEMBER(CDFXDecal, dfxs_pdscDecalSpwanConfig, mdByIndex(5)).Display("Decal").Alias("2"),
  MD_MEMBER(CDFXDecal, dfxs_idFromScheme, "IDENT").Display("Decal scheme term").Alias("3"),
  MD_MEMBER(CDFXDecal, dfxs_fSprayDistance, "FLOAT").Display("Spray distance").Alias("4"),
};
constexpr SDeclMember _admDFXGroundFX[] = {
  MD_MEMBER(CDFXGroundFX, dfxg_idGroundEffect, "IDENT").Display("Ground effect type").Alias("1"),
};
// Only the pointer to the parameters belongs to the effect. The stains and limits are members of
// the resource, described in the tables below.
constexpr SDeclMember _admDFXHUDBloodSpray[] = {
  MD_MEMBER(CDFXHUDBloodSpray, dfx_phbspEffectParams, mdByIndex(6)).Display("HUD blood spray effect params")
    .Alias("1"),
};
// Alias and record number are unrelated: the graph has alias 2 but is of type record 8. It is a
// raw pointer, so MDF_OWNS states the ownership that the stain's destructor carries out; the
// texture is held by a Ptr and needs no such flag.
constexpr SDeclMember _admHUDBloodSprayStain[] = {
  MD_MEMBER(CHUDBloodSprayStain, hbss_ptxStainTexture, mdByIndex(7)).Display("Stain texture").Alias("1"),
  MD_MEMBER(CHUDBloodSprayStain, hbss_fTextureStretch, "FLOAT").Display("Texture stretch").Alias("9"),
  MD_MEMBER(CHUDBloodSprayStain, hbss_btBlendType, "GfuBlendType").Display("Blend type").Alias("6"),
  MD_MEMBER(CHUDBloodSprayStain, hbss_grColorGradient, "CGradient").Display("Color gradient").Alias("7"),
  MD_MEMBER(CHUDBloodSprayStain, hbss_fDuration, "FLOAT").Display("Duration").Alias("8"),
  MD_MEMBER(CHUDBloodSprayStain, hbss_pgrAlphaThresholdGraph, mdByIndex(8)).Display("Alpha threshold graph")
    .Alias("2").Flags(MDF_OWNS),
  MD_MEMBER(CHUDBloodSprayStain, hbss_bCanBeRotated, "BOOL").Display("Can be rotated").Alias("4"),
  MD_MEMBER(CHUDBloodSprayStain, hbss_fMaxDistance, "FLOAT").Display("Max. distance for stain").Alias("5"),
};
// Record 9 is an array of CHUDBloodSprayStain by value, so the stains are described as part of
// this resource and not as objects of their own.
constexpr SDeclMember _admDFXHUDBloodSprayParams[] = {
  MD_MEMBER(CDFXHUDBloodSprayParams, hbsp_ctMaxStains, "INDEX").Display("Max. stains").Alias("1"),
  MD_MEMBER(CDFXHUDBloodSprayParams, hbsp_fMaxDistance, "FLOAT").Display("Max. distance for effect").Alias("2"),
  MD_MEMBER(CDFXHUDBloodSprayParams, hbsp_ahbssStains, mdByIndex(9)).Display("Stains").Alias("3"),
};
// The first ten records are the pointer and array types, and their first argument is the number
// that mdByIndex uses. To follow one: dfxs_pbsSound asks for 3, which is Ptr<CBaseSound>, which in
// turn names CBaseSound. Renumbering one of them means changing each mdByIndex that uses it, or a
// member would be described with another type. The struct records after them carry no number and
// are referred to by name, as Base and the array element types do.
constexpr SDeclRecord _adrDestructionKinds[] = {
  mdSmartPointerType(0, "Ptr<CEffect>", "CEffect"),
  mdStaticStackArrayType(1, "CStaticStackArray<CWeightedParticlesEffect>", "CWeightedParticlesEffect"),
  mdSmartPointerType(2, "Ptr<CVibrationFX>", "CVibrationFX"),
  mdSmartPointerType(3, "Ptr<CBaseSound>", "CBaseSound"),
  mdSmartPointerType(4, "Ptr<CFastLightParams>", "CFastLightParams"),
  mdSmartPointerType(5, "Ptr<CDecalSpawnConfig>", "CDecalSpawnConfig"),
  mdSmartPointerType(6, "Ptr<CDFXHUDBloodSprayParams>", "CDFXHUDBloodSprayParams"),
  mdSmartPointerType(7, "Ptr<CTexture>", "CTexture"),
  mdPointerType(8, "CGraph*", "CGraph"),
  mdStaticStackArrayType(9, "CStaticStackArray<CHUDBloodSprayStain>", "CHUDBloodSprayStain"),
  mdStruct<CWeightedParticlesEffect>("CWeightedParticlesEffect").Display("Weighted effect")
    .Members(_admWeightedParticlesEffect),
  mdStruct<CDFXParticles>("CDFXParticles").Base("CBaseDFX").Display("Particles").Members(_admDFXParticles),
  mdStruct<CDFXShaker>("CDFXShaker").Base("CBaseDFX").Display("Shaker").Members(_admDFXShaker),
  mdStruct<CDFXSound>("CDFXSound").Base("CBaseDFX").Display("Sound").Members(_admDFXSound),
  mdStruct<CDFXFastLight>("CDFXFastLight").Base("CBaseDFX").Display("Fast light").Members(_admDFXFastLight),
  mdStruct<CDFXDecal>("CDFXDecal").Base("CBaseDFX").Display("Decal").Members(_admDFXDecal),
  mdStruct<CDFXGroundFX>("CDFXGroundFX").Base("CBaseDFX").Display("Ground effect").Members(_admDFXGroundFX),
  mdStruct<CDFXHUDBloodSpray>("CDFXHUDBloodSpray").Base("CBaseDFX").Display("HUD blood spray")
    .Members(_admDFXHUDBloodSpray),
  mdStruct<CHUDBloodSprayStain>("CHUDBloodSprayStain").Members(_admHUDBloodSprayStain),
  mdStruct<CDFXHUDBloodSprayParams>("CDFXHUDBloodSprayParams").Base("CResource")
    .Display("HUD blood spray effect params").Members(_admDFXHUDBloodSprayParams),
};
}  // namespace
// Hands over the record array, which reaches the member tables through its Members entries; a
// table that no record names would not be part of the block.
MD_DECLARE_BLOCK("Engine", "Effects/Destruction/Kinds", _adrDestructionKinds);
