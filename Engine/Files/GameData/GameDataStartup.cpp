/*
 * Fills one static record, _gdGameData, with the resources and file lists the game works from, and
 * answers lookups out of it. gdStartGameData drives the loading from fixed tables whose row
 * numbers are the public indices; gdStopGameData empties the record, after which the getters give
 * null or an empty list as they do before the first start. An unreadable atlas, a missing icon or
 * an unsuitable file name costs a warning and the start goes on. Start and stop may alternate, and
 * references taken from the getters must not outlive a stop.
 */
#include "Engine/Files/GameData/GameDataStartup.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/FileSystems/FileListing.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Graphics/Texture/Atlas/StaticAtlas.h"
#include "Engine/Graphics/Texture/Atlas/TextureAtlasMembership.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Rendering/Text/Font.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Game/Menus/MenuServices.h"
#include "Network/GameEnv/GameEnvInterface.h"

namespace {

// The rows of the table below are indexed by EGameDatabase, so their order must follow the enum:
// GDR_PUPPETS is 2 and has to find the "Puppets/" row third.
struct SGameDatabase {
  const char *gdb_strFolder;
  const char *gdb_strPattern;
};
// In the order the registries are built.
constexpr SGameDatabase _agdbDatabases[GDR_COUNT] = {
  {"Content/BrovikVimo/Databases/Tools", "*.ctl"},
  {"Content/BrovikVimo/Databases/EntityParams/", "*.ep"},
  {"Content/BrovikVimo/Databases/Puppets/", "*.ep"},
  {"Content/BrovikVimo/Databases/GenericProjectiles/", "*.ep"},
  {"Content/BrovikVimo/Databases/Behaviors/", "*.cb"},
};

// The position in the table is the weapon index, for example 2 for "Colt.tex". A row inserted in
// the middle shifts the icons of all weapons after it.
constexpr const char *_astrWeaponIcons[] = {
  "WeaponIcons/Knife.tex", "WeaponIcons/Chainsaw.tex", "WeaponIcons/Colt.tex", "WeaponIcons/Double_colt.tex",
  "WeaponIcons/Single_shotgun.tex", "WeaponIcons/double_shotgun.tex", "WeaponIcons/Tommy_gun.tex",
  "WeaponIcons/Mini_gun.tex", "WeaponIcons/Rocket_launcher.tex", "WeaponIcons/Grenade_launcher.tex",
  "WeaponIcons/Flamer.tex", "WeaponIcons/Laser.tex", "WeaponIcons/Sniper.tex", "WeaponIcons/Cannon.tex",
  "WeaponIcons/Brovik_bomb.tex",
};
// Indexed by ammunition type in the same way: 3 is "Grenades.tex".
constexpr const char *_astrAmmoIcons[] = {
  "AmmoIcons/Shells.tex", "AmmoIcons/Bullets.tex", "AmmoIcons/Rockets.tex", "AmmoIcons/Grenades.tex",
  "AmmoIcons/Napalm.tex", "AmmoIcons/Electricity.tex", "AmmoIcons/Cannon_Balls.tex",
  "AmmoIcons/Sniper_Bullets.tex", "AmmoIcons/Brovik_Bombs.tex",
};

// The game data, made by the start and let go by the stop (main thread).
struct SGameData {
  CDatabaseFileRegistry *gd_apdfrRegistries[GDR_COUNT] = {};
  // Null means that no list exists, which the getters turn into an empty one; the preload makes
  // the list when it is needed.
  CStaticStackArray<Ptr<CResource>> *gd_paptxWeaponIcons = nullptr;
  CStaticStackArray<Ptr<CResource>> *gd_paptxAmmoIcons = nullptr;
  Ptr<CResource> gd_pfntLarge;  // proxies until first used
  Ptr<CResource> gd_pfntSmall;
  Ptr<CResource> gd_psaGlobalAtlas;
};
SGameData _gdGameData;

// A font kept by its slot; obtained on demand, so a missing file is reported
// where the font is first drawn.
void ObtainGameFont(Ptr<CResource> &pfnt, const char *strFile) {
  // A font that is already held is kept, so a repeated start does not obtain it again.
  if (pfnt.ptr_pso != nullptr) return;
  resObtainResource(pfnt, mdTypeOf<CFont>(), 3, TRUE, TRUE, 3, strFile, "");
}

void ObtainGlobalAtlas(void) {
  // The atlas is optional: a missing file is passed over silently, while a file that fails to load
  // is reported below.
  if (!filFileExists(GD_GLOBAL_ATLAS)) return;
  CExceptionContext ec;
  Ptr<CResource> pres = resObtainTrustedPtr_t(ec, mdTypeOf<CStaticAtlas>(), GD_GLOBAL_ATLAS, "");
  if (ec.HasException()) {
    conWarning("%1\n", ec.GetText());
    return;
  }
  // The reference is stored before the atlas is installed, because texSetGlobalAtlas gets a plain
  // pointer and this record is what holds the atlas meanwhile.
  _gdGameData.gd_psaGlobalAtlas = pres;
  texSetGlobalAtlas(static_cast<CStaticAtlas *>(_gdGameData.gd_psaGlobalAtlas.Get()));
}

// Empties the list (releasing what it held), then appends a reference to
// each icon in table order; an icon that cannot be obtained keeps an empty
// slot, so that a table index still names its icon.
template<size_t N>
void PreloadIcons(CStaticStackArray<Ptr<CResource>> *&paptx, const char *const (&astrFiles)[N]) {
  // The list object is made once and reused by later preloads, so a reference from the getters
  // stays valid across them, though its contents change.
  if (paptx == nullptr) {
    paptx = memNewObject<CStaticStackArray<Ptr<CResource>>>();
    paptx->SetAllocationStep(16);
  }
  paptx->PopAll();
  for (const char *strIcon : astrFiles) {
    const CString strFile = CString(GD_INTERFACE_TEXTURES) + strIcon;
    Ptr<CResource> pres;
    resObtainResource(pres, mdTypeOf<CTexture>(), 3, TRUE, TRUE, 3, strFile, "");
    if (pres.ptr_pso == nullptr) {
      conWarning("%1\n", CString::PrintF("Cannot obtain interface icon \"%1\".", strFile));
    }
    paptx->Push() = static_cast<Ptr<CResource> &&>(pres);
  }
}

// Takes the pointer by reference to null it, so that the getters see no list and the next preload
// makes a new one.
void DeleteIconList(CStaticStackArray<Ptr<CResource>> *&paptx) {
  if (paptx == nullptr) return;
  memDeleteObject(paptx);
  paptx = nullptr;
}

// The empty list is static, so the returned reference stays valid and callers can loop over the
// result without a null check.
const CStaticStackArray<Ptr<CResource>> &IconsOrNone(const CStaticStackArray<Ptr<CResource>> *paptx) {
  static const CStaticStackArray<Ptr<CResource>> aptxNone;
  return paptx != nullptr ? *paptx : aptxNone;
}

}  // namespace

