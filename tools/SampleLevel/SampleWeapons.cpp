/*
 * Builds the resource files a sample weapon needs, one for its parameters and one for its
 * rendering, as either a colt or a knife. Both functions work alike: make and name a file, create
 * the object of the chosen kind, give it an ID and make it the file's default resource. The
 * parameters also carry an animated model, made in the same file first.
 */
#include "tools/SampleLevel/SampleWeapons.h"
#include "tools/SampleLevel/SampleAnimatedModels.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Model/Resources/AnimHost.h"
#include "Engine/Model/Resources/AnimSet.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Game/Weapons/Kinds/KnifeWeapon.h"
#include "Game/Weapons/Kinds/Shooters/ColtWeapon.h"

// The weapon's model: the unit cube with its five animations.
static CModelConfiguration *NewWeaponModel(CResourceFile *prf) {
  // The numbers are lengths on the scale of the lever's animations, where 10 is 1 s, so "Fire"
  // takes 0.2 s and "Boring" 2 s.
  return smpNewAnimatedCube(prf, {{"Activate", 5}, {"Idle", 10}, {"Fire", 2}, {"Boring", 20}, {"Reload", 8}});
}

CResourceFile *smpNewWeaponParamsFile(const char *strName, BOOL bColt) {
  CResourceFile *prf = new (mdTypeOf<CResourceFile>()) CResourceFile;
  prf->SetName(strName);
  // The kind's own classes, so that the weapon takes them as its parameters.
  CBaseWeaponParams *pbwp = bColt ? static_cast<CBaseWeaponParams *>(new (mdTypeOf<CColtWeaponParams>()) CColtWeaponParams)
                                  : new (mdTypeOf<CKnifeWeaponParams>()) CKnifeWeaponParams;
  pbwp->bwp_pmcModel = NewWeaponModel(prf);
  if (bColt) {
    // Equal bounds fix the recoil at 0.25. The knife skips this block and keeps its constructor's
    // values.
    pbwp->bwp_fMinRecoilDuration = 0.25f;
    pbwp->bwp_fMaxRecoilDuration = 0.25f;
    pbwp->bwp_ctFiresToReload = 6;
  }
  prf->AssignResourceID(pbwp, -1);
  prf->SetDefaultResource(pbwp);
  return prf;
}

CResourceFile *smpNewWeaponRenderingFile(const char *strName, BOOL bColt) {
  CResourceFile *prf = new (mdTypeOf<CResourceFile>()) CResourceFile;
  prf->SetName(strName);
  // The cast gives both arms of the conditional one pointer type, as the two sibling classes don't
  // convert to each other.
  CBaseWeaponRenderingParams *pbwrp =
    bColt ? static_cast<CBaseWeaponRenderingParams *>(new (mdTypeOf<CColtWeaponRenderingParams>()) CColtWeaponRenderingParams)
          : new (mdTypeOf<CKnifeWeaponRenderingParams>()) CKnifeWeaponRenderingParams;
  prf->AssignResourceID(pbwrp, -1);
  prf->SetDefaultResource(pbwrp);
  return prf;
}
