#include "tools/SampleLevel/Props/SampleWeapons.h"
#include "tools/SampleLevel/Core/SampleAnimatedModels.h"
#include "tools/SampleLevel/Surfaces/SampleMaterials.h"
#include "tools/SampleLevel/Core/SamplePlacing.h"
#include "Engine/Base/Color/Gradient4f.h"
#include "Engine/Base/Math/Color4f.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Graphics/Texture/TextureTypes.h"
#include "Engine/Model/AnimEvents/AnimEventHolder.h"
#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Model/Meshes/MeshBuilder.h"
#include "Engine/Model/Resources/AnimHost.h"
#include "Engine/Model/Resources/AnimSet.h"
#include "Engine/Model/Resources/Configurations/ModelConfigChild.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Rendering/FastLights/FastLightParams.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Game/Weapons/AnimEvents/RenderMuzzleFlashAnimEvent.h"
#include "Game/Weapons/Kinds/KnifeWeapon.h"
#include "Game/Weapons/Kinds/Shooters/ColtWeapon.h"
#include "Game/Weapons/Kinds/Shooters/SingleShotgunWeapon.h"
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr FLOAT SMP_HALF_TURN = 3.14159265f;

// The muzzles, in the model's space (-z ahead, +y up, metres).
const Vector3f smp_vColtMuzzle(0.0f, 0.022f, -0.215f);
const Vector3f smp_vShotgunMuzzle(0.0f, 0.03f, -0.52f);

// A flash of the muzzle, 64 x 64: a white-hot core going yellow and orange,
// with six rays, black (adding nothing) towards the edges.
CStaticTexture *NewFlashTexture(void) {
  constexpr INDEX iSize = 64;
  std::vector<ULONG> aul((size_t)(iSize * iSize));
  for (INDEX y = 0; y < iSize; y++) {
    for (INDEX x = 0; x < iSize; x++) {
      const FLOAT fX = (x + 0.5f) / iSize * 2.0f - 1.0f, fY = (y + 0.5f) / iSize * 2.0f - 1.0f;
      const FLOAT fR = std::sqrt(fX * fX + fY * fY);
      const FLOAT fRays = std::pow(std::fabs(std::cos(std::atan2(fY, fX) * 3.0f)), 12.0f);
      FLOAT f = std::exp(-fR * fR * 9.0f) + fRays * std::max(0.0f, 1.0f - fR) * 0.8f;
      f *= std::clamp((1.0f - fR) * 4.0f, 0.0f, 1.0f);
      const FLOAT fR8 = std::min(1.0f, f * 1.6f), fG8 = std::min(1.0f, f * 1.2f), fB8 = std::min(1.0f, f * f * 0.9f);
      aul[(size_t)(y * iSize + x)] = colFromRGBA((UBYTE)(fR8 * 255.0f), (UBYTE)(fG8 * 255.0f), (UBYTE)(fB8 * 255.0f), 255);
    }
  }
  CStaticTexture *ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  ptx->Initialize(iSize, iSize, TXF_RGBA8, TXF_MIPMAPS);
  ptx->SetContent((const UBYTE *)aul.data(), FALSE);
  return ptx;
}

// The flash's model: a star facing ahead and two crossed blades of it along
// the barrel, so that it shows from the side as well.
CModelConfiguration *NewFlashModel(CResourceFile *prf) {
  CMeshBuildLevel mbl;
  const FLOAT fR = 0.06f, fLength = 0.14f;
  mbl.AddQuad(Vector3f(-fR, -fR, 0), Vector3f(fR, -fR, 0), Vector3f(fR, fR, 0), Vector3f(-fR, fR, 0), Vector3f(0, 0, 1));
  mbl.AddQuad(Vector3f(0, -fR, 0.01f), Vector3f(0, -fR, -fLength), Vector3f(0, fR, -fLength), Vector3f(0, fR, 0.01f),
              Vector3f(1, 0, 0));
  mbl.AddQuad(Vector3f(-fR, 0, 0.01f), Vector3f(-fR, 0, -fLength), Vector3f(fR, 0, -fLength), Vector3f(fR, 0, 0.01f),
              Vector3f(0, 1, 0));
  CShaderPreset *psp = smpNewAddedLightMaterial(prf, "Material.MuzzleFlash", NewFlashTexture());
  CMesh *pmesh = mdlBuildMesh({mbl}, {1.0e6f}, {psp});
  prf->AssignResourceID(pmesh, -1);
  CModelConfiguration *pmc = CModelConfiguration::CreateObject();
  pmc->AddMesh(pmesh);
  pmc->SetBoundingBox(pmesh->GetRenderMesh()->GetBoundingBox());
  prf->AssignResourceID(pmc, -1);
  return pmc;
}

