#pragma once
// Any bytes as a shared-folder message file: a client's request file taken
// by its session's step, or a server's reply file taken by the client. The
// file is always gone afterwards, at most one message is queued, it holds
// exactly the file's bytes, and reading its fields as the server would ends
// without a crash or a hang.

#include "Console/SharedFolder/FileRConClientProtocol.h"
#include "Console/SharedFolder/FileRConServerProtocol.h"
#include "Console/SharedFolder/RConFileLock.h"
#include "Console/RCon/RConMessage.h"
#include "Engine/Base/Fuzz/FuzzSupport.h"
#include "Engine/Files/FileSystems/FilePaths.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

// The engine as an entry needs it, made once: a quiet log, a scratch root
// folder, the files, the main thread and the core types.
inline void rcffuzzStartOnce(void) {
  static bool bReady = false;
  if (bReady) return;
  bReady = true;
  fuzzQuietLog();
  filSetRootFolder((fuzzScratchFolder() + "/").c_str());
  filStartup();
  thrRegisterMainThread();
  mdDeclareBuiltinTypes();
  mdDeclareModuleBlocks("Core");
}

// Whether a file of the shared folder is there.
inline bool rcffuzzExists(const char *strRelative) {
  return std::filesystem::exists(std::string(filGetRootFolder().ConstData()) + strRelative);
}

// The fields of a queued message as the dispatch reads them: each read
// takes at least one byte or ends the message.
inline void rcffuzzReadFields(CRConMessage &rcm) {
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

// The shared folder under the program's current root folder, made when
// missing, with the bytes as one file of it; the file's path.
inline std::string rcffuzzPutFile(const char *strName, const uint8_t *pubData, size_t ctSize) {
  const std::string strFolder = std::string(filGetRootFolder().ConstData()) + RCF_FOLDER;
  std::filesystem::create_directories(strFolder);
  const std::string strPath = strFolder + strName;
  FILE *pf = fopen(strPath.c_str(), "wb");
  FUZZ_CHECK(pf != nullptr);
  if (ctSize > 0) FUZZ_CHECK(fwrite(pubData, 1, ctSize, pf) == ctSize);
  fclose(pf);
  return strPath;
}

inline void rcffuzzRequestFile(const uint8_t *pubData, size_t ctSize) {
  const std::string strRequest = rcffuzzPutFile("Fuzz_C2S.rcon", pubData, ctSize);
  // The session is listed without binding a history: no server runs here.
  CFileRConServerProtocol fsp;
  CFileRConSession *pfrcs = new CFileRConSession(IDENT("Fuzz"));
  fsp.rcsp_crcsSessions.Add(pfrcs);
  pfrcs->Step(&fsp);
  FUZZ_CHECK(!std::filesystem::exists(strRequest));
  FUZZ_CHECK(!rcffuzzExists(RCF_FOLDER "MutexLocked.rcon"));

  INDEX ctMessages = 0;
  CRConMessage rcm;
  while (pfrcs->FetchForServer(rcm)) {
    ctMessages++;
    FUZZ_CHECK(ctSize > 0 && ctSize <= (size_t)RCF_MAX_MESSAGE_SIZE);
    FUZZ_CHECK(rcm.GetSize() == (SLONG)ctSize && rcm.GetPos() == 0);
    rcffuzzReadFields(rcm);
  }
  FUZZ_CHECK(ctMessages <= 1);
  fsp.rcsp_crcsSessions.Remove(pfrcs);
  delete pfrcs;
}

inline void rcffuzzReplyFile(const uint8_t *pubData, size_t ctSize) {
  const std::string strRoot = filGetRootFolder().ConstData();
  rcffuzzPutFile("ServerActive.rcon", nullptr, 0);
  CFileRConClientProtocol fcp;
  FUZZ_CHECK(fcp.Connect(strRoot.c_str(), IDENT("Fuzz")));
  // The server took the announcement and answered.
  std::filesystem::remove(strRoot + RCF_FOLDER "Fuzz_C2S.rcon");
  const std::string strReply = rcffuzzPutFile("Fuzz_S2C.rcon", pubData, ctSize);
  fcp.Update();
  FUZZ_CHECK(!std::filesystem::exists(strReply));
  FUZZ_CHECK(!rcffuzzExists(RCF_FOLDER "MutexLocked.rcon"));

  INDEX ctMessages = 0;
  CRConMessage rcm;
  while (fcp.Receive(rcm)) {
    ctMessages++;
    FUZZ_CHECK(ctSize > 0 && ctSize <= (size_t)RCF_MAX_MESSAGE_SIZE);
    FUZZ_CHECK(rcm.GetSize() == (SLONG)ctSize && rcm.GetPos() == 0);
    rcffuzzReadFields(rcm);
  }
  FUZZ_CHECK(ctMessages <= 1);
  std::filesystem::remove(strRoot + RCF_FOLDER "ServerActive.rcon");
  std::filesystem::remove(strRoot + RCF_FOLDER "NewClient.rcon");
}
