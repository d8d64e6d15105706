#pragma once
// CPlayerPuppetEntity: the character a player controls. This is the least
// form the rules and the input controllers work with: the operations the
// controllers and the quick-save hint call, the player's name, frags and
// deaths and the HUD elements of a deathmatch.

#include "Engine/Base/Types.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Math/Vector.h"
#include "Engine/Base/Math/Quaternion.h"
#include "Engine/Base/Memory/Handle.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Engine/World/Properties/EntityProperties.h"
#include "Game/Hud/FragsCounterHudElement.h"
#include "Game/Hud/PlayerDeathHudElement.h"
#include "Game/Weapons/AmmoTypes.h"
#include "Game/Rules/GameInfo/Cheats.h"
#include "Game/Player/PlayerInventory.h"
#include <vector>

class CCameraEntity;
class CEntity;
class CHudEntity;
class CWeaponParams;

// PlayerProfileFlags: the puppet's player flags.
#define PPF_SAWQUICKSAVEHINT  0x01UL
#define PPF_SAWSNIPERZOOMHINT 0x02UL
#define PPF_SHOWPLAYERLIST    0x04UL
#define PPF_VOTING_MODE       0x08UL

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

enum HudCommand : INDEX {
  HC_SLOT_1 = 1, HC_SLOT_2, HC_SLOT_3, HC_SLOT_4, HC_SLOT_5, HC_SLOT_6, HC_SLOT_7, HC_SLOT_8,
  HC_COMMAND_1, HC_COMMAND_2,
};

// The profile settings a player puppet takes.
struct SPuppetProfileData {
  CString ppd_strPlayerName;
  CString ppd_strModel;
  INDEX ppd_iAutoAiming = 0;
  INDEX ppd_iAutoChangeWeapon = 0;
  BOOL ppd_bViewBobbing = TRUE;
  BOOL ppd_bPickOnlyNeededItems = FALSE;
};

class CPlayerPuppetProperties : public SBaseProperties {
public:
  CDataType *mdGetDataType(void) const override;
};

class CPlayerPuppetEntity : public CPuppetEntity {
public:
  CString en_strCurrentPlayerName;  // the name shown in messages
  // The player's head-up display; empty while it has none.
  Handle<CHudEntity> en_hhudHeadUpDisplay;
  SLONG en_slDeaths = 0;
  CFragsCounterHudElement en_hheFragsCounter;
  CPlayerDeathHudElement en_hhePlayerDeath;
  Handle<CEntity> en_henCurrentCamera;
  ULONG en_ulPlayerFlags = 0;
  BOOL en_b3rdPersonView = FALSE;
  BOOL en_bDisplayOrvanta = FALSE;
  ULONG en_ulCheatFlags = 0;  // CheatFlags
  INDEX en_iPing = -1;        // milliseconds, as the network measures it
  INDEX en_iArmor = 0;
  CPlayerAmmo en_paAmmo;
  // The last extra life: when, and whether the score earned it.
  Time en_tmLifeAdded = Time{(SQUAD)-100 << 32};
  INDEX en_ctLivesAdded = 0;
  BOOL en_bLifeAddedByScore = FALSE;
  // The messages shown on this machine's player's screen, oldest first.
  std::vector<CString> en_astrShownMessages;
  ULONG en_ulMovementFlags = 0;  // PuppetMovementFlags
  INDEX en_iMaxArmor = 100;
  INDEX en_ctLives = 0;

