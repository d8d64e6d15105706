/*
 * Stands in for the game around the controllers, so that a test can press a control, run a
 * controller and read what it asked for. The fakes answer from public fields that tests set, and
 * record calls in counters and lists. They are linked in a chain: the world information gives the
 * game information, which gives the brain, which gives the puppet. CGameFixture builds that chain
 * and installs it in the engine's global pointers for one test at a time.
 */
#pragma once
// Small fakes of the game-side objects the controllers act on: a brain that
// records its actions, a puppet, the game and world information, the
// running game and the menu framework. A fixture installs them as current.

#include "Engine/Input/Tests/FakeInputDevices.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Tests/Support/TestWorldInfo.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/States/MenuState.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Game/Menus/MenuFramework.h"
#include "Game/Profile/PlayerProfile.h"
#include "Game/Weapons/Params/WeaponParams.h"
#include <memory>

namespace fgm {

// The arguments of one ApplyActions call, kept so that a test can look at what a step sent.
struct SAction {
  ULONG a_ulFireBits;
  Vector3f a_vLook;
  Vector3f a_vMove;
};

// Holds the state the controllers read and change, such as the player flags and the view, in plain
// fields. Tests may set a field between steps, and the next step sees it.
class CFakePuppet : public CPlayerPuppetEntity {
public:
  ULONG fp_ulPlayerFlags = 0;
  BOOL fp_bAlive = TRUE;
  INDEX fp_iHealth = 100;
  INDEX fp_iWeaponKind = 1;
  BOOL fp_b3rdPerson = FALSE;
  INDEX fp_ctReloads = 0;
  INDEX fp_ctAddLife = 0;
  std::vector<INDEX> fp_aiHudCommands;
  std::vector<std::string> fp_astrMessages;
  // The right-hand weapon's rendering parameters, and the left-hand one's
  // when set (both hands hold weapons).
  CBaseWeaponRenderingParams fp_wrp;
  CBaseWeaponRenderingParams *fp_pwrpLeft = nullptr;
  INDEX fp_ctParamsReloads = 0;

  ULONG GetPlayerFlags(void) override { return fp_ulPlayerFlags; }
  void SetPlayerFlags(ULONG ul) override { fp_ulPlayerFlags = ul; }
  BOOL IsAlive(void) override { return fp_bAlive; }
  INDEX GetState(void) override { return 0; }
  Time GetDeathTime(void) override { return Time{0}; }
  INDEX GetHealth(void) override { return fp_iHealth; }
  BOOL HasHud(void) override { return TRUE; }
  ULONG GetPropertiesFlags(void) override { return 0; }
  ULONG GetFlags(void) override { return 0; }
  INDEX GetWeaponKind(void) override { return fp_iWeaponKind; }
  void ReloadWeapon(void) override { fp_ctReloads++; }
  FLOAT GetLookSpeedFactor(void) override { return 1.0f; }
  void AdjustLookToConstraints(Vector3f &) override {}
  BOOL CanSnapPitch(void) override { return FALSE; }
  BOOL GetAutoCenterParams(FLOAT &, FLOAT &) override { return FALSE; }
  void SetDisplayOrvanta(BOOL) override {}
  void OnHudCommand(HudCommand hc) override { fp_aiHudCommands.push_back(hc); }
  BOOL Is3rdPersonView(void) override { return fp_b3rdPerson; }
  void Set3rdPersonView(BOOL b) override { fp_b3rdPerson = b; }
  INDEX fp_ctProfileData = 0;
  void ApplyLocalProfile(void) override { fp_ctProfileData++; }
  void ShowCenterMessage(const CString &strMessage, const CString &strAppendix, FLOAT, BOOL) override {
    // Joins both texts with a bar, so one comparison covers them: "a" and "b" are stored as "a|b".
    fp_astrMessages.push_back(std::string(strMessage.ConstData()) + "|" + strAppendix.ConstData());
  }
  void OnAddLife(BOOL) override { fp_ctAddLife++; }
  CEntity *GetEntity(void) override { return nullptr; }
  QuatVect GetPlacement(void) override { return QuatVect(); }
  Vector3f GetVelocity(void) override { return Vector3f(0, 0, 0); }
  // Null for the second weapon means the left hand holds none. The puppet does not own the
  // left-hand set; whoever sets the pointer has to keep it alive.
  CBaseWeaponRenderingParams *GetWeaponParams(BOOL bSecond) override { return bSecond ? fp_pwrpLeft : &fp_wrp; }
  void ReloadWeaponParams(void) override { fp_ctParamsReloads++; }
  void RenderViewWithOverlays(void) override {}
};

class CFakeBrain : public CPlayerBrainEntity {
public:
  CFakePuppet *fb_ppup = nullptr;
  Vector3f fb_vLook = Vector3f(0, 0, 0);
  std::vector<SAction> fb_aActions;
  INDEX fb_ctNext = 0, fb_ctPrev = 0, fb_ctUse = 0, fb_ctReload = 0;
  Time fb_tmAssistant = Time{0};
  BOOL fb_bUseTarget = FALSE;

