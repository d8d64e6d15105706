// A movie's subtitle set from outside bytes, as the fuzz entry point takes
// them: the seed, cut short and damaged byte by byte, drawn and fired at
// every time that matters.
#include "Game/Fuzz/Movies/MovieSubtitlesFuzzing.h"
#include "Engine/Sound/Tests/Resources/SoundContentFixture.h"
#include "Engine/Base/Tests/LogLines.h"
#include <gtest/gtest.h>

namespace {

class MovieSubtitleBytes : public SoundContentFixture {
protected:
  BOOL Run(const std::string &str) {
    WriteText("Temp/Movies/SubtitleBytes/Any.srt", str);
    WriteText("Temp/Movies/SubtitleBytes/Any.crt", str);
    return msfFuzzMovieSubtitles("Temp/Movies/SubtitleBytes/Data/Any.ogv");
  }
};

}  // namespace

TEST_F(MovieSubtitleBytes, AnySetDrawsAndFiresEachEventAtMostOnce) {
  CLogLines ll(LL_WARNING | LL_ERROR);
  const std::string strSeed = msfFuzzSeed();
  EXPECT_TRUE(Run(strSeed));
  EXPECT_TRUE(ll.Has("Bad event name detected in subtitles Temp/Movies/SubtitleBytes/Any.srt\n"));
  for (size_t ct : {(size_t)0, (size_t)3, strSeed.size() / 3, strSeed.size() / 2}) {
    EXPECT_TRUE(Run(strSeed.substr(0, ct))) << ct;
  }
  for (size_t i = 0; i < strSeed.size(); i += 2) {
    std::string strDamaged = strSeed;
    strDamaged[i] = (char)(strDamaged[i] ^ 0x5A);
    EXPECT_TRUE(Run(strDamaged)) << i;
  }
}
