// Picture files against their peers, each decoding the same bytes from
// memory:
// - a 2048 x 2048 run-length TGA and an uncompressed 32-bit one with
//   texLoadTGA, against stb_image's stbi_load_from_memory (goal: at most
//   1.2x);
// - a 2048 x 1024 run-length Radiance file to engine RGBE8 with texLoadHDR,
//   against stbi_loadf_from_memory to floats (goal: at most 1.5x);
// - a 2048 x 1024 uncompressed half-float RGBA OpenEXR file with texLoadEXR
//   (which gives RGBE8 pixels), against OpenEXR's Imf::RgbaInputFile
//   reading through a memory stream (goal: at most 1.0x), and against the
//   same read followed by the engine's RGBE8 encoding of every pixel (goal:
//   at most 1.2x).
#include "bench/Runner/BenchGoals.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Color/RGBE8.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Graphics/Texture/ImageFiles/ExrFiles.h"
#include "Engine/Graphics/Texture/ImageFiles/HdrFiles.h"
#include "Engine/Graphics/Texture/ImageFiles/TgaFiles.h"
#include "Engine/Graphics/Texture/Pixels/TextureRGBE.h"
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>
#if VIMO_BENCH_STB
#include <stb/stb_image.h>
#endif
#if VIMO_BENCH_OPENEXR
#include <ImfArray.h>
#include <ImfIO.h>
#include <ImfRgbaFile.h>
#include <half.h>
#endif

