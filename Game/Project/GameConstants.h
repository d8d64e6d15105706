#pragma once
// Constants, debug categories and string settings of the game application and
// its rules.

#include "Engine/Core/Startup/StaticRegistration.h"

// The project module.
IDENT_CONSTANT(prj_idProjectModule, "Ident.BrovikVimo_Project");
// Root profiling scope of the project's render step.
IDENT_CONSTANT(prj_idRendering, "Rendering");
// The storage device of saved games.
IDENT_CONSTANT(prj_idSavedGamesDevice, "StorageDevice.SavedGames");

// Collision type names shared by characters, weapons and world objects.
IDENT_CONSTANT(prj_idCollisionBullet, "bullet");
IDENT_CONSTANT(prj_idCollisionSolid, "solid");
IDENT_CONSTANT(prj_idCollisionProjectileFlame, "projectile_flame");

// Frames of the turning busy indicator, three characters each.
STRING_CONSTANT(prj_strBusyIndicator, "---\\\\\\|||///");

DEBUG_CATEGORY(dbg_idAutoTestBotGoal, "Auto test bot goal");
DEBUG_CATEGORY(dbg_idChapterSave, "Chapter save");
DEBUG_CATEGORY(dbg_idExistingChapters, "Existing chapters");
DEBUG_CATEGORY(dbg_idGameInfo, "Game info");
DEBUG_CATEGORY(dbg_idSpawnerInfo, "Spawner info");
DEBUG_CATEGORY(dbg_idSpawnersToSpawn, "Spawners to spawn");

// String settings.
// The multiplayer model of the player.
extern CString prj_strGameOptionMultiplayerModel;
// The player's name: the environment variable "USERNAME" at start, or
// "Player" when that is unset or empty.
extern CString prj_strGameOptionPlayerName;
// These start empty.
extern CString prj_strLogFile;
extern CString prj_strExecCfg;
extern CString prj_strGfxUserInfoDate;
extern CString prj_strConnect;
extern CString prj_strDisabledVoteTypes;
extern CString prj_strGraphicCardName;
extern CString gam_strLevel;
// The kind of game the menus are setting up (alias "gametype"); the start of
// a game takes it with the other "gameoption" variables.
enum EGameType : INDEX;
extern EGameType gam_gtGameType;
extern CString gam_strConnectToIP;
// The demo that "+prj_demo 1" plays at start-up (a start variable).
extern CString gam_strDemoToPlay;
// The rest of the game the menus set up (hint "gameoption"): how it starts
// (alias "startas"), the dedicated-server switch and the multiplayer limits.
enum EStartGameAs : INDEX;
extern EStartGameAs gam_esgaStartAs;
extern BOOL gam_bDedicatedServer;
extern INDEX gam_ctMaxPlayers;
extern INDEX gam_ctPrivateSlots;
extern INDEX gam_ctFragsLimit;
extern INDEX gam_ctTimeLimit;
// The difficulty options (hint "difficultyoption", saved), one per member
// of CDifficultyOptions.
enum EGameDifficulty : INDEX;
extern EGameDifficulty gam_gdDifficulty;
extern BOOL gam_bCustomizedDifficulty;
extern BOOL gam_bExtraMPEnemies;
extern BOOL gam_bWeaponsStay;
extern BOOL gam_bAmmoStays;
extern BOOL gam_bHealthStays;
extern BOOL gam_bArmorStays;
extern BOOL gam_bPowerupsStay;
extern INDEX gam_iRespawnCredits;
extern BOOL gam_bFriendlyFire;
extern INDEX gam_iExtraEnemyStrength;
extern INDEX gam_iExtraEnemyStrengthPerPlayer;
extern BOOL gam_bRespawnInPlace;
extern BOOL gam_bInvulnerableAfterSpawning;
extern BOOL gam_bAllowHealthItems;
extern BOOL gam_bAllowArmorItems;
extern BOOL gam_bAllowPowerupItems;
extern BOOL gam_bAllowBrovikBombItems;
extern BOOL gam_bInfiniteAmmo;
extern CString mod_strForcedMod;

// Console variables of starting games.
// Start a dedicated server (alias "prj_server") and demo playback (alias
// "prj_demo") at start-up; a LAN server (alias "lan") needs no online logon.
extern INDEX prj_bStartAsServer;
extern INDEX prj_bStartDemoPlayback;
extern INDEX prj_bLANServer;
// How a client joins: on a private slot, as an observer.
extern INDEX prj_bJoinAsPrivate;
extern INDEX prj_bJoinAsObserver;
// The menus are off (a dedicated server), and the menus' background world.
extern INDEX men_bDisableMenuSystem;
extern INDEX men_bUseMenuSimulation;
// The picture's aspect ratio (alias "aspect"); below 0.001 the window's.
extern FLOAT gfx_fAspectRatio;
// A benchmark demo ends the program when it ends.
extern INDEX bmk_bAutoQuit;
