/*
 * Gives the kinds of particle effect their common ground: relative motion, the choice of sheet
 * frames, the drawing setup and the upgrade of legacy rendering settings. The upgrade runs after a
 * read and moves the texture from the effect into a new material, which the drawing setup later
 * hands to the particle arrays. Apply changes only the base placement its caller passes in, so the
 * curves themselves stay shared and unchanged. Many virtual methods here are neutral defaults that
 * a kind overrides where it needs more.
 */
#include "Engine/Effects/Particles/ParticleEffect.h"
#include "Engine/Effects/Instances/ParticleFrameContext.h"
#include "Engine/Effects/Instances/ParticleRendering.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Graphics/Shader/Args/ShaderModifier.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include "Engine/Graphics/Shader/Shader.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Shaders/Plain/PlainShaderArgs.h"
#include <algorithm>
#include <cmath>

// The type format below which a particle effect still stores its legacy
// rendering settings instead of a material.
#define PE_FORMAT_MATERIAL 7

static constexpr FLOAT PE_DEGREES = 3.14159265358979f / 180.0f;

// The base placement is both input and accumulator: only its position changes, while the turn goes
// into the returned placement alone and so does not build up from call to call.
QuatVect CRelativePlacement::Apply(QuatVect &qvBase, FLOAT fParameter, FLOAT fStretch) const {
  const Vector3f vOffset =
    Vector3f(rp_ghOffsetX.GetValueAt(fParameter), rp_ghOffsetY.GetValueAt(fParameter), rp_ghOffsetZ.GetValueAt(fParameter))
    * fStretch;
  const Vector3f vVelocity = Vector3f(rp_ghVelocityX.GetValueAt(fParameter), rp_ghVelocityY.GetValueAt(fParameter),
                                      rp_ghVelocityZ.GetValueAt(fParameter));
  // The drift comes before the offset, so the result already holds this step's movement. With a
  // velocity of 2, a step of 0.05 and a stretch of 1.5, the base moves by 0.15.
  qvBase.v += vVelocity * (pfc_fDeltaTime * fStretch);
  const Vector3f vAngles(rp_ghHeading.GetValueAt(fParameter), rp_ghPitch.GetValueAt(fParameter),
                         rp_ghBanking.GetValueAt(fParameter));
  // Without a turn the base rotation stays exactly as it is.
  const Quaternion q =
    vAngles == Vector3f(0, 0, 0) ? qvBase.q : qvBase.q * mthAnglesToQuaternion(vAngles * PE_DEGREES);
  // The offset is placed by the base rotation, not by q, so heading, pitch and banking turn the
  // result without swinging its offset around.
  return QuatVect(q, qvBase.TransformPoint(vOffset));
}

CDataType *CParticleEffectInstance::mdGetDataType(void) const { return mdTypeOf<CParticleEffectInstance>(); }
void CParticleEffectInstance::Initialize(CParticleEffect &, const Box3f &) {}
void CParticleEffectInstance::Clear(void) {}
void CParticleEffectInstance::Reinitialize(CParticleEffect &) { pei_qvPlacement = QuatVect::Identity(); }
void CParticleEffectInstance::SkipTime(FLOAT) {}

CParticleEffect::~CParticleEffect() {
  pe_pspMaterial = nullptr;
  if (pe_psmShaderModifiers != nullptr) memDeleteTypedObject(pe_psmShaderModifiers, mdTypeOf<CShaderModifierList>());
  pe_psmShaderModifiers = nullptr;
}

void CParticleEffect::Prebake(CEffect &, BOOL, Box3f &) {}

void CParticleEffect::SetUpParticleDrawing(void) {
  prtSetupParticleEffect(pe_pspMaterial.Get(), pe_psmShaderModifiers);
  if (pe_bBatched) prtTryBatchParticles(mdGetDataType(), this);
  pe_petEffectTexture.BuildFrameTable();
}

// The product is taken in SQUAD, since two large INDEX counts could overflow before the comparison
// with the cap. The result is at least 1, which GetFrameAt needs for its modulo.
INDEX CParticleEffect::GetFrameCount(void) const {
  const SQUAD sq = (SQUAD)pe_petEffectTexture.pet_ctXFrames * pe_petEffectTexture.pet_ctYFrames;
  return pe_petEffectTexture.pet_ctXFrames > 0 && pe_petEffectTexture.pet_ctYFrames > 0 && sq <= PET_MAX_FRAMES
    ? (INDEX)sq : 1;
}

