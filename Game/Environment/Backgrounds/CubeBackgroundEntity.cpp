// The cube background: its cube and faces, the skylight generator's baker
// and sun, its viewer, and the take-over of its range.

#include "Game/Environment/Backgrounds/BackgroundViewerEntity.h"
#include "Game/Environment/Lights/LightPreviews.h"
#include "Game/Project/Running/ProjectInstance.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Graphics/Texture/Bakers/Sky/SkylightBakerRenderable.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Rendering/ChildViews/BackgroundViewer.h"
#include "Engine/Rendering/Renderables/Simple/CubeRenderable.h"
#include "Engine/World/Properties/WorldProperties.h"
#include <algorithm>

// ---- properties

CCubeBackgroundProperties::~CCubeBackgroundProperties() {
  ep_ptxTexture = nullptr;
  ep_psgSkylightGenerator = nullptr;
}

void CCubeBackgroundProperties::mdPostRead(void) {
  CBaseProperties::mdPostRead();
  static const char strClass[] = "CCubeBackgroundProperties";
  ep_fSize = gmSafeFloat(ep_fSize, 64.0f, strClass, "ep_fSize");
  ep_fViewerY = gmSafeFloat(ep_fViewerY, 0.0f, strClass, "ep_fViewerY");
  // The value is repaired before it is clamped, since a NaN compares false with both bounds and
  // would pass through the clamp. A stored 1.7 becomes 1 and -0.2 becomes 0.
  ep_fBelowHorizon = std::clamp(gmSafeFloat(ep_fBelowHorizon, 1.0f, strClass, "ep_fBelowHorizon"), 0.0f, 1.0f);
}

Box3f CCubeBackgroundProperties::GetEditorBox(void) {
  // The box is centred on the entity: a size of 64 gives -32 to 32 on each axis.
  const FLOAT h = ep_fSize * 0.5f;
  return Box3f(-h, -h, -h, h, h, h);
}

BOOL CCubeBackgroundProperties::IsImportant(void) { return TRUE; }

void bgSetSkylightSun(CCubeBackgroundProperties *pcbp) {
  // Null properties are accepted, so callers can pass the result of a failed cast directly.
  // Without a generator there is no sun to set.
  CSkylightGenerator *psg = pcbp != nullptr ? pcbp->ep_psgSkylightGenerator.Get() : nullptr;
  if (psg == nullptr) return;
  CEntityProperties *pepSun = pcbp->ep_hepSun.Get();
  // The chosen sun has priority, and the world's first distant light stands in when the handle
  // gives nothing. With neither, the generator keeps the sun placement it had.
  if (pepSun == nullptr) pepSun = FindFirstDistantLight();
  if (pepSun != nullptr) psg->SetSunPlacement(pepSun->GetAbsolutePlacement());
}

// ---- life cycle

CCubeBackgroundEntity::~CCubeBackgroundEntity() {
  // Clears what is left when the entity goes without OnDelete; the pointers that OnDelete has
  // already nulled are skipped.
  DeleteBackgroundViewer();
  if (en_psbreSkylightBaker != nullptr) en_psbreSkylightBaker->DeleteSubtree();
  en_psbreSkylightBaker = nullptr;
  if (en_pre != nullptr) en_pre->DeleteSubtree();
  en_pre = nullptr;
}