// "Content/A.ep" passes, while "/A.ep", "../A.ep" and "C:/A.ep" do not. The ".." test looks at the
// whole text and not at path parts, so a name like "A..ep" is refused as well.
BOOL gdIsDatabaseFileName(const char *strName) {
  if (strName == nullptr || strName[0] == 0 || strName[0] == '/' || strName[0] == '$') return FALSE;
  return strFindNoCase(strName, "..") < 0 && strFindChar(strName, ':') < 0 && strFindChar(strName, '\\') < 0;
}

void CDatabaseFileRegistry::Fill(const char *strFolder, const char *strPattern) {
  // A refill starts from nothing, so files that have disappeared drop out and the others are not
  // entered twice.
  dfr_adfeEntries.Clear();
  CStaticStackArray<CString> astrFiles;
  filListFiles(prjRemapDatabasesPath(strFolder), strPattern, astrFiles);
  for (INDEX i = 0; i < astrFiles.Count(); i++) {
    // The names become resource paths that the game loads.
    if (!gdIsDatabaseFileName(astrFiles[i])) {
      conWarning("Database file \"%1\" is not a relative content path; it is left out.\n", astrFiles[i]);
      continue;
    }
    SDatabaseFileEntry &dfe = dfr_adfeEntries.Push();
    // Only the base name goes into the identifier. Files of the same base name in different
    // sub-folders give two entries with equal dfe_idName, told apart by dfe_strFileName.
    dfe.dfe_idName = IDENT::FromString(astrFiles[i].GetFileBaseName());
    dfe.dfe_strFileName = astrFiles[i];
  }
}

void resListEntityParamsFiles(CDatabaseFileRegistry &dfr) {
  const SGameDatabase &gdb = _agdbDatabases[GDR_ENTITY_PARAMS];
  dfr.Fill(gdb.gdb_strFolder, gdb.gdb_strPattern);
}

