#include "tools/SampleLevel/SampleWeapons.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Model/Resources/AnimHost.h"
#include "Engine/Model/Resources/AnimSet.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Game/Weapons/Kinds/KnifeWeapon.h"
#include "Game/Weapons/Kinds/Shooters/ColtWeapon.h"

// An animation of the frames at ten frames a second.
static void AddAnimation(CAnimSet *pas, const char *strName, INDEX ctFrames) {
  CAnimation *pan = mdlNewAnimation(IDENT(strName));
  pan->an_iFirstFrame = 0;
  pan->an_iLastFrame = ctFrames;
  pan->an_fFramesPerSec = 10.0f;
  pan->an_fSecPerFrame = 0.1f;
  pas->as_canAnimations.Add(pan);
}

// The weapon's model: the unit cube with its five animations.
static CModelConfiguration *NewWeaponModel(CResourceFile *prf) {
  CMesh *pmesh = static_cast<CMesh *>(CMesh::CreateDefault());
  CModelConfiguration *pmc = CModelConfiguration::CreateObject();
  pmc->AddMesh(pmesh);
  CAnimSet *pas = mdlNewAnimSet();
  AddAnimation(pas, "Activate", 5);
  AddAnimation(pas, "Idle", 10);
  AddAnimation(pas, "Fire", 2);
  AddAnimation(pas, "Boring", 20);
  AddAnimation(pas, "Reload", 8);
  pas->mdPostRead();
  pmc->mc_pahAnimHost->AddAnimSet(pas);
  prf->AssignResourceID(pmesh, -1);
  prf->AssignResourceID(pas, -1);
  prf->AssignResourceID(pmc->mc_pahAnimHost.Get(), -1);
  prf->AssignResourceID(pmc, -1);
  return pmc;
}

CResourceFile *smpNewWeaponParamsFile(const char *strName, BOOL bColt) {
  CResourceFile *prf = new (mdTypeOf<CResourceFile>()) CResourceFile;
  prf->SetName(strName);
  // The kind's own classes, so that the weapon takes them as its parameters.
  CBaseWeaponParams *pbwp = bColt ? static_cast<CBaseWeaponParams *>(new (mdTypeOf<CColtWeaponParams>()) CColtWeaponParams)
                                  : new (mdTypeOf<CKnifeWeaponParams>()) CKnifeWeaponParams;
  pbwp->bwp_pmcModel = NewWeaponModel(prf);
  if (bColt) {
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
  CBaseWeaponRenderingParams *pbwrp =
    bColt ? static_cast<CBaseWeaponRenderingParams *>(new (mdTypeOf<CColtWeaponRenderingParams>()) CColtWeaponRenderingParams)
          : new (mdTypeOf<CKnifeWeaponRenderingParams>()) CKnifeWeaponRenderingParams;
  prf->AssignResourceID(pbwrp, -1);
  prf->SetDefaultResource(pbwrp);
  return prf;
}
