// The background viewer: its marker and viewer renderable, and the
// take-over of ranges among the world's backgrounds and viewers.

#include "Game/Environment/Backgrounds/BackgroundViewerEntity.h"
#include "Game/Environment/Lights/DistantLightEntity.h"
#include "Game/Environment/Lights/LightPreviews.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Rendering/ChildViews/BackgroundViewer.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/World/Events/EntityEvents.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"

// ---- properties

Box3f CBackgroundViewerProperties::GetEditorBox(void) { return Box3f(-50.0f, -50.0f, -50.0f, 50.0f, 50.0f, 50.0f); }

BOOL CBackgroundViewerProperties::IsImportant(void) { return TRUE; }

// ---- life cycle

CBackgroundViewerEntity::~CBackgroundViewerEntity() {
  // After OnDelete both pointers are already null and this does nothing; it matters for an entity
  // destroyed without that call.
  DeleteBackgroundViewer();
  if (en_pre != nullptr) en_pre->DeleteSubtree();
  en_pre = nullptr;
}

void CBackgroundViewerEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  CBackgroundViewerProperties *pbvp = dynamic_cast<CBackgroundViewerProperties *>(pep);
  // An existing marker means the entity is already set up, for instance when it was read with its
  // saved marker, so a second call must not make another one.
  if (pbvp == nullptr || en_pre != nullptr) return;
  // The state is copied before anything is built, because CreateBackgroundViewer reads the
  // entity's members and not the properties. OnBoot relies on the same copies.
  en_bActive = pbvp->ep_bActive;
  en_boxActiveRange = pbvp->ep_boxActiveRange;
  en_qvPlacement = pbvp->GetAbsolutePlacement();
  CEditorPrimitiveRenderable *pre = new (mdTypeOf<CEditorPrimitiveRenderable>()) CEditorPrimitiveRenderable;
  pre->SetShape(PRT_SPHERE, Vector3f(2.0f, 2.0f, 2.0f));
  pre->SetColor(BGV_MARKER_COLOR);
  pre->as_penOwner = this;
  pre->SetAbsolutePlacement(en_qvPlacement);
  pre->Activate();
  en_pre = pre;
  if (pbvp->ep_bActive) {
    // The others give up their viewers first, so that two overlapping ranges do not both have one
    // once this viewer is made.
    DeactivateOverlappingBackgrounds(pbvp);
    CreateBackgroundViewer();
  }
}

void CBackgroundViewerEntity::OnUpdateProperties(CEntityProperties *) {}

void CBackgroundViewerEntity::OnDelete(void) {
  if (en_pre != nullptr) en_pre->DeleteSubtree();
  en_pre = nullptr;
  DeleteBackgroundViewer();
  SBaseEntity::OnDelete();
}

void CBackgroundViewerEntity::GetPlacement(QuatVect &qvPlacement) const {
  qvPlacement = en_pre != nullptr ? en_pre->GetAbsolutePlacement() : QuatVect::Identity();
}

void CBackgroundViewerEntity::RenderDebugTranslucent3D(void) {
  // The identity placement shows that the range is in world coordinates: moving the entity does
  // not move its range.
  lgtDrawDebugBox(QuatVect::Identity(), en_boxActiveRange, CBG_RANGE_COLOR);
}

void CBackgroundViewerEntity::OnShutDown(void) {
  // Only the renderable goes. en_bActive stays as it is, and OnBoot uses it to decide whether to
  // make the viewer again.
  DeleteBackgroundViewer();
  SBaseEntity::OnShutDown();
}

void CBackgroundViewerEntity::OnBoot(void) {
  SBaseEntity::OnBoot();
  if (en_bActive) CreateBackgroundViewer();
}

INDEX CBackgroundViewerEntity::HandleEvent(const CEntityEvent &ee) {
  // Other events are ignored, and the result is 0 in either case.
  if (ee.ee_iEventID == EEID_START) ActivateBackground(this);
  return 0;
}

void CBackgroundViewerEntity::Activate(void) { ActivateBackground(this); }

void CBackgroundViewerEntity::CreateBackgroundViewer(void) {
  // Makes repeated activation harmless, but an existing viewer also keeps the range and placement
  // it was made with. To apply new values, delete it first.
  if (en_pbvViewer != nullptr) return;
  CSimpleBackgroundViewerRenderable *pbv =
    new (mdTypeOf<CSimpleBackgroundViewerRenderable>()) CSimpleBackgroundViewerRenderable;
  pbv->SetAbsolutePlacement(en_qvPlacement);
  pbv->bv_boxActiveRange = en_boxActiveRange;
  pbv->bv_fDistance = BGV_VIEWER_DISTANCE;
  pbv->as_penOwner = this;
  pbv->Activate();
  en_pbvViewer = pbv;
}

void CBackgroundViewerEntity::DeleteBackgroundViewer(void) {
  if (en_pbvViewer != nullptr) en_pbvViewer->DeleteSubtree();
  en_pbvViewer = nullptr;
}

// ---- activation

