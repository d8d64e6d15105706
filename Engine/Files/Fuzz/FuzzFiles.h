#pragma once
// Shared by the entry points that read whole files: the engine's types
// declared as the program declares them, and a folder of files in memory,
// "Content/Fuzz/", that each input fills (several files, split at a marker),
// so that what a file refers to comes from the input too. The stock forgets
// every file after each input, so that one input never sees another's.

#include "Engine/Base/Fuzz/FuzzSupport.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/FileSystems/MemoryFileSystem.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Files/Resources/CoreFileTypes.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Files/Stock/ResourceTasks.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <vector>

#define FUZZ_FOLDER "Content/Fuzz/"
// Splits an input into files; seeds put it between the files they hold.
#define FUZZ_FILE_MARKER "#VIMO-FILE#"

// The program's modules with their types: the core, the script binding, the
// engine (worlds, macros, grids) and the game project.
// Asked on every input: freeing the stock may take a module's file with it.
inline void fuzzDeclareEngine(void) {
  static bool bStarted = false;
  if (!bStarted) {
    fuzzQuietLog();
    filStartup();
  }
  mdDeclareBuiltinTypes();
  if (modFindModule("Core") == nullptr) modDeclareCoreModule("Core");
  for (const char *strModule : {"ScriptLua", "Engine", "Input", "BrovikVimo_Project"}) {
    if (modFindModule(strModule) == nullptr) mdDeclareModule(strModule);
  }
  if (!bStarted) resRegisterCoreFileTypes();
  bStarted = true;
}

inline CMemoryFileSystemImp &fuzzFolder(void) {
  static CMemoryFileSystemImp *pfs = nullptr;
  if (pfs == nullptr) {
    pfs = new CMemoryFileSystemImp(FUZZ_FOLDER);
    filRegisterFileSystem(pfs);
  }
  return *pfs;
}

// Writes a file of the folder (a plain file: no layers are added).
inline void fuzzWriteFolderFile(const std::string &strName, const void *pvData, size_t ctBytes) {
  fuzzFolder();
  CStream strm;
  CExceptionContext ec;
  strm.Open_t(ec, strName.c_str(), "w");
  if (!ec.HasException() && ctBytes > 0) strm.Write_t(ec, pvData, (SLONG)ctBytes);
  if (!ec.HasException()) strm.Finish_t(ec);
  FUZZ_CHECK(!ec.HasException());
}

// Empties the folder and fills it from the input: part i becomes the file
// "Content/Fuzz/<i><extension>". The names, in order.
inline std::vector<std::string> fuzzFillFolder(const uint8_t *pubData, size_t ctBytes, const char *strExtension,
                                               size_t ctMaxFiles = 8) {
  CMemoryFileSystemImp &fs = fuzzFolder();
  while (fs.mfs_apmfFiles.Count() > 0) {
    CExceptionContext ec;
    FUZZ_CHECK(fs.Delete_t(ec, fs.mfs_apmfFiles[0]->mf_strName));
  }
  const std::string strAll((const char *)pubData, ctBytes);
  const std::string strMarker(FUZZ_FILE_MARKER);
  std::vector<std::string> astrNames;
  for (size_t iStart = 0; astrNames.size() < ctMaxFiles;) {
    size_t iEnd = strAll.find(strMarker, iStart);
    if (iEnd == std::string::npos || astrNames.size() + 1 == ctMaxFiles) iEnd = strAll.size();
    const std::string strName = FUZZ_FOLDER + std::to_string(astrNames.size()) + strExtension;
    fuzzWriteFolderFile(strName, strAll.data() + iStart, iEnd - iStart);
    astrNames.push_back(strName);
    if (iEnd == strAll.size()) break;
    iStart = iEnd + strMarker.size();
  }
  return astrNames;
}

// What an input left in the stock goes, and the tasks it left run.
inline void fuzzForgetFiles(void) {
  resRunPendingResourceTasks();
  resFreeAllStock();
  resRunPendingResourceTasks();
}

