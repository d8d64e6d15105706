// The local player in a world uses a switch the way a player does: looking
// at it shows the use prompt with the key bound to use, pressing that key
// goes through the player controller to the brain, the switch is triggered,
// and the level script waiting for that writes a line in the HUD's log.

#include "Game/Tests/Player/Aim/AimWorldSupport.h"
#include "Game/Hud/Core/HudEntity.h"
#include "Game/Hud/Elements/Messages/MessagesHudElement.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Profile/PlayerProfile.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Puppet/PuppetView.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Game/LevelLogic/Logic/Holders/VQ1MessageHolderEntity.h"
#include "Game/WorldObjects/MovingBrushes/MovingBrushEntity.h"
#include "Game/WorldObjects/Switches/SwitchEntity.h"
#include "Game/Player/Inventory/OrvantaMessageData.h"
#include "Engine/Files/Resources/Resource.h"
#include "Engine/Input/Bindings/InputBindings.h"
#include "Engine/Input/Controllers/PlayerController.h"
#include "Engine/Input/Devices/InputDevices.h"
#include "Engine/Input/Tests/FakeInputDevices.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Scripting/ScriptingDomain.h"
#include "Engine/World/Worlds/World.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The keyboard is the device in use, with Use bound to "E".
class PlayerUseWorld : public AimWorldFixture {
protected:
  CKbdMouseInputDevice puw_kmdNames;
  fid::CNamedFakeDevice puw_kbd{"Keyboard+Mouse", puw_kmdNames, fid::IsKeyboardDigital};
  std::vector<CInputDevice *> puw_apidSaved;
  INDEX puw_iSavedDevice = -1;

  void SetUp(void) override {
    AimWorldFixture::SetUp();
    // The device list is global: what is in it steps aside for the test.
    for (INDEX i = 0; i < inpGetDeviceCount(); i++) puw_apidSaved.push_back(inpGetDevice(i));
    for (size_t i = puw_apidSaved.size(); i-- > 0;) {
      if (puw_apidSaved[i] != nullptr) inpUnregisterDevice(puw_apidSaved[i]);
    }
    inpRegisterDevice(&puw_kbd);
    puw_iSavedDevice = prjCurrentInputDevice;
    prjCurrentInputDevice = inpFindDevice("Keyboard+Mouse");
    awf_pp.po_poOptions.po_pibBindings->BindControl("Keyboard+Mouse", "E", IDENT("plcmdUse"));
  }
  void TearDown(void) override {
    puw_kbd.ClearControls();
    for (INDEX i = 0; i < 2; i++) inpPollDevices();
    inpUnregisterDevice(&puw_kbd);
    for (CInputDevice *pid : puw_apidSaved) {
      if (pid != nullptr) inpRegisterDevice(pid);
    }
    prjCurrentInputDevice = puw_iSavedDevice;
    AimWorldFixture::TearDown();
  }
  // One frame of the player's input with the key held or let go.
  void InputFrame(CPlayerController &pc, BOOL bUseHeld) {
    puw_kbd.Set("E", bUseHeld ? 1.0f : 0.0f);
    inpPollDevices();
    CInputBindings &ib = *awf_pp.po_poOptions.po_pibBindings;
    ib.UpdateCommandValues();
    pc.HandleNormalActions(ib);
  }
  // One press of the use key, then the key let go.
  void PressUse(CPlayerController &pc) {
    InputFrame(pc, TRUE);
    InputFrame(pc, FALSE);
  }
  // Runs the chunk in the world's scripts with the player as "player" and
  // the switch as "lever".
  void RunLevelScript(CVQ1SwitchEntity *penSwitch, const char *strChunk) {
    CScriptInterface *psi = ecf_pwo->wo_psdScripting->sd_psiScriptInterface;
    ASSERT_NE(psi, nullptr);
    CStaticStackArray<SScriptVariable> asv;
    asv.Push().sv_idName = IDENT("player");
    asv[0].sv_vntValue = CVariant::FromHandle(CMetaHandle(awf_ppup, awf_ppup->mdGetDataType()));
    asv.Push().sv_idName = IDENT("lever");
    asv[1].sv_vntValue = CVariant::FromHandle(CMetaHandle(penSwitch, penSwitch->mdGetDataType()));
    ASSERT_TRUE(psi->RunChunkWithVariables(strChunk, &asv, 0)) << strChunk;
  }
  static CVQ1SwitchEntity *NewSwitch(void) {
    CVQ1SwitchEntity *penSwitch = new (mdTypeOf<CVQ1SwitchEntity>()) CVQ1SwitchEntity;
    wldAddEntity(penSwitch);
    penSwitch->en_bUsable = TRUE;
    return penSwitch;
  }
};

}  // namespace

