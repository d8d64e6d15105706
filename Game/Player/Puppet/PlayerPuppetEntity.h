#pragma once
// CPlayerPuppetEntity: the character a human player controls, a legged
// puppet with an inventory, two hands for weapons, its own view, HUD, texts
// and profile settings. Its brain is a CPlayerBrainEntity.

#include "Engine/Base/Types.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Math/Algebra/Matrix.h"
#include "Game/PuppetKinds/Legged/LeggedPuppetEntity.h"
#include "Game/Player/Inventory/PlayerInventory.h"
#include "Game/Player/Puppet/PlayerPuppetParams.h"
#include "Engine/World/Properties/EntityProperties.h"
#include "Game/Player/Inventory/OrvantaMessageData.h"
#include "Game/Weapons/AmmoTypes.h"
#include "Game/Weapons/AnimEvents/PlayerWeaponEffectAnimEvent.h"
#include "Game/Rules/GameInfo/Cheats.h"
#include <vector>

class CBaseSound;
class CBaseWeaponEntity;
class CCameraEntity;
class CEffect;
class CEffectRenderable;
class CFont;
class CHudElement;
class CBaseItemEntity;
class CVQ1MessagesHudElement;
class CDrawPort;
class CMaterialMixer;
class CResource;
class CPowerUpManager;
class CPowerUpItemEntity;
class CSoundSource;
class CSpotLightSource;
class CTextEffectConfiguration;
class CTextQueue;
class CVibroSource;
class CVQ1PlayerAutoActionHandler;
class COverlayFrame;
class CEntity;
class CHUD;
class CBaseWeaponRenderingParams;
class IArgumentStack;

// Hints the player has seen and list modes.
enum PlayerPuppetFlags : ULONG {
  PPF_SAWQUICKSAVEHINT = 0x01UL,
  PPF_SAWSNIPERZOOMHINT = 0x02UL,
  PPF_SHOWPLAYERLIST = 0x04UL,
  PPF_VOTING_MODE = 0x08UL,
};

enum FlashLightState : INDEX {
  FLS_UNAVAILABLE = 0,
  FLS_OFF = 1,
  FLS_PLAINLIGHT = 2,
  FLS_BLACKLIGHT = 3,
};

// When a picked weapon is selected.
enum AutoChangeWeapon : INDEX {
  ACW_OFF = 0,
  ACW_ON = 1,
  ACW_ONLY_IF_NEW = 2,
  ACW_ONLY_IF_STRONGER = 3,
};

// PuppetMovementFlags: the puppet flies (moves freely in every direction).
#define PMF_FLYING 0x02UL
// The collision layers of a player puppet: its own, and the one a ghost
// passes through everything with.
#define PLAYER_COLLISION_TYPE "player"
#define GHOST_COLLISION_TYPE  "ignoreall"

// The puppet's properties flag that asks for an initial appearance in
// network games, and the puppet flag that tells it already happened.
#define PPRF_INITIAL_APPEAR 0x10000UL
#define PUF_APPEARED        0x800UL

// Weapon kinds the controller treats apart.
#define WK_RELOAD_ZOOM_A 2
#define WK_RELOAD_ZOOM_B 3
#define WK_ZOOMING       12

// Three vibration sources are used in turn.
#define PLAYER_VIBRATION_SOURCES 3

enum HudCommand : INDEX {
  HC_SLOT_1 = 1, HC_SLOT_2, HC_SLOT_3, HC_SLOT_4, HC_SLOT_5, HC_SLOT_6, HC_SLOT_7, HC_SLOT_8, HC_SLOT_9,
  HC_SLOT_10,
  HC_WEAPON_RIGHT = 11, HC_WEAPON_DOWN_RIGHT, HC_WEAPON_DOWN, HC_WEAPON_DOWN_LEFT, HC_WEAPON_LEFT,
  HC_WEAPON_UP_LEFT, HC_WEAPON_UP, HC_WEAPON_UP_RIGHT,
  HC_COMMAND_1 = 19, HC_COMMAND_2,
};

class CPlayerPuppetProperties : public CLeggedPuppetProperties {
public:
  CDataType *mdGetDataType(void) const override;
};

class CPlayerPuppetEntity : public CLeggedPuppetEntity {
public:
  // ---- HUD, texts and overlays ----
  Ptr<CFont> en_pfntBig;
  Ptr<CTextEffectConfiguration> en_ptfxcfgNotification;
  Ptr<CTextEffectConfiguration> en_ptfxcfgChangeLeftWeapon;
  CTextQueue *en_htqTextQueue = nullptr;  // owned
  // The player's head-up display (owned); empty while it has none.
  Handle<CHUD> en_hhudHeadUpDisplay;
  BOOL en_bRenderScores = FALSE;
  BOOL en_bShowChangeInWeaponsList = TRUE;
  BOOL en_bStarShapedWeaponList = FALSE;
  CString en_strTargetedPlayerName;
  Time en_tmTargetedPlayerNameExpireTime{-TIM_ONESECOND};
  // Elements of the HUD the game tells things (found when the HUD is made).
  Handle<CHudElement> en_hheFragsCounter;
  Handle<CHudElement> en_hheItemPicked;
  Handle<CHudElement> en_hhePlayerDeath;
  CVQ1MessagesHudElement *en_pheVQ1MessagesHudElement = nullptr;
  ULONG en_ulPlayerPuppetFlags = 0;  // PlayerPuppetFlags