// The colt, about a quarter of a metre long: a gun-metal slide and barrel
// over a frame with a trigger guard, and a wooden grip.
CMesh *NewColtMesh(CResourceFile *prf) {
  CMeshBuildLevel mbl;
  mbl.AddBlock(Vector3f(0, 0.022f, -0.075f), Vector3f(0.028f, 0.03f, 0.24f), 1.0f);
  mbl.AddCylinder(QuatVect(mthAnglesToQuaternion(Vector3f(0, SMP_HALF_TURN * 0.5f, 0)), Vector3f(0, 0.022f, -0.2f)),
                  0.009f, 0.03f, 12, 1.0f);
  mbl.AddBlock(Vector3f(0, 0.0f, -0.06f), Vector3f(0.024f, 0.016f, 0.17f), 1.0f);
  // The trigger guard: a bar under the frame and its front.
  mbl.AddBlock(Vector3f(0, -0.03f, -0.03f), Vector3f(0.01f, 0.006f, 0.05f), 1.0f);
  mbl.AddBlock(Vector3f(0, -0.018f, -0.055f), Vector3f(0.01f, 0.03f, 0.006f), 1.0f);
  // The hammer and the front sight.
  mbl.AddBlock(Vector3f(0, 0.04f, 0.045f), Vector3f(0.01f, 0.014f, 0.012f), 1.0f);
  mbl.AddBlock(Vector3f(0, 0.04f, -0.185f), Vector3f(0.004f, 0.008f, 0.01f), 1.0f);
  mbl.UseSurface(1);
  mbl.AddBlock(QuatVect(mthAnglesToQuaternion(Vector3f(0, -0.25f, 0)), Vector3f(0, -0.05f, 0.03f)),
               Vector3f(0.03f, 0.1f, 0.04f), 1.0f);
  return smpNewMesh(prf, mbl, {SMT_DARK_METAL, SMT_PLANKS});
}

// The single shotgun, about 0.7 m long: a gun-metal barrel over a fore-end
// and a receiver, and a wooden stock.
CMesh *NewShotgunMesh(CResourceFile *prf) {
  CMeshBuildLevel mbl;
  mbl.AddCylinder(QuatVect(mthAnglesToQuaternion(Vector3f(0, SMP_HALF_TURN * 0.5f, 0)), Vector3f(0, 0.03f, -0.3f)),
                  0.012f, 0.44f, 12, 1.0f);
  mbl.AddBlock(Vector3f(0, 0.0f, -0.02f), Vector3f(0.036f, 0.05f, 0.14f), 1.0f);
  // The trigger guard and the front sight.
  mbl.AddBlock(Vector3f(0, -0.035f, 0.0f), Vector3f(0.01f, 0.006f, 0.05f), 1.0f);
  mbl.AddBlock(Vector3f(0, 0.045f, -0.5f), Vector3f(0.004f, 0.008f, 0.01f), 1.0f);
  mbl.UseSurface(1);
  mbl.AddBlock(Vector3f(0, 0.008f, -0.22f), Vector3f(0.032f, 0.03f, 0.16f), 1.0f);
  mbl.AddBlock(QuatVect(mthAnglesToQuaternion(Vector3f(0, -0.12f, 0)), Vector3f(0, -0.025f, 0.17f)),
               Vector3f(0.034f, 0.06f, 0.22f), 1.0f);
  return smpNewMesh(prf, mbl, {SMT_DARK_METAL, SMT_PLANKS});
}

