#pragma once
// The parameters of one game: the world to start, how to start it, the game
// type, the difficulty with its customised options and the multiplayer
// limits. Reflected member by member, so they are read, written, copied and
// replicated by their names and property IDs.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"

class CDataType;

enum EStartGameAs : INDEX {
  START_SINGLEPLAYER = 0,
  START_SERVER = 1,
  START_CLIENT = 2,
  START_MAINMENU = 3,
  START_DEMO = 4,
};

enum EGameType : INDEX {
  GT_NONE = 0,
  GT_SINGLEPLAYER = 1,
  GT_COOPERATIVE = 2,
  GT_DEATHMATCH = 3,
  GT_TEAMDEATHMATCH = 4,
  GT_CAPTURETHEFLAG = 5,
};

enum EGameDifficulty : INDEX {
  GD_NONE = 0,
  GD_CASUAL = 1,
  GD_EASY = 2,
  GD_NORMAL = 3,
  GD_HARD = 4,
  GD_BROVIK = 5,
  GD_FRANTIC = 6,
};

class CDifficultyOptions {
public:
  EGameDifficulty do_gdDifficulty = GD_NORMAL;
  BOOL do_bCustomizedDifficulty = FALSE;
  BOOL do_bExtraMPEnemies = TRUE;
  BOOL do_bWeaponsStay = TRUE;
  BOOL do_bAmmoStays = TRUE;
  BOOL do_bHealthStays = TRUE;
  BOOL do_bArmorStays = TRUE;
  BOOL do_bPowerupsStay = TRUE;
  INDEX do_iRespawnCredits = -1;
  BOOL do_bFriendlyFire = FALSE;
  INDEX do_iExtraEnemyStrength = 0;
  INDEX do_iExtraEnemyStrengthPerPlayer = 0;
  BOOL do_bRespawnInPlace = TRUE;
  BOOL do_bInvulnerableAfterSpawning = TRUE;
  BOOL do_bAllowHealthItems = TRUE;
  BOOL do_bAllowArmorItems = TRUE;
  BOOL do_bAllowPowerupItems = TRUE;
  BOOL do_bAllowBrovikBombItems = TRUE;
  BOOL do_bInfiniteAmmo = FALSE;

  // Brings the options to what a game may run with. Not customised, every
  // option but the base difficulty takes its default; outside multiplayer
  // the multiplayer-only options are forced whatever the customisation;
  // items that are not allowed "stay", infinite ammunition makes ammunition
  // stay; respawn credits are clamped to -1..1000 and the extra strengths to
  // 0..500.
  void Normalize(BOOL bMultiplayer);
  // What a game's score is multiplied by with these options: the base
  // difficulty's tens (1 for none) and points for every option that makes
  // the game harder, less for the ones that make it easier.
  INDEX GetScoreMultiplier(void) const;
};

class IProjectParams {
public:
  CString pp_strWorld;
  QuatVect pp_qvStartPos;
  CString pp_strCommands;

  IProjectParams();
  virtual ~IProjectParams() = default;
  virtual CDataType *mdGetDataType(void) const;
};

class CProjectParams : public IProjectParams {
public:
  EStartGameAs sgp_esgaStartAs = START_SINGLEPLAYER;
  BOOL sgp_bDedicatedServer = FALSE;
  CString sgp_strLevel;
  CString sgp_strConnectToIP;
  CString sgp_strDemoToPlay;
  EGameType sgp_gtGameType = GT_SINGLEPLAYER;
  CDifficultyOptions sgp_doDifficulty;
  INDEX sgp_ctMaxPlayers = 4;
  INDEX sgp_ctPrivateSlots = 0;
  INDEX sgp_ctFragsLimit = 20;
  INDEX sgp_ctTimeLimit = 10;

  CDataType *mdGetDataType(void) const override;
};

// Whether a value read from outside names one of the enumeration's values.
BOOL prjIsValidStartAs(INDEX i);
BOOL prjIsValidGameType(INDEX i);
BOOL prjIsValidDifficulty(INDEX i);

// The spawn flags of a difficulty and a game type: the difficulty's bit (2
// casual and easy, 4 normal, 8 hard and frantic, 16 Brovik, none for none)
// and 0x10000 shifted by the game type less one for types 1 to 5. A value
// outside its enumeration adds nothing.
ULONG prjComputeSpawnFlags(INDEX iDifficulty, INDEX iGameType);