  // ---- Weapons and hands ----
  Handle<CEntity> en_henCurrentRightHandWeapon;
  Handle<CEntity> en_henCurrentLeftHandWeapon;
  WeaponIndex en_wiLastSelectedWeapon = WI_NONE;
  WeaponIndex en_wiDesiredLeftHandWeapon = WI_NONE;
  WeaponIndex en_wiDesiredRightHandWeapon = WI_NONE;
  WeaponIndex en_wiLastComboRightHandWeapon = WI_NONE;
  WeaponIndex en_wiLastComboLeftHandWeapon = WI_NONE;
  Time en_tmLastWeaponChange{-100 * TIM_ONESECOND};
  Time en_tmLastGrenadeThrown{-100 * TIM_ONESECOND};
  FLOAT en_fWeaponFOVMultiplier = 1.0f;
  Matrix34f en_mWeaponRelativeShootingPlacement = Matrix34f::Identity();
  // Set while the right-hand weapon answers the view query (not saved).
  BOOL en_bAskingFirePlacement = FALSE;
  BOOL en_bAdjustingView = FALSE;

  // Player/Weapons/: choosing weapons, the two hands, the fire buttons and
  // the weapons dropped at a deathmatch death.
  // The weapon entity in the hand; null when the hand is empty.
  CBaseWeaponEntity *GetHandWeapon(PlayerHand ph) const;
  // The index of the right-hand weapon, -1 without one.
  virtual INDEX GetWeaponInRightHand(void);
  virtual BOOL CanSelectWeapon(WeaponIndex wi);
  // Makes the weapon entity for the hand and draws it with its tool; not
  // on a network client, for WI_NONE or for a weapon not carried.
  virtual void PutWeaponIntoHand(WeaponIndex wi, PlayerHand ph, BOOL bImmediately);
  // The index of that hand's weapon, -1 without one.
  virtual INDEX GetWeaponIndexInHand(PlayerHand ph);
  // Both hands hold weapons of different indices and this is the right one.
  virtual BOOL HandsHoldDifferentWeapons(CBaseWeaponEntity *penWeapon);
  // The right one of two different weapons fires with action bit 1, any
  // other with bit 0.
  BOOL IsFireButtonOfWeaponHandPressed(CBaseWeaponEntity *penWeapon) override;
  // Player/Weapons/PlayerWeaponAmmo.cpp: a carried weapon with the
  // ammunition of one shot (any amount for one that uses none); the shot's
  // ammunition is taken only where this machine has authority.
  BOOL CanFireWeapon(INDEX iWeapon) override;
  BOOL UseAmmoForOneShot(INDEX iWeapon) override;
  // A hand weapon that ended its recoil or reload lets a wanted change
  // happen; one that cannot fire makes way for the next weapon that can.
  void OnWeaponReady(CBaseWeaponEntity *penWeapon) override;
  void CantBeUsed(CBaseWeaponEntity *penWeapon) override;
  // Choices among the selectable weapons; -1 when there is none.
  virtual INDEX GetBestWeapon(void);
  virtual INDEX GetLastWeaponInOrder(void);
  // After the last selected weapon in the weapon order, wrapping round to
  // (and including) it.
  virtual INDEX GetNextWeapon(void);
  virtual INDEX GetPreviousWeapon(void);
  virtual void SelectNextWeapon(BOOL bShowChange);
  virtual void SelectPreviousWeapon(BOOL bShowChange);
  // The weapon for the right hand (and the left one of the double colt);
  // nothing while carrying an object or on a seat without shooting.
  virtual void SelectWeaponIndex(INDEX wi, BOOL bShowChange, BOOL bImmediately);
  // A weapon change in one hand waits for the held weapon to be put down,
  // unless immediately.
  virtual void PlaceWeaponInHand(INDEX wi, BOOL bShowChange, PlayerHand ph, BOOL bImmediately);
  virtual void SelectLastWeaponInOrder(BOOL bShowChange, BOOL bImmediately);
  // FALSE when no weapon can be selected.
  virtual BOOL SelectBestWeapon(BOOL bShowChange, BOOL bImmediately);
  // Deletes both weapon entities at once.
  virtual void DeleteHandWeapons(void);
  virtual void ReleaseBothFireButtons(void);
  void OnWeaponRemoved(CBaseWeaponEntity *penWeapon) override;
  void CheckWeapons(void) override;
  void SwitchWeaponOnOutOfAmmo(void) override;
  // Riding puts both weapons away; afterwards the last selected comes back.
  void StoreToolsBeforeRiding(void) override;
  void RestoreToolsAfterRiding(void) override;
  void FireButtonPressed(INDEX iButton, BOOL bHold) override;
  void FireButtonReleased(INDEX iButton) override;
  // A dying deathmatch player leaves its weapons that use ammunition as
  // items with the ammunition it had.
  void DropWeaponsAtDeath(void);

