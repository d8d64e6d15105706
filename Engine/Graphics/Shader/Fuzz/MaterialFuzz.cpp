// A material (".mtr") from outside bytes: read through the metadata reader,
// then its combined shader state asked and its layers drawn over a quad on
// the recording device. Whatever shaders and arguments the bytes name, the
// read either refuses them or gives a preset that draws; layers without a
// shader draw the default shader.

#include "Engine/Graphics/Texture/Fuzz/TextureFuzzing.h"
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Files/Fuzz/FuzzFiles.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include "Engine/Graphics/Shader/Args/UtilityShaderArgs.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Engine/Graphics/Shader/Render/RenderShader.h"
#include "Engine/Graphics/Shader/Render/SurfaceRendering.h"
#include "Engine/Graphics/Shader/ShaderState.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include <cstdlib>

namespace {

// Stands in for the default shader: it asks the draw state what a shader
// asks and draws the geometry once.
class CMtfDefaultShader : public CShader {
public:
  CMtfDefaultShader() { sh_psapPrototype = shaObtainArgsPrototype<CDefaultShaderArgs>(); }
  INDEX Render(CShaderArgs *psa, ULONG) override {
    FUZZ_CHECK(dynamic_cast<CDefaultShaderArgs *>(psa) != nullptr);
    shaBindStream(0, SHA_POSITION);
    shaDrawPrimitives();
    return 1;
  }
};

const Vector3f _avMtfQuad[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
const UWORD _auwMtfQuad[6] = {0, 1, 2, 0, 2, 3};

// Once a process: what the texture entries start, then the recording
// device in place of the dummy one and a default shader.
void MtfStart(void) {
  static bool bStarted = false;
  if (bStarted) return;
  bStarted = true;
  texFuzzStart();
  static CCurrentDevice *pcd = new CCurrentDevice;
  (void)pcd;
  static Ptr<CShader> pshDefault = memNewTypedObject<CMtfDefaultShader>(mdTypeOf<CShader>());
  static CDefaultShaderArgs *psaDefault = memNewTypedObject<CDefaultShaderArgs>(mdTypeOf<CDefaultShaderArgs>());
  shaSetDefaultShader(pshDefault, psaDefault);
}

// A material of two layers written as the engine writes ".mtr" files.
std::string MtfSeed(BOOL bWithShader) {
  Ptr<CResource> pres = resCreateDefaultShaderPreset();
  CShaderPreset *psp = static_cast<CShaderPreset *>(pres.Get());
  psp->ResizeConfigs(2);
  psp->sc_ascShaderConfigs[1].sc_plaPlatform = PLA_XENON;
  if (!bWithShader) psp->sc_ascShaderConfigs[0].sc_pshShader = nullptr;
  psp->mtr_ulFlags = SPF_TRANSPARENT_FOR_LIGHT;
  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream();
  mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CShaderPreset>(), psp);
  FUZZ_CHECK(!ec.HasException());
  return fuzzStreamBytes(strm);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  if (fuzzSeedFolder() == nullptr) return 0;
  MtfStart();
  fuzzWriteSeed("MaterialFuzz", "default", MtfSeed(TRUE));
  fuzzWriteSeed("MaterialFuzz", "noshader", MtfSeed(FALSE));
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctBytes) {
  MtfStart();
  Ptr<CShaderPreset> psp = texFuzzReadObject<CShaderPreset>(pubData, ctBytes);
  if (psp.Get() == nullptr) return 0;
  FUZZ_CHECK(psp->mtr_iMaxBoneMatrices == MTR_MAXBONEMATRICES);
  SShaderState ss;
  shaGetCombinedShaderState(psp->GetLayerList(), &ss);
  shaResetStreams();
  shaSetStreamFromMemory(SHA_POSITION, _avMtfQuad, GFX_FLOAT3, sizeof(_avMtfQuad), sizeof(Vector3f), IDENT());
  shaSetStreamFromMemory(SHA_INDEX, _auwMtfQuad, GFX_UWORD, sizeof(_auwMtfQuad), sizeof(UWORD), IDENT());
  shaSetPrimitives(GFX_TRIANGLES, 2, 1);
  const INDEX ctPasses = shaRenderSurfaces(psp->GetLayerList(), FALSE);
  FUZZ_CHECK(ctPasses >= 0);
  psp->Finalize(PLA_PC);
  shaRenderSurfaces(psp->GetLayerList(), FALSE);
  fuzzForgetFiles();
  return 0;
}
