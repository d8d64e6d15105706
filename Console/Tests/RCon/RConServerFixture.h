#pragma once
// A running remote-console server for the tests, over a fresh file root (the
// histories and favourites it loads and saves stay there), with helpers to
// queue a client's messages and read what the server sent back.

#include "Console/RCon/RConLocalProtocol.h"
#include "Console/RCon/RConMessage.h"
#include "Console/RCon/RConServer.h"
#include "Console/RCon/RConSession.h"
#include "Engine/Files/FileSystems/FilePaths.h"
#include "Engine/Files/Streams/TextFileIO.h"
#include "Engine/Files/Tests/FileTestRoot.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

// A message as the tests look at it: the type and what followed it.
struct SRctReceived {
  INDEX rr_iType = -1;
  CRConMessage *rr_prcm = nullptr;  // positioned after the type
};

class CRConServerFixture : public ::testing::Test {
protected:
  CFileTestRoot rsf_ftr;
  CString rsf_strUserBefore;
  CLocalRConServerProtocol *rsf_plprot = nullptr;
  std::vector<CRConMessage *> rsf_aprcmReceived;

  void SetUp(void) override {
    ASSERT_EQ(CRConServer::Get(), nullptr);
    rsf_strUserBefore = filGetUserDataFolder();
    filSetUserDataFolder(rsf_ftr.Path("User").c_str());
    rconStartServer();
    ASSERT_NE(CRConServer::Get(), nullptr);
  }
  void TearDown(void) override {
    for (CRConMessage *prcm : rsf_aprcmReceived) delete prcm;
    if (rconGetLocalServerProtocol() != nullptr) rconStopLocalServerProtocol();
    rconStopServer();
    filSetUserDataFolder(rsf_strUserBefore);
  }

  // The in-process protocol with one session of its own.
  CRConSession *AddLocalSession(void) {
    if (rconGetLocalServerProtocol() == nullptr) rconStartLocalServerProtocol();
    rsf_plprot = rconGetLocalServerProtocol();
    CRConSession *prcs = new CRConLocalSession;
    rsf_plprot->AddSession(prcs);
    return prcs;
  }

  static void QueueIndexMessage(CRConSession *prcs, INDEX iType, std::initializer_list<INDEX> aiFields = {}) {
    CRConMessage rcm;
    rcm.WriteIndex(iType);
    for (INDEX i : aiFields) rcm.WriteIndex(i);
    prcs->QueueForServer(rcm);
  }
  static void QueueTextMessage(CRConSession *prcs, INDEX iType, const char *strText, INDEX iRequest = -2) {
    CRConMessage rcm;
    rcm.WriteIndex(iType);
    rcm.WriteString(strText);
    if (iRequest != -2) rcm.WriteIndex(iRequest);
    prcs->QueueForServer(rcm);
  }

  // Everything the session's client got, types in order; RMT_CONOUTPUT
  // only when bConsole.
  std::vector<SRctReceived> Received(CRConSession *prcs, BOOL bConsole = FALSE) {
    std::vector<SRctReceived> arr;
    for (;;) {
      CRConMessage *prcm = new CRConMessage;
      if (!prcs->FetchForClient(*prcm)) {
        delete prcm;
        break;
      }
      rsf_aprcmReceived.push_back(prcm);
      SRctReceived rr;
      rr.rr_iType = prcm->ReadIndex();
      rr.rr_prcm = prcm;
      if (rr.rr_iType == RMT_CONOUTPUT && !bConsole) continue;
      arr.push_back(rr);
    }
    return arr;
  }
  // The texts of the console lines the client got.
  std::vector<std::string> ConsoleLines(CRConSession *prcs) {
    std::vector<std::string> astr;
    for (SRctReceived &rr : Received(prcs, TRUE)) {
      if (rr.rr_iType != RMT_CONOUTPUT) continue;
      rr.rr_prcm->ReadIndex();
      astr.push_back(rr.rr_prcm->ReadString().ConstData());
    }
    return astr;
  }
};