namespace {

constexpr SBenchGoal _abgImageFiles[] = {
  {"run-length TGA 2048 x 2048 ÷ stb_image", "ImgTGARunLength/Engine", "ImgTGARunLength/Peer", 1.2},
  {"32-bit TGA 2048 x 2048 ÷ stb_image", "ImgTGA32/Engine", "ImgTGA32/Peer", 1.2},
  {"Radiance 2048 x 1024 to RGBE8 ÷ stb_image floats", "ImgHDR/Engine", "ImgHDR/Peer", 1.5},
  {"half RGBA OpenEXR 2048 x 1024 ÷ OpenEXR RgbaInputFile", "ImgEXR/Engine", "ImgEXR/Peer", 1.0},
  {"half RGBA OpenEXR 2048 x 1024 to RGBE8 ÷ OpenEXR RgbaInputFile + RGBE8 encoding", "ImgEXR/Engine",
   "ImgEXR/PeerRGBE8", 1.2},
};
BENCH_GOALS(_abgImageFiles);

// The bytes a writer left in a memory stream.
std::vector<UBYTE> ImgStreamBytes(CStream &strm) {
  CExceptionContext ec;
  std::vector<UBYTE> aub((size_t)strm.GetSize());
  strm.SetPos_t(ec, 0);
  strm.Read_t(ec, aub.data(), (SLONG)aub.size());
  return aub;
}

// A picture of runs and gradients, as a screenshot or a painted texture:
// each row has stretches of one colour between ramps.
std::vector<ULONG> ImgPicture(PIX pixW, PIX pixH) {
  std::vector<ULONG> aul((size_t)pixW * pixH);
  for (PIX y = 0; y < pixH; y++) {
    for (PIX x = 0; x < pixW; x++) {
      const BOOL bFlat = ((x / 64) + (y / 64)) % 2 == 0;
      const ULONG r = bFlat ? 40 : (x * 7) & 255, g = bFlat ? 90 : (y * 3) & 255, b = bFlat ? 200 : (x + y) & 255;
      aul[(size_t)y * pixW + x] = 0xFF000000UL | r << 16 | g << 8 | b;
    }
  }
  return aul;
}

const PIX pixImgTGASide = 2048;

// A bottom-up 32-bit TGA, run-length (packets of equal pixels, literal
// packets between them) or not.
const std::vector<UBYTE> &ImgTGABytes(BOOL bRunLength) {
  static std::vector<UBYTE> aubPlain, aubRuns;
  std::vector<UBYTE> &aub = bRunLength ? aubRuns : aubPlain;
  if (!aub.empty()) return aub;
  const std::vector<ULONG> aul = ImgPicture(pixImgTGASide, pixImgTGASide);
  aub = {0, 0, (UBYTE)(bRunLength ? 10 : 2), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 8, 0, 8, 32, 8};
  for (PIX y = pixImgTGASide - 1; y >= 0; y--) {
    const ULONG *pulRow = aul.data() + (size_t)y * pixImgTGASide;
    for (PIX x = 0; x < pixImgTGASide;) {
      PIX ctSame = 1;
      while (bRunLength && x + ctSame < pixImgTGASide && ctSame < 128 && pulRow[x + ctSame] == pulRow[x]) ctSame++;
      if (bRunLength && ctSame > 1) {
        aub.push_back((UBYTE)(0x80 | (ctSame - 1)));
        aub.insert(aub.end(), (const UBYTE *)&pulRow[x], (const UBYTE *)&pulRow[x] + 4);
        x += ctSame;
        continue;
      }
      PIX ctLiteral = 1;
      while (bRunLength && x + ctLiteral < pixImgTGASide && ctLiteral < 128 &&
             pulRow[x + ctLiteral] != pulRow[x + ctLiteral - 1]) {
        ctLiteral++;
      }
      if (!bRunLength) ctLiteral = pixImgTGASide;
      if (bRunLength) aub.push_back((UBYTE)(ctLiteral - 1));
      aub.insert(aub.end(), (const UBYTE *)&pulRow[x], (const UBYTE *)&pulRow[x + ctLiteral - 1] + 4);
      x += ctLiteral;
    }
  }
  return aub;
}

// Our reader over a memory stream of the bytes, freeing each picture.
template<class FRead> void ImgReadEngine(benchmark::State &state, const std::vector<UBYTE> &aub, FRead fRead) {
  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream_t(ec, aub.data(), (SLONG)aub.size());
  for (auto _ : state) {
    strm.SetPos_t(ec, 0);
    PIX pixW = 0, pixH = 0;
    ULONG *pul = fRead(ec, strm, pixW, pixH);
    benchmark::DoNotOptimize(pul);
    memFree(pul);
  }
  if (ec.HasException()) state.SkipWithError(ec.GetText());
}

void ImgTGAEngine(benchmark::State &state, BOOL bRunLength) {
  ImgReadEngine(state, ImgTGABytes(bRunLength), [](CExceptionContext &ec, CStream &strm, PIX &pixW, PIX &pixH) {
    BOOL bAlpha = FALSE;
    return texLoadTGA(ec, strm, pixW, pixH, bAlpha);
  });
}

const PIX pixImgHDRWidth = 2048, pixImgHDRHeight = 1024;

// Our writer's file of an HDR picture with values well above 1.
const std::vector<UBYTE> &ImgHDRBytes(void) {
  static std::vector<UBYTE> aub;
  if (!aub.empty()) return aub;
  const std::vector<ULONG> aulLDR = ImgPicture(pixImgHDRWidth, pixImgHDRHeight);
  std::vector<ULONG> aul(aulLDR.size());
  for (size_t i = 0; i < aul.size(); i++) {
    const FLOAT fScale = 1.0f + (i % 997) * 0.05f;
    aul[i] = gfxEncodeRGBE8(((aulLDR[i] >> 16) & 255) * fScale / 64, ((aulLDR[i] >> 8) & 255) * fScale / 64,
                            (aulLDR[i] & 255) * fScale / 64);
  }
  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream();
  texSaveHDR(ec, strm, aul.data(), pixImgHDRWidth, pixImgHDRHeight);
  aub = ImgStreamBytes(strm);
  return aub;
}

void ImgHDREngine(benchmark::State &state) { ImgReadEngine(state, ImgHDRBytes(), texLoadHDR); }

const PIX pixImgEXRWidth = 2048, pixImgEXRHeight = 1024;

const std::vector<UBYTE> &ImgEXRBytes(void) {
  static std::vector<UBYTE> aub;
  if (!aub.empty()) return aub;
  const std::vector<ULONG> aulLDR = ImgPicture(pixImgEXRWidth, pixImgEXRHeight);
  // Halves of the picture scaled up to 16, by hand so the file needs no peer.
  std::vector<UWORD> auw;
  for (size_t i = 0; i < aulLDR.size(); i++) {
    for (INDEX iShift : {16, 8, 0, 24}) {
      const FLOAT f = ((aulLDR[i] >> iShift) & 255) / 16.0f;
      int iExp = 0;
      const FLOAT fMantissa = std::frexp(f, &iExp);
      auw.push_back(f == 0.0f ? 0 : (UWORD)((iExp + 14) << 10 | ((UWORD)(fMantissa * 2048.0f) & 1023)));
    }
  }
  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream();
  texSaveEXR(ec, strm, auw.data(), pixImgEXRWidth, pixImgEXRHeight, GFX_RGBA16F);
  aub = ImgStreamBytes(strm);
  return aub;
}

void ImgEXREngine(benchmark::State &state) { ImgReadEngine(state, ImgEXRBytes(), texLoadEXR); }

#if VIMO_BENCH_STB
void ImgTGAPeer(benchmark::State &state, BOOL bRunLength) {
  const std::vector<UBYTE> &aub = ImgTGABytes(bRunLength);
  for (auto _ : state) {
    int w = 0, h = 0, n = 0;
    stbi_uc *pub = stbi_load_from_memory(aub.data(), (int)aub.size(), &w, &h, &n, 4);
    benchmark::DoNotOptimize(pub);
    stbi_image_free(pub);
  }
}

void ImgHDRPeer(benchmark::State &state) {
  const std::vector<UBYTE> &aub = ImgHDRBytes();
  for (auto _ : state) {
    int w = 0, h = 0, n = 0;
    float *pf = stbi_loadf_from_memory(aub.data(), (int)aub.size(), &w, &h, &n, 0);
    benchmark::DoNotOptimize(pf);
    stbi_image_free(pf);
  }
}
#endif

#if VIMO_BENCH_OPENEXR
// OpenEXR's input over bytes in memory, so both sides read the same bytes.
class CImgMemoryIStream : public Imf::IStream {
public:
  CImgMemoryIStream(const std::vector<UBYTE> &aub) : Imf::IStream("memory"), mis_aub(aub) {}
  bool read(char c[], int n) override {
    if (mis_iPos + (size_t)n > mis_aub.size()) throw std::runtime_error("read past the end");
    memcpy(c, mis_aub.data() + mis_iPos, (size_t)n);
    mis_iPos += (size_t)n;
    return mis_iPos < mis_aub.size();
  }
  uint64_t tellg() override { return mis_iPos; }
  void seekg(uint64_t pos) override { mis_iPos = (size_t)pos; }

private:
  const std::vector<UBYTE> &mis_aub;
  size_t mis_iPos = 0;
};

void ImgEXRPeer(benchmark::State &state, BOOL bRGBE8) {
  const std::vector<UBYTE> &aub = ImgEXRBytes();
  for (auto _ : state) {
    CImgMemoryIStream mis(aub);
    Imf::RgbaInputFile file(mis);
    const Imath::Box2i box = file.dataWindow();
    const int w = box.max.x - box.min.x + 1, h = box.max.y - box.min.y + 1;
    Imf::Array2D<Imf::Rgba> aPixels(h, w);
    file.setFrameBuffer(&aPixels[0][0], 1, w);
    file.readPixels(box.min.y, box.max.y);
    benchmark::DoNotOptimize(&aPixels[0][0]);
    if (!bRGBE8) continue;
    // What texLoadEXR hands back, RGBE8 pixels in a block of the engine's,
    // by the engine's encoder of half pixels: exponent and scale worked out
    // once per half value of the largest component.
    ULONG *pul = (ULONG *)memAllocate((size_t)w * h * sizeof(ULONG), nullptr);
    CRGBE8KeyedEncoder ke((SQUAD)w * h);
    for (int y = 0; y < h; y++) {
      for (int x = 0; x < w; x++) {
        const Imf::Rgba &px = aPixels[y][x];
        const FLOAT fR = gfxClampRGBE8Component(px.r), fG = gfxClampRGBE8Component(px.g);
        const FLOAT fB = gfxClampRGBE8Component(px.b);
        const half &hKey = fB > std::max(fR, fG) ? px.b : fG > fR ? px.g : px.r;
        pul[(size_t)y * w + x] = ke.Encode(hKey.bits(), fR, fG, fB);
      }
    }
    benchmark::DoNotOptimize(pul);
    memFree(pul);
  }
}
#endif

}  // namespace

