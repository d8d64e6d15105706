#pragma once
// Shared by the libFuzzer entry points: a quiet log, a scratch folder for the
// run, and the check that stops a run when a property does not hold.

#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Tests/TempFolder.h"
#include <cstdio>
#include <cstdlib>
#include <string>

// A broken property is a finding: say which and stop, as a crash would.
#define FUZZ_CHECK(condition)                                                       \
  do {                                                                              \
    if (!(condition)) {                                                             \
      fprintf(stderr, "%s:%d: property does not hold: %s\n", __FILE__, __LINE__, #condition); \
      abort();                                                                      \
    }                                                                               \
  } while (0)

// The standard output channels are switched off: the inputs are meant to
// make errors, and printing each one would slow the run to a crawl.
inline void fuzzQuietLog(void) {
  static bool bDone = false;
  if (bDone) return;
  bDone = true;
  conSetChannelMask(LCH_STDOUT_INFO, 0);
  conSetChannelMask(LCH_STDOUT, 0);
}

// A folder of this process's own, removed at exit.
inline const std::string &fuzzScratchFolder(void) {
  static CTempFolder tf("VimoFuzz");
  return tf.tf_strPath;
}

// Writes bytes to a file of the scratch folder; its full path.
inline std::string fuzzWriteFile(const char *strName, const void *pvData, size_t ctBytes) {
  const std::string strPath = fuzzScratchFolder() + "/" + strName;
  FILE *pf = fopen(strPath.c_str(), "wb");
  if (pf == nullptr) abort();
  if (ctBytes > 0 && fwrite(pvData, 1, ctBytes, pf) != ctBytes) abort();
  fclose(pf);
  return strPath;
}
