// Playing a generated 640 x 360 Theora movie (60 pictures at 30 a second)
// through the movie feeder and the movie texture on the GL device, against
// a hand-written loop of libtheora decoding with three plain glTexSubImage2D
// plane uploads per picture, and against the same decoding with the
// engine's colour conversion written as a plain loop and one upload of the
// converted picture (goal: at most 1.2x each). A round plays the whole movie
// from memory and ends with a finish.
//
//   SDL_VIDEODRIVER=offscreen ./VimoBench --benchmark_filter=Movie

#include "bench/Runner/BenchGoals.h"
#include "bench/Runner/GLBenchDevice.h"
#include "Engine/Graphics/Tests/Movies/TestMovieEncoder.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Files/FileSystems/FilePaths.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Graphics/CodecTheoraModule.h"
#include "Engine/Graphics/DeviceOGL/GfxDeviceOGL.h"
#include "Engine/Graphics/Movies/MovieChannel.h"
#include "Engine/Graphics/Movies/MovieSyncList.h"
#include "Engine/Graphics/Movies/MovieTexture.h"
#include "Engine/Graphics/Movies/TheoraMovieFeeder.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cstdlib>
#include <vector>
#include <theora/theora.h>

namespace {

constexpr SBenchGoal _abgMovie[] = {
  {"640 x 360 Theora movie to a texture ÷ decode + 3 glTexSubImage2D", "Movie/Engine", "Movie/Peer", 1.2},
  {"640 x 360 Theora movie to a texture ÷ decode + the same colour conversion + 1 glTexSubImage2D", "Movie/Engine",
   "Movie/PeerConverted", 1.2},
};
BENCH_GOALS(_abgMovie);

#define MB_FILE "Temp/Bench/Movie.ogv"
#define MB_FRAMES 60
#define MB_FPS 30

struct SMovieBench {
  std::vector<UBYTE> mb_aubMovie;
  bool Start(void) {
    if (benchGLDevice() == nullptr) return false;
    char achRoot[] = "/tmp/VimoMovieBenchXXXXXX";
    if (mkdtemp(achRoot) == nullptr) return false;
    filSetRootFolder((std::string(achRoot) + "/").c_str());
    filStartup();
    mdDeclareModuleBlocks("Core");
    mdDeclareModuleBlocks("Engine");
    CExceptionContext ec;
    CodecVideo_Theora_Startup_t(ec, nullptr);
    SMovieRecipe mr;
    mr.mr_pixWidth = 640;
    mr.mr_pixHeight = 360;
    mr.mr_ctFrames = MB_FRAMES;
    mr.mr_iFpsNumerator = MB_FPS;
    mr.mr_fSoundSeconds = 0.0f;
    mb_aubMovie = MakeTestMovie(mr);
    return RegisterTestMovieSigningKey(std::string(achRoot) + "/UserData") &&
           WriteSignedTestMovie(MB_FILE, mb_aubMovie.data(), mb_aubMovie.size());
  }
};

void MovieEngine(benchmark::State &state) {
  SMovieBench *pmb = benchSceneOnce<SMovieBench>();
  if (pmb == nullptr) {
    state.SkipWithError("no GL device or no movie");
    return;
  }
  CResourceFile *prf = new (mdTypeOf<CResourceFile>()) CResourceFile;
  prf->SetName(MB_FILE);
  CTheoraMovie *pbm = new (mdTypeOf<CTheoraMovie>()) CTheoraMovie;
  prf->AssignResourceID(pbm, -1);
  CMovieSyncList *pmsl = new (mdTypeOf<CMovieSyncList>()) CMovieSyncList;
  Ptr<CMovieTexture> ptx = new (mdTypeOf<CMovieTexture>()) CMovieTexture;
  const Time tmBefore = tim_tmCurrentTime;
  INDEX ctShown = 0;
  for (auto _ : state) {
    timSetCurrentTime(Time{0});
    CMovieChannel *pmc = CMovieChannel::New();
    pmc->Setup(pmsl, pbm, ptx.Get(), nullptr, FALSE);
    pmc->Play();
    // One update per picture, each at the picture's time.
    for (INDEX i = 1; pmc->IsPlaying() && i <= MB_FRAMES + 2; i++) {
      timSetCurrentTime(timFromTicks(i, MB_FPS));
      pmsl->Update(tim_tmCurrentTime);
    }
    ctShown = static_cast<CTheoraMovieFeeder *>(pmc->mc_pmcImp->mci_pmfFeeder)->GetFrameIndex() + 1;
    CMovieChannel::Delete(pmc);
    glFinish();
  }
  if (ctShown != MB_FRAMES) state.SkipWithError("not every picture was decoded");
  timSetCurrentTime(tmBefore);
  ptx = nullptr;
  obDeleteObject(pmsl);
  obDeleteObject(prf);
  state.SetItemsProcessed(state.iterations() * MB_FRAMES);
}

// Decodes the whole movie from memory with libtheora, handing the picture's
// size to fOpen once the headers are in and each picture to fPicture; the
// number of pictures.
template<class FOpen, class FPicture> INDEX MovieDecodeAll(const std::vector<UBYTE> &aubMovie, FOpen fOpen,
                                                            FPicture fPicture) {
  ogg_sync_state oy;
  ogg_stream_state os;
  ogg_page og;
  ogg_packet op;
  theora_info ti;
  theora_comment tc;
  theora_state ts;
  ogg_sync_init(&oy);
  theora_info_init(&ti);
  theora_comment_init(&tc);
  char *pch = ogg_sync_buffer(&oy, (long)aubMovie.size());
  memcpy(pch, aubMovie.data(), aubMovie.size());
  ogg_sync_wrote(&oy, (long)aubMovie.size());
  INDEX ctHeaders = 0, ctShown = 0;
  bool bStream = false, bDecoding = false;
  while (ogg_sync_pageout(&oy, &og) > 0) {
    if (!bStream) {
      ogg_stream_init(&os, ogg_page_serialno(&og));
      bStream = true;
    }
    ogg_stream_pagein(&os, &og);
    while (ogg_stream_packetout(&os, &op) > 0) {
      if (ctHeaders < 3) {
        theora_decode_header(&ti, &tc, &op);
        if (++ctHeaders == 3) {
          theora_decode_init(&ts, &ti);
          bDecoding = true;
          fOpen((PIX)ti.width, (PIX)ti.height);
        }
        continue;
      }
      theora_decode_packetin(&ts, &op);
      yuv_buffer yuv;
      theora_decode_YUVout(&ts, &yuv);
      fPicture(yuv);
      ctShown++;
    }
  }
  if (bDecoding) theora_clear(&ts);
  if (bStream) ogg_stream_clear(&os);
  theora_comment_clear(&tc);
  theora_info_clear(&ti);
  ogg_sync_clear(&oy);
  return ctShown;
}

// The peers' textures leave the device's record of bound textures as the
// engine expects it.
void MovieForgetPeerTextures(CGfxDeviceOGL *pgd, GLuint *puiTextures, GLsizei ct) {
  glBindTexture(GL_TEXTURE_2D, 0);
  glDeleteTextures(ct, puiTextures);
  pgd->gd_aiBoundTextures[0] = -1;
  pgd->ogl_aeBoundTargets[0] = 0;
}

void MoviePeer(benchmark::State &state) {
  SMovieBench *pmb = benchSceneOnce<SMovieBench>();
  if (pmb == nullptr) {
    state.SkipWithError("no GL device or no movie");
    return;
  }
  CGfxDeviceOGL *pgd = benchGLDevice();
  GLuint auiPlanes[3] = {};
  glGenTextures(3, auiPlanes);
  glActiveTexture(GL_TEXTURE0);
  INDEX ctShown = 0;
  for (auto _ : state) {
    const auto fOpen = [&](PIX pixWidth, PIX pixHeight) {
      for (INDEX i = 0; i < 3; i++) {
        glBindTexture(GL_TEXTURE_2D, auiPlanes[i]);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, pixWidth >> (i > 0), pixHeight >> (i > 0), 0, GL_RED,
                     GL_UNSIGNED_BYTE, nullptr);
      }
    };
    ctShown = MovieDecodeAll(pmb->mb_aubMovie, fOpen, [&](const yuv_buffer &yuv) {
      const unsigned char *apub[3] = {yuv.y, yuv.u, yuv.v};
      for (INDEX i = 0; i < 3; i++) {
        glBindTexture(GL_TEXTURE_2D, auiPlanes[i]);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, i == 0 ? yuv.y_stride : yuv.uv_stride);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, i == 0 ? yuv.y_width : yuv.uv_width,
                        i == 0 ? yuv.y_height : yuv.uv_height, GL_RED, GL_UNSIGNED_BYTE, apub[i]);
      }
      glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    });
    glFinish();
  }
  if (ctShown != MB_FRAMES) state.SkipWithError("not every picture was decoded");
  MovieForgetPeerTextures(pgd, auiPlanes, 3);
  state.SetItemsProcessed(state.iterations() * MB_FRAMES);
}