TEST_F(PlayerUseWorld, ThePlayerSeesTheUsePromptUsesTheSwitchAndTheLevelScriptLogsIt) {
  CVQ1SwitchEntity *penSwitch = NewSwitch();
  PlacePanel(penSwitch, 1.5f);
  // The level's logic waits for the switch and tells the one who used it.
  RunLevelScript(penSwitch,
                 "RunAsync(function()\n"
                 "  local ev = Wait(Event(lever.VQ1Trigger))\n"
                 "  if ev:GetCaused() == player then player:AddLogMessage('Gate opens') end\n"
                 "end)\n");
  CHUD *phud = awf_ppup->en_hhudHeadUpDisplay.Get();
  ASSERT_NE(phud, nullptr);
  const INDEX ctLines = phud->hud_ahllLogLines.Count();

  // The player's steps look at it: the prompt names the bound key.
  Ticks(1);
  EXPECT_EQ(awf_pbr->en_henEntityHitWithViewRay.Get(), penSwitch);
  EXPECT_NEAR(awf_pbr->en_fHitDistanceFromView, 1.5f, 1e-3f);
  EXPECT_STREQ(awf_pvq1he->he_strUseMessage.ConstData(), "E to Use");
  EXPECT_EQ(awf_pvq1he->he_tmUseEnd.value, prjGetCurrentTime().value + TIM_ONESECOND / 2);
  EXPECT_EQ(awf_pbr->en_henUsableEntity.Get(), penSwitch);
  EXPECT_EQ(phud->hud_ahllLogLines.Count(), ctLines);

  // The key is pressed: the brain uses the switch.
  CPlayerController pc;
  pc.plc_iLocalPlayer = PLAYER_INDEX_LOCAL;
  ASSERT_EQ(pc.GetBrain(), awf_pbr);
  InputFrame(pc, TRUE);
  EXPECT_TRUE(awf_pbr->en_bUsedSuccess);
  Ticks(1);
  InputFrame(pc, FALSE);
  ASSERT_EQ(phud->hud_ahllLogLines.Count(), ctLines + 1);
  const CHudLogLine &hll = phud->hud_ahllLogLines[ctLines];
  EXPECT_STREQ(hll.hll_strLine.ConstData(), "Gate opens");
  EXPECT_EQ(hll.hll_tmAdded.value, hll.hll_tmRefreshed.value);
  // The script has run to its end: a second use logs nothing more.
  InputFrame(pc, TRUE);
  Ticks(1);
  EXPECT_EQ(phud->hud_ahllLogLines.Count(), ctLines + 1);
}

TEST_F(PlayerUseWorld, ADoorIsUsedThroughItsSwitchAndAMessageHolderGivesItsMessageToOpenAfterTheNotice) {
  CPlayerController pc;
  pc.plc_iLocalPlayer = PLAYER_INDEX_LOCAL;
  CHUD *phud = awf_ppup->en_hhudHeadUpDisplay.Get();
  ASSERT_NE(phud, nullptr);
  const INDEX ctLines = phud->hud_ahllLogLines.Count();

  // A door moved by a switch elsewhere: the door's prompt uses the switch.
  CVQ1SwitchEntity *penSwitch = NewSwitch();
  CVQ1MovingBrushEntity *penDoor = new (mdTypeOf<CVQ1MovingBrushEntity>()) CVQ1MovingBrushEntity;
  wldAddEntity(penDoor);
  penDoor->en_henSwitch = penSwitch;
  PlacePanel(penDoor, 1.5f);
  RunLevelScript(penSwitch, "RunAsync(function() Wait(Event(lever.VQ1Trigger)) player:AddLogMessage('Door moves') end)\n");
  Ticks(1);
  EXPECT_STREQ(awf_pvq1he->he_strUseMessage.ConstData(), "E to Use");
  PressUse(pc);
  EXPECT_TRUE(awf_pbr->en_bUsedSuccess);
  Ticks(1);
  ASSERT_EQ(phud->hud_ahllLogLines.Count(), ctLines + 1);
  EXPECT_STREQ(phud->hud_ahllLogLines[ctLines].hll_strLine.ConstData(), "Door moves");

  // A message holder 3 m away, reachable from 5 m.
  RemovePanels();
  Ptr<COrvantaMessageData> pnmd(new (mdTypeOf<COrvantaMessageData>()) COrvantaMessageData);
  pnmd->nmd_nmcCategory = NMC_HINT;
  pnmd->nmd_ptrText = new (mdTypeOf<CTextResource>()) CTextResource;
  pnmd->nmd_ptrText->tr_str = "Title\nBody";
  CVQ1MessageHolderEntity *penHolder = new (mdTypeOf<CVQ1MessageHolderEntity>()) CVQ1MessageHolderEntity;
  wldAddEntity(penHolder);
  penHolder->en_pomdMessage = pnmd;
  penHolder->en_fDistance = 5.0f;
  PlacePanel(penHolder, 3.0f);
  Ticks(1);
  EXPECT_STREQ(awf_pvq1he->he_strUseMessage.ConstData(), "E to Analyze");
  PressUse(pc);
  EXPECT_TRUE(awf_pbr->en_bUsedSuccess);
  EXPECT_TRUE(awf_ppup->en_piPlayerInventory.HasOrvantaMessage(pnmd.Get(), NMC_HINT));
  EXPECT_EQ(awf_pvq1he->he_pnmdOpenAfterAnalyzing.Get(), pnmd.Get());
  EXPECT_EQ(awf_pvq1he->he_tmAnalyzeEnd.value, prjGetCurrentTime().value + 2 * TIM_ONESECOND);
  // Held now, it is not offered again: the prompt is not renewed.
  const Time tmUseEnd = awf_pvq1he->he_tmUseEnd;
  Ticks(1);
  EXPECT_EQ(awf_pvq1he->he_tmUseEnd.value, tmUseEnd.value);
}