  // Stores the look as well as the action, so the next GetLookAngles gives back what the
  // controller last sent and turning adds up over the steps as with a real brain.
  void ApplyActions(UBYTE ulFireBits, const Vector3f &vLook, const Vector3f &vMove) override {
    fb_aActions.push_back({ulFireBits, vLook, vMove});
    fb_vLook = vLook;
  }
  Vector3f GetLookAngles(void) override { return fb_vLook; }
  INDEX OnNextWeapon(BOOL) override { fb_ctNext++; return 0; }
  INDEX OnPrevWeapon(BOOL) override { fb_ctPrev++; return 0; }
  void OnUse(void) override { fb_ctUse++; }
  void OnReload(void) override { fb_ctReload++; }
  void RenderHUD(CDrawPort *) override {}
  void SetAssistantRequestTime(const Time &tm) override { fb_tmAssistant = tm; }
  BOOL HasUseTarget(void) override { return fb_bUseTarget; }
  CPlayerPuppetEntity *GetPuppet(void) override { return fb_ppup; }
  INDEX fb_ctRespawns = 0;
  void DoRespawn(void) override { fb_ctRespawns++; }
  void PerformInitialAppear(void) override {}
  // The latest action. The list must not be empty, so at least one step has to have applied
  // actions before the call.
  const SAction &Last(void) const { return fb_aActions.back(); }
};

class CFakeGameInfo : public CGameInfoEntity {
public:
  CFakeBrain *fgi_pBrain = nullptr;
  INDEX fgi_iBrainSlot = PLAYER_INDEX_LOCAL;
  INDEX fgi_iGameType = GT_SINGLEPLAYER;
  INDEX fgi_ctKillAll = 0;
  std::vector<INDEX> fgi_aiAdded;

  // Only the one configured slot has a brain; any other index gives null, which shows whether a
  // controller asked for the right player.
  CPlayerBrainEntity *GetPlayerBrain(INDEX i) override { return i == fgi_iBrainSlot ? fgi_pBrain : nullptr; }
  // Seventeen slots make 16 the highest index.
  INDEX GetPlayerSlotCount(void) override { return 17; }
  void AddPlayer(INDEX i, const CString &) override { fgi_aiAdded.push_back(i); }
  INDEX GetGameType(void) override { return fgi_iGameType; }
  BOOL AllowsCheating(void) override { return TRUE; }
  void OnKillAllCheat(BOOL bAll) override { (void)bAll; fgi_ctKillAll++; }
  CVotingInfoEntity *GetVotingInfo(void) override { return nullptr; }
};

class CFakeWorldInfo : public CTestWorldInfo {
public:
  CFakeGameInfo *fwi_pgi = nullptr;
  CGameInfoEntity *GetGameInfo(void) override { return fwi_pgi; }
  // Writes straight to the global factor, without the second argument. The fixture sets it to 1
  // again before each test.
  void SetRealTimeFactor(FLOAT f, FLOAT) override { simRealTimeFactor = f; }
};

// The running game: a project instance whose simulation (never made
// current) holds the clock and the pause, counting the savings and loads it
// is asked for; the menus it opens wait in its state queue.
class CFakeGame : public CProjectInstance {
public:
  // These three refer to fields of the simulation itself, so a value a test writes here is the one
  // the code under test reads. They also have to stay in this order, because the first one's
  // initializer makes the simulation that the other two refer to.
  FLOAT &fg_fStep;
  Time &fg_tmNow;
  BOOL &fg_bPaused;
  INDEX fg_ctSaves = 0, fg_ctLoads = 0;
  CPlayerPuppetEntity *fg_ppupView = nullptr;