  // ---- Player damage ----
  // Game/Player/Damage/ and Game/Player/PowerUps/PowerUpDrop.cpp: how the
  // player answers the damage path, reacts to wounds, freezes, colours its
  // view and dies.
  // Own explosions are harmless on the casual and easy difficulties; a
  // positive hit tells the current camera.
  void OnReceiveDamage(CDamage &dmg) override;
  // Only explosions push the player.
  void PreprocessDamage(CDamage &dmg) override;
  // Also for a second after leaving a ride, under the invulnerability
  // power-up and while the world's camera sequence runs.
  BOOL IsInvulnerable(void) override;
  BOOL IsProtectedBySeat(void) override;
  // 1 in deathmatch, else the difficulty's player factor (at most 1 for
  // the player's own hits).
  FLOAT GetReceivedDamageFactor(CPuppetEntity *penSource) override;
  // 4 under the damage power-up (2.5 in deathmatch).
  FLOAT GetDamageFactor(void) override;
  // None under the jump power-up.
  BOOL HasFallingDamage(void) override;
  // Also from materials that hurt players only.
  BOOL AcceptsSurfaceDamage(CJorrMaterial *pmat) override;
  // Freezing hurts the player.
  BOOL TakesColdDamage(void) override { return TRUE; }
  SLONG GetKillScore(void) override;
  // The wound reaction: sound, view effect and vibration.
  void OnDamaged(SLONG slDamage) override;
  // Counts the deathmatch death and drops what the player carried.
  void OnDeath(void) override;
  // The wound, damage power-up and death effects of the player's view.
  virtual void AddPostProcessing(void);
  // The player's view carries its wound, power-up and death effects.
  void RenderView(void) override;
  // The sound scheme's wound sound for a wound of that amount.
  static IDENT GetWoundSoundName(SLONG slAmount, BOOL bUnderWater);
  // Every running power-up flies off as an item; then all are reset.
  void DropPowerUpsAtDeath(void);
  void DropPowerUp(PowerUpIndex pui);
  // A new item of the power-up at the player; null when none can be made.
  Handle<CPowerUpItemEntity> CreatePowerUpItem(PowerUpIndex pui);
  // What the player throws at death flies along the desired look plus half
  // the up vector, 7 to 14 times that (one draw of the shared generator).
  Vector3f GetDropLaunchVelocity(void);

  // ---- Carrying, view zoom, beacon overlay and leaving rides ----
  // Game/Player/Weapons/PlayerCarriedObject.cpp,
  // Game/Player/Step/PlayerViewFactors.cpp and
  // Game/Player/Damage/PlayerLeavingRide.cpp.
  // The player's carried object keeps colliding with it, so it cannot be
  // pulled through the player.
  BOOL KeepsCarriedCollision(void) override;
  // Taking an object puts both weapons away; letting it go brings the last
  // selected weapon back into the right hand.
  void OnObjectTaken(void) override;
  void OnObjectReleased(void) override;
  // Both hands put their weapons down and want none.
  void PutBothWeaponsAway(void);
  // The current weapon's zoom; 1 while it holds no usable value.
  FLOAT GetFOVMultiplier(void) override;
  // The beacon and objective distances show after the way-point key is
  // pressed and fade out; never without a player brain.
  FLOAT GetBeaconOverlayOpacity(void) override;
  // Leaving a ride notes the time: nothing hurts the player for a moment
  // after it.
  void UnregisterFromRide(void) override;

  // ---- View ----
  Ptr<CModelConfiguration> en_pmcCurrentPlayerModel;
  CString en_strCurrentPlayerName;  // the name shown in messages
  CString en_strCurrentCharacterModel = "BrovikJorr/BrovikJorr.mdl";
  Handle<CEntity> en_henCurrentCamera;
  FLOAT en_fLastPlayerYAbs = 3e38f;
  FLOAT en_fEyesSpeedY = 0.0f;
  FLOAT en_fEyesOffsetY = 0.0f;
  FLOAT en_fWeapondSpeedY = 0.0f;
  FLOAT en_fWeaponOffsetY = 0.0f;
  INDEX en_iMoveBankingDir = 0;
  FLOAT en_fMoveBanking = 0.0f;
  FLOAT en_fSideStepBanking = 0.0f;
  Vector3f en_vLastDesiredLookDirEul = Vector3f(0, 0, 0);
  Time en_tmLastRiding{-100 * TIM_ONESECOND};

  // ---- Freezing, wounds and effects ----
  FLOAT en_fFreezingRatio = 0.0f;
  Time en_tmFreezingDamageApply{0};
  Time en_tmFreezingExhalation{-100 * TIM_ONESECOND};
  Handle<CEffectRenderable> en_hreExhalationEffect;  // owned
  Ptr<CBaseSound> en_pbsExhalation;
  Ptr<CEffect> en_pefExhalation;
  Time en_tmWoundSound{-100 * TIM_ONESECOND};
  FLOAT en_fWoundEffectStrength = 0.0f;
  FLOAT en_fWoundEffectFadeOutSpeed = 1.0f;
  FLOAT en_fBrovikDamageEffectStrength = 0.0f;
  Handle<CSoundSource> en_hssPlayerQuotes;  // owned
  Handle<CSoundSource> en_hssBulletFlyBy1;  // owned
  Handle<CSoundSource> en_hssBulletFlyBy2;  // owned
  INDEX en_iFlyBySoundSourceCounter = 0;
  CVibroSource *en_apvsVibrationSources[PLAYER_VIBRATION_SOURCES] = {};  // owned
  INDEX en_iFreeVibrationSource = 0;
  CMaterialMixer *en_pmmMaterialMixer = nullptr;       // owned
  CPowerUpManager *en_ppumPowerUpManager = nullptr;    // owned