INDEX CParticleEffect::GetFrameAt(FLOAT fSeconds, INDEX iOffset) const {
  const SQUAD sqFrames = GetFrameCount();
  const FLOAT fPeriod = pe_petEffectTexture.pet_fFramePeriod;
  SQUAD sqTimeFrame = 0;
  if (fPeriod > 0.0f && std::isfinite(fPeriod)) {
    const DOUBLE d = (DOUBLE)fSeconds / fPeriod;
    // Negative or NaN times fail the comparison and give frame 0; the cap keeps a huge quotient
    // within the range of the cast.
    sqTimeFrame = d > 0.0 ? (SQUAD)std::min(d, 1e15) : 0;
  }
  // Both parts are reduced before the sum and a negative offset wraps from the end. With 16
  // frames, a period of 0.1, 2.05 seconds and an offset of -6: 20 % 16 is 4, the sum is -2, and
  // the frame is 14.
  const SQUAD sqFrame = (sqTimeFrame % sqFrames + iOffset % sqFrames) % sqFrames;
  return (INDEX)(sqFrame < 0 ? sqFrame + sqFrames : sqFrame);
}

BOOL CParticleEffect::UpdateAndRender(CEffectInstance &, CParticleEffectInstance &, Box3f &, const QuatVect &,
                                      const Vector3f &, BOOL, BOOL, FLOAT) {
  return TRUE;
}

BOOL CParticleEffect::HasCustomFading(void) { return FALSE; }
FLOAT CParticleEffect::CustomFade(FLOAT fFade, FLOAT) { return fFade; }
FLOAT CParticleEffect::GetVisibleDistance(FLOAT) { return 0.0f; }
INDEX CParticleEffect::GetPlacementsToRecord(void) { return 0; }
// The life type plays no part here: a delay of 2 and a life time of 3 give 5 even for a looping
// effect.
FLOAT CParticleEffect::GetExistanceTime(EffectLifeType, FLOAT fLifeTime) { return pe_fStartDelay + fLifeTime; }

CString CParticleEffect::GetDisplayName(void) {
  return pe_bActive ? pe_strName : CString::PrintF("%1 (inactive)", pe_strName);
}

ULONG CParticleEffect::GetOccupiedMemory(void) { return 0; }
void CParticleEffect::CheckSettings(CEffect &) {}
INDEX CParticleEffect::GetParticleCount(CParticleEffectInstance &) { return 0; }
BOOL CParticleEffect::OnEdit(void) { return TRUE; }
void CParticleEffect::Rebake(CEffect &) {}
void CParticleEffect::BakeIfNeeded(CEffect &) {}

CShaderPreset *pfxNewPlainMaterial(const CParticlesRendering &pr, CTexture *ptxTexture) {
  CShaderPreset *psp = new (mdTypeOf<CShaderPreset>()) CShaderPreset;
  // The config must exist before the reference to it is taken on the next line.
  psp->ResizeConfigs(1);
  CShaderConfig &sc = psp->sc_ascShaderConfigs[0];
  // Stocked since the program's start; none leaves the preset without one.
  sc.sc_pshShader = shaObtainShaderByName("Bin/Shaders.module", "Plain");
  CPlainShaderArgs *psa = memNewTypedObject<CPlainShaderArgs>(mdTypeOf<CPlainShaderArgs>());
  psa->sp_eBlendType.value = pr.pr_btBlendType;
  psa->sp_bAlphaTest.value = pr.pr_bAlphaTest;
  psa->sp_fAlphaThreshold.value = pr.pr_fAlphaThreshold;
  // Particles are seen from both sides.
  psa->sp_bDoubleSided.value = TRUE;
  psa->sp_ptxBase.value = ptxTexture;
  psa->sp_idBaseUVMap.value = IDENT("Texture");
  psa->sp_idColorMap.value = IDENT("Colors");
  sc.sc_pspParams = psa;
  return psp;
}

void CParticleEffect::OnAfterRead(void) {
  // Formats 0 to 6 are upgraded; -1 (not read) and 7 or above keep the material they have.
  if (pe_slReadFormat < 0 || pe_slReadFormat >= PE_FORMAT_MATERIAL) return;
  pe_roRenderOrder = pe_prRendering.pr_roRenderOrder;
  // The texture must be passed on before the effect's own pointer is cleared below, or the
  // material would be made without it.
  pe_pspMaterial = pfxNewPlainMaterial(pe_prRendering, pe_petEffectTexture.et_ptxTexture.Get());
  // From now on the material owns the texture.
  pe_petEffectTexture.et_ptxTexture = nullptr;
}
