// The program on the sample level without a window, as `make run` starts
// it windowless: no input is captured, yet the single-player game has its
// player, whom the brain boots on the first chapter, "Start", where the
// level's script finds a living puppet standing. The player looks at the
// level's switch ahead of the start: its use prompt shows, and using it
// runs the level's script, which adds a line to the player's log, gives the
// player the hint of the message holder beside the switch and shows a text
// on its screen; the switch also takes the player over for a second, in
// which it puts its weapons away and draws them again. Stepping into the cold area right of the start, the
// player starts to freeze. The player's holder is the one the assistant
// shows; the level's info file names the level's message, which the signed
// content gives it, and the start message goes in too. The run logs no error and no warning. The
// program runs in this process, as Vimo does, on the sample content and key
// of this build, under SDL's offscreen driver.
#include "Game/Tests/ProgramOGL/ProgramRun.h"
#include "Game/Hud/Core/HudEntity.h"
#include "Game/Hud/Elements/Messages/MessagesHudElement.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Game/Player/Inventory/OrvantaMessageData.h"
#include "Game/Player/Inventory/PlayerInventory.h"
#include "Game/Instance/ProjectInstance.h"
#include "Engine/Base/Text/Patterns/FirstLine.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Game/LevelLogic/Logic/Holders/VQ1MessageHolderEntity.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Rendering/Text/TextQueue.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// What the test saw of the player's view and HUD during the run.
std::string spt_strUsePrompt;
bool spt_bUsed = false;
bool spt_bLogLine = false;
bool spt_bHint = false;
bool spt_bText = false;
// The frames since the player stepped into the cold area (0: not yet), and
// how frozen it became at most (the next chapter's start takes it out of the
// cold again, where it thaws).
int spt_ctColdFrames = 0;
float spt_fFreezing = 0.0f;
// The player's holder was the active one; the texts of the level's message
// paths and of the start message's.
bool spt_bPlayersHolderActive = false;
std::vector<std::string> spt_astrLevelMessages;
std::vector<std::string> spt_astrStartMessages;

std::vector<std::string> MessageTexts(const COrvantaMessageHolder &nmh, const COrvantaMessagePaths &anmp) {
  std::vector<std::string> astr;
  for (INDEX i = 0; i < anmp.Count(); i++) {
    const COrvantaMessage2 *pnm = nmh.GetMessage(anmp[i].nmp_ntTheme, anmp[i].nmp_iMessageIndex);
    astr.push_back(pnm != nullptr ? strFirstLine(pnm->nm_nmdMessage->nmd_ptrText->tr_str).ConstData() : "");
  }
  return astr;
}

// Once the player is there: the sources the assistant's browser reads.
void ReadAssistantSources(CPlayerPuppetEntity *ppup) {
  CProjectInstance *ppi = prjGetProjectInstance();
  if (ppi == nullptr || ppi->GetSimulation() == nullptr) return;
  COrvantaMessageHolder *pnmh = ppi->GetActiveOrvantaMessageHolder();
  spt_bPlayersHolderActive = pnmh == &ppup->en_piPlayerInventory.pi_nmh;
  COrvantaMessagePaths anmp;
  pnmh->AddLevelMessages(ppi->GetSimulation()->GetWorldFileName(), anmp);
  spt_astrLevelMessages = MessageTexts(*pnmh, anmp);
  anmp.PopAll();
  pnmh->AddStartMessage(TRUE, anmp);
  spt_astrStartMessages = MessageTexts(*pnmh, anmp);
}

CPlayerPuppetEntity *OnlyPlayer(void) {
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  CGameInfoEntity *pgie = pwie != nullptr ? pwie->en_henGameInfoEntity.Get() : nullptr;
  return pgie != nullptr ? pgie->GetOnlyPlayerPuppet() : nullptr;
}

// Whether the player holds the hint of the level's message holder.
bool HasTheHoldersHint(CPlayerPuppetEntity *ppup) {
  CWorld *pwo = wldGetCurrentWorld();
  if (pwo == nullptr) return false;
  for (INDEX i = 0; i < pwo->wo_cenEntities.Count(); i++) {
    const CVQ1MessageHolderEntity *pen = dynamic_cast<const CVQ1MessageHolderEntity *>(pwo->wo_cenEntities[i]);
    const COrvantaMessageData *pnmd = pen != nullptr ? pen->en_pomdMessage.Get() : nullptr;
    if (pnmd != nullptr && ppup->en_piPlayerInventory.HasOrvantaMessage(pnmd, pnmd->nmd_nmcCategory)) return true;
  }
  return false;
}

