/*
 * Gives the trail code the game's bullet parameters through one registered function, and declares
 * the parameter classes to reflection. Nothing is cached here: each request asks the source again,
 * so a changed answer takes effect at the next call. The declarations go from the inside out, with
 * pointer and array types first, then the trail records, then the class that holds them.
 */
#include "Engine/Rendering/Renderables/Effects/BulletTrailParams.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Sound/Resources/BaseSound.h"
#include "Engine/Reflection/Declare/Declare.h"

// Null until a source is registered; a later registration replaces the earlier one.
static FBulletParametersSource _pfBulletParametersSource = nullptr;

void renSetBulletParametersSource(FBulletParametersSource pfSource) { _pfBulletParametersSource = pfSource; }

// Callers must accept null, which comes back both when no source is registered and when the source
// has nothing to give. The pointer is passed on as received, so no ownership moves.
CBulletParameters *renGetBulletParameters(void) {
  return _pfBulletParametersSource != nullptr ? _pfBulletParametersSource() : nullptr;
}

namespace {
// mdByIndex(0) points at record 0 of _adrBulletTrailParams, the texture pointer type. Types are
// spelled out apart from the fields, so changing a field's C++ type means changing its entry too.
constexpr SDeclMember _admStaticBulletTrail[] = {
  MD_MEMBER(CStaticBulletTrail, sbt_fLifeTime, "FLOAT").Display("Life time"),
  MD_MEMBER(CStaticBulletTrail, sbt_fTailDelayRatio, "FLOAT").Display("Tail delay ratio"),
  MD_MEMBER(CStaticBulletTrail, sbt_fHeadDelayRatio, "FLOAT").Display("Head delay ratio"),
  MD_MEMBER(CStaticBulletTrail, sbt_fStartWidth, "FLOAT").Display("Start width"),
  MD_MEMBER(CStaticBulletTrail, sbt_fEndWidth, "FLOAT").Display("End width"),
  MD_MEMBER(CStaticBulletTrail, sbt_fTextureLength, "FLOAT").Display("Texture length"),
  MD_MEMBER(CStaticBulletTrail, sbt_ptxTexture, mdByIndex(0)).Display("Texture").Alias("1"),
  MD_MEMBER(CStaticBulletTrail, sbt_vIllumination, "Color3f").Display("Trail illumination").Alias("2"),
};
constexpr SDeclMember _admMovingBulletTrail[] = {
  MD_MEMBER(CMovingBulletTrail, mbt_fTrailLength, "FLOAT").Display("Trail length"),
  MD_MEMBER(CMovingBulletTrail, mbt_fTrailVelocity, "FLOAT").Display("Velocity"),
  MD_MEMBER(CMovingBulletTrail, mbt_fTrailWidth, "FLOAT").Display("Width"),
  MD_MEMBER(CMovingBulletTrail, mbt_ptxTexture, mdByIndex(0)).Display("Texture").Alias("1"),
  MD_MEMBER(CMovingBulletTrail, mbt_vIllumination, "Color3f").Display("Trail illumination").Alias("2"),
};
constexpr SDeclMember _admElectricityBulletTrail[] = {
  MD_MEMBER(CElectricityBulletTrail, ebt_fLifeTime, "FLOAT").Display("Life time").Alias("1"),
  MD_MEMBER(CElectricityBulletTrail, ebt_fWidth, "FLOAT").Display("Texture width").Alias("2"),
  MD_MEMBER(CElectricityBulletTrail, ebt_fLength, "FLOAT").Display("Texture length").Alias("5"),
  MD_MEMBER(CElectricityBulletTrail, ebt_ptxTexture, mdByIndex(0)).Display("Texture").Alias("3"),
  MD_MEMBER(CElectricityBulletTrail, ebt_vIllumination, "Color3f").Display("Trail illumination").Alias("4"),
};
constexpr SDeclMember _admBulletParameters[] = {
  MD_MEMBER(CBulletParameters, bp_fDefaultBulletVelocity, "FLOAT").Display("Default bullet velocity"),
  MD_MEMBER(CBulletParameters, bp_fDefaultBulletReach, "FLOAT").Display("Default bullet reach"),
  MD_MEMBER(CBulletParameters, bp_fDefaultBulletForceImpulse, "FLOAT").Display("Default bullet force impulse"),
  MD_MEMBER(CBulletParameters, bp_fBulletUpImpulseRatio, "FLOAT").Display("Bullet up force impulse ratio"),
  MD_MEMBER(CBulletParameters, bp_fBulletRayDiameter, "FLOAT").Display("Bullet ray diameter"),
  MD_MEMBER(CBulletParameters, bp_sbtStaticBulletTrail, "CStaticBulletTrail").Display("Static bullet trail"),
  MD_MEMBER(CBulletParameters, bp_mbtMovingBulletTrail, "CMovingBulletTrail").Display("Moving bullet trail"),
  MD_MEMBER(CBulletParameters, bp_ebtElectricityBulletTrail, "CElectricityBulletTrail")
    .Display("Electricity bullet trail"),
  MD_MEMBER(CBulletParameters, bp_absBulletFlyBySounds, mdByIndex(2)).Display("Bullet fly by sounds").Alias("1"),
};
// The numbers 0 to 2 are what mdByIndex refers to, so renumbering a record means changing its uses
// as well. For example, bp_absBulletFlyBySounds points at 2, the array type, whose elements are 1,
// the sound pointer type.
constexpr SDeclRecord _adrBulletTrailParams[] = {
  mdSmartPointerType(0, "Ptr<CTexture>", "CTexture"),
  mdSmartPointerType(1, "Ptr<CBaseSound>", "CBaseSound"),
  mdStaticStackArrayType(2, "CStaticStackArray<Ptr<CBaseSound>>", mdByIndex(1)),
  mdStruct<CStaticBulletTrail>("CStaticBulletTrail").Members(_admStaticBulletTrail),
  mdStruct<CMovingBulletTrail>("CMovingBulletTrail").Members(_admMovingBulletTrail),
  mdStruct<CElectricityBulletTrail>("CElectricityBulletTrail").Members(_admElectricityBulletTrail),
  mdStruct<CBulletParameters>("CBulletParameters").Members(_admBulletParameters),
};
}  // namespace
MD_DECLARE_BLOCK("Engine", "Rendering/BulletTrailParams", _adrBulletTrailParams);
