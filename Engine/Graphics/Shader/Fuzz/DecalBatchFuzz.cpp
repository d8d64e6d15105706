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

#include "Engine/Base/Fuzz/FuzzSupport.h"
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

class CDbfReader {
public:
  const uint8_t *r_pub;
  size_t r_ct;
  ULONG Read(INDEX ctBytes) {
    ULONG ul = 0;
    for (INDEX i = 0; i < ctBytes; i++) {
      const ULONG ulByte = r_ct > 0 ? *r_pub : 0;
      if (r_ct > 0) r_pub++, r_ct--;
      ul |= ulByte << (8 * i);
    }
    return ul;
  }
};

volatile ULONG _ulDbfSink = 0;

// Reads every byte a set stream addresses, as a device would.
class CDbfShader : public CShader {
public:
  CDbfShader() { sh_psapPrototype = shaObtainArgsPrototype<CDummyShaderArgs>(); }
  INDEX Render(CShaderArgs *, ULONG) override {
    FUZZ_CHECK(shaIsStreamSet(SHA_INDEX) && shaIsStreamSet(SHA_POSITION));
    ULONG ulSum = 0;
    for (INDEX iChannel = SHA_CHANNEL_MIN; iChannel <= SHA_CHANNEL_MAX; iChannel++) {
      if (!shaIsStreamSet(iChannel)) continue;
      const SShaderStream &ss = *shaGetStream(iChannel);
      FUZZ_CHECK(ss.ss_iBuffer != 0);
      FUZZ_CHECK(ss.ss_ctSize > 0 && (UQUAD)ss.ss_ulOffset + (UQUAD)ss.ss_ctSize <= gfxGetBufferSize(ss.ss_iBuffer));
      const UBYTE *pub = (const UBYTE *)gfx_pGfxDevice->LockBuffer(ss.ss_iBuffer, GFX_READ, 0, 0);
      FUZZ_CHECK(pub != nullptr);
      for (INDEX i = 0; i < ss.ss_ctSize; i++) ulSum += pub[ss.ss_ulOffset + (ULONG)i];
      gfx_pGfxDevice->UnlockBuffer(ss.ss_iBuffer);
    }
    FUZZ_CHECK(shaGetStream(SHA_INDEX)->ss_ctSize == shaGetPrimitiveCount() * 6);
    shaDrawPrimitives();
    _ulDbfSink = ulSum;
    return 1;
  }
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
  CDbfReader r{pubData, ctBytes};
  CDecalTypeBatch *pdtb = dclNewBatch();
  pdtb->m_ctVertices = (INDEX)r.Read(4);
  pdtb->m_ctTriangles = (INDEX)r.Read(4);
  pdtb->m_ulPositionOffset = r.Read(4);
  for (INDEX s = 0; s < 6; s++) pdtb->StreamOffset(s) = r.Read(4);
  const INDEX ctVertexBytes = (INDEX)r.Read(2), ctIndexBytes = (INDEX)r.Read(2);
  const std::vector<UBYTE> aubFill(r.r_pub, r.r_pub + r.r_ct);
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