// With VIMO_FUZZ_SEEDS naming a folder, an entry point that makes its seeds
// with the engine's own writers writes them to <folder>/<entry>/ and the
// process ends (scripts/fuzz-seeds.py runs each so).
inline const char *fuzzSeedFolder(void) { return getenv("VIMO_FUZZ_SEEDS"); }

inline void fuzzWriteSeed(const char *strEntry, const std::string &strName, const std::string &strBytes) {
  const std::string strFolder = std::string(fuzzSeedFolder()) + "/" + strEntry;
  mkdir(fuzzSeedFolder(), 0755);
  mkdir(strFolder.c_str(), 0755);
  FILE *pf = fopen((strFolder + "/" + strName).c_str(), "wb");
  FUZZ_CHECK(pf != nullptr);
  FUZZ_CHECK(fwrite(strBytes.data(), 1, strBytes.size(), pf) == strBytes.size());
  fclose(pf);
}

// The bytes of a stream from its start.
inline std::string fuzzStreamBytes(CStream &strm) {
  CExceptionContext ec;
  std::string str((size_t)strm.GetSize(), '\0');
  strm.SetPos_t(ec, 0);
  if (!str.empty()) strm.Read_t(ec, str.data(), (SLONG)str.size());
  FUZZ_CHECK(!ec.HasException());
  return str;
}

// Reads a stream as its readers do, checking what a stream promises: a peek
// gives the bytes a read then gives, a seek lands where it says, and the
// whole read twice gives the same bytes (to its end, where the checksums a
// layer carries are checked). Streams over the bound are read in part.
inline void fuzzReadWholeStream(CStream &strm, SLONG slBound = 16 << 20) {
  const SLONG slSize = strm.GetSize();
  FUZZ_CHECK(slSize >= 0);
  CExceptionContext ec;
  char achPeek[8] = {}, achRead[8] = {};
  const SLONG slStart = slSize < 8 ? slSize : 8;
  if (slStart > 0) {
    strm.Peek_t(ec, achPeek, slStart);
    FUZZ_CHECK(ec.HasException() || strm.GetPos() == 0);
    if (!ec.HasException()) strm.Read_t(ec, achRead, slStart);
    if (!ec.HasException()) FUZZ_CHECK(memcmp(achPeek, achRead, (size_t)slStart) == 0 && strm.GetPos() == slStart);
  }
  if (slSize > slBound) return;
  std::string astrWhole[2];
  for (std::string &strWhole : astrWhole) {
    CExceptionContext ecWhole;
    strm.SetPos_t(ecWhole, slSize / 2);
    if (!ecWhole.HasException()) FUZZ_CHECK(strm.GetPos() == slSize / 2);
    strm.SetPos_t(ecWhole, 0);
    char achChunk[4096];
    for (SLONG slLeft = slSize; slLeft > 0 && !ecWhole.HasException();) {
      const SLONG slRead = slLeft < (SLONG)sizeof(achChunk) ? slLeft : (SLONG)sizeof(achChunk);
      strm.Read_t(ecWhole, achChunk, slRead);
      if (!ecWhole.HasException()) strWhole.append(achChunk, (size_t)slRead);
      slLeft -= slRead;
    }
    if (ecWhole.HasException()) return;
  }
  FUZZ_CHECK(astrWhole[0] == astrWhole[1]);
  if (slStart > 0 && !ec.HasException()) FUZZ_CHECK(memcmp(astrWhole[0].data(), achRead, (size_t)slStart) == 0);
}

// Obtains the first file of the folder through the stock, as a level's file
// is obtained: the files it names come from the folder. Then forgets them.
inline void fuzzObtainFirstFile(const std::vector<std::string> &astrNames) {
  if (!astrNames.empty()) {
    CExceptionContext ec;
    resObtainResourceFile_t(ec, astrNames[0].c_str(), 0);
  }
  fuzzForgetFiles();
}
