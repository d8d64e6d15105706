// Fuzz entry of a movie's subtitle set: any bytes as both the subtitles and
// the credits beside a movie, drawn and fired at any time
// (MovieSubtitlesFuzzing.h).

#include "Game/Fuzz/Movies/MovieSubtitlesFuzzing.h"
#include "Engine/Files/Fuzz/FuzzFiles.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  fuzzQuietLog();
  if (fuzzSeedFolder() == nullptr) return 0;
  fuzzWriteSeed("MovieSubtitlesFuzz", "lines-events-caption", msfFuzzSeed());
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctBytes) {
  if (ctBytes > 64 * 1024) return 0;
  fuzzDeclareEngine();
  fuzzWriteFolderFile(FUZZ_FOLDER "0.srt", pubData, ctBytes);
  fuzzWriteFolderFile(FUZZ_FOLDER "0.crt", pubData, ctBytes);
  FUZZ_CHECK(msfFuzzMovieSubtitles(FUZZ_FOLDER "Movie/0.ogv"));
  fuzzForgetFiles();
  return 0;
}
