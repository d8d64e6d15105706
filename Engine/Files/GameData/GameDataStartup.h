#pragma once
// What the game expects to find when it starts: its configuration folder
// handed to the game environment, the default fonts, the global texture
// atlas, the interface icons kept loaded, and the registries of database
// files (tools, entity parameters, puppets, generic projectiles and
// behaviours). The game's project service runs the start and the stop.
//
//   gdStartGameData();
//   const CDatabaseFileRegistry &dfr = *gdGetDatabaseRegistry(GDR_PUPPETS);

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Containers/StaticStackArray.h"

class CResource;

// The folder of the game environment's configuration texts.
#define GD_GAME_ENV_CONFIG_FOLDER "GenSrc/Embedded/BrovikVimo/GameEnvCfg/"
#define GD_LARGE_FONT "Content/BrovikVimo/Locales/enu/Fonts/LargeFont.fnt"
#define GD_SMALL_FONT "Content/BrovikVimo/Locales/enu/Fonts/SmallFont.fnt"
#define GD_GLOBAL_ATLAS "Content/BrovikVimo/Textures/GlobalAtlas.rsc"
#define GD_INTERFACE_TEXTURES "Content/BrovikVimo/Textures/Interface/"

// A database file: the identifier of its base name and its file name.
struct SDatabaseFileEntry {
  IDENT dfe_idName;
  CString dfe_strFileName;
};

// The files of one database folder, in the order they were listed.
class CDatabaseFileRegistry {
public:
  CStaticStackArray<SDatabaseFileEntry> dfr_adfeEntries;

  CDatabaseFileRegistry() { dfr_adfeEntries.SetAllocationStep(16); }
  // Empties the registry (its storage freed), then appends an entry for each
  // file of the folder (and its sub-folders, on disk and in archives) that
  // matches the pattern.
  // The databases folder is remapped (prjRemapDatabasesPath); a name that is
  // not a relative content path is left out with a warning.
  void Fill(const char *strFolder, const char *strPattern);
  INDEX Count(void) const { return dfr_adfeEntries.Count(); }
  const SDatabaseFileEntry &operator[](INDEX i) const { return dfr_adfeEntries[i]; }
};

// The entity file lists: refilled with the "*.ep" files of the databases'
// "EntityParams/" and "GenericProjectiles/" folders, as the start fills them.
void resListEntityParamsFiles(CDatabaseFileRegistry &dfr);
void resListGenericProjectileFiles(CDatabaseFileRegistry &dfr);

// A relative content path: not empty, no "..", no leading "/" or "$", no
// ":" or "\\".
BOOL gdIsDatabaseFileName(const char *strName);

enum EGameDatabase : INDEX {
  GDR_TOOLS,
  GDR_ENTITY_PARAMS,
  GDR_PUPPETS,
  GDR_GENERIC_PROJECTILES,
  GDR_BEHAVIORS,
  GDR_COUNT,
};
// The registry of a database; null before the first start.
CDatabaseFileRegistry *gdGetDatabaseRegistry(EGameDatabase egd);

// The interface icon textures kept loaded (proxies until first used), in
// the order of their tables.
const CStaticStackArray<Ptr<CResource>> &gdGetWeaponIcons(void);
const CStaticStackArray<Ptr<CResource>> &gdGetAmmoIcons(void);
// The file of the weapon's icon in the weapon icon table
// ("Content/BrovikVimo/Textures/Interface/WeaponIcons/Knife.tex" for 0);
// empty outside the table.
CString gdGetWeaponIconFile(INDEX iWeapon);
// The same of an ammunition type's icon ("AmmoIcons/Shells.tex" for 0).
CString gdGetAmmoIconFile(INDEX iAmmo);
// Releases the weapon icons held, then obtains every texture of the weapon
// icon table again and keeps a reference to each, in the table's order
// (one slot per weapon index; empty for an icon that cannot be obtained).
void texPreloadWeaponIcons(void);

// The start, in order: the configuration folder, the fonts (unless held),
// the global atlas (when its file is there), the icons, the registries.
// Running it again leaves one entry per file everywhere.
void gdStartGameData(void);
// Lets go of the fonts, the atlas and the icons and deletes the registries.
void gdStopGameData(void);