// Bounds included: ranges that touch at a face overlap.
static BOOL BoxesOverlap(const Box3f &box1, const Box3f &box2) {
  // The boxes must meet on all three axes. On x, 0 to 10 and 10 to 20 overlap because 10 <= 10,
  // while 0 to 10 and 10.5 to 20 do not, whatever y and z are.
  return box1.x0 <= box2.x1 && box2.x0 <= box1.x1 && box1.y0 <= box2.y1 && box2.y0 <= box1.y1 &&
         box1.z0 <= box2.z1 && box2.z0 <= box1.z1;
}

CEntityProperties *FindFirstDistantLight(void) {
  CWorld *pwo = wldGetCurrentWorld();
  if (pwo == nullptr) return nullptr;
  // "First" means list order, not distance or brightness, so reordering the properties can change
  // which light is found.
  for (INDEX i = 0; i < pwo->wo_cepProperties.Count(); i++) {
    CEntityProperties *pep = pwo->wo_cepProperties[i];
    if (dynamic_cast<CDistantLightProperties *>(pep) != nullptr) return pep;
  }
  return nullptr;
}

void DeactivateOverlappingBackgrounds(CEntityProperties *pep) {
  CWorld *pwo = wldGetCurrentWorld();
  if (pwo == nullptr || pep == nullptr) return;
  Box3f boxRange;
  // Both kinds compete for the same ranges, so either may be given here; properties of another
  // kind leave the world unchanged.
  if (auto *pcbp = dynamic_cast<CCubeBackgroundProperties *>(pep)) {
    boxRange = pcbp->ep_boxActiveRange;
  } else if (auto *pbvp = dynamic_cast<CBackgroundViewerProperties *>(pep)) {
    boxRange = pbvp->ep_boxActiveRange;
  } else {
    return;
  }
  // Re-creating an entity may change the list: gather first.
  CDynamicContainer<CEntityProperties> cepOverlapping;
  for (INDEX i = 0; i < pwo->wo_cepProperties.Count(); i++) {
    CEntityProperties *pepOther = pwo->wo_cepProperties[i];
    if (pepOther == pep) continue;
    BOOL *pbActive = nullptr;
    const Box3f *pboxOther = nullptr;
    if (auto *pcbp = dynamic_cast<CCubeBackgroundProperties *>(pepOther)) {
      pbActive = &pcbp->ep_bActive;
      pboxOther = &pcbp->ep_boxActiveRange;
    } else if (auto *pbvp = dynamic_cast<CBackgroundViewerProperties *>(pepOther)) {
      pbActive = &pbvp->ep_bActive;
      pboxOther = &pbvp->ep_boxActiveRange;
    }
    // pbActive is null for properties of other kinds, and testing it first keeps the null
    // pboxOther from being dereferenced. Whether the other one was active is not asked, so
    // inactive ones that overlap are made again too.
    if (pbActive == nullptr || !BoxesOverlap(boxRange, *pboxOther)) continue;
    *pbActive = FALSE;
    cepOverlapping.Add(pepOther);
  }
  // The active flags are already FALSE here, so OnCreate of a re-created entity skips its own
  // take-over and does not call back into this function.
  for (INDEX i = 0; i < cepOverlapping.Count(); i++) cepOverlapping[i]->RecreateEntity();
}

// Works on the entities in the running world and leaves the properties alone, unlike
// DeactivateOverlappingBackgrounds. Entities that are re-created from their properties afterwards
// go by ep_bActive again.
void ActivateBackground(CEntity *pen) {
  CWorld *pwo = wldGetCurrentWorld();
  auto *pcbe = dynamic_cast<CCubeBackgroundEntity *>(pen);
  auto *pbve = dynamic_cast<CBackgroundViewerEntity *>(pen);
  if (pcbe == nullptr && pbve == nullptr) return;
  const Box3f boxRange = pcbe != nullptr ? pcbe->en_boxActiveRange : pbve->en_boxActiveRange;
  // Without a current world there is nobody to take the range from, but the entity still becomes
  // active below.
  if (pwo != nullptr) {
    for (INDEX i = 0; i < pwo->wo_cenEntities.Count(); i++) {
      CEntity *penOther = pwo->wo_cenEntities[i];
      if (penOther == pen) continue;
      if (auto *pcbeOther = dynamic_cast<CCubeBackgroundEntity *>(penOther)) {
        if (!BoxesOverlap(boxRange, pcbeOther->en_boxActiveRange)) continue;
        pcbeOther->DeleteBackgroundViewer();
        // OnBoot of that cube background will now not make a viewer, so the take-over outlasts a
        // shutdown and boot. For a viewer entity, below, only the renderable is deleted.
        pcbeOther->en_bActive = FALSE;
      } else if (auto *pbveOther = dynamic_cast<CBackgroundViewerEntity *>(penOther)) {
        if (BoxesOverlap(boxRange, pbveOther->en_boxActiveRange)) pbveOther->DeleteBackgroundViewer();
      }
    }
  }
  // Exactly one of the two casts succeeded, as the early return has ruled out neither. The flag is
  // set even if the viewer already exists, so that the next boot brings it back.
  if (pcbe != nullptr) {
    pcbe->en_bActive = TRUE;
    pcbe->CreateBackgroundViewer();
  } else {
    pbve->en_bActive = TRUE;
    pbve->CreateBackgroundViewer();
  }
}
