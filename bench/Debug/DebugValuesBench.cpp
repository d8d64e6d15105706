// Debug values re-set by their key every frame: 10,000 floats of one owner
// and category, their names differing per value and given in another letter
// case than they were made with, for 100 frames, against the same keys kept
// in a std::unordered_map with an ASCII-case-folded name.
#include "bench/Runner/BenchGoals.h"
#include "Debug/Objects/DebugValues.h"
#include "Engine/Base/Text/StringFunctions.h"
#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

constexpr int ctDebugBenchValues = 10000;
constexpr int ctDebugBenchFrames = 100;

constexpr SBenchGoal _abgDebugValues[] = {
  {"10,000 debug values re-set by key x 100 frames ÷ case-folding std::unordered_map", "BM_DebugValuesResetByKey",
   "BM_DebugValuesPeerFoldedMap", 1.0},
};
BENCH_GOALS(_abgDebugValues);

// The names as they are made, and as the frames give them (upper case).
struct SDebugBenchNames {
  std::vector<CString> dbn_astrMade;
  std::vector<CString> dbn_astrAsked;
};
const SDebugBenchNames &DebugBenchNames(void) {
  static const SDebugBenchNames *pdbn = [] {
    auto *p = new SDebugBenchNames;
    for (int i = 0; i < ctDebugBenchValues; i++) {
      char ach[64];
      std::snprintf(ach, sizeof(ach), "value number %05d", i);
      p->dbn_astrMade.push_back(CString(ach));
      std::snprintf(ach, sizeof(ach), "VALUE Number %05d", i);
      p->dbn_astrAsked.push_back(CString(ach));
    }
    return p;
  }();
  return *pdbn;
}

const CMetaHandle dbb_mhOwner = CMetaHandle::FromValue(77, nullptr);

void BM_DebugValuesResetByKey(benchmark::State &state) {
  const SDebugBenchNames &dbn = DebugBenchNames();
  const IDENT idCategory("Bench debug values");
  for (int i = 0; i < ctDebugBenchValues; i++) dbgGetDebugFloat(dbb_mhOwner, idCategory, dbn.dbn_astrMade[i], 0.0f);
  for (auto _ : state) {
    for (int iFrame = 0; iFrame < ctDebugBenchFrames; iFrame++) {
      for (int i = 0; i < ctDebugBenchValues; i++) {
        CDebugFloat *pdf = dbgGetDebugFloat(dbb_mhOwner, idCategory, dbn.dbn_astrAsked[i], (FLOAT)iFrame);
        benchmark::DoNotOptimize(pdf);
      }
    }
  }
  // Found again every time: the list still holds one object per key, in
  // the order they were made.
  if (dbgGetDebugObjectCount() != ctDebugBenchValues || dbgGetDebugObject(1)->do_strName != dbn.dbn_astrMade[1]) {
    state.SkipWithError("the debug values were not found again by their keys");
  }
  dbgRemoveAllDebugObjects();
}
BENCHMARK(BM_DebugValuesResetByKey)->Unit(benchmark::kMillisecond);

struct SDebugPeerKey {
  ULONG dpk_ulOwner;
  const char *dpk_strCategory;
  std::string dpk_strFolded;
  bool operator==(const SDebugPeerKey &k) const {
    return dpk_ulOwner == k.dpk_ulOwner && dpk_strCategory == k.dpk_strCategory && dpk_strFolded == k.dpk_strFolded;
  }
};
struct SDebugPeerHash {
  size_t operator()(const SDebugPeerKey &k) const {
    size_t h = std::hash<std::string>()(k.dpk_strFolded);
    return h ^ ((size_t)k.dpk_ulOwner * 1099511628211ULL) ^ (size_t)k.dpk_strCategory;
  }
};
struct SDebugPeerValue {
  std::string dpv_strName;
  float dpv_fValue;
};

std::string DebugPeerFold(const CString &str) {
  std::string strFolded(str.ConstData());
  for (char &ch : strFolded) ch = strFoldChar(ch);
  return strFolded;
}

void BM_DebugValuesPeerFoldedMap(benchmark::State &state) {
  const SDebugBenchNames &dbn = DebugBenchNames();
  const IDENT idCategory("Bench debug values");
  std::unordered_map<SDebugPeerKey, SDebugPeerValue, SDebugPeerHash> map;
  for (int i = 0; i < ctDebugBenchValues; i++) {
    map[SDebugPeerKey{dbb_mhOwner.mh_ulHandle, idCategory.GetName(), DebugPeerFold(dbn.dbn_astrMade[i])}] =
      SDebugPeerValue{dbn.dbn_astrMade[i].ConstData(), 0.0f};
  }
  for (auto _ : state) {
    for (int iFrame = 0; iFrame < ctDebugBenchFrames; iFrame++) {
      for (int i = 0; i < ctDebugBenchValues; i++) {
        // A caller's key is folded each time, as the map needs it.
        SDebugPeerValue &dpv =
          map[SDebugPeerKey{dbb_mhOwner.mh_ulHandle, idCategory.GetName(), DebugPeerFold(dbn.dbn_astrAsked[i])}];
        dpv.dpv_fValue = (float)iFrame;
        benchmark::DoNotOptimize(&dpv);
      }
    }
  }
}
BENCHMARK(BM_DebugValuesPeerFoldedMap)->Unit(benchmark::kMillisecond);

}  // namespace
