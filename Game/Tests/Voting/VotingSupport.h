#pragma once
// For the tests of votes and administration: a server's game with a voting
// entity, a real-time clock the test moves, and a network that notes the
// clients it kicks and knows their addresses.

#include "Game/Tests/Rules/GameInfoSupport.h"
#include "Game/Rules/Voting/VotingInfoEntity.h"
#include "Game/Project/GameConstants.h"
#include "Network/NetworkConstants.h"
#include "Engine/Base/Time/Time.h"

class CVotingNetwork : public CGitNetwork {
public:
  std::vector<INDEX> vn_aiKicked;
  void KickClient(INDEX iClient) override { vn_aiKicked.push_back(iClient); }
  CString GetClientAddress(INDEX iClient) const override {
    return CString::PrintF("10.0.0.%1:25600", iClient);
  }
};

class VotingFixture : public GameInfoFixture {
protected:
  static inline Time vf_tmReal{(SQUAD)1000 << 32};
  CVotingNetwork vf_net;
  CVotingInfoEntity *vf_pvie = nullptr;
  CString vf_strDisabled;
  CString vf_strBans;
  FLOAT vf_fThreshold = 0;

  static Time RealNow(void) { return vf_tmReal; }
  void SetUp(void) override {
    GameInfoFixture::SetUp();
    vf_strDisabled = prj_strDisabledVoteTypes;
    vf_strBans = ser_strBanList;
    vf_fThreshold = prj_fVotePercentageToPass;
    prj_strDisabledVoteTypes = "";
    ser_strBanList = "";
    timSetRealTimeSource(RealNow);
    netSetNetworkInterface(&vf_net);
    vf_pvie = new (mdTypeOf<CVotingInfoEntity>()) CVotingInfoEntity;
    wldAddEntity(vf_pvie);
    vf_pvie->OnCreate(nullptr);
    gi_pgie->en_henVotingInfoEntity = vf_pvie;
  }
  void TearDown(void) override {
    timSetRealTimeSource(nullptr);
    prj_strDisabledVoteTypes = vf_strDisabled;
    ser_strBanList = vf_strBans;
    prj_fVotePercentageToPass = vf_fThreshold;
    GameInfoFixture::TearDown();
  }
  // Moves real time on and steps the voting entity.
  void AdvanceReal(FLOAT fSeconds) {
    vf_tmReal = vf_tmReal + Time{(SQUAD)((double)fSeconds * (double)TIM_ONESECOND)};
    vf_pvie->OnStep();
  }
  INDEX NextMapRequests(void) { return ecf_game.GetSimulation()->sim_ctNextMapRequests; }
};
