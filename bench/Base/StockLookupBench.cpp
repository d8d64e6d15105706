// Obtaining already-stocked resources by name (kind 1) against a hash map
// with an ASCII-case-folding hash over the same names, without and with a
// replace history of 100 lines that none of the names matches. The map is
// there twice: folding each character with std::tolower (a call that reads
// the locale), and folding ASCII inline, as the stock does.
#include "bench/Runner/BenchGoals.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Base/Log/Exception.h"
#include <benchmark/benchmark.h>
#include <cctype>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// Times three loops that look up the same 10,000 names in the same order, wrapping round at the
// end. StockBenchSet builds the names, the stocked resources and both maps on first use, and all
// three loops share them. The stock loop goes through resObtainResource and the others through the
// maps; each puts its result in a Ptr, so they all pay for a reference. The replace history is
// shared state outside the set, so it is put in place before the stock loop and cleared after it.
constexpr int ctStockBenchFiles = 10000;

constexpr SBenchGoal _abgStock[] = {
  {"stocked name lookup ÷ case-folding std::unordered_map", "BM_StockObtainStocked/0", "BM_StockPeerFoldedMap", 1.5},
  {"stocked name lookup, 100-line replace history ÷ the same map", "BM_StockObtainStocked/1", "BM_StockPeerFoldedMap", 0},
  {"stocked name lookup ÷ std::unordered_map folding ASCII inline", "BM_StockObtainStocked/0",
   "BM_StockPeerInlineFoldedMap", 1.2},
};
BENCH_GOALS(_abgStock);

// Folds each character before mixing it in, so names that SFoldedEqual calls equal also hash
// equal, as std::unordered_map requires. The two must keep folding alike.
struct SFoldedHash {
  size_t operator()(const std::string &str) const {
    size_t h = 1469598103934665603ULL;
    // The unsigned char matters: std::tolower is undefined for negative values other than EOF.
    for (unsigned char ch : str) h = (h ^ (unsigned char)std::tolower(ch)) * 1099511628211ULL;
    return h;
  }
};
struct SFoldedEqual {
  bool operator()(const std::string &a, const std::string &b) const {
    // Folding keeps the length, so different sizes can't match; this also keeps b[i] in range
    // below.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); i++) {
      if (std::tolower((unsigned char)a[i]) != std::tolower((unsigned char)b[i])) return false;
    }
    return true;
  }
};

// ASCII folded without a call.
inline unsigned char StockBenchFold(unsigned char ch) { return (unsigned char)(ch - 'A') < 26 ? ch + 32 : ch; }
struct SInlineFoldedHash {
  size_t operator()(const std::string &str) const {
    size_t h = 1469598103934665603ULL;
    // One comparison finds the capitals: 'Z' gives 25 and becomes 90 + 32 = 122, 'z', while '@'
    // gives -1, which wraps to 255 and stays as it is.
    for (unsigned char ch : str) h = (h ^ StockBenchFold(ch)) * 1099511628211ULL;
    return h;
  }
};
struct SInlineFoldedEqual {
  bool operator()(const std::string &a, const std::string &b) const {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); i++) {
      if (StockBenchFold((unsigned char)a[i]) != StockBenchFold((unsigned char)b[i])) return false;
    }
    return true;
  }
};

struct SStockBenchSet {
  std::vector<std::string> sbs_astrNames;
  std::unordered_map<std::string, CResource *, SFoldedHash, SFoldedEqual> sbs_map;
  std::unordered_map<std::string, CResource *, SInlineFoldedHash, SInlineFoldedEqual> sbs_mapInline;
};

// The files stay in the stock for the whole run.
SStockBenchSet &StockBenchSet(void) {
  // The static initializer runs once, and the set is never deleted, so references to it stay valid
  // until the program ends.
  static SStockBenchSet *psbs = [] {
    mdDeclareBuiltinTypes();
    // Another benchmark in the same program may have declared the module already.
    if (modFindModule("Core") == nullptr) modDeclareCoreModule("Core");
    auto *p = new SStockBenchSet;
    for (int i = 0; i < ctStockBenchFiles; i++) {
      char ach[64];
      // Five digits hold every index up to 9999, so all names have equal length and the size check
      // never tells two apart.
      snprintf(ach, sizeof(ach), "Content/Bench/Stock/File%05d.tex", i);
      CResourceFile *prf = new (mdTypeOf<CResourceFile>()) CResourceFile;
      prf->SetName(ach);
      prf->rf_iCredentials = 3;
      CDummyResource *pres = new (mdTypeOf<CDummyResource>()) CDummyResource;
      prf->AssignResourceID(pres, -1);
      p->sbs_astrNames.push_back(ach);
      p->sbs_map[ach] = pres;
      p->sbs_mapInline[ach] = pres;
    }
    return p;
  }();
  return *psbs;
}

void SetStockBenchHistory(BOOL bWithHistory) {
  // Clearing first keeps repeated calls from adding to an earlier history.
  resClearReplaceHistory();
  if (!bWithHistory) return;
  std::string strText;
  for (int i = 0; i < 100; i++) {
    strText += "Content/Old" + std::to_string(i) + "/* Content/New" + std::to_string(i) + "/*\n";
  }
  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream();
  strm.Write_t(ec, strText.data(), (SLONG)strText.size());
  // Writing leaves the position at the end, so rewind before reading.
  strm.SetPos_t(ec, 0);
  resReadReplaceHistory(strm, "<bench>");
}

void BM_StockObtainStocked(benchmark::State &state) {
  SStockBenchSet &sbs = StockBenchSet();
  SetStockBenchHistory(state.range(0) != 0);
  CDataType *pdt = mdTypeOf<CResource>();
  size_t i = 0;
  for (auto _ : state) {
    // Declared inside the loop, so releasing the reference is timed too.
    Ptr<CResource> pres;
    resObtainResource(pres, pdt, 1, TRUE, TRUE, 3, sbs.sbs_astrNames[i].c_str(), "");
    benchmark::DoNotOptimize(pres.ptr_pso);
    if (++i == sbs.sbs_astrNames.size()) i = 0;
  }
  resClearReplaceHistory();
}
BENCHMARK(BM_StockObtainStocked)->Arg(0)->Arg(1);

void BM_StockPeerFoldedMap(benchmark::State &state) {
  SStockBenchSet &sbs = StockBenchSet();
  size_t i = 0;
  for (auto _ : state) {
    // The same work a caller does with the result: it takes a reference.
    Ptr<CResource> pres = sbs.sbs_map.find(sbs.sbs_astrNames[i])->second;
    benchmark::DoNotOptimize(pres.ptr_pso);
    if (++i == sbs.sbs_astrNames.size()) i = 0;
  }
}
BENCHMARK(BM_StockPeerFoldedMap);

void BM_StockPeerInlineFoldedMap(benchmark::State &state) {
  SStockBenchSet &sbs = StockBenchSet();
  size_t i = 0;
  for (auto _ : state) {
    // The result of find needs no check against end(), since the names searched are the very keys
    // inserted.
    Ptr<CResource> pres = sbs.sbs_mapInline.find(sbs.sbs_astrNames[i])->second;
    benchmark::DoNotOptimize(pres.ptr_pso);
    if (++i == sbs.sbs_astrNames.size()) i = 0;
  }
}
BENCHMARK(BM_StockPeerInlineFoldedMap);

}  // namespace
