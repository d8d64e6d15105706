#pragma once
// The level, episode and player-model information readers on any bytes as
// a file under the levels folder: each gives a sound record or none, and
// never more than the file holds.

#include "Game/Loading/LevelInfoFiles.h"
#include "Engine/Base/Fuzz/FuzzSupport.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Files/FileSystems/FilePaths.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/Streams/Stream.h"
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

// Which reader takes the bytes.
enum EInfoFileReader { IFR_LEVEL, IFR_EPISODE, IFR_PLAYERMODEL };

// Writes the bytes as the file under the current root folder and reads them
// with the reader; checks what any record it gives must be.
inline void lvlfuzzReadInfoFile(EInfoFileReader ifr, const uint8_t *pubData, size_t ctSize) {
  const char *strFile = ifr == IFR_EPISODE ? LVL_LEVELS_FOLDER "Fuzz.nfo" : LVL_LEVELS_FOLDER "Fuzz/F.nfo";
  const std::string strPath = std::string(filGetRootFolder().ConstData()) + strFile;
  std::filesystem::create_directories(std::filesystem::path(strPath).parent_path());
  FILE *pf = fopen(strPath.c_str(), "wb");
  FUZZ_CHECK(pf != nullptr);
  if (ctSize > 0) FUZZ_CHECK(fwrite(pubData, 1, ctSize, pf) == ctSize);
  fclose(pf);

  CExceptionContext ec;
  CStream strm;
  // The reader opens these files as the game does; what it refuses to open
  // (a file of no bytes) is a refused file, as it is in the game.
  strm.Open_t(ec, strFile, "rU");
  if (ec.HasException()) return;
  // No value can be longer than the file.
  auto Fits = [ctSize](const CString &str) { return (size_t)str.Length() <= ctSize; };
  if (ifr == IFR_LEVEL) {
    SLevelInfo li;
    if (lvlReadLevelInfo(ec, strm, "Fuzz", li)) {
      FUZZ_CHECK(!ec.HasException());
      FUZZ_CHECK(strcmp(li.li_strWorldFileName, LVL_LEVELS_FOLDER "Fuzz/F.wld") == 0);
      FUZZ_CHECK((li.li_ulMapTypes & ~0x7UL) == 0);
      FUZZ_CHECK(std::isfinite(li.li_fModelDistance));
      FUZZ_CHECK(li.li_bLocked == 0 || li.li_bLocked == 1);
      FUZZ_CHECK(!li.li_bCustomLevel);
      FUZZ_CHECK(Fits(li.li_strEstimatedTime) || strcmp(li.li_strEstimatedTime, "00:00:00") == 0);
      FUZZ_CHECK(li.li_astrIntroMovies.Count() <= (INDEX)ctSize);
    }
  } else if (ifr == IFR_EPISODE) {
    SEpisodeInfo ei;
    if (lvlReadEpisodeInfo(ec, strm, ei)) {
      FUZZ_CHECK(!ec.HasException());
      FUZZ_CHECK(ei.ei_strName.Length() > 0 && Fits(ei.ei_strName));
      FUZZ_CHECK(strcmp(ei.ei_strInfoFileName, strFile) == 0);
    }
  } else {
    SPlayerModelInfo pmi;
    lvlReadPlayerModelInfo(ec, strm, pmi);
    FUZZ_CHECK(Fits(pmi.pmi_strFileName) && Fits(pmi.pmi_strDescription));
    FUZZ_CHECK(pmi.pmi_bMale == 0 || pmi.pmi_bMale == 1);
  }
}

// A fuzz entry's run: small inputs only, a quiet log and a scratch root.
inline int lvlfuzzRunEntry(EInfoFileReader ifr, const uint8_t *pubData, size_t ctSize) {
  if (ctSize > 4096) return 0;
  fuzzQuietLog();
  static const bool bRoot = [] {
    // The files are opened through the engine's file systems, as the game
    // opens them.
    filStartup();
    filSetRootFolder((fuzzScratchFolder() + "/").c_str());
    return true;
  }();
  (void)bRoot;
  lvlfuzzReadInfoFile(ifr, pubData, ctSize);
  return 0;
}