  // ---- Inventory, power-ups and lives ----
  CPlayerInventory en_piPlayerInventory;
  FLOAT en_fJumpPowerupJumpMultiplier = 1.0f;
  FLOAT en_fJumpPowerupAirControlPeriod = 0.5f;
  FLOAT en_fJumpPowerupAirControlFactor = 0.5f;
  FLOAT en_fJumpPowerupVelocityMultiplier = 1.0f;
  Time en_tmLifeAdded{-100 * TIM_ONESECOND};
  BOOL en_bLifeAddedByScore = FALSE;
  // Carried across a level change; -1 when none.
  SLONG en_slCrossingHealth = -1;
  SLONG en_slCrossingArmor = -1;

  // ---- Profile, cheats and scores ----
  CString en_strPlayerName;
  CString en_strMultiPlayerCharacterModel = "BrovikJorr/BrovikJorr.mdl";
  BOOL en_bMultiPlayerCharacterMale = TRUE;
  INDEX en_iAutoAiming = 0;
  BOOL en_bAutoChangeWeapon = FALSE;
  AutoChangeWeapon en_acwAutoChangeWeapon = ACW_ON;
  BOOL en_bViewBobbing = TRUE;
  BOOL en_bPickItemsOnlyWhenNeeded = FALSE;
  ULONG en_ulCheatFlags = 0;  // PlayerCheatFlags
  SLONG en_slDeaths = 0;      // frags are the puppet's en_slFrags
  SLONG en_slCustomData = 0;
  Handle<CEntity> en_henCurrentChapter;
  BOOL en_bFirstStep = TRUE;

  // ---- Network and damage ----
  INDEX en_iPing = -1;  // milliseconds, as the network measures it
  Time en_tmNextPingUpdate{-TIM_ONESECOND};
  BOOL en_bNetDisappeared = FALSE;
  SBYTE en_sbLastDamageH = 0;
  UBYTE en_ubDamageCountNet = 0;
  UBYTE en_ubDamageCountLocal = 0;
  SLONG en_slLastAppliedDamage = 0;
  FlashLightState en_flsFlashlight = FLS_UNAVAILABLE;
  CSpotLightSource *en_plsFlashlight = nullptr;
  FLOAT en_fCurrentFlashlightHeading = 3e38f;
  FLOAT en_fCurrentFlashlightOffsetX = 3e38f;
  CVQ1PlayerAutoActionHandler *en_ppahAutoActionHandler = nullptr;  // owned

  // ---- Runtime view state (not reflected) ----
  FLOAT en_fViewSwayStrength = 0.0f;
  FLOAT en_fViewSmoothingOffset = 0.0f;
  FLOAT en_fViewSmoothingStartY = 0.0f;
  FLOAT en_fLastSeenBodyY = -3e38f;
  Time en_tmViewSmoothingStart{0};

  // ---- Kept for the controllers and rules ----
  BOOL en_bDisplayOrvanta = FALSE;
  // The messages shown on this machine's player's screen, oldest first.
  std::vector<CString> en_astrShownMessages;
  ULONG en_ulMovementFlags = 0;  // PuppetMovementFlags
  // The placement of a player without a body.
  QuatVect en_qvPlacement = QuatVect::Identity();

  // ---- Life cycle (PlayerPuppetLifecycle.cpp, PlayerPuppetCrossing.cpp) ----
  CPlayerPuppetEntity();
  ~CPlayerPuppetEntity() override;
  CDataType *mdGetDataType(void) const override;
  // Set-up; a new player puppet also makes its brain.
  void OnCreate(CEntityProperties *pep) override;
  // A puppet read from a saved game gets the set-up's unreflected ties back.
  void OnAfterRestore(void) override;
  // Stores the chapter in the world info, then sets up again.
  void Reinitialize(CEntityProperties *pep) override;
  void OnDelete(void) override;
  void OnBoot(void) override;
  void OnShutDown(void) override;
  void ResetState(void) override;
  // The level crossing: health and armour travel with the player, and in
  // single player the assistant's messages through the project instance.
  BOOL PrepareForWorldChange(void) override;
  void PostWorldChange(void) override;
  // Single player: the inventory's messages into the project instance's
  // holder, or the project's into the inventory's (then released from the
  // project when asked). Without a project instance the code guard trips
  // and nothing is copied.
  void StoreOrvantaMessagesInProject(void);
  void TakeOrvantaMessagesFromProject(BOOL bRelease);
  // The chapters are ordered before the player.
  void OrderForIteration(void) override;
  ENetBehavior GetNetBehavior(void) const override;
  // Seen from everywhere.
  FLOAT GetRelevantDistance(void) const override;
  // How much a client needs the player's updates (puppets answer 8 alive).
  virtual FLOAT GetNetRelevance(void) const { return 10.0f; }
  // Hidden and shown at once by network updates and level changes; no
  // checks, no brain is told.
  virtual void HideImmediately(void);
  virtual void ShowImmediately(void);

  // ---- The player's parameter file (PlayerParamsFile.cpp) ----
  // Properties naming no parameters give the player's parameter file (none
  // when the content lacks it); a named one is looked up as for puppets.
  Ptr<CPuppetParams> LoadParamsByName(const IDENT &idPuppet) override;

