// The first-episode effect marker: its editor marker and the hiding and
// showing of its target on ETrigger.
#include "Game/Environment/Effects/VQ1EffectMarkerEntity.h"
#include "Game/WorldObjects/MovingBrushes/MovingBrushEntity.h"
#include "Game/WorldObjects/StaticModels/StaticModelEntity.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/World/Events/EntityEvents.h"

namespace {

// Carries a marker from its placed record to a working entity that hides or shows its target on a
// trigger. OnCreate copies the settings and makes the box renderable, which also holds the
// entity's placement and bounds. OnUpdateProperties then turns record links into entity handles
// through EntityOfLink, which yields null for an empty link or a record without a fitting entity.
// HandleEvent reads only the type and the target handle.
SBaseEntity *EntityOfLink(const Handle<SBaseProperties> &hep) {
  SBaseProperties *pep = hep.Get();
  return pep != nullptr ? dynamic_cast<SBaseEntity *>(pep->GetEntity()) : nullptr;
}

}  // namespace

Box3f CVQ1EffectMarkerProperties::GetEditorBox(void) { return Box3f(-0.25f, -0.25f, -0.25f, 0.25f, 0.25f, 0.25f); }

// After OnDelete the pointer is null and nothing happens here; this covers an entity destroyed
// without that call.
CVQ1EffectMarkerEntity::~CVQ1EffectMarkerEntity() {
  if (en_pre != nullptr) en_pre->DeleteSubtree();
}

void CVQ1EffectMarkerEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  CVQ1EffectMarkerProperties *pemp = dynamic_cast<CVQ1EffectMarkerProperties *>(pep);
  // A null record or one of another class ends here, leaving the default settings and no
  // renderable.
  if (pemp == nullptr) return;
  en_emtType = pemp->ep_emtType;
  en_fEffectLife = pemp->ep_fEffectLife;
  en_fShakeFalloff = pemp->ep_fShakeFalloff;
  en_fShakeFade = pemp->ep_fShakeFade;
  en_fShakeIntensityY = pemp->ep_fShakeIntensityY;
  en_fShakeFrequencyY = pemp->ep_fShakeFrequencyY;
  en_fShakeIntensityB = pemp->ep_fShakeIntensityB;
  en_fShakeFrequencyB = pemp->ep_fShakeFrequencyB;
  en_fShakeIntensityZ = pemp->ep_fShakeIntensityZ;
  en_fShakeFrequencyZ = pemp->ep_fShakeFrequencyZ;
  en_betType = pemp->ep_betType;
  en_fStretch = pemp->ep_fStretch;
  en_colColor = pemp->ep_colColor;
  // A repeated call refreshes the settings but keeps the existing renderable, which would
  // otherwise be lost when the pointer is overwritten.
  if (en_pre != nullptr) return;
  en_pre = new (mdTypeOf<CEditorPrimitiveRenderable>()) CEditorPrimitiveRenderable;
  // Edges of 0.5 match the record's editor box, which runs from -0.25 to 0.25 on each axis.
  en_pre->SetShape(PRT_BOX, Vector3f(0.5f, 0.5f, 0.5f));
  en_pre->SetColor(VQ1EM_MARKER_COLOR);
  en_pre->as_penOwner = this;
  en_pre->SetAbsolutePlacement(pemp->GetAbsolutePlacement());
  en_pre->Activate();
}

void CVQ1EffectMarkerEntity::OnUpdateProperties(CEntityProperties *pep) {
  SBaseEntity::OnUpdateProperties(pep);
  CVQ1EffectMarkerProperties *pemp = dynamic_cast<CVQ1EffectMarkerProperties *>(pep);
  if (pemp == nullptr) return;
  en_henTarget = EntityOfLink(pemp->ep_hepTarget);
  en_henModel = EntityOfLink(pemp->ep_hepModel);
  en_henModel2 = EntityOfLink(pemp->ep_hepModel2);
}

void CVQ1EffectMarkerEntity::OnDelete(void) {
  // What other entities hung below the marker stays where it is.
  if (en_pre != nullptr) {
    // Must come before DeleteSubtree, which would otherwise take the foreign children along.
    en_pre->DetachForeignChildren();
    en_pre->DeleteSubtree();
  }
  en_pre = nullptr;
  SBaseEntity::OnDelete();
}

void CVQ1EffectMarkerEntity::SetPlacement(const QuatVect &qvPlacement) {
  if (en_pre != nullptr) en_pre->SetAbsolutePlacement(qvPlacement);
}

void CVQ1EffectMarkerEntity::GetPlacement(QuatVect &qvPlacement) const {
  // The placement lives only in the renderable, so without one the identity is reported.
  qvPlacement = en_pre != nullptr ? en_pre->GetAbsolutePlacement() : QuatVect::Identity();
}

void CVQ1EffectMarkerEntity::GetBoundingBox(Box3f &boxBounds) const {
  boxBounds = en_pre != nullptr ? en_pre->GetBoundingBox() : Box3f(0, 0, 0, 0, 0, 0);
}

INDEX CVQ1EffectMarkerEntity::HandleEvent(const CEntityEvent &ee) {
  if (ee.ee_iEventID != EEID_TRIGGER) return 0;
  // EMT_DISAPPEAR_MODEL and EMT_APPEAR_MODEL stop here too, despite their names.
  if (en_emtType != EMT_HIDE_ENTITY && en_emtType != EMT_SHOW_ENTITY) return 0;
  SBaseEntity *penTarget = en_henTarget.Get();
  if (penTarget == nullptr) return 0;
  const BOOL bShow = en_emtType == EMT_SHOW_ENTITY;
  if (CStaticModelEntity *pensm = dynamic_cast<CStaticModelEntity *>(penTarget)) {
    if (bShow) {
      pensm->Appear();
    } else {
      pensm->Disappear();
    }
    // Exactly the first-episode brush: kinds derived from it hide their own way.
  } else if (penTarget->mdGetDataType() == mdTypeOf<CVQ1MovingBrushEntity>()) {
    // The exact type comparison has already proved the class, so no further dynamic cast is
    // needed.
    CVQ1MovingBrushEntity *penmb = static_cast<CVQ1MovingBrushEntity *>(penTarget);
    if (bShow) {
      penmb->Show();
    } else {
      penmb->Hide();
    }
  }
  // The result is 0 whether or not the target was changed.
  return 0;
}
