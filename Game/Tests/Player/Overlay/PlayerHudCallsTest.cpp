// The HUD through the player's frame and commands, the cross-hair switch and
// the third-person view.
#include "Game/Tests/Rules/GameInfoSupport.h"
#include "Game/Hud/Core/HudEntity.h"
#include "Game/Input/ProjectInputCvars.h"
#include "Game/Menus/MenuFramework.h"
#include "Game/Player/Overlay/OverlaySettings.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Puppet/PuppetView.h"
#include "Game/Rules/GameInfo/Cheats.h"
#include "Game/Profile/ProfileOptionCvars.h"
#include "Game/Weapons/BaseWeaponEntity.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Input/Devices/InputDevice.h"
#include "Engine/Input/Devices/InputDevices.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Network/NetFunctionCaller.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Notes what the HUD asks of it.
class CNotingHudElement : public CHudElement {
public:
  // Points to a list owned by the fixture and shared by all elements, so the notes keep the order
  // of calls across them. It must be set before the HUD calls the element, because Note uses it
  // unchecked.
  std::vector<std::string> *nhe_pastrNotes = nullptr;
  std::string nhe_strName;
  // Joins the element's name and the call, so element "b" asked to prepare leaves "b.prepare".
  void Note(const std::string &str) { nhe_pastrNotes->push_back(nhe_strName + str); }
  void Step(void) override { Note(".step"); }
  void PrepareInView(void) override { Note(".prepare"); }
  INDEX Render(Vector2f *, FLOAT *) override {
    Note(".render");
    return 0;
  }
  BOOL RenderInView(void) override {
    Note(".inview");
    return TRUE;
  }
  void Reset(void) override { Note(".reset"); }
  void OnHudCommand(INDEX iCommand) override { Note(".command" + std::to_string(iCommand)); }
};

// Notes its first-person drawing and answers the cross-hair question.
class CNotingHandWeapon : public CBaseWeaponEntity {
public:
  // The same shared list as the HUD elements use. A weapon leaves just its name, once per draw
  // call.
  std::vector<std::string> *nhw_pastrNotes = nullptr;
  std::string nhw_strName;
  BOOL nhw_bCrosshair = TRUE;
  void AddRenderCommands(void) override { nhw_pastrNotes->push_back(nhw_strName); }
  BOOL CanShowCrosshair(void) override { return nhw_bCrosshair; }
};

// A device without controls, known only by its name.
class CNamedDevice : public CInputDevice {
public:
  CString nd_strName;
  explicit CNamedDevice(const char *strName) : nd_strName(strName) {}
  CString GetName(void) override { return nd_strName; }
  CString GetDisplayName(void) override { return nd_strName; }
  // With no controls the device has nothing to poll, and the control methods below only need fixed
  // answers.
  INDEX GetControlCount(void) override { return 0; }
  CString GetControlName(INDEX) override { return "<error>"; }
  CString GetControlDisplayName(INDEX) override { return "<error>"; }
  BOOL IsConnected(void) override { return TRUE; }
  void StartExclusiveMode(void) override {}
  void StopExclusiveMode(void) override {}
  void Poll(void) override {}
  void ClearControls(void) override {}
  void SetControlValue(INDEX, FLOAT) override {}
  FLOAT GetControlValue(INDEX) override { return 0.0f; }
};

class CMenusWithScreen : public CMenuFramework {
public:
  // Reports an open screen without one having to be built.
  BOOL IsAnyScreenOpen(void) override { return TRUE; }
};

// Gives the local player a HUD that holds just three noting elements. Tests call the player or its
// HUD and then take the notes, which show which elements were reached and in what order.
class PlayerHudCalls : public GameInfoFixture {
protected:
  CPlayerPuppetEntity *phc_ppup = nullptr;
  std::vector<std::string> phc_astrNotes;
  // The global settings are read when the fixture is constructed, before SetUp or a test can
  // change them, and TearDown writes them back so that later tests start from the same values.
  INDEX phc_iCheatsWas = cht_bEnableCheats;
  BOOL phc_bWeaponWas = hud_bShowWeapon;
  BOOL phc_bCrosshairWas = hud_bShowCrosshair;

