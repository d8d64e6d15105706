#pragma once
// The match notices under test: a text effect configuration of the test's
// own given to the time-left and frags-left records of the database every
// HUD uses (taken back when the holder goes), and the texts a queue shows.

#include "Game/Hud/Core/HudElementParams.h"
#include "Game/Hud/Elements/Match/FragsCounterHudElement.h"
#include "Game/Hud/Elements/Match/PlayerDeathHudElement.h"
#include "Game/Hud/Elements/Match/TimeRemainHudElement.h"
#include "Game/Hud/TextEffects/TextEffectConfigs.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include <string>
#include <vector>

class CMatchNoticeConfig {
public:
  Ptr<CTextEffectConfiguration> mnc_ptfxc;

  CMatchNoticeConfig() {
    mnc_ptfxc = new (mdTypeOf<CTextEffectConfiguration>()) CTextEffectConfiguration;
    for (CHudElementParams *phep : Records()) {
      if (auto *ptrhep = dynamic_cast<CTimeRemainHudElementParams *>(phep)) ptrhep->trhep_ptfxcMessage = mnc_ptfxc;
      if (auto *pfchep = dynamic_cast<CFragsCounterHudElementParams *>(phep)) pfchep->fchep_ptfxcMessage = mnc_ptfxc;
    }
  }
  ~CMatchNoticeConfig() {
    for (CHudElementParams *phep : Records()) {
      if (auto *ptrhep = dynamic_cast<CTimeRemainHudElementParams *>(phep)) ptrhep->trhep_ptfxcMessage = nullptr;
      if (auto *pfchep = dynamic_cast<CFragsCounterHudElementParams *>(phep)) pfchep->fchep_ptfxcMessage = nullptr;
    }
  }
  CMatchNoticeConfig(const CMatchNoticeConfig &) = delete;
  CMatchNoticeConfig &operator=(const CMatchNoticeConfig &) = delete;

private:
  static std::vector<CHudElementParams *> Records(void) {
    std::vector<CHudElementParams *> aphep;
    CDynamicContainer<CHudElementParams> *pc = hudGetParamsList();
    for (INDEX i = 0; i < pc->Count(); i++) aphep.push_back((*pc)[i]);
    return aphep;
  }
};

// The texts of the queue, in its order.
inline std::vector<std::string> QueuedTexts(const CTextQueue &tq) {
  std::vector<std::string> astr;
  for (INDEX i = 0; i < tq.tq_cTexts.Count(); i++) astr.push_back(tq.tq_cTexts[i]->tiq_strText.ConstData());
  return astr;
}

// The messages of the death list, oldest first.
inline std::vector<std::string> DeathTexts(const CPlayerDeathHudElement &pdhe) {
  std::vector<std::string> astr;
  for (INDEX i = 0; i < pdhe.pdhe_apdPlayersDeaths.Count(); i++) {
    astr.push_back(pdhe.pdhe_apdPlayersDeaths[i].pd_strMessage.ConstData());
  }
  return astr;
}
