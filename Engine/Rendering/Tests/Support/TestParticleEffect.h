#pragma once
// An effect kind of the tests: each particle effect emits a fixed set of
// camera-facing quads around the effect's placement, drawn at once or into
// the frame's particle batch when the effect is batched. Scenes and tests
// draw particles with it without particle systems.
//
//   Ptr<CEffect> pef = tstCreateQuadsEffect(pspMaterial);
//   tstAddQuad(*pef, Vector3f(0, 0, 0), 0.5f, 0xFFFF8040);
//   per->SetParticleEffect(pef, 1.0f, 1.0f);

#include "Engine/Effects/Effect.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Memory/Ptr.h"

#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"

struct STestQuad {
  Vector3f tq_vOffset = Vector3f(0, 0, 0);  // from the effect's placement, in its frame
  FLOAT tq_fSize = 0.5f;                    // half size
  COLOR tq_col = 0xFFFFFFFFUL;
};

class CTestQuadsParticleEffect : public CParticleEffect {
public:
  Ptr<CShaderPreset> tqpe_pspMaterial;
  CStaticStackArray<STestQuad> tqpe_atqQuads;
  // Times its instances rendered, for the tests.
  mutable INDEX tqpe_ctRenders = 0;

  CDataType *mdGetDataType(void) const override;
  CParticleEffectInstance *CreateInstance(void) const override;
};

// A new effect holding one quads effect with the material (may be null).
CEffect *tstCreateQuadsEffect(CShaderPreset *pspMaterial);
// The effect's first quads effect.
CTestQuadsParticleEffect *tstGetQuads(CEffect &ef);
void tstAddQuad(CEffect &ef, const Vector3f &vOffset, FLOAT fSize, COLOR col);