// The same decoding, each picture converted as the engine converts it
// (studio-range BT.601 in 8-bit fixed point, to opaque BGRA texels) by plain
// loops the compiler can vectorise (chroma terms per row, then the pixels)
// and uploaded at once into one texture of the engine's format.
void MoviePeerConverted(benchmark::State &state) {
  SMovieBench *pmb = benchSceneOnce<SMovieBench>();
  if (pmb == nullptr) {
    state.SkipWithError("no GL device or no movie");
    return;
  }
  CGfxDeviceOGL *pgd = benchGLDevice();
  GLuint uiTexture = 0;
  glGenTextures(1, &uiTexture);
  glActiveTexture(GL_TEXTURE0);
  std::vector<ULONG> aulTexels;
  std::vector<SLONG> aslR, aslG, aslB;
  PIX pixWidth = 0, pixHeight = 0;
  INDEX ctShown = 0;
  for (auto _ : state) {
    const auto fOpen = [&](PIX pixW, PIX pixH) {
      pixWidth = pixW;
      pixHeight = pixH;
      aulTexels.resize((size_t)pixW * pixH);
      aslR.resize((size_t)pixW);
      aslG.resize((size_t)pixW);
      aslB.resize((size_t)pixW);
      glBindTexture(GL_TEXTURE_2D, uiTexture);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pixW, pixH, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, nullptr);
    };
    ctShown = MovieDecodeAll(pmb->mb_aubMovie, fOpen, [&](const yuv_buffer &yuv) {
      const auto Channel = [](SLONG sl) { return (ULONG)std::clamp<SLONG>(sl >> 8, 0, 255); };
      for (PIX y = 0; y < pixHeight; y++) {
        const UBYTE *pubY = yuv.y + (ptrdiff_t)y * yuv.y_stride;
        // A row of chroma serves two rows of pixels: its terms, per pixel.
        if ((y & 1) == 0) {
          const UBYTE *pubU = yuv.u + (ptrdiff_t)(y / 2) * yuv.uv_stride;
          const UBYTE *pubV = yuv.v + (ptrdiff_t)(y / 2) * yuv.uv_stride;
          for (PIX x = 0; x < pixWidth; x++) {
            const SLONG slU = (SLONG)pubU[x / 2] - 128, slV = (SLONG)pubV[x / 2] - 128;
            aslR[x] = 409 * slV;
            aslG[x] = -100 * slU - 208 * slV;
            aslB[x] = 516 * slU;
          }
        }
        ULONG *pul = aulTexels.data() + (size_t)y * pixWidth;
        for (PIX x = 0; x < pixWidth; x++) {
          const SLONG slY = 298 * ((SLONG)pubY[x] - 16) + 128;
          pul[x] =
            0xFF000000UL | Channel(slY + aslR[x]) << 16 | Channel(slY + aslG[x]) << 8 | Channel(slY + aslB[x]);
        }
      }
      glBindTexture(GL_TEXTURE_2D, uiTexture);
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, pixWidth, pixHeight, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                      aulTexels.data());
    });
    glFinish();
  }
  if (ctShown != MB_FRAMES) state.SkipWithError("not every picture was decoded");
  MovieForgetPeerTextures(pgd, &uiTexture, 1);
  state.SetItemsProcessed(state.iterations() * MB_FRAMES);
}

}  // namespace

BENCHMARK(MovieEngine)->Name("Movie/Engine")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(MoviePeer)->Name("Movie/Peer")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(MoviePeerConverted)->Name("Movie/PeerConverted")->Unit(benchmark::kMillisecond)->UseRealTime();
