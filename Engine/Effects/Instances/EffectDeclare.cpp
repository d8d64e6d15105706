// Effects and effect instances as the reflection sees them: members with
// their stored identifiers, labels and hints, and the script-callable
// functions of both.

#include "Engine/Effects/Instances/Effect.h"
#include "Engine/Effects/Instances/EffectInstance.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/World/Entities/Entity.h"

// Lets code that holds the effect as a CResource reach the full CEffect description.
CDataType *CEffect::mdGetDataType(void) const { return mdTypeOf<CEffect>(); }

// The records below register this wrapper as "SetRelevantEntity", so scripts do not see the Script
// suffix. The other wrappers here are registered the same way.
void CEffectInstance::SetRelevantEntityScript(CEntity *pen) { SetRelevantEntity(pen); }
// Scripts pass the warm start as an INDEX; a value other than 0, such as 2 or -1, counts as TRUE.
INDEX CEffectInstance::StartEffectScript(INDEX iWarmStartup, QuatVect qvPlacement) {
  return StartEffect(iWarmStartup != 0, qvPlacement);
}
// The box arrives by value, so a change Render makes to it stays in this copy and does not reach
// the script. The script gets 1 or 0 back.
INDEX CEffectInstance::RenderScript(Box3f boxAbs, QuatVect qvPlacement, Vector3f vVelocity, FLOAT fViewerDistance,
                                    FLOAT fFadingDistance, CModelRenderable *pmrParent) {
  return Render(boxAbs, qvPlacement, vVelocity, fViewerDistance, fFadingDistance, pmrParent) ? 1 : 0;
}
// Scripts have to give all five arguments, while C++ callers may leave out the box and the
// placement. The Ptr parameter holds its reference to the effect until SetEffect has returned.
void CEffectInstance::SetEffectScript(Ptr<CEffect> pef, FLOAT fStretch, FLOAT fPower, Box3f boxAbs,
                                      QuatVect qvPlacement) {
  SetEffect(pef.Get(), fStretch, fPower, boxAbs, qvPlacement);
}
void CEffectInstance::EnableEmittingScript(INDEX iWarmStartup, QuatVect qvPlacement) {
  EnableEmitting(iWarmStartup != 0, qvPlacement);
}