BENCHMARK_CAPTURE(ImgTGAEngine, RunLength, TRUE)->Name("ImgTGARunLength/Engine")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ImgTGAEngine, Plain, FALSE)->Name("ImgTGA32/Engine")->Unit(benchmark::kMillisecond);
BENCHMARK(ImgHDREngine)->Name("ImgHDR/Engine")->Unit(benchmark::kMillisecond);
BENCHMARK(ImgEXREngine)->Name("ImgEXR/Engine")->Unit(benchmark::kMillisecond);
#if VIMO_BENCH_STB
BENCHMARK_CAPTURE(ImgTGAPeer, RunLength, TRUE)->Name("ImgTGARunLength/Peer")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ImgTGAPeer, Plain, FALSE)->Name("ImgTGA32/Peer")->Unit(benchmark::kMillisecond);
BENCHMARK(ImgHDRPeer)->Name("ImgHDR/Peer")->Unit(benchmark::kMillisecond);
#endif
#if VIMO_BENCH_OPENEXR
BENCHMARK_CAPTURE(ImgEXRPeer, Halves, FALSE)->Name("ImgEXR/Peer")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ImgEXRPeer, RGBE8, TRUE)->Name("ImgEXR/PeerRGBE8")->Unit(benchmark::kMillisecond);
#endif
