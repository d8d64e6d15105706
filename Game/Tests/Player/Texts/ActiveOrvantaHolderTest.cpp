// Which holder the assistant shows and the player's messages go to: the
// local player's own in single player, else the project instance's, made
// when it has no themes.

#include "Game/Tests/Player/AutoActions/AutoActionSupport.h"
#include "Game/Player/Fuzz/OrvantaMessageFiles.h"
#include "Game/Player/Inventory/PlayerInventory.h"
#include "Engine/Input/Controllers/PlayerController.h"
#include "Network/Interfaces/NetworkInterface.h"
#include "Network/NetworkState.h"
#include <gtest/gtest.h>

namespace {

// Plays a demo, and nothing else.
class CAohDemoInterface : public CNetworkInterface {
public:
  BOOL IsPlayingDemo(void) const override { return TRUE; }
};

class ActiveOrvantaHolder : public PlayerAutoActionFixture {
protected:
  CPlayerPuppetEntity *aoh_ppup = nullptr;
  void SetUp(void) override {
    PlayerAutoActionFixture::SetUp();
    aoh_ppup = AddLocalPlayer();
    ASSERT_NE(aoh_ppup, nullptr);
    CPlayerController *ppc = new CPlayerController;
    ppc->plc_iLocalPlayer = PLAYER_INDEX_LOCAL;
    paf_pgame->pi_picController = ppc;
  }
  void TearDown(void) override {
    netSetNetworkInterface(nullptr);
    delete paf_pgame->pi_picController;
    paf_pgame->pi_picController = nullptr;
    PlayerAutoActionFixture::TearDown();
  }
};

TEST_F(ActiveOrvantaHolder, InSinglePlayerItIsTheLocalPlayersOwnWhileThereIsOne) {
  EXPECT_EQ(paf_pgame->GetLocalPlayerPuppet(), aoh_ppup);
  EXPECT_EQ(paf_pgame->GetActiveOrvantaMessageHolder(), &aoh_ppup->en_piPlayerInventory.pi_nmh);
  // A demo has no local player; nor has a controller that has not joined.
  CAohDemoInterface di;
  netSetNetworkInterface(&di);
  EXPECT_EQ(paf_pgame->GetLocalPlayerPuppet(), nullptr);
  EXPECT_EQ(paf_pgame->GetActiveOrvantaMessageHolder(), &paf_pgame->pi_nmhOrvantaMessages);
  netSetNetworkInterface(nullptr);
  static_cast<CPlayerController *>(paf_pgame->pi_picController)->plc_iLocalPlayer = -1;
  EXPECT_EQ(paf_pgame->GetLocalPlayerPuppet(), nullptr);
  EXPECT_EQ(paf_pgame->GetActiveOrvantaMessageHolder(), &paf_pgame->pi_nmhOrvantaMessages);
}

TEST_F(ActiveOrvantaHolder, OtherwiseItIsTheInstancesOwnMadeOnFirstUseAndThePlayersMessagesGoThere) {
  SetGameType(GT_COOPERATIVE);
  // Its messages handed over, the instance's holder has no themes.
  paf_pgame->pi_nmhOrvantaMessages.Clear();
  COrvantaMessageHolder *pnmh = paf_pgame->GetActiveOrvantaMessageHolder();
  ASSERT_EQ(pnmh, &paf_pgame->pi_nmhOrvantaMessages);
  ASSERT_EQ(pnmh->nmh_antThemes.Count(), NMH_THEME_COUNT);
  EXPECT_EQ(pnmh->nmh_iMessageCreateAge, 1);
  // The local player's message is where the assistant and the HUD read.
  const Ptr<COrvantaMessageData> pnmd = nmhNewMessage(NMC_HINT, "Hint\nUse it.");
  aoh_ppup->ReceiveOrvantaMessage(pnmd.Get(), 1);
  EXPECT_EQ(pnmh->nmh_antThemes[NT_HINTS].nt_anmMessages.Count(), 1);
  EXPECT_TRUE(pnmh->nmh_bNewMessages);
  EXPECT_TRUE(aoh_ppup->en_piPlayerInventory.HasOrvantaMessage(pnmd.Get(), NMC_HINT));
  EXPECT_EQ(aoh_ppup->en_piPlayerInventory.pi_nmh.nmh_antThemes[NT_HINTS].nt_anmMessages.Count(), 0);
  // Used again, the holder keeps what it has.
  EXPECT_EQ(paf_pgame->GetActiveOrvantaMessageHolder()->nmh_antThemes[NT_HINTS].nt_anmMessages.Count(), 1);
}

}  // namespace
