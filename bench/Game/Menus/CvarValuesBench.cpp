// The values the performance screen shows on every layout: 300 names of the
// variables the three quality presets set (graphics, rendering, textures,
// shaders, particles, models, physics and sound), written in mixed letter
// case, each looked up ignoring case among the program's full list of
// declared globals and given its current and default value as text
// (cvarGetValues: cvarFindDeclared, then cvarFormatValues). Against GLib
// looking the same names up in a GHashTable keyed by the folded names and
// formatting the same values with g_snprintf (bench/Game/Menus/CvarValuesPeer.h).
//
//   ./VimoBench --benchmark_filter=CvarValues

#include "bench/Game/Menus/CvarValuesPeer.h"
#include "bench/Runner/BenchGoals.h"
#include "Engine/Core/Cvars/ConsoleVariables.h"
#include "Engine/Core/Cvars/CvarTypes.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include <benchmark/benchmark.h>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr SBenchGoal _abgCvarValues[] = {
  {"300 preset variables looked up ignoring case and formatted ÷ GLib", "BM_CvarValuesEngine", "BM_CvarValuesGLib",
   1.0},
};
BENCH_GOALS(_abgCvarValues);

#define CVB_NAMES 300

// The subsystems whose variables the CPU, GPU and texture presets set.
const char *const _astrCvbPresetPrefixes[] = {"gfx_", "ren_", "tex_", "sha_", "prt_", "mdl_", "phy_", "snd_", "sfx_"};

BOOL CvbIsPresetVariable(const CDeclaredGlobal *pdg) {
  if (!cvarIsConsoleVariable(pdg) || cvarIsSecret(pdg)) return FALSE;
  CString strCurrent, strDefault;
  if (!cvarFormatValues(pdg, strCurrent, strDefault)) return FALSE;
  for (const char *strPrefix : _astrCvbPresetPrefixes) {
    if (strncmp(pdg->dg_idName.GetName(), strPrefix, strlen(strPrefix)) == 0) return TRUE;
  }
  return FALSE;
}

struct SCvarValuesScene {
  std::vector<std::string> cvs_astrNames;
  std::vector<SCvpVariable> cvs_acvPeer;
  INDEX cvs_ctGlobals = 0;

  bool Start(void) {
    mdDeclareBuiltinTypes();
    if (modFindModule("Core") == nullptr) modDeclareCoreModule("Core");
    for (const char *strModule :
         {"Engine", "Input", "Shaders", "ScriptLua", "ProcRender", "CodecVideo_Theora", "BrovikVimo_Project"}) {
      if (modFindModule(strModule) == nullptr) mdDeclareModule(strModule);
    }
    cvarTakeDefaultCopies();
    CStaticStackArray<CDeclaredGlobal *> &apdg = GetDeclaredGlobals();
    cvs_ctGlobals = apdg.Count();
    std::vector<const CDeclaredGlobal *> apdgPreset;
    for (INDEX i = 0; i < apdg.Count(); i++) {
      if (CvbIsPresetVariable(apdg[i])) apdgPreset.push_back(apdg[i]);
    }
    if (apdgPreset.empty()) {
      fprintf(stderr, "%d declared globals, none a preset variable\n", (int)apdg.Count());
      return false;
    }
    // As the preset files write them: some in capitals, some in small
    // letters, most as declared; a list longer than the variables repeats.
    for (INDEX i = 0; i < CVB_NAMES; i++) {
      std::string strName = apdgPreset[(size_t)i % apdgPreset.size()]->dg_idName.GetName();
      if (i % 3 == 1) for (char &ch : strName) ch = (char)toupper((unsigned char)ch);
      if (i % 7 == 2) for (char &ch : strName) ch = (char)tolower((unsigned char)ch);
      cvs_astrNames.push_back(strName);
    }
    // The peer sees every console variable the engine could find.
    for (INDEX i = 0; i < apdg.Count(); i++) {
      const CDeclaredGlobal *pdg = apdg[i];
      if (!cvarIsConsoleVariable(pdg) || pdg->dg_pvDefault == nullptr) continue;
      SCvpVariable cv{pdg->dg_idName.GetName(), CVP_SLONG, pdg->dg_pvAddress, pdg->dg_pvDefault};
      switch (cvarGetValueKind(pdg->dg_dtlType.GetDataType())) {
        case CVK_UBYTE: case CVK_SBYTE: cv.cv_eKind = CVP_BYTE; break;
        case CVK_UWORD: cv.cv_eKind = CVP_UWORD; break;
        case CVK_SWORD: cv.cv_eKind = CVP_SWORD; break;
        case CVK_ULONG: cv.cv_eKind = CVP_ULONG; break;
        case CVK_SLONG: case CVK_ENUM: cv.cv_eKind = CVP_SLONG; break;
        case CVK_FLOAT: cv.cv_eKind = CVP_FLOAT; break;
        case CVK_DOUBLE: cv.cv_eKind = CVP_DOUBLE; break;
        case CVK_STRING:
          cv.cv_eKind = CVP_TEXT;
          cv.cv_pvCurrent = ((const CString *)pdg->dg_pvAddress)->ConstData();
          cv.cv_pvDefault = ((const CString *)pdg->dg_pvDefault)->ConstData();
          break;
        default: continue;
      }
      cvs_acvPeer.push_back(cv);
    }
    return true;
  }
};

