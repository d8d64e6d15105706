/*
 * Implements a particle effect that draws a stored list of quads. The effect owns the list and the
 * material, and its instances hold just a pointer back to it and a cleared flag. Rendering reads
 * the list afresh, so quads added after an instance was created appear the next time it renders.
 */
#include "Engine/Rendering/Tests/Support/TestParticleEffect.h"
#include "Engine/Effects/ParticleRendering.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include "Engine/Reflection/Declare/Declare.h"

namespace {

class CTestQuadsInstance : public CParticleEffectInstance {
public:
  // Set by CreateInstance and not owned: the effect must outlive its instances, and Render uses
  // the pointer without a null test.
  const CTestQuadsParticleEffect *tqi_ptqpe = nullptr;
  BOOL tqi_bCleared = FALSE;
  void Reset(const QuatVect &) override { tqi_bCleared = FALSE; }
  void Clear(void) override { tqi_bCleared = TRUE; }
  void Render(SParticleRenderParams &prp) override {
    const CTestQuadsParticleEffect &tqpe = *tqi_ptqpe;
    // Counted before the cleared test, so a cleared instance adds to the count though it draws
    // nothing until Reset.
    tqpe.tqpe_ctRenders++;
    if (tqi_bCleared) return;
    prtBeginParticles(tqpe.tqpe_pspMaterial.Get());
    for (INDEX i = 0; i < tqpe.tqpe_atqQuads.Count(); i++) {
      const STestQuad &tq = tqpe.tqpe_atqQuads[i];
      // The stretch scales offset and size alike, before the placement is applied: at stretch 2,
      // offset (1, 0, 0) and half size 0.5 become (2, 0, 0) and 1.
      prtAddParticleQuad(prp.prp_qvPlacement.TransformPoint(tq.tq_vOffset * prp.prp_fStretch),
                         tq.tq_fSize * prp.prp_fStretch, 0.0f, 0, tq.tq_col, 0);
    }
    prtRenderParticles(prp.prp_boxAbs);
  }
};

}  // namespace

CDataType *CTestQuadsParticleEffect::mdGetDataType(void) const { return mdTypeOf<CTestQuadsParticleEffect>(); }

CParticleEffectInstance *CTestQuadsParticleEffect::CreateInstance(void) const {
  CTestQuadsInstance *ptqi = new CTestQuadsInstance;
  ptqi->tqi_ptqpe = this;
  return ptqi;
}

CEffect *tstCreateQuadsEffect(CShaderPreset *pspMaterial) {
  CEffect *pef = new (mdTypeOf<CEffect>()) CEffect;
  CTestQuadsParticleEffect *ptqpe = new (mdTypeOf<CTestQuadsParticleEffect>()) CTestQuadsParticleEffect;
  ptqpe->tqpe_pspMaterial = pspMaterial;
  pef->ef_cpeParticleEffects.Add(ptqpe);
  return pef;
}

CTestQuadsParticleEffect *tstGetQuads(CEffect &ef) {
  // Unchecked: the effect must have a first entry and it must be a quads effect, as
  // tstCreateQuadsEffect makes it.
  return static_cast<CTestQuadsParticleEffect *>(ef.ef_cpeParticleEffects[0]);
}

void tstAddQuad(CEffect &ef, const Vector3f &vOffset, FLOAT fSize, COLOR col) {
  STestQuad &tq = tstGetQuads(ef)->tqpe_atqQuads.Push();
  tq.tq_vOffset = vOffset;
  tq.tq_fSize = fSize;
  tq.tq_col = col;
}

namespace {
constexpr SDeclRecord _adrTestParticleEffect[] = {
  mdStruct<CTestQuadsParticleEffect>("CTestQuadsParticleEffect").Base("CParticleEffect"),
};
}  // namespace
MD_DECLARE_BLOCK("RenderingTestSupport", "TestParticleEffect", _adrTestParticleEffect);