void CCubeBackgroundEntity::OnCreate(CEntityProperties *pep) {
  CBaseEntity::OnCreate(pep);
  CCubeBackgroundProperties *pcbp = dynamic_cast<CCubeBackgroundProperties *>(pep);
  // The cube is saved with the entity, so one that is already there means setup is done, and
  // building again would lose the pointer to the first.
  if (pcbp == nullptr || en_pre != nullptr) return;
  // Clamped again and written back to the properties, because a value set after loading has not
  // gone through mdPostRead.
  pcbp->ep_fBelowHorizon = std::clamp(pcbp->ep_fBelowHorizon, 0.0f, 1.0f);
  // Size, viewer height, range and placement are kept in the entity so that CreateBackgroundViewer
  // can work at boot or on activation, when no properties are at hand.
  en_bActive = pcbp->ep_bActive;
  en_fViewerY = pcbp->ep_fViewerY;
  en_fSize = pcbp->ep_fSize;
  en_boxActiveRange = pcbp->ep_boxActiveRange;
  en_qvPlacement = pcbp->GetAbsolutePlacement();

  CSkylightGenerator *psg = pcbp->ep_psgSkylightGenerator.Get();
  if (psg != nullptr) {
    CSkylightBakerRenderable *psbre = new (mdTypeOf<CSkylightBakerRenderable>()) CSkylightBakerRenderable;
    psbre->sbre_psgSkylightGenerator = psg;
    // The sun is set before the baker is activated, so the baker starts with the right sun
    // placement in its generator.
    bgSetSkylightSun(pcbp);
    psbre->as_penOwner = this;
    psbre->Activate();
    psbre->SetAbsolutePlacement(en_qvPlacement);
    en_psbreSkylightBaker = psbre;
  }

  CCubeRenderable *pcr = new (mdTypeOf<CCubeRenderable>()) CCubeRenderable;
  pcr->re_fSize = en_fSize;
  pcr->re_vcolModulate = pcbp->ep_vcolModulate;
  pcr->re_vcolRenModulate = pcbp->ep_vcolRenModulate;
  pcr->re_fBelowHorizon = pcbp->ep_fBelowHorizon;
  pcr->re_fGIInfluenceLimit = pcbp->ep_fGIInfluenceLimit;
  pcr->re_mlMirrorLevel = ML_BACKGROUND;
  if (psg != nullptr) {
    // The generator bakes into the faces the cube shows.
    Ptr<CStaticTexture> *apptx[6] = {&psg->sg_ptxSkylightN, &psg->sg_ptxSkylightS, &psg->sg_ptxSkylightE,
                                     &psg->sg_ptxSkylightW, &psg->sg_ptxSkylightC, &psg->sg_ptxSkylightF};
    // Missing textures are made and existing ones kept, so a generator that already has faces goes
    // on using them. Index 5 is the floor, the one face that can be switched off: without "Use
    // floor" its texture is released from the generator as well, not just hidden on the cube.
    for (INDEX i = 0; i < 6; i++) {
      if (i == 5 && !pcbp->ep_bUseFloor) {
        *apptx[i] = nullptr;
      } else if (apptx[i]->Get() == nullptr) {
        *apptx[i] = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
      }
    }
    // Has to follow the loop, which may have replaced null faces with new textures. Cube and
    // generator then refer to the same six, with a null floor when it is not used.
    pcr->re_ptxN = psg->sg_ptxSkylightN.Get();
    pcr->re_ptxS = psg->sg_ptxSkylightS.Get();
    pcr->re_ptxE = psg->sg_ptxSkylightE.Get();
    pcr->re_ptxW = psg->sg_ptxSkylightW.Get();
    pcr->re_ptxC = psg->sg_ptxSkylightC.Get();
    pcr->re_ptxF = psg->sg_ptxSkylightF.Get();
  } else {
    // The floor is cleared after SetCubeTexture; in the other order the call could set it again.
    pcr->SetCubeTexture(pcbp->ep_ptxTexture.Get());
    if (!pcbp->ep_bUseFloor) pcr->re_ptxF = nullptr;
  }
  pcr->as_penOwner = this;
  pcr->Activate();
  pcr->SetAbsolutePlacement(en_qvPlacement);
  en_pre = pcr;

  // Comes last, when en_pre is set and the entity is complete, because the take-over re-creates
  // other entities in the world.
  if (pcbp->ep_bActive) {
    DeactivateOverlappingBackgrounds(pcbp);
    CreateBackgroundViewer();
  }
}

void CCubeBackgroundEntity::OnUpdateProperties(CEntityProperties *pep) {
  CBaseEntity::OnUpdateProperties(pep);
  // Only the sun is refreshed. Size, colours, faces and range are read in OnCreate, so a change to
  // them shows once the entity is made again. A failed cast gives null, which bgSetSkylightSun
  // accepts.
  bgSetSkylightSun(dynamic_cast<CCubeBackgroundProperties *>(pep));
}

