// The per-index table of weapon parameter files: the marker skipped, the
// colts sharing their files, the databases folder remapped.
#include "Game/Weapons/Params/WeaponParamsFiles.h"
#include "Game/Menus/MenuServices.h"
#include <gtest/gtest.h>

namespace {

// Asks two lookups for the same weapon index and compares the paths with literals:
// wpnGetWeaponParamsFile gives the parameters, GetWeaponParamsPath the rendering parameters.
// Indices 0 and 14 are the ends of the table, -1 and 15 the first values outside it, and outside
// it both return an empty string. The second test sets the override folder, which both lookups
// apply when called.
TEST(WeaponParamsFiles, EachIndexNamesItsTwoFilesInTheEntityParamsFolder) {
  const struct {
    INDEX iWeapon;
    const char *strParams;
    const char *strRendering;
  } aCases[] = {
    {0, "Content/BrovikVimo/Databases/EntityParams/KnifeWeapon.ep",
     "Content/BrovikVimo/Databases/EntityParams/KnifeWeaponRendering.ep"},
    {2, "Content/BrovikVimo/Databases/EntityParams/ColtWeapon.ep",
     "Content/BrovikVimo/Databases/EntityParams/ColtWeaponRendering.ep"},
    {3, "Content/BrovikVimo/Databases/EntityParams/ColtWeapon.ep",
     "Content/BrovikVimo/Databases/EntityParams/ColtWeaponRendering.ep"},
    {7, "Content/BrovikVimo/Databases/EntityParams/MiniGunWeapon.ep",
     "Content/BrovikVimo/Databases/EntityParams/MiniGunWeaponRendering.ep"},
    {14, "Content/BrovikVimo/Databases/EntityParams/BrovikBombWeapon.ep",
     "Content/BrovikVimo/Databases/EntityParams/BrovikBombWeaponRendering.ep"},
    {-1, "", ""},
    {15, "", ""},
    {-100000, "", ""},
  };
  for (const auto &c : aCases) {
    EXPECT_EQ(wpnGetWeaponParamsFile(c.iWeapon), CString(c.strParams)) << c.iWeapon;
    EXPECT_EQ(GetWeaponParamsPath(c.iWeapon), CString(c.strRendering)) << c.iWeapon;
  }
}

TEST(WeaponParamsFiles, TheOverrideFolderTakesThePlaceOfTheDatabasesFolder) {
  // The folder is shared by the whole process, so it is saved here and put back before the results
  // are compared.
  const CString strSaved = prjGetOverrideDatabasesFolder();
  prjSetOverrideDatabasesFolder("Mods/Arena/");
  const CString strParams = wpnGetWeaponParamsFile(3);
  const CString strRendering = GetWeaponParamsPath(3);
  prjSetOverrideDatabasesFolder(strSaved);
  // Only "Content/BrovikVimo/Databases/" is exchanged; "EntityParams/" and the file name stay.
  EXPECT_EQ(strParams, CString("Mods/Arena/EntityParams/ColtWeapon.ep"));
  EXPECT_EQ(strRendering, CString("Mods/Arena/EntityParams/ColtWeaponRendering.ep"));
}

}  // namespace
