// Reading files through the file layer against the plain tools: a 64 MiB
// disk file in 64 KiB pieces (CStream::Open_t "rU" against fread), and every
// entry of a 2000-entry deflated archive (the zip file system against
// libzip's zip_fread). Both warm in the page cache.
#include "bench/Runner/BenchGoals.h"
#include "Engine/Files/Archives/ZipFileSystem.h"
#include "Engine/Files/FileSystems/FilePaths.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Files/Tests/Archives/ZipTestUtil.h"
#include "Engine/Base/Log/Exception.h"
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>
#ifdef VIMO_HAVE_LIBZIP
#include <zip.h>
#endif

namespace {

#define BENCH_FILE_SIZE (64 << 20)
// The file size must stay a whole multiple of the piece: both read loops count up to
// BENCH_FILE_SIZE in steps of BENCH_PIECE, 1,024 reads here, and an uneven size would ask for
// bytes past the end.
#define BENCH_PIECE (64 << 10)
#define BENCH_ENTRIES 2000

constexpr SBenchGoal _abgFiles[] = {
  {"disk file in 64 KiB pieces ÷ fread", "BM_DiskFile_CStream", "BM_DiskFile_fread", 1.2},
  {"every entry of a 2,000-entry archive ÷ libzip", "BM_Archive_ZipFileSystem", "BM_Archive_libzip", 1.3},
};
BENCH_GOALS(_abgFiles);

struct SBenchFiles {
  std::string bf_strRoot;
  std::vector<std::string> bf_astrEntries;
  SBenchFiles() {
    // mkdtemp writes the folder's final name over the six X's, so the template must be a writable
    // array.
    char achTemplate[] = "/tmp/VimoFileBenchXXXXXX";
    bf_strRoot = std::string(mkdtemp(achTemplate)) + "/";
    filSetRootFolder(bf_strRoot.c_str());
    filStartup();
    // The disk file: varied bytes.
    std::string strData(BENCH_FILE_SIZE, '\0');
    // The seed is fixed, so the bytes are the same in each run. The top byte is taken because the
    // low bits of such a generator repeat after short cycles; the first step gives 1015568748,
    // whose top byte is 60.
    uint32_t ul = 1;
    for (char &ch : strData) {
      ul = ul * 1664525u + 1013904223u;
      ch = (char)(ul >> 24);
    }
    std::filesystem::create_directories(bf_strRoot + "Content/Bench");
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete before a benchmark opens it.
    std::ofstream(bf_strRoot + "Content/Bench/Big.bin", std::ios::binary) << strData;
    // The archive: text-like entries of about 2.6 KB, 5 MiB in all.
    std::vector<SZipTestEntry> azte;
    for (int i = 0; i < BENCH_ENTRIES; i++) {
      // Whole lines of at most 20 characters are added until 2,600 is reached, so an entry ends up
      // between 2,600 and 2,619 bytes.
      std::string strText;
      while (strText.size() < 2600) strText += "entry " + std::to_string(i) + " line " + std::to_string(strText.size() * 31 % 977) + "\n";
      const std::string strName = "Content/Bench/Entries/E" + std::to_string(i) + ".txt";
      azte.push_back({strName, strText});
      bf_astrEntries.push_back(strName);
    }
    std::ofstream(bf_strRoot + "Content/Bench/Entries.gro", std::ios::binary) << MakeZip(azte);
    filLoadGroupFiles("Content/Bench/");
  }
  ~SBenchFiles() { std::filesystem::remove_all(bf_strRoot); }
};

// Built on the first call and shared by the benchmarks here; the folder is removed when the static
// is destroyed at exit.
SBenchFiles &Files(void) {
  static SBenchFiles bf;
  return bf;
}

void BM_DiskFile_CStream(benchmark::State &state) {
  // Called ahead of the timed loop so that building the files is not measured.
  Files();
  std::vector<char> ach(BENCH_PIECE);
  for (auto _ : state) {
    CStream strm;
    CExceptionContext ec;
    strm.Open_t(ec, "Content/Bench/Big.bin", "rU");
    for (SLONG sl = 0; sl < BENCH_FILE_SIZE; sl += BENCH_PIECE) strm.Read_t(ec, ach.data(), BENCH_PIECE);
    if (ec.HasException()) state.SkipWithError(ec.GetText());
    benchmark::DoNotOptimize(ach.data());
  }
  state.SetBytesProcessed(state.iterations() * (int64_t)BENCH_FILE_SIZE);
}
BENCHMARK(BM_DiskFile_CStream)->Unit(benchmark::kMillisecond);

void BM_DiskFile_fread(benchmark::State &state) {
  const std::string strPath = Files().bf_strRoot + "Content/Bench/Big.bin";
  std::vector<char> ach(BENCH_PIECE);
  for (auto _ : state) {
    FILE *pf = fopen(strPath.c_str(), "rb");
    for (SLONG sl = 0; sl < BENCH_FILE_SIZE; sl += BENCH_PIECE) {
      if (fread(ach.data(), 1, BENCH_PIECE, pf) != BENCH_PIECE) state.SkipWithError("short read");
    }
    fclose(pf);
    benchmark::DoNotOptimize(ach.data());
  }
  state.SetBytesProcessed(state.iterations() * (int64_t)BENCH_FILE_SIZE);
}
BENCHMARK(BM_DiskFile_fread)->Unit(benchmark::kMillisecond);

void BM_Archive_ZipFileSystem(benchmark::State &state) {
  SBenchFiles &bf = Files();
  // Reads take an entry's whole size at once, so the buffer must hold the largest: 2,619 bytes
  // against 65,536 here.
  std::vector<char> ach(1 << 16);
  for (auto _ : state) {
    for (const std::string &strName : bf.bf_astrEntries) {
      CStream strm;
      CExceptionContext ec;
      strm.Open_t(ec, strName.c_str(), "rU");
      strm.Read_t(ec, ach.data(), strm.GetSize());
      if (ec.HasException()) state.SkipWithError(ec.GetText());
    }
    benchmark::DoNotOptimize(ach.data());
  }
}
BENCHMARK(BM_Archive_ZipFileSystem)->Unit(benchmark::kMillisecond);

#ifdef VIMO_HAVE_LIBZIP
void BM_Archive_libzip(benchmark::State &state) {
  SBenchFiles &bf = Files();
  std::vector<char> ach(1 << 16);
  int iError = 0;
  // Opened once, outside the timing, just as filLoadGroupFiles runs ahead of the loop for the
  // engine.
  zip_t *pzip = zip_open((bf.bf_strRoot + "Content/Bench/Entries.gro").c_str(), ZIP_RDONLY, &iError);
  if (pzip == nullptr) {
    state.SkipWithError("zip_open failed");
    return;
  }
  for (auto _ : state) {
    for (const std::string &strName : bf.bf_astrEntries) {
      zip_stat_t zs;
      zip_stat(pzip, strName.c_str(), 0, &zs);
      zip_file_t *pzf = zip_fopen(pzip, strName.c_str(), 0);
      // The null test comes first so that zip_fread never gets a null entry. zip_fread returns -1
      // on failure, hence the signed comparison.
      if (pzf == nullptr || zip_fread(pzf, ach.data(), zs.size) != (zip_int64_t)zs.size) state.SkipWithError("read");
      if (pzf != nullptr) zip_fclose(pzf);
    }
    benchmark::DoNotOptimize(ach.data());
  }
  zip_close(pzip);
}
BENCHMARK(BM_Archive_libzip)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
