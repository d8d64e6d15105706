#pragma once
// The in-game console against a running remote-console server with its
// in-process protocol, over a fresh user folder, on a real-time clock the
// test sets. Command lines that begin with "igct" are taken by a handler of
// the fixture, which keeps them; the console's settings are put back after.

#include "Console/GameConsole.h"
#include "Console/Clients/RConClientProtocol.h"
#include "Console/Tests/Clients/ClientTestSupport.h"
#include "Console/ConsoleConstants.h"
#include "Console/ConsoleFilters.h"
#include "Console/InGame/GameConsoleVariables.h"
#include "Console/RConCommandHandlers.h"
#include "Console/RCon/RConLocalProtocol.h"
#include "Console/RCon/RConMessage.h"
#include "Console/RCon/RConServer.h"
#include "Console/RCon/RConSession.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Core/Startup/MainLoop.h"
#include "Engine/Files/FileSystems/FilePaths.h"
#include "Engine/Files/Streams/TextFileIO.h"
#include "Engine/Files/Tests/FileTestRoot.h"
#include "Engine/Rendering/Text/Font.h"
#include "Engine/Rendering/Text/FontInstance.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

inline Time gcf_tmNow = {1000 * TIM_ONESECOND};
inline std::vector<std::string> gcf_astrRun;

class GameConsoleFixture : public ::testing::Test {
protected:
  CFileTestRoot gcf_ftr;
  CString gcf_strUserBefore;
  INDEX gcf_iLastLines = con_iLastLines;
  FLOAT gcf_fHeightRatio = con_fHeightRatio;
  FLOAT gcf_fStay = con_fLastLinesStayTime;
  FLOAT gcf_fFade = con_fLastLinesFadeTime;
  CString gcf_strMainFilter = con_strMainFilter;
  CString gcf_strLastLinesFilter = con_strLastLinesFilter;
  BOOL gcf_bFiltering = con_bFiltering;
  CFontInstance gcf_fi;
  std::unique_ptr<clt::CProtocolNames> gcf_ppn;

  static Time Clock(void) { return gcf_tmNow; }
  static INDEX TakeTestLines(const char *strLine) {
    if (!strHasPrefix(strLine, "igct")) return 0;
    gcf_astrRun.push_back(strLine);
    return 1;
  }

  void SetUp(void) override {
    ASSERT_EQ(CRConServer::Get(), nullptr);
    // Lines are recorded for the console whose owner is the current instance.
    ASSERT_EQ(sysGetCurrentInstance(), nullptr);
    gcf_strUserBefore = filGetUserDataFolder();
    filSetUserDataFolder(gcf_ftr.Path("User").c_str());
    gcf_tmNow = {1000 * TIM_ONESECOND};
    timSetRealTimeSource(Clock);
    gcf_astrRun.clear();
    rconStartServer();
    rconStartLocalServerProtocol();
    gcf_ppn = std::make_unique<clt::CProtocolNames>();
    rconAddCommandHandler(TakeTestLines);
    gcf_fi.SetFont(fntCreateBuiltInFont());
  }
  void TearDown(void) override {
    rconRemoveCommandHandler(TakeTestLines);
    gcf_ppn.reset();
    rconStopLocalServerProtocol();
    rconStopServer();
    filSetUserDataFolder(gcf_strUserBefore);
    timSetRealTimeSource(nullptr);
    con_iLastLines = gcf_iLastLines;
    con_fHeightRatio = gcf_fHeightRatio;
    con_fLastLinesStayTime = gcf_fStay;
    con_fLastLinesFadeTime = gcf_fFade;
    con_strMainFilter = gcf_strMainFilter;
    con_strLastLinesFilter = gcf_strLastLinesFilter;
    con_bFiltering = gcf_bFiltering;
    conUpdateFilters();
  }

  static void SetSeconds(FLOAT fSeconds) { gcf_tmNow = Time{1000 * TIM_ONESECOND} + timFromSeconds(fSeconds); }
  // The server's session of the console.
  static CRConSession *ServerSession(void) {
    CLocalRConServerProtocol *plprot = rconGetLocalServerProtocol();
    return plprot != nullptr ? plprot->GetSession(0) : nullptr;
  }
  // The server handles what the console sent, the console what came back.
  static void Exchange(CGameConsole &gc) {
    for (INDEX i = 0; i < 2; i++) {
      rconStepServer();
      gc.gc_rccClient.Update();
    }
  }
  static std::string ServerLine(void) {
    CRConSession *prcs = ServerSession();
    return prcs != nullptr ? std::string(prcs->rcs_rciwInput.GetString().ConstData()) : std::string("<none>");
  }
  static std::string MirrorLine(const CGameConsole &gc) {
    return std::string(gc.gc_igcConsole.igc_ilInput.GetString().ConstData());
  }
};
