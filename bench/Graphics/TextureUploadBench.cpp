// The upload of a 1024 x 1024 RGBA8 texture with its full mip chain on the
// GL device, against a hand-written loop of glTexImage2D calls on the same
// levels (goal: at most 1.2x). Each round makes the device texture anew and
// deletes it, on both sides, and ends with a finish; the engine's round is
// the whole upload: quality settings, device texture, levels and proxy.
//
//   ./VimoBench --benchmark_filter=TexUpload
#include "bench/Runner/BenchGoals.h"
#include "bench/Runner/GLBenchDevice.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Graphics/DeviceOGL/GfxDeviceOGL.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include <benchmark/benchmark.h>
#include <algorithm>
#include <vector>

namespace {

constexpr SBenchGoal _abgTextureUpload[] = {
  {"upload of a 1024 x 1024 RGBA8 chain ÷ glTexImage2D", "TexUpload/Engine", "TexUpload/Peer", 1.2},
};
BENCH_GOALS(_abgTextureUpload);

const PIX pixUploadSide = 1024;

// Level i of the chain holds a pattern of its own.
const std::vector<ULONG> &TexUploadChain(void) {
  static std::vector<ULONG> aul;
  if (aul.empty()) {
    for (INDEX i = 0; i < texChainLevels(pixUploadSide, pixUploadSide); i++) {
      const PIX pix = std::max<PIX>(pixUploadSide >> i, 1);
      for (SQUAD sq = 0; sq < (SQUAD)pix * pix; sq++) aul.push_back(0xFF000000UL | (ULONG)(sq * 2654435761u >> 8) | i);
    }
  }
  return aul;
}

void DeleteUploadedTextures(CGfxDeviceOGL *pgd, CStaticTexture &tx) {
  for (INDEX *pi : {&tx.tx_iGfxTexture, &tx.tx_iGfxProxy}) {
    if (*pi != 0) pgd->DeleteTexture(*pi);
    *pi = 0;
  }
}

void TexUploadEngine(benchmark::State &state) {
  CGfxDeviceOGL *pgd = benchGLDevice();
  if (pgd == nullptr) {
    state.SkipWithError("no GL device");
    return;
  }
  mdDeclareModuleBlocks("Core");
  mdDeclareModuleBlocks("Engine");
  Ptr<CStaticTexture> ptx(new (mdTypeOf<CStaticTexture>()) CStaticTexture);
  ptx->tx_pixWidth = ptx->tx_pixHeight = pixUploadSide;
  ptx->tx_eFormat = TXF_RGBA8;
  // The chain stands as the texture's edited pixels, which the upload takes
  // as it takes plain content.
  ptx->tx_ulFlags = TXF_MIPMAPS | TXF_MODIFIED;
  ptx->tx_pubPixels = (UBYTE *)TexUploadChain().data();
  for (auto _ : state) {
    DeleteUploadedTextures(pgd, *ptx);
    if (!ptx->Upload()) state.SkipWithError("upload failed");
    glFinish();
  }
  DeleteUploadedTextures(pgd, *ptx);
  ptx->tx_pubPixels = nullptr;
  state.SetBytesProcessed(state.iterations() * (int64_t)TexUploadChain().size() * 4);
}

void TexUploadPeer(benchmark::State &state) {
  CGfxDeviceOGL *pgd = benchGLDevice();
  if (pgd == nullptr) {
    state.SkipWithError("no GL device");
    return;
  }
  const GLenum eInternal = pgd->ogl_bSRGBDecode ? GL_SRGB8_ALPHA8 : GL_RGBA8;
  const INDEX ctLevels = texChainLevels(pixUploadSide, pixUploadSide);
  glActiveTexture(GL_TEXTURE0);
  for (auto _ : state) {
    GLuint uiTexture = 0;
    glGenTextures(1, &uiTexture);
    glBindTexture(GL_TEXTURE_2D, uiTexture);
    const ULONG *pul = TexUploadChain().data();
    for (INDEX i = 0; i < ctLevels; i++) {
      const PIX pix = std::max<PIX>(pixUploadSide >> i, 1);
      glTexImage2D(GL_TEXTURE_2D, i, eInternal, pix, pix, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, pul);
      pul += (SQUAD)pix * pix;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, ctLevels - 1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDeleteTextures(1, &uiTexture);
    glFinish();
  }
  // The device's binding of sampler 0 is unknown now.
  pgd->gd_aiBoundTextures[0] = -1;
  pgd->ogl_aeBoundTargets[0] = 0;
  state.SetBytesProcessed(state.iterations() * (int64_t)TexUploadChain().size() * 4);
}

}  // namespace

BENCHMARK(TexUploadEngine)->Name("TexUpload/Engine")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(TexUploadPeer)->Name("TexUpload/Peer")->Unit(benchmark::kMillisecond)->UseRealTime();
