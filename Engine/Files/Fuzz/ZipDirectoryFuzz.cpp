// Fuzz entry of the archive directory reader: the input is mounted as a
// ".gro" archive, and every entry it yields is opened and read whole.

#include "Engine/Files/Archives/ZipFileSystem.h"
#include "Engine/Files/Streams/MemStream.h"
#include "Engine/Base/Log/Exception.h"
#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  if (ctData > 4 * 1024 * 1024) return 0;
  static bool bStarted = false;
  if (!bStarted) {
    filStartup();
    bStarted = true;
  }
  CStream *pstrm = new CStream();
  pstrm->CreateMemoryStream();
  CExceptionContext ec;
  if (ctData > 0) pstrm->Write_t(ec, pubData, (SLONG)ctData);
  pstrm->SetPos_t(ec, 0);
  const char *strName = "Content/Fuzz.gro";
  zipMountStreams(&pstrm, &strName, 1);
  std::vector<UBYTE> aubEntry;
  for (INDEX i = 0; i < filGetZipEntryCount(); i++) {
    CStreamImp *pimp = nullptr;
    CZipFileSystemImp zfs;
    CExceptionContext ecEntry;
    if (!zfs.Open_t(ecEntry, filGetZipEntryName(i), "r", pimp) || pimp == nullptr) continue;
    CStream strmEntry;
    strmEntry.SetImp(pimp);
    // Declared sizes are bounded at mounting; read at most a few megabytes.
    const SLONG slSize = strmEntry.GetSize() < (1 << 22) ? strmEntry.GetSize() : (1 << 22);
    aubEntry.resize((size_t)slSize + 1);
    if (slSize > 0) strmEntry.Read_t(ecEntry, aubEntry.data(), slSize);
  }
  filFreeMountedArchives();
  delete pstrm;
  return 0;
}