  // ---- Replaced puppet operations (PlayerPuppetQueries.cpp) ----
  Ptr<CModelConfiguration> GetModel(void) override;
  IDENT GetCollisionCategoryName(void) override;
  // The player's brain stays unless asked with a false flag.
  void DeleteBrain(BOOL bKeepBrain) override;
  BOOL IsMountee(void) override { return FALSE; }
  BOOL CanDisposeCorpse(void) override { return FALSE; }
  // -1: no override of the falling height.
  virtual FLOAT GetFallHeightOverride(void) { return -1.0f; }
  virtual FLOAT GetWeaponFOVMultiplier(void) { return en_fWeaponFOVMultiplier; }
  virtual void SetWeaponFOVMultiplier(FLOAT fMultiplier);
  // Where the player last started (a chapter start, a spawn point).
  QuatVect en_qvStartPlacement = QuatVect::Identity();
  void SetStartPlacement(const QuatVect &qv) { en_qvStartPlacement = qv; }
  // 300 on the tourist and easy difficulties, else 200.
  virtual INDEX GetHealthLimit(void);
  // A free value for scripts.
  void SetCustomData(SLONG slData) { en_slCustomData = slData; }
  SLONG GetCustomData(void) { return en_slCustomData; }
  // The flashlight is accepted and has no effect.
  void EnableFlashlight(BOOL bEnable);
  BOOL HasFlashlight(void) { return en_flsFlashlight != FLS_UNAVAILABLE; }

  // ---- Controllers, rules and HUD (PlayerPuppetEntity.cpp) ----
  // The body's placement; a player without a body keeps its own and shows
  // it on its model.
  void SetPlacement(const QuatVect &qvPlacement) override;
  void GetPlacement(QuatVect &qvPlacement) const override;
  BOOL IsLocalPlayer(void) const override;
  BOOL IsInvisibleToFoes(void) const override { return (en_ulCheatFlags & PCF_INVISIBLE) != 0; }
  // The invisibility power-up or cheat: watchers and cannons pass over the
  // player.
  BOOL IsInvisible(void);
  // Frags, deaths and their HUD texts back to nothing (a booting game).
  void ResetFrags(void);
  // Shows the text on the player's screen; only this machine's player does.
  virtual void ShowMessage(const CString &strMessage);
  // The camera the player sees through: its own link when that resolves to
  // a camera, else the world's current camera; null with neither.
  virtual CCameraEntity *GetCurrentCamera(void);
  // The player picked the item: its HUD shows it and its "Pickup" sound
  // plays (PlayerItemPicked.cpp).
  void NotifyItemPicked(CBaseItemEntity *penItem);

  virtual ULONG GetPlayerFlags(void);
  virtual void SetPlayerFlags(ULONG ulFlags);
  // The alive flag of the puppet core.
  virtual BOOL IsAlive(void);
  virtual INDEX GetState(void);
  virtual Time GetDeathTime(void);
  virtual INDEX GetHealth(void);  // en_slHealth
  virtual BOOL HasHud(void);
  // The flags of the puppet's properties and of the puppet itself.
  virtual ULONG GetPropertiesFlags(void);
  virtual ULONG GetFlags(void);
  // -1 without a current weapon.
  virtual INDEX GetWeaponKind(void);
  virtual void ReloadWeapon(void);
  virtual FLOAT GetLookSpeedFactor(void);
  virtual void AdjustLookToConstraints(Vector3f &vLookAngles);
  // The pitch-snapping condition with its time stamp at most 0.11 s old.
  virtual BOOL CanSnapPitch(void);
  // Speed and delay of the view's auto-centring; FALSE without parameters.
  virtual BOOL GetAutoCenterParams(FLOAT &fSpeed, FLOAT &fDelay);
  // Shown by the deathmatch HUD while set.
  virtual void SetDisplayOrvanta(BOOL bDisplay);
  virtual void OnHudCommand(HudCommand hc);
  virtual BOOL Is3rdPersonView(void);
  virtual void Set3rdPersonView(BOOL b3rdPerson);
  // An extra life for the player (nothing in a deathmatch); one earned by
  // score sounds on this machine's player. The authority sends it to the
  // clients, which run it only when the server sent it.
  virtual void OnAddLife(BOOL bByScore);
  // The entity behind the puppet, its placement and velocity (for views).
  virtual CEntity *GetEntity(void);
  virtual QuatVect GetPlacement(void);
  virtual Vector3f GetVelocity(void);
  // The rendering parameters of the right-hand weapon, or of the left-hand
  // one (bSecond); null when that hand holds no weapon. With both, the
  // weapon-adjust mode edits the double-weapon set.
  virtual CBaseWeaponRenderingParams *GetWeaponParams(BOOL bSecond);
  // Both weapons read their parameters again.
  virtual void ReloadWeaponParams(void);
  // What the player carries, for the game information's debug text.
  virtual CString GetInventoryDescription(void) { return en_piPlayerInventory.GetDescription(); }
  // The quick-save hint of single-player games (see ShowQuickSaveHint.cpp).
  void ShowQuickSaveHint(void);