  CDataType *mdGetDataType(void) const override;
  BOOL PrepareForWorldChange(void) override { return TRUE; }
  // A new player puppet makes its brain.
  void OnCreate(CEntityProperties *pep) override;
  // The puppet keeps its own placement (where its body is).
  QuatVect en_qvPlacement = QuatVect::Identity();
  void SetPlacement(const QuatVect &qvPlacement) override { en_qvPlacement = qvPlacement; }
  void GetPlacement(QuatVect &qvPlacement) const override { qvPlacement = en_qvPlacement; }
  BOOL IsLocalPlayer(void) const override;
  BOOL IsInvisibleToFoes(void) const override { return (en_ulCheatFlags & CHF_INVISIBLE) != 0; }
  // Frags, deaths and their HUD texts back to nothing (a booting game).
  void ResetFrags(void);
  // Shows the text on the player's screen; only this machine's player does.
  virtual void ShowMessage(const CString &strMessage);
  // The camera the player sees through: its own, else the world's.
  CEntity *GetCurrentCamera(void);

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
  // Null when no camera sequence runs for the puppet.
  virtual CCameraEntity *GetCamera(void);
  // Shown by the deathmatch HUD while set.
  virtual void SetDisplayOrvanta(BOOL bDisplay);
  virtual void OnHudCommand(HudCommand hc);
  virtual BOOL Is3rdPersonView(void);
  virtual void Set3rdPersonView(BOOL b3rdPerson);
  virtual void SetProfileData(const SPuppetProfileData &ppd);
  virtual void ShowCenterMessage(const char *strTemplate, const char *strArgument, FLOAT fSeconds, ULONG ulFlags);
  INDEX GetArmor(void) const { return en_iArmor; }
  // An extra life for the player (nothing in a deathmatch); one earned by
  // score sounds on this machine's player. The authority sends it to the
  // clients, which run it only when the server sent it.
  virtual void OnAddLife(BOOL bByScore);
  // The entity behind the puppet, its placement and velocity (for views).
  virtual CEntity *GetEntity(void);
  virtual QuatVect GetPlacement(void);
  virtual Vector3f GetVelocity(void);
  // The parameters of the current weapon, or of the second (left-hand) one;
  // null when there is no such weapon.
  virtual CWeaponParams *GetWeaponParams(BOOL bSecond);
  // Both weapons read their parameters again.
  virtual void ReloadWeaponParams(void);
  // The player's two view operations, run in this order (argument 0 for the
  // saved-game picture): the player's camera effects (its post-processing
  // sets) are added to the frame, then the player's view is rendered into
  // the current draw port.
  virtual void AddCameraEffects(INDEX iArgument);
  virtual void RenderPlayerView(INDEX iArgument);
  // What the player carries, for the game information's debug text; the
  // least puppet carries no inventory and describes none.
  virtual CString GetInventoryDescription(void) { return CString(); }
  // The quick-save hint of single-player games (see ShowQuickSaveHint.cpp).
  void ShowQuickSaveHint(void);

  // ---- Cheats (PlayerPuppetCheats.cpp) ----
  // A client sends each of these to the server. The server runs them under
  // its own cheat level (at least 1), and only on the sending client's own
  // player.
  // The flags the cheat level allows become the puppet's; fly and ghost
  // take effect when they changed.
  void SetCheatFlags(ULONG ulFlags);
  // Armour changes by the amount, kept within 0..the maximum armour.
  void GiveArmorCheat(SLONG slAmount);
  // Health changes by the amount, kept within 1..the maximum health.
  void GiveHealthCheat(SLONG slAmount);
  // Full health and armour.
  void GiveAllCheat(void);
  void AddLivesCheat(INDEX ctLives);
  void SetLivesCheat(INDEX ctLives);
  // The flying movement follows the fly flag, unless the puppet is a ghost.
  void ApplyFlyFlag(void);
  // A ghost passes through everything, floats and flies; back from it the
  // puppet collides again and falls unless it flies. Only for a puppet
  // with its body.
  void ApplyGhostFlag(void);
  INDEX GetMaxArmor(void) const { return en_iMaxArmor; }
  void SetArmor(INDEX iArmor) { en_iArmor = iArmor; }

  // ---- Inventory, weapons in hand and the start (owned by hpup) ----
  CPlayerInventory en_piPlayerInventory;
  WeaponIndex en_wiDesiredRightHandWeapon = WI_NONE;
  WeaponIndex en_wiLastSelectedWeapon = WI_NONE;
  // Where the player last started (a chapter start, a spawn point).
  QuatVect en_qvStartPlacement = QuatVect::Identity();
  void SetStartPlacement(const QuatVect &qv) { en_qvStartPlacement = qv; }
  // 300 on the tourist and easy difficulties, else 200.
  virtual INDEX GetHealthLimit(void);
  // The weapon index in the right hand; WI_NONE while it holds none.
  virtual INDEX GetWeaponIndexInHand(void);
  // Selection answers FALSE when nothing was selected.
  virtual BOOL SelectWeapon(INDEX wiWeapon, BOOL bShowChange, BOOL bImmediately);
  virtual BOOL SelectBestWeapon(BOOL bShowChange, BOOL bImmediately);
  virtual BOOL SelectBestWeaponOfSecondKind(BOOL bShowChange, BOOL bImmediately);
  BOOL OwnsWeapon(INDEX wiWeapon) {
    return wiWeapon >= 0 && wiWeapon < 32 && (en_piPlayerInventory.pi_ulWeapons.Get() & (1UL << wiWeapon)) != 0;
  }
};

// A camera sequence: fire skips with the first operation, alternative fire
// or use with the second. While it runs, the player views (and hears)
// through it.
class CCameraEntity {
public:
  virtual ~CCameraEntity() = default;
  virtual BOOL IsRunning(void) = 0;
  virtual void SkipFirst(void) = 0;
  virtual void SkipSecond(void) = 0;
  // The entity behind the camera, its placement and velocity (for views).
  virtual CEntity *GetEntity(void) = 0;
  virtual QuatVect GetPlacement(void) = 0;
  virtual Vector3f GetVelocity(void) = 0;
};