void resListGenericProjectileFiles(CDatabaseFileRegistry &dfr) {
  const SGameDatabase &gdb = _agdbDatabases[GDR_GENERIC_PROJECTILES];
  dfr.Fill(gdb.gdb_strFolder, gdb.gdb_strPattern);
}

CDatabaseFileRegistry *gdGetDatabaseRegistry(EGameDatabase egd) {
  // GDR_COUNT is itself a value of the enum but has no slot in the array, hence the >= test.
  if (egd < 0 || egd >= GDR_COUNT) return nullptr;
  return _gdGameData.gd_apdfrRegistries[egd];
}

const CStaticStackArray<Ptr<CResource>> &gdGetWeaponIcons(void) { return IconsOrNone(_gdGameData.gd_paptxWeaponIcons); }
const CStaticStackArray<Ptr<CResource>> &gdGetAmmoIcons(void) { return IconsOrNone(_gdGameData.gd_paptxAmmoIcons); }

CString gdGetWeaponIconFile(INDEX iWeapon) {
  // The count follows the table, so a new row needs no change here. With the present 15 rows, 14
  // gives the last icon and 15 the empty string.
  const INDEX ctIcons = (INDEX)(sizeof(_astrWeaponIcons) / sizeof(_astrWeaponIcons[0]));
  if (iWeapon < 0 || iWeapon >= ctIcons) return CString();
  return CString(GD_INTERFACE_TEXTURES) + _astrWeaponIcons[iWeapon];
}

CString gdGetAmmoIconFile(INDEX iAmmo) {
  const INDEX ctIcons = (INDEX)(sizeof(_astrAmmoIcons) / sizeof(_astrAmmoIcons[0]));
  if (iAmmo < 0 || iAmmo >= ctIcons) return CString();
  return CString(GD_INTERFACE_TEXTURES) + _astrAmmoIcons[iAmmo];
}

// Also works before the start, since PreloadIcons makes the list when there is none.
void texPreloadWeaponIcons(void) { PreloadIcons(_gdGameData.gd_paptxWeaponIcons, _astrWeaponIcons); }

void gdStartGameData(void) {
  genvGetCurrent()->LoadConfiguration(GD_GAME_ENV_CONFIG_FOLDER);
  ObtainGameFont(_gdGameData.gd_pfntLarge, GD_LARGE_FONT);
  ObtainGameFont(_gdGameData.gd_pfntSmall, GD_SMALL_FONT);
  ObtainGlobalAtlas();
  texPreloadWeaponIcons();
  PreloadIcons(_gdGameData.gd_paptxAmmoIcons, _astrAmmoIcons);
  for (INDEX i = 0; i < GDR_COUNT; i++) {
    CDatabaseFileRegistry *&pdfr = _gdGameData.gd_apdfrRegistries[i];
    // An existing registry is refilled in place, so pointers from gdGetDatabaseRegistry survive a
    // repeated start but not a stop.
    if (pdfr == nullptr) pdfr = memNewObject<CDatabaseFileRegistry>();
    // These two go through the public list functions, which read the same table rows, so that a
    // later refill by a caller gives what the start gives.
    if (i == GDR_ENTITY_PARAMS) {
      resListEntityParamsFiles(*pdfr);
    } else if (i == GDR_GENERIC_PROJECTILES) {
      resListGenericProjectileFiles(*pdfr);
    } else {
      pdfr->Fill(_agdbDatabases[i].gdb_strFolder, _agdbDatabases[i].gdb_strPattern);
    }
  }
}

void gdStopGameData(void) {
  for (CDatabaseFileRegistry *&pdfr : _gdGameData.gd_apdfrRegistries) {
    memDeleteObject(pdfr);
    pdfr = nullptr;
  }
  DeleteIconList(_gdGameData.gd_paptxWeaponIcons);
  DeleteIconList(_gdGameData.gd_paptxAmmoIcons);
  // The global atlas is reset only if it is still the one installed here; one set by other code
  // stays. This must come before the reference is dropped below, or the texture code could be left
  // with a pointer to a released atlas.
  if (_gdGameData.gd_psaGlobalAtlas.Get() != nullptr &&
      texGetGlobalAtlas() == static_cast<CStaticAtlas *>(_gdGameData.gd_psaGlobalAtlas.Get())) {
    texSetGlobalAtlas(nullptr);
  }
  _gdGameData.gd_psaGlobalAtlas = nullptr;
  // An empty font slot is also what makes ObtainGameFont fetch the font again at the next start.
  _gdGameData.gd_pfntLarge = nullptr;
  _gdGameData.gd_pfntSmall = nullptr;
}