  // ---- Cheats (PlayerPuppetCheats.cpp) ----
  // A client sends each of these to the server and changes nothing itself.
  // The server runs them under its own cheat level (at least normal), and a
  // received one only on the sending client's own player.
  // The flags the cheat level allows become the puppet's; fly and ghost
  // take effect when they changed.
  void SetCheatFlags(PlayerCheatFlags ulCheatFlags);
  // Armour changes by the amount, kept within 0..the health limit.
  void GiveArmorCheat(SLONG slGiveArmor);
  // A positive amount is health received as a pick-up that fills above
  // half; a negative one is damage of that size; 0 does nothing.
  void GiveHealthCheat(SLONG slGiveHealth);
  // The game's full weapon set, each owned weapon's ammunition full, every
  // count within its maximum, and a flashlight to switch on.
  void GiveAllCheat(void);
  // Lives never go below 0.
  void AddLivesCheat(INDEX ctLivesToAdd);
  void SetLivesCheat(INDEX ctNewNumberOfLives);
  // The flying movement follows the fly flag, unless the puppet is a ghost.
  void ApplyFlyFlag(void);
  // A ghost passes through everything, floats and flies; back from it the
  // puppet collides again and falls unless it flies. Only for a puppet
  // with its body.
  void ApplyGhostFlag(void);

  // ---- Profile, network and script functions ----
  // The profile's settings; on a client also sent to the server, which takes
  // them only for the sending client's own player. An unsafe model path
  // gives the default model, and long names are cut.
  virtual void SetProfileData(const CString &strPlayerName, const CString &strMultiplayerModel,
                              BOOL bMultiPlayerCharacterMale, INDEX iAutoAiming,
                              AutoChangeWeapon acwAutoChangeWeapon, BOOL bViewBobbing,
                              BOOL bPickItemsOnlyWhenNeeded);
  // This machine's profile and option variables, through SetProfileData.
  virtual void ApplyLocalProfile(void);
  // Shows the chosen character model; one without the default mechanism
  // gives way to the default player model.
  void ChangeModel(void);
  // Before the server sends the player, and after a client received it.
  void PrepareNetSync(void) override;
  virtual void OnNetUpdateReceived(void);
  // The player's own handling of a received update, then the puppet's.
  void ApplyReceivedState(INDEX iArgument) override;
  // Whether a call a client sent for this puppet runs here: on the server a
  // received call runs only on the sending client's own player, anything
  // else is dropped with a warning naming the function.
  BOOL AcceptsClientCall(const char *strFunction);
  // A client's call: sent to the server from a client (the local part
  // still runs when bAlsoHere), and there checked by AcceptsClientCall.
  BOOL ClientCallRunsHere(IArgumentStack &as, const char *strFunction, BOOL bAlsoHere);
  void AutoTestBotSwitchToWeapon(INDEX wi);
  // Script and network functions of the hands; a player without weapons in
  // its hands has nothing to change.
  void SetCurrentWeapon(WeaponIndex wiWeapon, PlayerHand phPlayerHand, BOOL bImmediatelly);
  void SelectWeapon(const CString &strWeapon);

  // ---- Inventory and power-ups ----
  // Every receiving operation does nothing on a network client: the
  // server's result reaches it through the synchronised inventory.
  // Health up to 100 (200 filling above half), 100 more on the tourist and
  // easy difficulties; a gain never lowers a health above the limit.
  void ReceiveHealth(SLONG slAmount, BOOL bFillsAboveHalf = FALSE) override;
  // Armour up to 100 (200 on tourist and easy), or the health limit when
  // filling above half; a gain may lower an armour above the limit.
  void ReceiveArmor(SLONG slArmor, BOOL bFillsAboveHalf);
  // Whether an armour item may give armour now: below the health limit for
  // one filling above half, else below that same limit of ReceiveArmor.
  BOOL CanReceiveArmor(BOOL bFillsAboveHalf);
  // The weapon joins the inventory with its assistant message, and is taken
  // into the right hand as the auto-change setting asks. TRUE when taken,
  // and on a client, as for every puppet.
  BOOL ReceiveWeapon(WeaponIndex wiWeapon) override;
  // Ammunition up to the type's maximum; a type never received starts at 0.
  // TRUE when taken, and on a client.
  BOOL ReceiveAmmo(AmmoIndex aiAmmo, INDEX ctAmount) override;
  // The player's own script forms of the two, which take only a player.
  void ScriptReceiveWeapon(WeaponIndex wiWeapon) { (void)ReceiveWeapon(wiWeapon); }
  void ScriptReceiveAmmo(AmmoIndex aiAmmo, INDEX ctAmount) { (void)ReceiveAmmo(aiAmmo, ctAmount); }
  // A power-up gift: the authority sends it on to every client, and a
  // client takes it only from the server. The power-up's start moves to
  // now less the wasted time, unless it started later; a jump item gives
  // its jump values.
  virtual void ReceivePowerUp(const Handle<CPowerUpItemEntity> &henItem, PowerUpIndex puiPowerUp, FLOAT fWastedTime);
  // The puppet's gift of any item goes the same way.
  void ReceivePowerUp(CEntity *penItem, PowerUpIndex pui, FLOAT fWastedTime) override;
  // Ends every power-up, on every machine alike.
  void ResetPowerUps(void);
  // Off (-1) unless the difficulty recharges the player's health; then 1,
  // with both limits 200 on tourist and easy, else 100.
  virtual void GetHealthRecharging(INDEX &iMode, SLONG &slLimit1, SLONG &slLimit2);
  // Whether the strength power-up is active.
  virtual BOOL HasBrovikStrength(void);
  // The strength power-up makes grabs and throws strong.
  BOOL IsOnProteins(void) override { return HasBrovikStrength(); }
  // The brain saw the puppet: an evil one brings its assistant message.
  virtual void OnPuppetReported(CPuppetEntity *penPuppet);
  // An assistant's message for the player (flags 1: announced, 4: into
  // this machine's store only, 8: opened after the announcement).
  virtual void ReceiveOrvantaMessage(CResource *pnmdMessage, ULONG ulFlags);
  // The assistant's message the weapon's parameters name; none while the
  // weapons' parameters carry no message.
  virtual CResource *GetWeaponOrvantaMessage(WeaponIndex wiWeapon);
  // The damage power-up's view strength in [0, 1]: rising and falling over
  // the global transition time at its start and end, 0 when not active.
  void UpdateBrovikDamageEffectStrength(void);
  // The power-up materials drawn on the player's model and on the models
  // of the weapons in its hands.
  void ApplyPowerUpMaterials(void);