  void SetUp(void) override {
    GameInfoFixture::SetUp();
    phc_ppup = NewPlayer(PLAYER_INDEX_LOCAL, "Ann", Vector3f(0, 0, 0));
    CHUD *phud = phc_ppup->en_hhudHeadUpDisplay.Get();
    ASSERT_NE(phud, nullptr);
    // The HUD's own elements must go first, or the indices used by Element would not match "a",
    // "b" and "c".
    phud->hud_cheHudElements.DeleteAll();
    // "a" is hidden, "c" also draws over a camera's view.
    for (const char *str : {"a", "b", "c"}) {
      // The type data is that of CHudElement, while the virtual calls still reach the noting
      // class.
      CNotingHudElement *phe = memNewTypedObject<CNotingHudElement>(mdTypeOf<CHudElement>());
      phe->nhe_strName = str;
      phe->nhe_pastrNotes = &phc_astrNotes;
      phe->he_bIsVisible = TRUE;
      phud->AddElement(phe);
    }
    Element(0)->he_bIsVisible = FALSE;
    Element(2)->he_hcrmRenderOnCamera = HCRM_RENDER_IN_CAMERA_DRAWPORT;
  }
  void TearDown(void) override {
    cht_bEnableCheats = phc_iCheatsWas;
    hud_bShowCrosshair = phc_bCrosshairWas;
    hud_bShowWeapon = phc_bWeaponWas;
    // The game type lives in the shared game parameters, so a deathmatch set by a test would
    // otherwise stay for the next one.
    ecf_game.pi_pppParams->sgp_gtGameType = GT_SINGLEPLAYER;
    GameInfoFixture::TearDown();
  }
  CNotingHudElement *Element(INDEX i) {
    // The cast is valid only because SetUp emptied the list and added nothing but noting elements.
    return static_cast<CNotingHudElement *>(phc_ppup->en_hhudHeadUpDisplay.Get()->hud_cheHudElements[i]);
  }
  // Links weapon and player in both directions: the weapon gets its hand and owner, and the player
  // gets the handle for that hand. The weapon writes to the same notes as the HUD elements.
  CNotingHandWeapon *PutWeapon(PlayerHand ph, const char *strName) {
    CNotingHandWeapon *pen = memNewTypedObject<CNotingHandWeapon>(mdTypeOf<CBaseWeaponEntity>());
    wldAddEntity(pen);
    pen->nhw_strName = strName;
    pen->nhw_pastrNotes = &phc_astrNotes;
    pen->en_bRightHandWeapon = ph == PH_RIGHT_HAND;
    pen->en_henOwner = Handle<CEntity>(phc_ppup);
    (ph == PH_RIGHT_HAND ? phc_ppup->en_henCurrentRightHandWeapon : phc_ppup->en_henCurrentLeftHandWeapon) =
      Handle<CEntity>(pen);
    return pen;
  }
  std::vector<std::string> TakeNotes(void) {
    std::vector<std::string> astr;
    // The swap also empties the fixture's list, so each check sees only the calls made since the
    // last one.
    astr.swap(phc_astrNotes);
    return astr;
  }
};

}  // namespace

TEST_F(PlayerHudCalls, TheViewPassPreparesEveryElementAndDrawsTheVisibleOnes) {
  // The hidden "a" is still prepared but not drawn. Prepare and draw alternate per element and do
  // not run as two separate passes.
  phc_ppup->RenderHudInView(FALSE);
  EXPECT_EQ(TakeNotes(), (std::vector<std::string>{"a.prepare", "b.prepare", "b.inview", "c.prepare", "c.inview"}));
  // Over a camera's view only an element drawn on cameras draws.
  phc_ppup->RenderHudInView(TRUE);
  EXPECT_EQ(TakeNotes(), (std::vector<std::string>{"a.prepare", "b.prepare", "c.prepare", "c.inview"}));
  // Another player's HUD stays still on this machine.
  CPlayerPuppetEntity *ppupOther = NewPlayer(3, "Bo", Vector3f(5, 0, 0));
  ppupOther->en_hhudHeadUpDisplay.Get()->hud_cheHudElements.DeleteAll();
  // The other player now holds the noting HUD, so an empty list shows that the player was refused
  // and not that the HUD had no elements. The HUDs are swapped back afterwards, as Element and
  // later calls expect them on the local player.
  std::swap(ppupOther->en_hhudHeadUpDisplay, phc_ppup->en_hhudHeadUpDisplay);
  ppupOther->RenderHudInView(FALSE);
  EXPECT_TRUE(TakeNotes().empty());
  std::swap(ppupOther->en_hhudHeadUpDisplay, phc_ppup->en_hhudHeadUpDisplay);
}

