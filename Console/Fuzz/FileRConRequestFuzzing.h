#pragma once
// Any bytes as a shared-folder client's request file, taken by its session's
// step: the file is always gone afterwards, at most one message reaches the
// server's queue, it holds exactly the file's bytes, and reading its fields
// as the server would ends without a crash or a hang.

#include "Console/SharedFolder/FileRConServerProtocol.h"
#include "Console/SharedFolder/RConFileLock.h"
#include "Console/RCon/RConMessage.h"
#include "Engine/Base/Fuzz/FuzzSupport.h"
#include "Engine/Files/FileSystems/FilePaths.h"
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

// The folder is the one under the program's current root folder.
inline void rcffuzzRequestFile(const uint8_t *pubData, size_t ctSize) {
  const std::string strFolder = std::string(filGetRootFolder().ConstData()) + RCF_FOLDER;
  std::filesystem::create_directories(strFolder);
  const std::string strRequest = strFolder + "Fuzz_C2S.rcon";
  FILE *pf = fopen(strRequest.c_str(), "wb");
  FUZZ_CHECK(pf != nullptr);
  if (ctSize > 0) FUZZ_CHECK(fwrite(pubData, 1, ctSize, pf) == ctSize);
  fclose(pf);

  // The session is listed without binding a history: no server runs here.
  CFileRConServerProtocol fsp;
  CFileRConSession *pfrcs = new CFileRConSession(IDENT("Fuzz"));
  fsp.rcsp_crcsSessions.Add(pfrcs);
  pfrcs->Step(&fsp);
  FUZZ_CHECK(!std::filesystem::exists(strRequest));
  FUZZ_CHECK(!std::filesystem::exists(strFolder + "MutexLocked.rcon"));

  INDEX ctMessages = 0;
  CRConMessage rcm;
  while (pfrcs->FetchForServer(rcm)) {
    ctMessages++;
    FUZZ_CHECK(ctSize > 0 && ctSize <= (size_t)RCF_MAX_MESSAGE_SIZE);
    FUZZ_CHECK(rcm.GetSize() == (SLONG)ctSize && rcm.GetPos() == 0);
    // The fields as the dispatch reads them: each read takes at least one
    // byte or ends the message.
    rcm.ReadIndex();
    for (INDEX i = 0; i < 64 && rcm.GetBytesLeft() > 0; i++) {
      const SLONG slBefore = rcm.GetBytesLeft();
      if (i & 1) {
        rcm.ReadString();
      } else {
        rcm.ReadIndex();
      }
      if (rcm.GetBytesLeft() >= slBefore) break;
    }
  }
  FUZZ_CHECK(ctMessages <= 1);
  fsp.rcsp_crcsSessions.Remove(pfrcs);
  delete pfrcs;
}
