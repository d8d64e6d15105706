#pragma once
// The local player of a running single-player game in the test world, its
// HUD made from a database of the test's own: the default records and the
// assistant-count gauge's. The game's queue of states and the player's
// assistant messages are the test's to fill and read; everything goes back
// afterwards.

#include "Game/Tests/Player/World/PlayerWorldSupport.h"
#include "Game/Tests/Project/FixedTimeGame.h"
#include "Game/Hud/Core/HudElementParams.h"
#include "Game/Hud/Core/HudEntity.h"
#include "Game/Hud/Elements/Messages/MessagesHudElement.h"
#include "Game/Hud/Elements/Messages/OrvantaSimpleHudElement.h"
#include "Game/Player/Inventory/OrvantaMessageData.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/States/MenuState.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include <cmath>
#include <vector>

class MessagesWorldFixture : public PlayerWorldFixture {
protected:
  CProjectInstance *mwf_ppiSaved = nullptr;
  CFixedTimeGame *mwf_pgame = nullptr;
  CPlayerPuppetEntity *mwf_ppup = nullptr;
  CVQ1MessagesHudElement *mwf_pvq1he = nullptr;
  COrvantaSimpleHudElement *mwf_pose = nullptr;

  void SetUp(void) override {
    PlayerWorldFixture::SetUp();
    mwf_ppiSaved = prjGetProjectInstance();
    mwf_pgame = new CFixedTimeGame;
    prjSetProjectInstance(mwf_pgame);
    SetGameType(GT_SINGLEPLAYER);
    // A database of the test's own, so that what it sets stays here.
    hudSetElementsParamsDatabase(nullptr);
    COrvantaSimpleHudElementParams *posep =
      memNewTypedObject<COrvantaSimpleHudElementParams>(mdTypeOf<COrvantaSimpleHudElementParams>());
    hudNewConfig(posep->shep_hhtcTextCfg);
    hudNewConfig(posep->shep_hhicIconCfg);
    hudGetParamsList()->Add(posep);
    mwf_ppup = AddLocalPlayer();
    ASSERT_NE(mwf_ppup, nullptr);
    mwf_pvq1he = mwf_ppup->en_pheVQ1MessagesHudElement;
    ASSERT_NE(mwf_pvq1he, nullptr);
    ASSERT_NE(mwf_pvq1he->GetParams(), nullptr);
    CHUD *phud = mwf_ppup->en_hhudHeadUpDisplay.Get();
    ASSERT_NE(phud, nullptr);
    mwf_pose = dynamic_cast<COrvantaSimpleHudElement *>(phud->FindElement(IDENT("COrvantaSimpleHudElement")));
    ASSERT_NE(mwf_pose, nullptr);
  }
  void TearDown(void) override {
    hudSetElementsParamsDatabase(nullptr);
    PlayerWorldFixture::TearDown();
    prjSetProjectInstance(mwf_ppiSaved);
    delete mwf_pgame;
  }
  void SetGameType(INDEX iGameType) {
    mwf_pgame->pi_pppParams->sgp_gtGameType = (EGameType)iGameType;
    piw_pgie->en_gamGameParams.sgp_gtGameType = (EGameType)iGameType;
  }
  // The game's time moves on by the seconds.
  void Pass(DOUBLE dSeconds) {
    plf_sim.sim_tmCurrent += Time{(SQUAD)std::llround(dSeconds * (DOUBLE)TIM_ONESECOND)};
  }
  COrvantaMessageHolder &Messages(void) { return mwf_ppup->en_piPlayerInventory.pi_nmh; }
  // A message with a text, of the category.
  static Ptr<COrvantaMessageData> NewMessage(OrvantaMessageCategory omc = NMC_HINT) {
    Ptr<COrvantaMessageData> pnmd(new (mdTypeOf<COrvantaMessageData>()) COrvantaMessageData);
    pnmd->nmd_nmcCategory = omc;
    pnmd->nmd_ptrText = new (mdTypeOf<CTextResource>()) CTextResource;
    pnmd->nmd_ptrText->tr_str = "Title\nBody";
    return pnmd;
  }
  // The player now holds the message, read or not.
  void Hold(const Ptr<COrvantaMessageData> &pnmd, BOOL bRead) {
    OrvantaMessagePath nmp;
    ASSERT_TRUE(Messages().AddMessage(pnmd.Get(), nmp, bRead));
  }
  // The menu states queued in the game, in order.
  std::vector<CMenuState *> QueuedMenus(void) {
    std::vector<CMenuState *> apms;
    CJorrStateQueue &jsq = mwf_pgame->pi_jsqStates;
    for (CJorrState *pjs = jsq.GetNextQueued(nullptr); pjs != nullptr; pjs = jsq.GetNextQueued(pjs)) {
      if (CMenuState *pms = dynamic_cast<CMenuState *>(pjs)) apms.push_back(pms);
    }
    return apms;
  }
  void ForgetQueuedMenus(void) {
    for (CMenuState *pms : QueuedMenus()) mwf_pgame->pi_jsqStates.RemoveQueued(pms);
  }
};
