// Filling the level list from 1,000 level information files and 20 episode
// files kept in a memory file system (a tmpfs root), against inih parsing
// the same files with ini_parse_string (goal: at most 1.0x). Both list the
// files, open each signed file through the engine's streams and read it
// whole; ours then reads its lines into the level and episode records, the
// peer hands the bytes to inih, whose handler keeps the same values.
//
//   ./VimoBench --benchmark_filter=LevelList

#include "bench/Runner/BenchGoals.h"
#include "Game/Loading/LevelInfoFiles.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Files/FileSystems/FileListing.h"
#include "Engine/Files/FileSystems/FilePaths.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Graphics/Tests/Movies/TestMovieEncoder.h"
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>
#if VIMO_BENCH_INIH
#include <ini.h>
#endif

namespace {

// Both benchmarks first call PrepareLevelFiles, which writes the signed files once per process
// into a fresh temporary folder and remembers whether that worked. Their timed loops then only
// read: one leaves all the work to lvlFillLevelList, the other lists, opens and parses the files
// itself. Each loop compares its number of records with the number written, so a run that lost
// files is reported as an error and not as a time. The inih half is built only where
// VIMO_BENCH_INIH is set.
constexpr SBenchGoal _abgLevelList[] = {
  {"level list of 1,000 level and 20 episode files ÷ inih", "BM_LevelListFill", "BM_LevelListInih", 1.0},
};
BENCH_GOALS(_abgLevelList);

#define LLB_EPISODES 20
#define LLB_LEVELS_PER_EPISODE 50

// Errors of all three stream calls gather in one context, which is read once at the end, after
// Finish_t, so a failure while finishing also counts.
bool WriteSigned(const std::string &strName, const std::string &strText) {
  CExceptionContext ec;
  CStream strm;
  strm.Open_t(ec, strName.c_str(), "wO");
  strm.Write_t(ec, strText.data(), (SLONG)strText.size());
  strm.Finish_t(ec);
  if (ec.HasException()) fprintf(stderr, "%s\n", ec.GetText());
  return !ec.HasException();
}

bool PrepareLevelFiles(void) {
  // The initialiser of a static local runs once, so the second benchmark reuses the files of the
  // first. A failure is kept as well: later calls return false without trying again.
  static const bool bReady = [] {
    const char *strBase = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    std::string strRoot = std::string(strBase) + "/VimoLevelListBenchXXXXXX";
    // mkdtemp replaces the six X characters inside strRoot itself, so the string names the real
    // folder only from here on.
    if (mkdtemp(strRoot.data()) == nullptr) return false;
    filSetRootFolder((strRoot + "/").c_str());
    filStartup();
    if (!RegisterTestMovieSigningKey(strRoot + "/UserData")) {
      fprintf(stderr, "no signing key\n");
      return false;
    }
    for (int iEpisode = 0; iEpisode < LLB_EPISODES; iEpisode++) {
      // Counting from 100 gives Episode100 to Episode119, names of equal length.
      const std::string strEpisode = "Episode" + std::to_string(100 + iEpisode);
      // An episode's file lies beside the folder of its levels: Episode100.nfo next to
      // Episode100/Level0.nfo.
      if (!WriteSigned(LVL_LEVELS_FOLDER + strEpisode + ".nfo",
                       "EPISODE\nNAME=\"" + strEpisode + "\"\nTHUMBNAIL=\"Content/Thumbs/" + strEpisode + ".tex\"\n")) {
        return false;
      }
      for (int iLevel = 0; iLevel < LLB_LEVELS_PER_EPISODE; iLevel++) {
        const std::string strLevel = "Level" + std::to_string(iLevel);
        // Level 7 of Episode100 gets the name "RORULevel.Episode100Level7=Level7", an ETA of
        // 00:17:00 and a bonus of 8. The remainders keep the minutes within 10 to 59 and the bonus
        // within 1 to 10, even with more levels per episode.
        const std::string strText = "LEVEL\nNAME=\"RORULevel." + strEpisode + strLevel + "=" + strLevel +
                                    "\"\nTHUMBNAIL=\"Content/Thumbs/" + strLevel + ".tex\"\nETA=\"00:" +
                                    std::to_string(10 + iLevel % 50) + ":00\"\nTIMEBONUSMUL=\"" +
                                    std::to_string(1 + iLevel % 10) + "\"\nMAP_TYPE=\"DM;COOP\"\n"
                                    "LOADING_SCREEN=\"Content/Screens/" + strLevel + ".tex\"\n"
                                    "INTRO_MOVIE=\"Content/Movies/Intro.ogv\"\nLOCKED=\"no\"\n";
        if (!WriteSigned(LVL_LEVELS_FOLDER + strEpisode + "/" + strLevel + ".nfo", strText)) return false;
      }
    }
    return true;
  }();
  return bReady;
}

void BM_LevelListFill(benchmark::State &state) {
  if (!PrepareLevelFiles()) {
    state.SkipWithError("the level files could not be written");
    return;
  }
  conSetChannelMask(LCH_STDOUT, 0);
  for (auto _ : state) {
    // Both arrays are made inside the loop, so each iteration starts empty and pays for its own
    // allocations.
    CStaticStackArray<SLevelInfo> ali;
    CStaticStackArray<SEpisodeInfo> aei;
    lvlFillLevelList(ali, aei);
    // 20 * 50 = 1,000 level records are expected; the episode records are not part of this number.
    if (ali.Count() != LLB_EPISODES * LLB_LEVELS_PER_EPISODE) state.SkipWithError("levels missing");
    benchmark::DoNotOptimize(ali.sa_pItems);
  }
}
BENCHMARK(BM_LevelListFill)->Unit(benchmark::kMillisecond);

#if VIMO_BENCH_INIH
// The peer's record: what the handler keeps of each file.
struct SIniLevel {
  std::string il_strFile, il_strName, il_strThumbnail, il_strEta, il_strBonus, il_strMapType, il_strScreen;
  // A list, because each INTRO_MOVIE line appends a value, while a repeated key of another kind
  // overwrites the earlier one.
  std::vector<std::string> il_astrIntro;
};

// The section name is ignored, as the files have no sections. inih takes a result of 0 as an
// error, so unknown keys also return 1.
int KeepValue(void *pvUser, const char *, const char *strName, const char *strValue) {
  SIniLevel &il = *(SIniLevel *)pvUser;
  // inih leaves the quotation marks in the value, and splits a line at its first equals sign, so
  // the second one in NAME stays in the text.
  if (strcmp(strName, "NAME") == 0) il.il_strName = strValue;
  else if (strcmp(strName, "THUMBNAIL") == 0) il.il_strThumbnail = strValue;
  else if (strcmp(strName, "ETA") == 0) il.il_strEta = strValue;
  else if (strcmp(strName, "TIMEBONUSMUL") == 0) il.il_strBonus = strValue;
  else if (strcmp(strName, "MAP_TYPE") == 0) il.il_strMapType = strValue;
  else if (strcmp(strName, "LOADING_SCREEN") == 0) il.il_strScreen = strValue;
  else if (strcmp(strName, "INTRO_MOVIE") == 0) il.il_astrIntro.push_back(strValue);
  return 1;
}

void BM_LevelListInih(benchmark::State &state) {
  if (!PrepareLevelFiles()) {
    state.SkipWithError("the level files could not be written");
    return;
  }
  for (auto _ : state) {
    CStaticStackArray<CString> astrAll, astrEpisodes;
    filListFiles(LVL_LEVELS_FOLDER, "*.nfo", astrAll);
    filFindFiles(astrEpisodes, LVL_LEVELS_FOLDER, "*.nfo");
    std::vector<SIniLevel> ail;
    ail.reserve((size_t)astrAll.Count());
    for (INDEX i = 0; i < astrAll.Count(); i++) {
      CExceptionContext ec;
      CStream strm;
      strm.Open_t(ec, astrAll[i], "r");
      std::string strText((size_t)strm.GetSize(), '\0');
      if (!strText.empty()) strm.Read_t(ec, strText.data(), (SLONG)strText.size());
      // A file that failed to open or to be read is dropped before it gets a record, which leaves
      // the count checked below short.
      if (ec.HasException()) continue;
      SIniLevel &il = ail.emplace_back();
      il.il_strFile = astrAll[i].ConstData();
      // inih needs the closing zero that c_str() supplies. The result is not looked at: the first
      // line, LEVEL or EPISODE, has no equals sign, which inih by default reports as an error line
      // while it parses on.
      ini_parse_string(strText.c_str(), KeepValue, &il);
    }
    // Episode files count here too: 20 * (50 + 1) = 1,020 records.
    if (ail.size() != (size_t)(LLB_EPISODES * (LLB_LEVELS_PER_EPISODE + 1))) state.SkipWithError("files missing");
    benchmark::DoNotOptimize(ail.data());
  }
}
BENCHMARK(BM_LevelListInih)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
