// The program's main loop: 10,000 frames of the running game on the sample
// level, against a bare loop of the same count on the same GL context
// (SDL_PollEvent, glClear, SDL_GL_SwapWindow), both offscreen on llvmpipe
// with swap interval 0 and no frame cap.
//
// The program starts once per process, as Vimo does (the core, the engine
// and the application start-up, with the sample content the build signed);
// its main loop then runs three times, each with a new running game that
// loads and runs the level, every one followed by a bare loop. Each of the
// three repetitions of a case reports one of its loops.
//
//   ./VimoBench --benchmark_filter=GameMainLoop
#include "bench/BenchGoals.h"
#include "Engine/Core/Signing/SigningInstallationKey.h"
#include "Engine/Core/Startup/ApplicationMain.h"
#include "Engine/Core/Startup/CoreMain.h"
#include "Engine/Core/Startup/EngineMain.h"
#include "Engine/Core/Startup/MainLoop.h"
#include "Engine/Files/FileSystems/FilePaths.h"
#include "Engine/Files/Streams/TextFileIO.h"
#include "Game/Project/GameConstants.h"
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <SDL2/SDL.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

// The public key the build signed the sample content with (made by the build).
extern const unsigned char vimo_aubContentKey[];
extern const int32_t vimo_ctContentKey;

namespace {

constexpr SBenchGoal _abgGameMainLoop[] = {
  {"main loop, game on the sample level ÷ bare GL loop", "GameMainLoopVimo", "GameMainLoopBare", 1.0},
};
BENCH_GOALS(_abgGameMainLoop);

constexpr int GML_FRAMES = 10000;
constexpr int GML_LOOPS = 3;

struct SGameMainLoopTimes {
  double gml_adGame[GML_LOOPS] = {};
  double gml_adBare[GML_LOOPS] = {};
  ULONG gml_aulGameFrames[GML_LOOPS] = {};
  bool gml_bRan = false;
};
SGameMainLoopTimes gml_times;

double SecondsSince(std::chrono::steady_clock::time_point tp) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - tp).count();
}

// What the program's main loop does with no game, on its own context.
void RunBareLoop(void) {
  SDL_Window *pwnd = SDL_GL_GetCurrentWindow();
  if (pwnd == nullptr) return;
  SDL_GL_SetSwapInterval(0);
  glClearColor(0, 0, 0, 1);
  for (int iFrame = 0; iFrame < GML_FRAMES; iFrame++) {
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
    }
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    SDL_GL_SwapWindow(pwnd);
  }
}

void GameMainLoopApplication(void) {
  const INDEX bOK = sysApplicationInit();
  if (bOK) {
    for (int iLoop = 0; iLoop < GML_LOOPS; iLoop++) {
      gam_strLevel = "Content/BrovikVimo/Levels/Sample/Sample.wld";
      auto tpGame = std::chrono::steady_clock::now();
      sysMainLoop();
      gml_times.gml_adGame[iLoop] = SecondsSince(tpGame);
      gml_times.gml_aulGameFrames[iLoop] = sysGetMainLoopFrames();
      auto tpBare = std::chrono::steady_clock::now();
      RunBareLoop();
      gml_times.gml_adBare[iLoop] = SecondsSince(tpBare);
    }
  }
  sysApplicationEnd(bOK);
}

// Runs the program once, in a user-data folder of its own.
void RunProgramOnce(void) {
  if (gml_times.gml_bRan) return;
  gml_times.gml_bRan = true;
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  char strFolder[] = "/tmp/VimoGameMainLoopXXXXXX";
  if (mkdtemp(strFolder) == nullptr) return;
  filSetRootFolder(VIMO_BENCH_CONTENT_ROOT);
  filSetUserDataFolder(strFolder);
  prj_strLogFile = (std::string(strFolder) + "/GameMainLoop").c_str();
  sgnSetBuiltInContentKey(vimo_aubContentKey, vimo_ctContentKey);
  sysSetApplicationMain(GameMainLoopApplication);
  // Every loop ends itself after its frames; nothing caps or waits.
  const std::string strCommandLine = "+sys_iQuitAfterFrames " + std::to_string(GML_FRAMES) +
                                     " +maxfps 1000000 +maxfpsinactive 1000000 +gfx_iWaitVSyncs 0";
  sysStartCore(sysEngineMain, strCommandLine.c_str(), "");
  std::error_code ec;
  std::filesystem::remove_all(strFolder, ec);
}

// One loop per repetition: the next of the three measured.
void ReportLoop(benchmark::State &state, const double *adSeconds, int &iNext, bool bGame) {
  RunProgramOnce();
  const int iLoop = iNext < GML_LOOPS ? iNext : GML_LOOPS - 1;
  iNext++;
  if (adSeconds[iLoop] <= 0.0) {
    state.SkipWithError("the program did not run its main loop");
    return;
  }
  // The quit frame only learns that it must end: every other one rendered.
  if (bGame && gml_times.gml_aulGameFrames[iLoop] < (ULONG)GML_FRAMES) {
    state.SkipWithError("the main loop ended early");
    return;
  }
  for (auto _ : state) state.SetIterationTime(adSeconds[iLoop]);
  state.counters["Frames"] = GML_FRAMES;
}

void GameMainLoopVimo(benchmark::State &state) {
  static int iNext = 0;
  ReportLoop(state, gml_times.gml_adGame, iNext, true);
}

void GameMainLoopBare(benchmark::State &state) {
  static int iNext = 0;
  ReportLoop(state, gml_times.gml_adBare, iNext, false);
}

}  // namespace

BENCHMARK(GameMainLoopVimo)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(GML_LOOPS);
BENCHMARK(GameMainLoopBare)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(GML_LOOPS);
