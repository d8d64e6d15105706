// A decal batch record taken from the input, with buffers of the sizes it
// names, drawn on the recording device by a shader that reads every byte of
// every stream it is given: a batch whose streams leave their buffers must
// not draw.
//
// Input (little-endian): vertex and triangle counts (32-bit), the seven
// stream offsets (positions, normals, tangents, texture UVs, shadow UVs,
// bone weights, bone indices; 32-bit), the vertex and index buffer sizes
// (16-bit; 0: no buffer), then the bytes the buffers are filled with
// (repeated).

#include "Engine/Graphics/Shader/Fuzz/StreamFuzzing.h"
#include "Engine/Graphics/Decals/DecalBatch.h"
#include "Engine/Graphics/Device/GfxTables.h"
#include "Engine/Graphics/Shader/Args/UtilityShaderArgs.h"
#include "Engine/Graphics/Shader/Decals/DecalRendering.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include <vector>

namespace {

// Indexed by its triangles: six bytes of indices each.
class CDbfShader : public CStreamReadingFuzzShader {
public:
  void CheckDrawState(void) override { FUZZ_CHECK(shaGetStream(SHA_INDEX)->ss_ctSize == shaGetPrimitiveCount() * 6); }
};

Ptr<CVertexBuffer> DbfBuffer(INDEX ctBytes, const std::vector<UBYTE> &aubFill, GfxUsageType gut) {
  if (ctBytes == 0) return nullptr;
  std::vector<UBYTE> aub((size_t)ctBytes);
  for (size_t i = 0; i < aub.size() && !aubFill.empty(); i++) aub[i] = aubFill[i % aubFill.size()];
  Ptr<CVertexBuffer> pvb = vbNewVertexBuffer();
  pvb->SetData(GFX_STATIC, ctBytes, gut, aub.data());
  return pvb;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctBytes) {
  fuzzQuietLog();
  thrRegisterMainThread();
  rttDeclareCore("Engine");
  CCurrentDevice cd;
  CFuzzBytes r{pubData, ctBytes};
  CDecalTypeBatch *pdtb = dclNewBatch();
  pdtb->m_ctVertices = (INDEX)r.Read(4);
  pdtb->m_ctTriangles = (INDEX)r.Read(4);
  pdtb->m_ulPositionOffset = r.Read(4);
  for (INDEX s = 0; s < 6; s++) pdtb->StreamOffset(s) = r.Read(4);
  const INDEX ctVertexBytes = (INDEX)r.Read(2), ctIndexBytes = (INDEX)r.Read(2);
  const std::vector<UBYTE> aubFill(r.fb_pub, r.fb_pub + r.fb_ct);
  pdtb->m_pvbVertex = DbfBuffer(ctVertexBytes, aubFill, GFX_UNDEFINED);
  pdtb->m_pibIndex = DbfBuffer(ctIndexBytes, aubFill, GFX_UWORD);

  Ptr<CDbfShader> psh = memNewTypedObject<CDbfShader>(mdTypeOf<CShader>());
  Ptr<CShaderPreset> psp = new (mdTypeOf<CShaderPreset>()) CShaderPreset;
  psp->sc_ascShaderConfigs.New(1);
  psp->sc_ascShaderConfigs[0].sc_pshShader = psh.Get();
  Ptr<CDecalConfig> pdc = new (mdTypeOf<CDecalConfig>()) CDecalConfig;
  pdc->dc_pspShader = psp;
  pdtb->m_pdcConfig = pdc;
  const INDEX ctPasses = shaRenderDecalBatch(*pdtb);
  FUZZ_CHECK(ctPasses == 0 || shaIsDecalBatchInsideBuffers(*pdtb));
  shaResetStreams();
  ctrDeleteObject(pdtb);
  return 0;
}
