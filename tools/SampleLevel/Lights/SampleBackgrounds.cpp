#include "tools/SampleLevel/Lights/SampleBackgrounds.h"
#include "tools/SampleLevel/Core/SamplePlacing.h"
#include "Game/Environment/Backgrounds/CubeBackgroundEntity.h"
#include "Game/Environment/Lights/ProbeLightEntity.h"
#include "Engine/Base/Color/RGBE8.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Graphics/Texture/Bakers/Sky/SkylightGenerator.h"
#include "Engine/Graphics/Texture/Probes/CubeFaces.h"
#include "Engine/Graphics/Texture/Probes/ProbeBuilder.h"
#include "Engine/Graphics/Texture/Probes/ProbeResource.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include <algorithm>
#include <vector>

namespace {

// The background scene stands far outside the level, beyond the far clip
// plane of any view in it: only the background view, looking from the
// cube's own viewer, draws the cube.
const Vector3f smp_vBackground(0.0f, 0.0f, -30000.0f);

// The sky light the level's things take where the sun does not reach them:
// the sky around the level, projected on the probe's nine coefficients.
// Below the horizon the floor gives back a part of what it gets; all of it
// is weaker than the open sky, so that shaded sides stay clearly darker
// than lit ones.
constexpr PIX smp_pixSkyProbeFace = 16;
constexpr FLOAT smp_fSkyLight = 0.5f;
constexpr FLOAT smp_fGroundBounce = 0.25f;

// The probe goes with the probe light's entity, as a baked probe does.
Ptr<CProbeResource> NewSkyProbe(const CSkylightGenerator &sg) {
  const PIX pix = smp_pixSkyProbeFace;
  std::vector<ULONG> aulFaces((size_t)CUBE_FACES * pix * pix);
  for (INDEX iFace = 0; iFace < CUBE_FACES; iFace++) {
    for (PIX y = 0; y < pix; y++) {
      for (PIX x = 0; x < pix; x++) {
        const FLOAT fS = ((FLOAT)x + 0.5f) / (FLOAT)pix, fT = ((FLOAT)y + 0.5f) / (FLOAT)pix;
        const Vector3f vDirection = mthCubeFaceDirection(iFace, fS, fT);
        Vector3f vColor = sg.GetSkyColor(vDirection) * smp_fSkyLight;
        if (vDirection.y < 0.0f) vColor = vColor * smp_fGroundBounce;
        aulFaces[((size_t)iFace * pix + y) * pix + x] = gfxEncodeRGBE8(vColor.x, vColor.y, vColor.z);
      }
    }
  }
  Ptr<CProbeResource> ppr = new (mdTypeOf<CProbeResource>()) CProbeResource;
  {
    CProbeBuilder pb;
    pb.Setup(ppr.Get(), pix, Vector3f(0, 0, 0), FALSE, FALSE);
    pb.AddCubeMap(aulFaces.data());
    pb.Finish();
  }
  // No light of the level is baked into it: both sets are the sky's.
  const Vector4f *pvActive = ppr->GetActiveCoefficients();
  std::copy(pvActive, pvActive + SHC_COEFFICIENTS, ppr->pr_avSHC);
  std::copy(pvActive, pvActive + SHC_COEFFICIENTS, ppr->pr_avSHCPrebaked);
  return ppr;
}

}  // namespace

ULONG smpAddBackgrounds(CWorld *pwo, ULONG ulFirstID) {
  CResourceFile *prf = pwo->GetFile();
  // A clear sky under the sample's sun (SampleLights.h), baked fine enough
  // that its gradient shows no steps: the faces are written with the level.
  CSkylightGenerator *psg = new (mdTypeOf<CSkylightGenerator>()) CSkylightGenerator;
  psg->sg_iTextureSize = 64;
  psg->SetSunPlacement(QuatVect(mthAnglesToQuaternion(Vector3f(-0.8f, -0.9f, 0.0f)), Vector3f(0.0f, 30.0f, 0.0f)));
  Ptr<CStaticTexture> *apptx[6] = {&psg->sg_ptxSkylightN, &psg->sg_ptxSkylightS, &psg->sg_ptxSkylightE,
                                   &psg->sg_ptxSkylightW, &psg->sg_ptxSkylightC, &psg->sg_ptxSkylightF};
  for (Ptr<CStaticTexture> *pptx : apptx) {
    *pptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
    prf->AssignResourceID(pptx->Get(), -1);
  }
  psg->BakeFaces();
  prf->AssignResourceID(psg, -1);

  CCubeBackgroundProperties *pcbp = new (mdTypeOf<CCubeBackgroundProperties>()) CCubeBackgroundProperties;
  pcbp->ep_strName = "Sky";
  pcbp->ep_psgSkylightGenerator = psg;
  pcbp->ep_fSize = 200.0f;
  pcbp->ep_fViewerY = 10.0f;
  pcbp->ep_bUseFloor = FALSE;
  // The baked sky is brighter than the sunlit floor by more than the eye
  // takes in at once: drawn at under half, it keeps its blue beside the
  // floor.
  pcbp->ep_vcolRenModulate = Color3f(0.45f, 0.45f, 0.45f);
  pcbp->SetPlacement(QuatVect(Quaternion::Identity(), smp_vBackground));
  smpPlaceEntity<CCubeBackgroundEntity>(pwo, pcbp, ulFirstID);

  // The sky's light over the whole level and well beyond its floor, so
  // that it is even everywhere a player goes.
  CProbeLightProperties *pplp = new (mdTypeOf<CProbeLightProperties>()) CProbeLightProperties;
  pplp->ep_strName = "SkyLight";
  pplp->ep_vSize = Vector3f(400.0f, 200.0f, 400.0f);
  pplp->ep_bExportToGI = FALSE;
  pplp->ep_ppr = NewSkyProbe(*psg);
  pplp->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(0.0f, 0.0f, 0.0f)));
  smpPlaceEntity<CProbeLightEntity>(pwo, pplp, ulFirstID + 1);
  return ulFirstID + 2;
}