  // ---- Analysis by scripts ----
  // A level's request to analyse an entity: the brain starts analysing it.
  virtual void AnalyzeObject(const Handle<CBaseEntity> &henEntity);

  // ---- Step and view ----
  // The player's step: its own work around the legged step (Game/Player/Step/).
  void OnStep(void) override;
  // The legged after-step, then the eyes and the weapon follow the body's
  // height on a damped spring.
  void OnPostPhysicsStep(void) override;
  // The view (kind 0) or the fire origin (kind 1); a dead player's view
  // drifts to its head.
  QuatVect GetOriginPlacement(INDEX iKind) override;
  // What the player sees through: the third-person camera or the view.
  virtual QuatVect GetCameraPlacement(void) { return GetViewPlacement(); }
  // The body's placement, the entity's without a body.
  virtual QuatVect GetViewBodyPlacement(void);
  // Widens towards the damage power-up's field of view with its strength.
  FLOAT GetFOV(void) override;
  // The model fades in instead of following the difficulty.
  void UpdateDifficultyFade(void) override;
  // The console's override while positive; else the legged speed, replaced
  // by the world's override and the smallest speed controller around the
  // player.
  FLOAT GetMaxSpeed(void) override;
  // Players take every material's factor, a missing material gives 1.
  FLOAT GetMaterialSpeedMultiplier(CJorrMaterial *pmaMaterial) override;
  // The speed power-up speeds up the horizontal axes.
  Vector3f GetSpeedFactor(void) override;
  // The turbo cheat.
  FLOAT GetOperatorSpeedMultiplier(void) override;
  // The automatic actions' speed while they run.
  FLOAT GetDesiredSpeed(void) override;
  // Jumping and air control follow the jump power-up and the world's
  // overrides.
  void ResetAirControl(void) override;
  FLOAT GetDefaultAirControlTime(void) override;
  FLOAT GetDefaultAirControlFactor(void) override;
  FLOAT GetAirControlVelocityMultiplier(void) override;
  FLOAT GetJumpSpeedMultiplier(void) override;
  // Only when the game's settings allow it for this kind of game.
  void AutoJump(const Vector3f &vTempo) override;
  // The legged landing and a vibration.
  void PlayLandSound(void) override;
  // Work of the step that the player's later features fill; a player
  // without them does nothing there. The automatic actions step in
  // Player/AutoActions/.
  virtual void StepAutoActionHandler(void);
  virtual void StepFreezing(void);
  virtual void FadeWoundEffect(void);
  virtual void StepViewRay(void);
  // Whether automatic actions drive the player (a marker is current), and
  // their speed.
  virtual BOOL AreAutoActionsActive(void);
  virtual FLOAT GetAutoActionSpeed(void);
  // The input does not move or turn the player while they drive it.
  void ApplyOperatorControl(void) override;
  // Power-ups: whether one is active now, the damage power-up's view
  // strength, the power-up manager with the material mixer and the mixer's
  // materials on the models.
  virtual BOOL IsPowerUpActive(PowerUpIndex pui);
  virtual void UpdatePowerUpManager(void);
  // The view without death: the puppet's view with sway, tilt and the
  // smoothed eye height.
  QuatVect GetLivingViewPlacement(void);
  // The view drifting from the eyes to the head over the first second.
  QuatVect GetDeathViewPlacement(void);
  // Back to the current chapter when nothing is below the player.
  void CheckFellOutOfWorld(void);

  // ---- Aiming and use ----
  // The aim window's angle in degrees for a target at the distance, and
  // whether it widens sideways and up; from the right-hand weapon, and no
  // widening without one.
  virtual void GetAutoAimingAngle(FLOAT fDistance, FLOAT &fAngle, BOOL &bHorizontal, BOOL &bVertical);
  // What the view ray hits, as the coordinates overlay shows it.
  virtual CString GetViewRayDebugText(void);
  virtual void RenderViewRayDebugText(CDrawPort *pdp);