TEST_F(PlayerHudCalls, WithoutADrawPortTheFramePassNeitherStepsNorDraws) {
  CGfxDevice *pgdWas = gfx_pGfxDevice;
  // The device is put back before the check, so a failure cannot leave the global pointer null.
  gfx_pGfxDevice = nullptr;
  phc_ppup->en_hhudHeadUpDisplay.Get()->Render(FALSE, 1.0f);
  gfx_pGfxDevice = pgdWas;
  EXPECT_TRUE(TakeNotes().empty());
}

TEST_F(PlayerHudCalls, TheBootResetsEveryElement) {
  phc_ppup->BootHud();
  EXPECT_EQ(TakeNotes(), (std::vector<std::string>{"a.reset", "b.reset", "c.reset"}));
}

TEST_F(PlayerHudCalls, AHudCommandReachesEveryElementAndAClientAlsoSendsIt) {
  phc_ppup->OnHudCommand(HC_WEAPON_UP_LEFT);
  // The note carries the command's number, 16 for this one.
  EXPECT_EQ(TakeNotes(), (std::vector<std::string>{"a.command16", "b.command16", "c.command16"}));
  EXPECT_FALSE(phc_ppup->en_bStarShapedWeaponList);
  CGitNetwork gn;
  gn.gn_bClient = TRUE;
  netSetNetworkInterface(&gn);
  // On a client the command is sent by name and also run locally, so the elements react without
  // waiting for an answer.
  phc_ppup->OnHudCommand(HC_COMMAND_2);
  EXPECT_EQ(gn.gn_astrSent, std::vector<std::string>{"OnHudCommand"});
  EXPECT_EQ(TakeNotes(), (std::vector<std::string>{"a.command20", "b.command20", "c.command20"}));
  // Numbers outside the commands go nowhere.
  netSetNetworkInterface(nullptr);
  // The valid numbers start above 0 and end at 20, so 0 and 21 are the nearest values outside.
  for (INDEX i : {0, 21, -5}) phc_ppup->OnHudCommand((HudCommand)i);
  EXPECT_TRUE(TakeNotes().empty());
}

TEST_F(PlayerHudCalls, TheCrossHairNeedsALivingPlayerNoMenuAndNothingCarried) {
  // All conditions are met first, then each one is broken alone and restored, so each FALSE has a
  // single cause.
  phc_ppup->en_pnfNetFlags |= PNF_ALIVE;
  hud_bShowCrosshair = TRUE;
  EXPECT_TRUE(phc_ppup->ShowsCrosshair());
  hud_bShowCrosshair = FALSE;
  EXPECT_FALSE(phc_ppup->ShowsCrosshair());
  hud_bShowCrosshair = TRUE;
  // Any valid entity will do as the carried one; the game info entity is simply at hand.
  phc_ppup->en_henCarrying = Handle<CEntity>(gi_pgie);
  EXPECT_FALSE(phc_ppup->ShowsCrosshair());
  phc_ppup->en_henCarrying = Handle<CEntity>();
  CMenuFramework *pmfWas = menGetFramework();
  CMenusWithScreen mws;
  menSetFramework(&mws);
  EXPECT_FALSE(phc_ppup->ShowsCrosshair());
  // The old framework returns before the local one goes out of scope, or the global pointer would
  // dangle.
  menSetFramework(pmfWas);
  phc_ppup->en_pnfNetFlags &= ~PNF_ALIVE;
  EXPECT_FALSE(phc_ppup->ShowsCrosshair());
}

TEST_F(PlayerHudCalls, TheThirdPersonViewIsACheatOnlyInDeathmatch) {
  // Outside deathmatch the view is taken with no cheats at all. In deathmatch normal cheats are
  // not enough, and the developer level is needed.
  const struct {
    EGameType gt;
    INDEX iCheats;
    BOOL bTaken;
  } acs[] = {
    {GT_SINGLEPLAYER, CHTL_NONE, TRUE},
    {GT_COOPERATIVE, CHTL_NONE, TRUE},
    {GT_DEATHMATCH, CHTL_NORMAL, FALSE},
    {GT_DEATHMATCH, CHTL_DEVELOPER, TRUE},
  };
  for (const auto &c : acs) {
    ecf_game.pi_pppParams->sgp_gtGameType = c.gt;
    cht_bEnableCheats = c.iCheats;
    // Cleared for each case, so a refused change cannot pass or fail on the value left by the case
    // before.
    phc_ppup->en_bAvatarViewMode = FALSE;
    phc_ppup->Set3rdPersonView(TRUE);
    EXPECT_EQ(phc_ppup->en_bAvatarViewMode, c.bTaken) << c.gt << " " << c.iCheats;
    EXPECT_EQ(phc_ppup->Is3rdPersonView(), c.bTaken) << c.gt << " " << c.iCheats;
  }
}