namespace {

// FXLT_INFINITE can be stored, but CheckAfterReading turns it into FXLT_LOOPING, so an effect does
// not keep it after loading.
constexpr SDeclEnumEntry _adeeLifeType[] = {
  {FXLT_ONCE, "FXLT_ONCE", "Once"},
  {FXLT_LOOPING, "FXLT_LOOPING", "Looping"},
  {FXLT_INFINITE, "FXLT_INFINITE", ""},
};
// At the default distances of 50 and 100 the particles start to fade at 50 and are gone at 100.
constexpr SDeclHint _adhHotSpot[] = {
  {"info", "Distance from viewer at which all particles are fully visible and start fading out"}};
// The value is the distance before scaling: GetFadeOutDistance multiplies it by the effect's scale
// and ren_fLODBias, so 100 at a scale of 0.5 and a bias of 1 ends at 50. Custom-fading particle
// effects can extend that.
constexpr SDeclHint _adhFallOff[] = {{"info", "Distance from viewer at which all particles are faded out"}};
constexpr SDeclHint _adhStretchLife[] = {{"info", "Stretch over the effect life time"}};
constexpr SDeclHint _adhStretchDistance[] = {{"info", "Stretch over the effect distance from viewer"}};
constexpr SDeclHint _adhSortPriority[] = {
  {"info", "Alternate this number to adjust effect depth (z coordinate in view space)"}};
constexpr SDeclHint _adhShadows[] = {{"info", "Turn on if you want particles to cast shadows"}};

// The aliases are stored identifiers, so they follow neither the order of the table nor that of
// the class, and a new member needs a number not yet used here. The last two members are derived:
// a value read for them is replaced when mdPostRead reaches mdPostChange, though the particle
// effects' checks and bakes run before that. MDF_OWNS on the container agrees with the destructor,
// which deletes the particle effects.
constexpr SDeclMember _admEffect[] = {
  MD_MEMBER(CEffect, ef_fxltLifeType, "EffectLifeType").Display("Life type").Alias("12"),
  MD_MEMBER(CEffect, ef_fEffectLifeTime, "FLOAT").Display("Life time").Alias("1"),
  MD_MEMBER(CEffect, ef_boxInitialBoundingBox, "Box3f").Display("Initial bounding box"),
  MD_MEMBER(CEffect, ef_ctMaxParticlesAtOnce, "INDEX").Alias("3"),
  MD_MEMBER(CEffect, ef_fHotSpotDistance, "FLOAT").Display("Hot spot distance").Alias("10").Hints(_adhHotSpot),
  MD_MEMBER(CEffect, ef_fFallOffDistance, "FLOAT").Display("Fall off distance").Alias("11").Hints(_adhFallOff),
  MD_MEMBER(CEffect, ef_ghStretchOverLife, "CGraphHolder").Display("Stretch over life").Hints(_adhStretchLife),
  MD_MEMBER(CEffect, ef_ghStretchOverDistance, "CGraphHolder").Display("Stretch over distance")
    .Hints(_adhStretchDistance),
  MD_MEMBER(CEffect, ef_rpRelPlacement, "CRelativePlacement").Display("Relative placement").Alias("6"),
  MD_MEMBER(CEffect, ef_cpeParticleEffects, mdByIndex(0)).Flags(MDF_OWNS).Display("Particle effects").Alias("5"),
  MD_MEMBER(CEffect, ef_fAddSortPriority, "FLOAT").Display("Additional sort priority").Alias("21")
    .Hints(_adhSortPriority),
  MD_MEMBER(CEffect, ef_bCastsShadows, "BOOL").Display("Cast shadows").Alias("22").Hints(_adhShadows),
  MD_MEMBER(CEffect, ef_bMovableEmitter, "BOOL").Display("Movable emitter").Alias("23"),
  MD_MEMBER(CEffect, ef_ctUsesLastPlacements, "INDEX").Alias("24"),
  MD_MEMBER(CEffect, ef_bUsesCustomFading, "BOOL").Alias("25"),
};
// Aliases need to be unique within one class only: "3" is ei_tmLastFrame here and
// ef_ctMaxParticlesAtOnce in the table above. The particle effect instances are marked as owned,
// while the effect is held through a Ptr and the relevant entity through a handle, neither with
// that flag. Indices 1 to 4 point to the container, pointer, handle and array types in the records
// below.
constexpr SDeclMember _admEffectInstance[] = {
  MD_MEMBER(CEffectInstance, ei_bEffectStarted, "BOOL").Alias("10"),
  MD_MEMBER(CEffectInstance, ei_bWarmStartup, "BOOL").Alias("23"),
  MD_MEMBER(CEffectInstance, ei_tmStartedEmitting, "Time").Alias("19"),
  MD_MEMBER(CEffectInstance, ei_tmStoppedEmitting, "Time").Alias("20"),
  MD_MEMBER(CEffectInstance, ei_tmLastFrame, "Time").Alias("3"),
  MD_MEMBER(CEffectInstance, ei_qvPlacement, "QuatVect").Alias("4"),
  MD_MEMBER(CEffectInstance, ei_cpeiParticleEffectInstances, mdByIndex(1)).Flags(MDF_OWNS).Alias("6"),
  MD_MEMBER(CEffectInstance, ei_pefEffect, mdByIndex(2)).Display("Effect").Alias("7"),
  MD_MEMBER(CEffectInstance, ei_fEffectStretch, "FLOAT").Display("Stretch").Alias("8"),
  MD_MEMBER(CEffectInstance, ei_fEffectPower, "FLOAT").Display("Power").Alias("9"),
  MD_MEMBER(CEffectInstance, ei_vCollisionNormal, "Vector3f").Alias("11"),
  MD_MEMBER(CEffectInstance, ei_vCollisionReflection, "Vector3f").Alias("12"),
  MD_MEMBER(CEffectInstance, ei_vCollisionPenetration, "Vector3f").Alias("13"),
  MD_MEMBER(CEffectInstance, ei_henRelevantEntity, mdByIndex(3)).Alias("15"),
  MD_MEMBER(CEffectInstance, ei_bBatched, "BOOL").Display("Batched").Alias("16"),
  MD_MEMBER(CEffectInstance, ei_bOnGround, "BOOL").Alias("17"),
  MD_MEMBER(CEffectInstance, ei_amLastPlacements, mdByIndex(4)).Alias("21"),
  MD_MEMBER(CEffectInstance, ei_boxPlacements, "Box3f").Alias("22"),
  MD_MEMBER(CEffectInstance, ei_tmLastRecordedPlacement, "Time").Alias("24"),
  MD_MEMBER(CEffectInstance, ei_qvLastRecordedPlacement, "QuatVect").Alias("25"),
};

constexpr SDeclArgument _adaEntity[] = {{"CEntity*", "pen"}};
// Shared by StartEffect and EnableEmitting, whose wrappers take the same two parameters. If one
// signature changes, it needs a list of its own.
constexpr SDeclArgument _adaStart[] = {{"INDEX", "iWarmStartup"}, {"QuatVect", "qvPlacement"}};
// Types and order follow the parameters of RenderScript, so both have to change together.
// "CModelRenderable*" is the pointer type declared as record 6.
constexpr SDeclArgument _adaRender[] = {{"Box3f", "boxAbs"}, {"QuatVect", "qvPlacement"}, {"Vector3f", "vVelocity"},
                                        {"FLOAT", "fViewerDistance"}, {"FLOAT", "fFadingDistance"},
                                        {"CModelRenderable*", "pmrParent"}};
// Matches SetEffectScript, which takes a Ptr and not the raw pointer that SetEffect receives; the
// type is the one declared as record 2.
constexpr SDeclArgument _adaSetEffect[] = {{"Ptr<CEffect>", "pef"}, {"FLOAT", "fStretch"}, {"FLOAT", "fPower"},
                                           {"Box3f", "boxAbs"}, {"QuatVect", "qvPlacement"}};

// Links a class to its functions by record number, so renumbering a function below means changing
// it here as well.
constexpr SDeclTypeLink _adtlEffectMethods[] = {mdByIndex(10)};
// Numbers 11 to 21 are the function types of CEffectInstance; a new script function has to be
// added here as well as to the records.
constexpr SDeclTypeLink _adtlEffectInstanceMethods[] = {
  mdByIndex(11), mdByIndex(12), mdByIndex(13), mdByIndex(14), mdByIndex(15), mdByIndex(16),
  mdByIndex(17), mdByIndex(18), mdByIndex(19), mdByIndex(20), mdByIndex(21)};

// The numbers are local to this block: 0 to 6 are helper types and 10 to 21 are functions, and the
// mdByIndex links above refer to them. Functions without arguments use MD_METHOD on the C++ method
// itself. Those with arguments take two records, a function type with the signature and a global
// that binds the same wrapper to that type's number, so 14 appears in both records of StartEffect.
// The two classes come last and tie the member and method tables together.
constexpr SDeclRecord _adrEffect[] = {
  mdDynamicContainerType(0, "CDynamicContainer<CParticleEffect>", "CParticleEffect"),
  mdDynamicContainerType(1, "CDynamicContainer<CParticleEffectInstance>", "CParticleEffectInstance"),
  mdSmartPointerType(2, "Ptr<CEffect>", "CEffect"),
  mdHandleType(3, "Handle<CEntity>", "CEntity"),
  mdStaticStackArrayType(4, "CStaticStackArray<Matrix34f>", "Matrix34f"),
  mdPointerType(5, "CEntity*", "CEntity"),
  mdPointerType(6, "CModelRenderable*", "CModelRenderable"),
  mdEnum<EffectLifeType>("EffectLifeType", _adeeLifeType),
  MD_METHOD(10, CEffect, GetExistanceTime, "FLOAT"),
  MD_METHOD(11, CEffectInstance, GetDyingTime, "FLOAT"),
  MD_METHOD(12, CEffectInstance, GetExistanceTime, "FLOAT"),
  mdFunctionType<&CEffectInstance::SetRelevantEntityScript, _adaEntity>(13, "CEffectInstance", "SetRelevantEntity",
                                                                        "void"),
  mdFunctionGlobal<&CEffectInstance::SetRelevantEntityScript>("CEffectInstance::SetRelevantEntity", 13),
  mdFunctionType<&CEffectInstance::StartEffectScript, _adaStart>(14, "CEffectInstance", "StartEffect", "INDEX"),
  mdFunctionGlobal<&CEffectInstance::StartEffectScript>("CEffectInstance::StartEffect", 14),
  mdFunctionType<&CEffectInstance::RenderScript, _adaRender>(15, "CEffectInstance", "Render", "INDEX"),
  mdFunctionGlobal<&CEffectInstance::RenderScript>("CEffectInstance::Render", 15),
  MD_METHOD(16, CEffectInstance, Clear, "void"),
  mdFunctionType<&CEffectInstance::SetEffectScript, _adaSetEffect>(17, "CEffectInstance", "SetEffect", "void"),
  mdFunctionGlobal<&CEffectInstance::SetEffectScript>("CEffectInstance::SetEffect", 17),
  mdFunctionType<&CEffectInstance::EnableEmittingScript, _adaStart>(18, "CEffectInstance", "EnableEmitting", "void"),
  mdFunctionGlobal<&CEffectInstance::EnableEmittingScript>("CEffectInstance::EnableEmitting", 18),
  MD_METHOD(19, CEffectInstance, DisableEmitting, "void"),
  MD_METHOD(20, CEffectInstance, StopEffect, "void"),
  MD_METHOD(21, CEffectInstance, Reset, "void"),
  mdStruct<CEffect>("CEffect").Base("CResource").Display("Effect").Members(_admEffect).Methods(_adtlEffectMethods),
  mdStruct<CEffectInstance>("CEffectInstance").Members(_admEffectInstance).Methods(_adtlEffectInstanceMethods),
};

}  // namespace

// Hands the whole table to the reflection as one block of "Engine".
MD_DECLARE_BLOCK("Engine", "Effects/Effect", _adrEffect);