  // ---- Overlays, HUD and view switches (Game/Player/Overlay/) ----
  // The 2D overlays over the player's view, once per rendered frame, in
  // this order: the view-ray coordinates, the targeted name (not in a
  // limited frame), the death texts, the text queue, the cheat list, the
  // HUD (local player or demo), the deathmatch scores and the screen fades.
  // Over a camera's frame the HUD draws with the camera flag and the
  // camera's aspect ratio (its elements choose by their camera rendering
  // mode).
  virtual void RenderOverlay(CDrawPort *pdp, BOOL bLimitedFrame, BOOL bCameraView = FALSE,
                             FLOAT fCameraAspect = -1.0f);
  // Each overlay adds its records to the frame; RenderOverlay draws them.
  // The targeted name is cleared once it expired.
  void AddTargetedNameOverlay(COverlayFrame &of);
  void AddDeathTextsOverlay(COverlayFrame &of);
  // Only in a game the game information marks as cheating.
  void AddCheatListOverlay(COverlayFrame &of);
  // The black of the fade-in and the assistant's fade-out (real time), then
  // the bomb glare (simulation time).
  void AddScreenFadesOverlay(COverlayFrame &of);
  // The HUD's pass right after the player's 3D view rendered (local player
  // or demo only).
  virtual void RenderHudInView(BOOL bCameraView);
  // The HUD's elements reset when the player boots.
  void BootHud(void);
  // Not while dead, in a menu or carrying; else the setting as the
  // right-hand weapon answers it.
  BOOL ShowsCrosshair(void) override;
  // The right-hand, then the left-hand weapon in first person; not in the
  // third-person view, not with the weapon hidden, not while dead.
  virtual void RenderFirstPersonWeapons(void);
  // The first-person weapons join the view being built.
  void BeforeRenderScene(void) override;

private:
  // Set-up after the legged puppet's: the player's own objects.
  void SetUpPlayer(CEntityProperties *pep);
  // The HUD and its elements (again after a level change).
  void CreateHud(void);

public:
  // ---- Player texts ----
  // Texts in the text queue; a null configuration is reported.
  void SetText(const Ptr<CTextEffectConfiguration> &ptfxcfg, const CString &strText, INDEX bStayForever);
  void SetTextFade(const Ptr<CTextEffectConfiguration> &ptfxcfg, const CString &strText, INDEX bStayForever);
  void ClearText(const Ptr<CTextEffectConfiguration> &ptfxcfg);
  void ClearTextFade(const Ptr<CTextEffectConfiguration> &ptfxcfg);
  void ClearAllTexts(void);
  void ClearAllTextsFade(void);
  // Spoken lines, the log and assistant messages. The _net and Net forms run
  // on the authority, which sends them to every client; a client runs them
  // only inside the server's call. The plain forms run the same.
  void SayPlayer(const Ptr<CBaseSound> &pbsSound, const CString &strText, FLOAT fStayPeriod);
  void SayPlayerNet(const Ptr<CBaseSound> &pbsSound, const CString &strText, FLOAT fStayPeriod);
  void SayPuppet(const Handle<CPuppetEntity> &henPuppet, const Ptr<CBaseSound> &pbsSound, const CString &strText,
                 FLOAT fStayPeriod);
  void SayPuppetNet(const Handle<CPuppetEntity> &henPuppet, const Ptr<CBaseSound> &pbsSound, const CString &strText,
                    FLOAT fStayPeriod);
  void ClearConversation(void);
  void ClearConversationNet(void);
  void AddLogMessage(const CString &strMessage);
  void AddLogMessage_net(const CString &strMessage);
  void AddOrvantaMessage(const Ptr<COrvantaMessageData> &pnmd);
  void AddOrvantaMessage_net(const Ptr<COrvantaMessageData> &pnmd, ULONG ulFlags);
  void OnCenterMessageReceived(const CString &strMessage, const CString &strAppendix, FLOAT fLength,
                               BOOL bPlayInfoSound);
  // A voice message for this player (sent to its client from the server):
  // its own player plays the sound on the quotes source and shows the
  // subtitle until the duration in seconds has passed.
  void PlayVoiceMessage(const Ptr<CBaseSound> &pbsSound, const CString &strSubtitle, FLOAT fDuration);
  // The voice message the HUD shows: its subtitle, and when it ends. Not saved.
  CString en_strVoiceMessageSubtitle;
  Time en_tmVoiceMessageEnd{0};
  // The translated message with the appendix as "%1" and the bound controls
  // in its braces, shown by the messages element for fLength seconds.
  virtual void ShowCenterMessage(const CString &strMessage, const CString &strAppendix, FLOAT fLength,
                                 BOOL bPlayInfoSound);
  // A line in this machine's HUD log, only for the local player's puppet.
  void AddLocalLogMessage(const CString &strText);
  // A death message in this machine's player's list of deaths.
  void AddLocalDeathMessage(const CString &strText);
  // What its HUD tells of the match (the frags-left notice and the
  // deaths) goes, at the start of a new one.
  void ClearMatchNotices(void);
  // The analysing notice of the messages element, when the HUD has one.
  void AnnounceOrvantaMessage(COrvantaMessageData *pnmd);
  // The message into this machine's holder of the player's messages (the
  // inventory's; outside single player the project instance's for the
  // local player, which the assistant and the HUD show), announced on the
  // local player's machine when it is new and the flags ask for it.
  void StoreOrvantaMessage(COrvantaMessageData *pnmd, ULONG ulFlags);
  // That holder.
  COrvantaMessageHolder &GetReceivingOrvantaMessageHolder(void);
};
