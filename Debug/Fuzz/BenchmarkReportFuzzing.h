#pragma once
// What the benchmark report's fuzz entry does with one input, shared with
// the test that runs it on seeds: the bytes become a run's measures (five
// section sums of 8 bytes, then frame times of 4 bytes each) and the report
// is formatted. Whatever the numbers, the text has the report's form: empty
// without frames, else its head and the frame count.

#include "Debug/Testing/Benchmark.h"
#include "Debug/Testing/BenchmarkReport.h"
#include "Engine/Base/Fuzz/FuzzSupport.h"
#include <cstring>
#include <string>
#include <vector>

inline void dbgFuzzBenchmarkReport(const uint8_t *pubData, size_t ctBytes) {
  SBenchmarkMeasures bm;
  size_t i = 0;
  for (INDEX iSection = 0; iSection < PRF_FRAMESECTIONS && i + 8 <= ctBytes; iSection++, i += 8) {
    memcpy(&bm.bm_asqSectionTicks[iSection], pubData + i, 8);
  }
  if (i + 8 <= ctBytes) {
    memcpy(&bm.bm_sqRunTicks, pubData + i, 8);
    i += 8;
  }
  for (; i + 4 <= ctBytes; i += 4) {
    FLOAT f;
    memcpy(&f, pubData + i, 4);
    bm.bm_afFrameSeconds.push_back(f);
  }
  const SBenchmarkMeasures bmOld = bmkGetMeasures();
  bmkSetMeasures(bm);
  const std::string str = bmkFormatResults().ConstData();
  bmkSetMeasures(bmOld);
  if (bm.bm_afFrameSeconds.empty()) {
    FUZZ_CHECK(str.empty());
    return;
  }
  FUZZ_CHECK(str.rfind("\n- benchmark results -\n\n Duration: ", 0) == 0);
  FUZZ_CHECK(str.find(" seconds (" + std::to_string(bm.bm_afFrameSeconds.size()) + " frames)\n") != std::string::npos);
  FUZZ_CHECK(str.find(" Sections: AI=") != std::string::npos);
  FUZZ_CHECK(str.back() == '\n');
}

// Measures of real runs: steady frames, and two frames with peaks.
inline std::vector<std::string> dbgBenchmarkReportSeeds(void) {
  auto Seed = [](const std::vector<SQUAD> &asq, const std::vector<FLOAT> &af) {
    std::string str((const char *)asq.data(), asq.size() * 8);
    str.append((const char *)af.data(), af.size() * 4);
    return str;
  };
  return {Seed({100, 200, 300, 400, 500, 1500}, std::vector<FLOAT>(10, 0.016f)),
          Seed({0, 0, 0, 0, 0, 0}, {0.0f, 0.0f}),
          Seed({1000000, 0, 5, 0, 7, 99}, {0.1f, 0.001f, 0.05f})};
}