SCvarValuesScene *CvbScene(void) {
  static SCvarValuesScene *pcvs = [] {
    auto *pcvsNew = new SCvarValuesScene;
    if (!pcvsNew->Start()) {
      delete pcvsNew;
      return (SCvarValuesScene *)nullptr;
    }
    return pcvsNew;
  }();
  return pcvs;
}

void BM_CvarValuesEngine(benchmark::State &state) {
  SCvarValuesScene *pcvs = CvbScene();
  if (pcvs == nullptr) {
    state.SkipWithError("no preset variables declared");
    return;
  }
  size_t ctChars = 0, ctFound = 0;
  for (auto _ : state) {
    ctChars = 0, ctFound = 0;
    for (const std::string &strName : pcvs->cvs_astrNames) {
      CString strCurrent, strDefault;
      if (!cvarGetValues(strName.c_str(), strCurrent, strDefault)) continue;
      ctFound++;
      ctChars += (size_t)strCurrent.Length() + (size_t)strDefault.Length();
    }
    benchmark::DoNotOptimize(ctChars);
  }
  if (ctFound != CVB_NAMES) state.SkipWithError("a preset variable was not found");
  state.SetItemsProcessed(state.iterations() * CVB_NAMES);
  state.counters["Found"] = (double)ctFound;
  state.counters["Globals"] = (double)pcvs->cvs_ctGlobals;
  state.counters["Chars"] = (double)ctChars;
}
BENCHMARK(BM_CvarValuesEngine);

#if VIMO_BENCH_GLIB
void BM_CvarValuesGLib(benchmark::State &state) {
  SCvarValuesScene *pcvs = CvbScene();
  if (pcvs == nullptr) {
    state.SkipWithError("no preset variables declared");
    return;
  }
  cvpBuild(pcvs->cvs_acvPeer);
  size_t ctChars = 0, ctFound = 0;
  for (auto _ : state) {
    ctChars = cvpLookUpAndFormat(pcvs->cvs_astrNames, ctFound);
    benchmark::DoNotOptimize(ctChars);
  }
  cvpDestroy();
  if (ctFound != CVB_NAMES) state.SkipWithError("a preset variable was not found");
  state.SetItemsProcessed(state.iterations() * CVB_NAMES);
  state.counters["Found"] = (double)ctFound;
  state.counters["Chars"] = (double)ctChars;
}
BENCHMARK(BM_CvarValuesGLib);
#endif

}  // namespace