// Once the prompt shows, the player uses what it looks at, as the use key
// does; afterwards the HUD's log is watched for the script's line.
void OnFrame(void *) {
  CPlayerPuppetEntity *ppup = OnlyPlayer();
  // The player acts once it has gone on from the loading screen.
  if (ppup == nullptr || prg::LoadingScreenUp()) return;
  if (spt_astrLevelMessages.empty()) ReadAssistantSources(ppup);
  const CVQ1MessagesHudElement *pvq1he = ppup->en_pheVQ1MessagesHudElement;
  if (!spt_bUsed && pvq1he != nullptr && pvq1he->he_strUseMessage.ConstData()[0] != 0) {
    spt_strUsePrompt = pvq1he->he_strUseMessage.ConstData();
    if (CPlayerBrainEntity *pbr = dynamic_cast<CPlayerBrainEntity *>(ppup->en_henBrain.Get())) {
      pbr->OnUse();
      spt_bUsed = true;
    }
  }
  if (spt_bUsed && HasTheHoldersHint(ppup)) spt_bHint = true;
  // Once the script has answered the use, the player steps into the cold
  // area right of the start and stays there.
  if (spt_bLogLine && spt_ctColdFrames == 0) {
    ppup->Teleport(QuatVect(Quaternion::Identity(), Vector3f(6.0f, 0.0f, -2.0f)), FALSE);
    spt_ctColdFrames = 1;
  } else if (spt_ctColdFrames > 0) {
    spt_ctColdFrames++;
    spt_fFreezing = std::max(spt_fFreezing, ppup->en_fFreezingRatio);
  }
  if (const CTextQueue *ptq = ppup->en_htqTextQueue) {
    for (INDEX i = 0; i < ptq->tq_cTexts.Count(); i++) {
      if (ptq->tq_cTexts[i]->tiq_strText == "The switch is on") spt_bText = true;
    }
  }
  const CHUD *phud = ppup->en_hhudHeadUpDisplay.Get();
  if (phud == nullptr) return;
  for (INDEX i = 0; i < phud->hud_ahllLogLines.Count(); i++) {
    if (phud->hud_ahllLogLines[i].hll_strLine == "Sample level: the switch was used") spt_bLogLine = true;
  }
}

TEST(ProgramSamplePlayer, AWindowlessRunBootsThePlayerAtTheFirstChaptersStartWhereItUsesTheSwitch) {
  char strFolder[] = "/tmp/VimoSamplePlayerXXXXXX";
  ASSERT_NE(mkdtemp(strFolder), nullptr);
  prg::RunProgram(strFolder, "SamplePlayer",
                  "+level Content/BrovikVimo/Levels/Sample/Sample.wld +windowless 1 +maxfpsinactive 60"
                  " +sys_iQuitAfterFrames 420",
                  OnFrame);
  const std::string strLog = prg::ReadFile(std::string(strFolder) + "/SamplePlayer.log");
  const size_t iStart = strLog.find("Start started");
  const size_t iPlayer = strLog.find("Sample level: player at the chapter's start");
  ASSERT_NE(iStart, std::string::npos) << strLog;
  ASSERT_NE(iPlayer, std::string::npos) << strLog;
  // The prompt names the bound use keys before its text.
  const std::string strToUse = " to Use";
  ASSERT_GT(spt_strUsePrompt.size(), strToUse.size()) << spt_strUsePrompt;
  EXPECT_EQ(spt_strUsePrompt.substr(spt_strUsePrompt.size() - strToUse.size()), strToUse) << spt_strUsePrompt;
  EXPECT_EQ(spt_strUsePrompt.find('%'), std::string::npos) << spt_strUsePrompt;
  EXPECT_TRUE(spt_bUsed);
  EXPECT_NE(strLog.find("Sample level: switch used"), std::string::npos) << strLog;
  // The switch also started the player's automatic actions: weapons away
  // for a second, then drawn again.
  EXPECT_NE(strLog.find("Sample level: the player drew its weapon again"), std::string::npos) << strLog;
  EXPECT_TRUE(spt_bLogLine);
  EXPECT_TRUE(spt_bHint);
  EXPECT_TRUE(spt_bText);
  EXPECT_TRUE(spt_bPlayersHolderActive);
  EXPECT_EQ(spt_astrLevelMessages, std::vector<std::string>{"The sample level"});
  EXPECT_EQ(spt_astrStartMessages, std::vector<std::string>{"Your assistant"});
  // Freezing takes its time (30 s by default); a few frames in the cold
  // already show.
  ASSERT_GT(spt_ctColdFrames, 10);
  EXPECT_GT(spt_fFreezing, 0.0f);
  EXPECT_LT(spt_fFreezing, 1.0f);
  EXPECT_EQ(strLog.find("ERR:"), std::string::npos) << strLog;
  EXPECT_EQ(strLog.find("WRN:"), std::string::npos) << strLog;
  std::error_code ec;
  std::filesystem::remove_all(strFolder, ec);
}

}  // namespace