// The knife: a steel blade with a dark guard and a wooden handle.
CMesh *NewKnifeMesh(CResourceFile *prf) {
  CMeshBuildLevel mbl;
  mbl.AddBlock(Vector3f(0, 0.0f, -0.12f), Vector3f(0.004f, 0.03f, 0.17f), 1.0f);
  mbl.AddBlock(Vector3f(0, -0.006f, -0.215f), Vector3f(0.004f, 0.018f, 0.02f), 1.0f);
  mbl.UseSurface(1);
  mbl.AddBlock(Vector3f(0, 0.0f, -0.032f), Vector3f(0.012f, 0.05f, 0.008f), 1.0f);
  mbl.UseSurface(2);
  mbl.AddBlock(Vector3f(0, 0.0f, 0.025f), Vector3f(0.018f, 0.024f, 0.1f), 1.0f);
  return smpNewMesh(prf, mbl, {SMT_METAL, SMT_DARK_METAL, SMT_PLANKS});
}

// The flash, hidden until a shot shows it, at the muzzle; the fire
// animation shows it as it starts.
void AddMuzzleFlash(CResourceFile *prf, CModelConfiguration *pmc, const Vector3f &vMuzzle) {
  CModelConfigChildrenHolder *pmcch = new (mdTypeOf<CModelConfigChildrenHolder>()) CModelConfigChildrenHolder;
  prf->AssignResourceID(pmcch, -1);
  pmc->mc_pmcchChildrenHolder = pmcch;
  CModelConfigChild *pmcc = pmcch->AddChild(IDENT("MuzzleFlash"));
  pmcc->mcc_ulFlags = MCF_HIDDEN;
  pmcc->mcc_qvTargetOffset = QuatVect(Quaternion::Identity(), vMuzzle);
  pmcc->SetConfiguration(NewFlashModel(prf));
  CAnimation *panFire = CAnimHost::FindAnimation(pmc->mc_pahAnimHost.Get(), IDENT("Fire"));
  if (panFire == nullptr) return;
  if (panFire->an_paehHolder == nullptr) {
    panFire->an_paehHolder = new (mdTypeOf<CAnimEventHolder>()) CAnimEventHolder;
  }
  CRenderMuzzleFlashAnimEvent *pev = new (mdTypeOf<CRenderMuzzleFlashAnimEvent>()) CRenderMuzzleFlashAnimEvent;
  pev->ae_fFrame = 0.0f;
  pev->rmfae_idAttachment = IDENT("MuzzleFlash");
  pev->rmfae_fMinStretch = 0.8f;
  pev->rmfae_fMaxStretch = 1.2f;
  panFire->an_paehHolder->aeh_caeEvents.Add(pev);
}

// A short warm light from the shot that lights what stands around.
CFastLightParams *NewFiringLight(CResourceFile *prf) {
  CFastLightParams *pflp = new (mdTypeOf<CFastLightParams>()) CFastLightParams;
  pflp->flp_flatAnimType = FLAT_DISAPPEAR_ON_END;
  pflp->flp_fAnimationDuration = 0.12f;
  pflp->flp_fFallOff = 6.0f;
  CGradient4f &grad = pflp->flp_gradColor;
  grad.grad_ackfColorKeyFrames.Clear();
  smpAddGradientKey(grad, 0.0f, Color4f(3.0f, 2.2f, 1.2f, 1.0f));
  smpAddGradientKey(grad, 1.0f, Color4f(0.0f, 0.0f, 0.0f, 1.0f));
  prf->AssignResourceID(pflp, -1);
  return pflp;
}

}  // namespace