  CFakeGame()
      : fg_fStep((pi_psimSimulation = memNewObject<CSimulation>())->sim_fLastTickLength),
        fg_tmNow(pi_psimSimulation->sim_tmCurrent), fg_bPaused(pi_psimSimulation->sim_bPaused) {
    fg_fStep = 0.05f;
    // The clock starts at 50 seconds, in units of 1/2^32 second, which leaves room for times that
    // lie before now.
    fg_tmNow = Time{(SQUAD)50 << 32};
  }
  BOOL IsGameRunning(void) override { return TRUE; }
  // Null until a test sets a viewed puppet, even though the brain has one.
  CPlayerPuppetEntity *GetPlayerPuppet(void) override { return fg_ppupView; }
  void QueueGameSaving(const char *, BOOL, const SSavingOptions &) override { fg_ctSaves++; }
  // Reports success without loading, so callers go on as after a real load.
  BOOL LoadLastSavedGame(void) override {
    fg_ctLoads++;
    return TRUE;
  }
  // The screens of the menu states waiting in the queue, in order.
  std::vector<std::string> Menus(void) const {
    std::vector<std::string> astr;
    for (INDEX i = 0; i < pi_jsqStates.ssq_cssQueue.Count(); i++) {
      // Other kinds of states may wait in the same queue; the cast gives null for them and they
      // are left out.
      const CMenuState *pms = dynamic_cast<const CMenuState *>(pi_jsqStates.ssq_cssQueue[i]);
      if (pms != nullptr) astr.push_back(pms->ms_strScreen.ConstData());
    }
    return astr;
  }
};

class CFakeMenus : public CMenuFramework {
public:
  BOOL fm_bScreenOpen = FALSE;
  INDEX fm_ctMessageBoxes = 0;
  std::vector<std::unique_ptr<CPopupMenuPleaseWait2>> fm_apPopups;
  // Either a test's own switch or a screen the real framework knows of counts as open.
  BOOL IsAnyScreenOpen(void) override { return fm_bScreenOpen || CMenuFramework::IsAnyScreenOpen(); }
  // Gives no box back and never calls the answer function, so a question stays unanswered and
  // whatever depends on the answer does not happen.
  CMSMessageBox *ShowMessageBox(const char *, const char *, INDEX, BOOL, FMenuAnswerCallback, INDEX) override {
    fm_ctMessageBoxes++;
    return nullptr;
  }
  // Takes ownership of the popup, which is deleted together with this fake.
  void OpenPopup(CPopupMenuPleaseWait2 *p) override { fm_apPopups.emplace_back(p); }
};

// The devices, the fakes installed as current, and a profile with the
// default bindings.
class CGameFixture : public fid::CInputFixture {
protected:
  CFakePuppet gf_pup;
  CFakeBrain gf_brain;
  CFakeGameInfo gf_gi;
  CFakeWorldInfo gf_wi;
  CFakeGame gf_game;
  CFakeMenus gf_menus;
  std::unique_ptr<CPlayerProfile> gf_pProfile;

  // Links the fakes to each other first and then makes them current. A derived fixture that swaps
  // in its own puppet or game information has to do so after this, as the links are set again here
  // for each test.
  void SetUp(void) override {
    fid::CInputFixture::SetUp();
    gf_brain.fb_ppup = &gf_pup;
    gf_gi.fgi_pBrain = &gf_brain;
    gf_wi.fwi_pgi = &gf_gi;
    wldSetWorldInfo(&gf_wi);
    prjSetProjectInstance(&gf_game);
    menSetFramework(&gf_menus);
    gf_pProfile.reset(new CPlayerProfile);
    prjSetupNewProfileBindings(*gf_pProfile);
    // Only the pointer is handed over; gf_pProfile stays the owner and must outlive its use as the
    // current profile.
    prjSetPlayerProfile(gf_pProfile.get());
    simRealTimeFactor = 1.0f;
  }
  // Clears the global pointers in the reverse order of SetUp, while the objects they point to
  // still exist as members of the fixture.
  void TearDown(void) override {
    prjSetPlayerProfile(nullptr);
    menSetFramework(nullptr);
    prjSetProjectInstance(nullptr);
    wldSetWorldInfo(nullptr);
    fid::CInputFixture::TearDown();
  }
  // Valid only after SetUp, which makes the profile. These are the bindings the profile itself
  // holds, so a control bound through this reference counts from the next frame on.
  CInputBindings &PlayerBindings(void) { return *gf_pProfile->po_poOptions.po_pibBindings; }
};

}  // namespace fgm
