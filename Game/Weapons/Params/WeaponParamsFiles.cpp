/*
 * Turns a weapon index into the path of its parameter file or its rendering-parameter file. Both
 * getters check the index, take the folder-qualified name from a table built on first use, and
 * remap the databases folder on the way out.
 */
#include "Game/Weapons/Params/WeaponParamsFiles.h"
#include "Game/Menus/MenuServices.h"
#include "Engine/Base/Text/StringFunctions.h"

namespace {

struct SWeaponParamsFiles {
  CString wpf_strParams;
  CString wpf_strRendering;
};

// The file names as the program's data writes them, behind the marker; the
// colt and the double colt share their files.
constexpr const char *_astrWeaponParamsLiterals[WPN_WEAPON_COUNT][2] = {
  {"VEDOKnifeWeapon.ep", "VEDOKnifeWeaponRendering.ep"},
  {"VEDOChainsawWeapon.ep", "VEDOChainsawWeaponRendering.ep"},
  {"VEDOColtWeapon.ep", "VEDOColtWeaponRendering.ep"},
  {"VEDOColtWeapon.ep", "VEDOColtWeaponRendering.ep"},
  {"VEDOSingleShotgunWeapon.ep", "VEDOSingleShotgunWeaponRendering.ep"},
  {"VEDODoubleShotgunWeapon.ep", "VEDODoubleShotgunWeaponRendering.ep"},
  {"VEDOTommyGunWeapon.ep", "VEDOTommyGunWeaponRendering.ep"},
  {"VEDOMiniGunWeapon.ep", "VEDOMiniGunWeaponRendering.ep"},
  {"VEDORocketLauncherWeapon.ep", "VEDORocketLauncherWeaponRendering.ep"},
  {"VEDOGrenadeLauncherWeapon.ep", "VEDOGrenadeLauncherWeaponRendering.ep"},
  {"VEDOFlamerWeapon.ep", "VEDOFlamerWeaponRendering.ep"},
  {"VEDOLaserWeapon.ep", "VEDOLaserWeaponRendering.ep"},
  {"VEDOSniperWeapon.ep", "VEDOSniperWeaponRendering.ep"},
  {"VEDOCannonWeapon.ep", "VEDOCannonWeaponRendering.ep"},
  {"VEDOBrovikBombWeapon.ep", "VEDOBrovikBombWeaponRendering.ep"},
};

// Filled once, on first use (thread-safe static initialisation).
const SWeaponParamsFiles *WeaponParamsTable(void) {
  static const SWeaponParamsFiles *const _awpf = [] {
    SWeaponParamsFiles *awpf = new SWeaponParamsFiles[WPN_WEAPON_COUNT];
    // Row i answers for index i, so the rows must keep the order of the weapon indices. A row too
    // few would still compile and leave null names here; indices 2 and 3 give equal paths.
    for (INDEX i = 0; i < WPN_WEAPON_COUNT; i++) {
      awpf[i].wpf_strParams = CString(WPN_PARAMS_FOLDER) + strSkipFileNameMarker(_astrWeaponParamsLiterals[i][0]);
      awpf[i].wpf_strRendering =
        CString(WPN_PARAMS_FOLDER) + strSkipFileNameMarker(_astrWeaponParamsLiterals[i][1]);
    }
    return awpf;
  }();
  // The array is never freed, and it is only read after this point.
  return _awpf;
}

}  // namespace

CString wpnGetWeaponParamsFile(INDEX iWeapon) {
  // Checked before the table is touched: -1 and 15 give an empty string, 0 to 14 a path.
  if (iWeapon < 0 || iWeapon >= WPN_WEAPON_COUNT) return CString();
  // The table holds the path before remapping; the remapping is done anew on each call.
  return prjRemapDatabasesPath(WeaponParamsTable()[iWeapon].wpf_strParams);
}

// Returns the rendering-parameter file in spite of its general name; wpnGetWeaponParamsFile
// returns the other one.
CString GetWeaponParamsPath(INDEX iWeapon) {
  if (iWeapon < 0 || iWeapon >= WPN_WEAPON_COUNT) return CString();
  return prjRemapDatabasesPath(WeaponParamsTable()[iWeapon].wpf_strRendering);
}