CResourceFile *smpNewWeaponParamsFile(const char *strName, ESmpWeapon esw) {
  CResourceFile *prf = new (mdTypeOf<CResourceFile>()) CResourceFile;
  prf->SetName(strName);
  // The kind's own classes, so that the weapon takes them as its parameters.
  CBaseWeaponParams *pbwp = nullptr;
  CMesh *pmesh = nullptr;
  switch (esw) {
    case SMW_COLT:
      pbwp = new (mdTypeOf<CColtWeaponParams>()) CColtWeaponParams;
      pmesh = NewColtMesh(prf);
      break;
    case SMW_SHOTGUN:
      pbwp = new (mdTypeOf<CSingleShotgunWeaponParams>()) CSingleShotgunWeaponParams;
      pmesh = NewShotgunMesh(prf);
      break;
    default:
      pbwp = new (mdTypeOf<CKnifeWeaponParams>()) CKnifeWeaponParams;
      pmesh = NewKnifeMesh(prf);
      break;
  }
  CModelConfiguration *pmc =
    smpNewAnimatedModel(prf, pmesh, {{"Activate", 5}, {"Idle", 10}, {"Fire", 2}, {"Boring", 20}, {"Reload", 8}});
  pmc->SetBoundingBox(pmesh->GetRenderMesh()->GetBoundingBox());
  pbwp->bwp_pmcModel = pmc;
  if (esw == SMW_COLT) {
    AddMuzzleFlash(prf, pmc, smp_vColtMuzzle);
    pbwp->bpw_pflpFiringFastLight = NewFiringLight(prf);
    pbwp->bwp_fMinRecoilDuration = 0.25f;
    pbwp->bwp_fMaxRecoilDuration = 0.25f;
    pbwp->bwp_ctFiresToReload = 6;
  } else if (esw == SMW_SHOTGUN) {
    AddMuzzleFlash(prf, pmc, smp_vShotgunMuzzle);
    pbwp->bpw_pflpFiringFastLight = NewFiringLight(prf);
    pbwp->bwp_fMinRecoilDuration = 0.5f;
    pbwp->bwp_fMaxRecoilDuration = 0.5f;
  }
  prf->AssignResourceID(pbwp, -1);
  prf->SetDefaultResource(pbwp);
  return prf;
}

CResourceFile *smpNewWeaponRenderingFile(const char *strName, ESmpWeapon esw) {
  CResourceFile *prf = new (mdTypeOf<CResourceFile>()) CResourceFile;
  prf->SetName(strName);
  CBaseWeaponRenderingParams *pbwrp = nullptr;
  switch (esw) {
    case SMW_COLT: pbwrp = new (mdTypeOf<CColtWeaponRenderingParams>()) CColtWeaponRenderingParams; break;
    case SMW_SHOTGUN:
      pbwrp = new (mdTypeOf<CSingleShotgunWeaponRenderingParams>()) CSingleShotgunWeaponRenderingParams;
      break;
    default: pbwrp = new (mdTypeOf<CKnifeWeaponRenderingParams>()) CKnifeWeaponRenderingParams; break;
  }
  // Held in the right hand, low and right of the view, a little turned in;
  // the knife's blade leans up and in.
  pbwrp->bwrp_fFOV = 65.0f;
  switch (esw) {
    case SMW_COLT:
      pbwrp->bwrp_vPosition = Vector3f(0.14f, -0.13f, -0.38f);
      pbwrp->bwrp_vAngle = Vector3f(4.0f, 0.0f, 0.0f);
      break;
    case SMW_SHOTGUN:
      pbwrp->bwrp_vPosition = Vector3f(0.16f, -0.17f, -0.72f);
      pbwrp->bwrp_vAngle = Vector3f(3.0f, 0.0f, 0.0f);
      break;
    default:
      pbwrp->bwrp_vPosition = Vector3f(0.13f, -0.12f, -0.28f);
      pbwrp->bwrp_vAngle = Vector3f(10.0f, 20.0f, -15.0f);
      break;
  }
  prf->AssignResourceID(pbwrp, -1);
  prf->SetDefaultResource(pbwrp);
  return prf;
}
