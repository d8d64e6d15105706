// Reflection of the trail and billboard renderables.
#include "Engine/Rendering/Renderables/Effects/TrailRenderables.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Reflection/Declare/Declare.h"

// Overridden in each class, so a call through a CRenderable pointer answers the type of the actual
// object.
CDataType *CBulletTrailRenderable::mdGetDataType(void) const { return mdTypeOf<CBulletTrailRenderable>(); }
CDataType *CFlamerTrailRenderable::mdGetDataType(void) const { return mdTypeOf<CFlamerTrailRenderable>(); }
CDataType *CBillboardRenderable::mdGetDataType(void) const { return mdTypeOf<CBillboardRenderable>(); }

namespace {
// Each row holds the value, its identifier and a readable label; a new style needs a row here
// besides its enumerator.
constexpr SDeclEnumEntry _adeeBulletTrailTypes[] = {
  {BTT_STATIC, "BTT_STATIC", "Static trail"},
  {BTT_MOVING, "BTT_MOVING", "Moving trail"},
  {BTT_ELECTRICITY, "BTT_ELECTRICITY", "Electricity"},
};
// mdByIndex(0) names the record declared with number 0 in _adrTrails, here CEntity*. The numbers
// in both places must change together.
constexpr SDeclMember _admBulletTrail[] = {
  MD_MEMBER(CBulletTrailRenderable, btr_tmStartTime, "Time"),
  MD_MEMBER(CBulletTrailRenderable, btr_fTargetDistance, "FLOAT"),
  MD_MEMBER(CBulletTrailRenderable, btr_bttBulletTrailType, "EBulletTrailType"),
  MD_MEMBER(CBulletTrailRenderable, btr_penShooter, mdByIndex(0)),
};
// The weapon pointer is left out, so an object filled from these members alone draws nothing until
// code sets re_pftsWeapon.
constexpr SDeclMember _admFlamerTrail[] = {
  MD_MEMBER(CFlamerTrailRenderable, re_petTrailParticlesTexture, "CParticleEffectTexture"),
  MD_MEMBER(CFlamerTrailRenderable, re_pspTrailParticlesMaterial, mdByIndex(1)),
  MD_MEMBER(CFlamerTrailRenderable, re_grTrailParticleColorGradient, "CGradient"),
};
// Unlike the members of the two trails, these carry display labels.
constexpr SDeclMember _admBillboard[] = {
  MD_MEMBER(CBillboardRenderable, re_ptxTexture, mdByIndex(2)).Display("Texture"),
  MD_MEMBER(CBillboardRenderable, re_colColor, "COLOR").Display("Color"),
  MD_MEMBER(CBillboardRenderable, re_fSizeX, "FLOAT").Display("Size X"),
  MD_MEMBER(CBillboardRenderable, re_fSizeY, "FLOAT").Display("Size Y"),
};
// The numbered pointer types serve the mdByIndex references above; the enum and the structs are
// referred to by name, so those strings must match the member tables exactly.
constexpr SDeclRecord _adrTrails[] = {
  mdPointerType(0, "CEntity*", "CEntity"),
  mdSmartPointerType(1, "Ptr<CShaderPreset>", "CShaderPreset"),
  mdSmartPointerType(2, "Ptr<CTexture>", "CTexture"),
  mdEnum<EBulletTrailType>("EBulletTrailType", _adeeBulletTrailTypes),
  mdStruct<CBulletTrailRenderable>("CBulletTrailRenderable").Base("CRenderable").Members(_admBulletTrail),
  mdStruct<CFlamerTrailRenderable>("CFlamerTrailRenderable").Base("CRenderable").Members(_admFlamerTrail),
  mdStruct<CBillboardRenderable>("CBillboardRenderable").Base("CRenderable").Members(_admBillboard),
};
}  // namespace
MD_DECLARE_BLOCK("Engine", "Rendering/TrailRenderables", _adrTrails);
