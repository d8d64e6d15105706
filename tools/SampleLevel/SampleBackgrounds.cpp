/*
 * Bakes a small sky into six textures and places one cube background that shows it. The generator
 * and its textures are given IDs in the world's resource file, so they are kept with the level,
 * while the background's properties only point at the generator. The texture size, the sun and the
 * six textures must be in place before the bake.
 */
#include "tools/SampleLevel/SampleBackgrounds.h"
#include "tools/SampleLevel/SamplePlacing.h"
#include "Game/Environment/Backgrounds/CubeBackgroundEntity.h"
#include "Engine/Base/Math/Euler.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Graphics/Texture/Bakers/Sky/SkylightGenerator.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"

ULONG smpAddBackgrounds(CWorld *pwo, ULONG ulFirstID) {
  CResourceFile *prf = pwo->GetFile();
  // A clear sky under the sample's sun (SampleLights.h), baked small: the
  // faces are written with the level.
  CSkylightGenerator *psg = new (mdTypeOf<CSkylightGenerator>()) CSkylightGenerator;
  psg->sg_iTextureSize = 16;
  // These angles are the same as the distant light's in smpAddLights; change both together or the
  // sky's sun and the shadows disagree.
  psg->SetSunPlacement(QuatVect(mthAnglesToQuaternion(Vector3f(-0.8f, -0.9f, 0.0f)), Vector3f(0.0f, 30.0f, 0.0f)));
  // Pointers to the generator's own members, so the loop below fills them in directly.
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
  pcbp->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(0.0f, 0.0f, 0.0f)));
  smpPlaceEntity<CCubeBackgroundEntity>(pwo, pcbp, ulFirstID);
  return ulFirstID + 1;
}