TEST_F(PlayerHudCalls, TheRightHandWeaponAnswersForTheCrossHair) {
  phc_ppup->en_pnfNetFlags |= PNF_ALIVE;
  CNotingHandWeapon *penRight = PutWeapon(PH_RIGHT_HAND, "right");
  // The cross-hair needs both the player's setting and the weapon's consent; either one alone
  // hides it.
  const struct {
    BOOL bSetting;
    BOOL bAnswer;
    BOOL bShown;
  } acs[] = {{TRUE, 1, TRUE}, {FALSE, 1, FALSE}, {TRUE, 0, FALSE}, {FALSE, 0, FALSE}};
  for (const auto &c : acs) {
    hud_bShowCrosshair = c.bSetting;
    penRight->nhw_bCrosshair = c.bAnswer;
    EXPECT_EQ(phc_ppup->ShowsCrosshair(), c.bShown) << c.bSetting << " " << c.bAnswer;
  }
}

TEST_F(PlayerHudCalls, FirstPersonWeaponsDrawRightThenLeftOnlyWhenShownAndAlive) {
  // The left weapon is put in hand first, so the expected right-then-left order cannot come from
  // the order of creation.
  PutWeapon(PH_LEFT_HAND, "left");
  PutWeapon(PH_RIGHT_HAND, "right");
  const struct {
    BOOL bShowWeapon;
    BOOL bAlive;
    BOOL bThirdPerson;
    std::vector<std::string> astrDrawn;
  } acs[] = {
    {TRUE, TRUE, FALSE, {"right", "left"}},
    {FALSE, TRUE, FALSE, {}},
    {TRUE, FALSE, FALSE, {}},
    {TRUE, TRUE, TRUE, {}},
  };
  for (const auto &c : acs) {
    hud_bShowWeapon = c.bShowWeapon;
    // Changes the alive bit alone and keeps the other net flags.
    phc_ppup->en_pnfNetFlags = c.bAlive ? (phc_ppup->en_pnfNetFlags | PNF_ALIVE) : (phc_ppup->en_pnfNetFlags & ~PNF_ALIVE);
    phc_ppup->en_b3rdPersonCameraDisabled = FALSE;
    phc_ppup->en_bAvatarViewMode = c.bThirdPerson;
    // Confirms that the flags really led to the intended view, since otherwise an empty draw list
    // would prove little.
    ASSERT_EQ(phc_ppup->UsesThirdPersonView(), c.bThirdPerson);
    phc_ppup->RenderFirstPersonWeapons();
    EXPECT_EQ(TakeNotes(), c.astrDrawn) << c.bShowWeapon << " " << c.bAlive << " " << c.bThirdPerson;
  }
}

TEST_F(PlayerHudCalls, TheWeaponListIsStarShapedWhileTheGamepadIsTheCurrentDevice) {
  const INDEX iDeviceWas = prjCurrentInputDevice;
  CNamedDevice ndGamepad("GamepadX");
  CNamedDevice ndKeyboard("Keyboard+Mouse");
  inpRegisterDevice(&ndGamepad);
  inpRegisterDevice(&ndKeyboard);
  // Built after both devices are registered, because it reads their indices and the device count.
  // The count itself and -1 name no device, and both must give the plain list.
  const struct {
    INDEX iDevice;
    BOOL bStar;
  } acs[] = {{ndGamepad.id_iDevice, TRUE}, {ndKeyboard.id_iDevice, FALSE}, {inpGetDeviceCount(), FALSE}, {-1, FALSE}};
  for (const auto &c : acs) {
    prjCurrentInputDevice = c.iDevice;
    // The list's shape is updated while a HUD command is handled, so one is sent after each change
    // of device.
    phc_ppup->OnHudCommand(HC_SLOT_1);
    EXPECT_EQ(phc_ppup->en_bStarShapedWeaponList, c.bStar) << c.iDevice;
  }
  prjCurrentInputDevice = iDeviceWas;
  // Both devices are locals, so they leave the registry before they are destroyed.
  inpUnregisterDevice(&ndKeyboard);
  inpUnregisterDevice(&ndGamepad);
}
