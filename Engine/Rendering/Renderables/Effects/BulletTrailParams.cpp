#include "Engine/Rendering/Renderables/Effects/BulletTrailParams.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Reflection/Declare/Declare.h"

static FBulletParametersSource _pfBulletParametersSource = nullptr;

void renSetBulletParametersSource(FBulletParametersSource pfSource) { _pfBulletParametersSource = pfSource; }

CBulletParameters *renGetBulletParameters(void) {
  return _pfBulletParametersSource != nullptr ? _pfBulletParametersSource() : nullptr;
}

namespace {
constexpr SDeclMember _admStaticBulletTrail[] = {
  MD_MEMBER(CStaticBulletTrail, sbt_fLifeTime, "FLOAT").Display("Life time"),
  MD_MEMBER(CStaticBulletTrail, sbt_fTailDelayRatio, "FLOAT").Display("Tail delay ratio"),
  MD_MEMBER(CStaticBulletTrail, sbt_fHeadDelayRatio, "FLOAT").Display("Head delay ratio"),
  MD_MEMBER(CStaticBulletTrail, sbt_fStartWidth, "FLOAT").Display("Start width"),
  MD_MEMBER(CStaticBulletTrail, sbt_fEndWidth, "FLOAT").Display("End width"),
  MD_MEMBER(CStaticBulletTrail, sbt_fTextureLength, "FLOAT").Display("Texture length"),
  MD_MEMBER(CStaticBulletTrail, sbt_ptxTexture, mdByIndex(0)).Display("Texture"),
  MD_MEMBER(CStaticBulletTrail, sbt_vIllumination, "Color3f").Display("Trail illumination"),
};
constexpr SDeclMember _admMovingBulletTrail[] = {
  MD_MEMBER(CMovingBulletTrail, mbt_fTrailLength, "FLOAT").Display("Trail length"),
  MD_MEMBER(CMovingBulletTrail, mbt_fTrailVelocity, "FLOAT").Display("Velocity"),
  MD_MEMBER(CMovingBulletTrail, mbt_fTrailWidth, "FLOAT").Display("Width"),
  MD_MEMBER(CMovingBulletTrail, mbt_ptxTexture, mdByIndex(0)).Display("Texture"),
  MD_MEMBER(CMovingBulletTrail, mbt_vIllumination, "Color3f").Display("Trail illumination"),
};
constexpr SDeclMember _admElectricityBulletTrail[] = {
  MD_MEMBER(CElectricityBulletTrail, ebt_fLifeTime, "FLOAT").Display("Life time"),
  MD_MEMBER(CElectricityBulletTrail, ebt_fWidth, "FLOAT").Display("Texture width"),
  MD_MEMBER(CElectricityBulletTrail, ebt_fLength, "FLOAT").Display("Texture length"),
  MD_MEMBER(CElectricityBulletTrail, ebt_ptxTexture, mdByIndex(0)).Display("Texture"),
  MD_MEMBER(CElectricityBulletTrail, ebt_vIllumination, "Color3f").Display("Trail illumination"),
};
constexpr SDeclMember _admBulletParameters[] = {
  MD_MEMBER(CBulletParameters, bp_sbtStaticBulletTrail, "CStaticBulletTrail").Display("Static bullet trail"),
  MD_MEMBER(CBulletParameters, bp_mbtMovingBulletTrail, "CMovingBulletTrail").Display("Moving bullet trail"),
  MD_MEMBER(CBulletParameters, bp_ebtElectricityBulletTrail, "CElectricityBulletTrail")
    .Display("Electricity bullet trail"),
};
constexpr SDeclRecord _adrBulletTrailParams[] = {
  mdSmartPointerType(0, "Ptr<CTexture>", "CTexture"),
  mdStruct<CStaticBulletTrail>("CStaticBulletTrail").Members(_admStaticBulletTrail),
  mdStruct<CMovingBulletTrail>("CMovingBulletTrail").Members(_admMovingBulletTrail),
  mdStruct<CElectricityBulletTrail>("CElectricityBulletTrail").Members(_admElectricityBulletTrail),
  mdStruct<CBulletParameters>("CBulletParameters").Members(_admBulletParameters),
};
}  // namespace
MD_DECLARE_BLOCK("Engine", "Rendering/BulletTrailParams", _adrBulletTrailParams);