void CCubeBackgroundEntity::OnDelete(void) {
  if (en_pre != nullptr) en_pre->DeleteSubtree();
  en_pre = nullptr;
  DeleteBackgroundViewer();
  if (en_psbreSkylightBaker != nullptr) en_psbreSkylightBaker->DeleteSubtree();
  en_psbreSkylightBaker = nullptr;
  CBaseEntity::OnDelete();
}

void CCubeBackgroundEntity::CheckSpawnFlags(void) {
  const CGameProjectInstance *pgpi = dynamic_cast<const CGameProjectInstance *>(appGetCurrentState());
  if (pgpi == nullptr) return;
  // Passing the spawn flags activates the background, as a script call would. Flags with all 32
  // bits set are left out, so such an entity keeps the active state it was created with. The
  // take-over runs before the base class does its own check.
  if (en_ulSpawnFlags != 0xFFFFFFFFUL && enSpawnFlagsPass(en_ulSpawnFlags, pgpi->pi_ulActiveSpawnFlags)) {
    ActivateBackground(this);
  }
  CBaseEntity::CheckSpawnFlags();
}

void CCubeBackgroundEntity::CollectAspects(CDynamicContainer<CAspect> &caAspects) {
  CBaseEntity::CollectAspects(caAspects);
  // Each pointer is tested because the baker exists only with a generator and the viewer only
  // while active.
  if (en_pre != nullptr) caAspects.Add(en_pre);
  if (en_psbreSkylightBaker != nullptr) caAspects.Add(en_psbreSkylightBaker);
  if (en_pbvViewer != nullptr) caAspects.Add(en_pbvViewer);
}

void CCubeBackgroundEntity::GetPlacement(QuatVect &qvPlacement) const {
  // The cube's own placement is reported, not en_qvPlacement, which stays as it was at creation.
  qvPlacement = en_pre != nullptr ? en_pre->GetAbsolutePlacement() : QuatVect::Identity();
}

void CCubeBackgroundEntity::RenderDebugTranslucent3D(void) {
  lgtDrawDebugBox(QuatVect::Identity(), en_boxActiveRange, CBG_RANGE_COLOR);
}

void CCubeBackgroundEntity::OnShutDown(void) {
  // The viewer is not saved, so it is dropped here and made again in OnBoot if en_bActive is still
  // set; the cube and the baker stay.
  DeleteBackgroundViewer();
  CBaseEntity::OnShutDown();
}

void CCubeBackgroundEntity::OnBoot(void) {
  CBaseEntity::OnBoot();
  if (en_bActive) CreateBackgroundViewer();
}

void CCubeBackgroundEntity::Activate(void) { ActivateBackground(this); }

void CCubeBackgroundEntity::CreateBackgroundViewer(void) {
  if (en_pbvViewer != nullptr) return;
  CSimpleBackgroundViewerRenderable *pbv =
    new (mdTypeOf<CSimpleBackgroundViewerRenderable>()) CSimpleBackgroundViewerRenderable;
  pbv->re_mlMirrorLevel = ML_BACKGROUND;
  // The height is added along the world's Y axis and the entity's rotation is dropped. A placement
  // at (10, 5, 0) with a viewer Y of 3 puts the viewer at (10, 8, 0), unrotated even if the cube
  // is turned.
  pbv->SetAbsolutePlacement(
    QuatVect(Quaternion::Identity(), en_qvPlacement.v + Vector3f(0.0f, en_fViewerY, 0.0f)));
  pbv->bv_boxActiveRange = en_boxActiveRange;
  // The distance follows the cube: a size of 64 gives 32 times the factor, so a larger cube is
  // seen to a proportionally larger distance.
  pbv->bv_fDistance = en_fSize * 0.5f * CBG_VIEWER_DISTANCE_FACTOR;
  pbv->as_penOwner = this;
  pbv->Activate();
  en_pbvViewer = pbv;
}

void CCubeBackgroundEntity::DeleteBackgroundViewer(void) {
  // Can be called at any time, also with no viewer. Nulling the pointer is what lets
  // CreateBackgroundViewer make a new one later.
  if (en_pbvViewer != nullptr) en_pbvViewer->DeleteSubtree();
  en_pbvViewer = nullptr;
}
