/*
 * Creation builds a box marker at the record's placement, GetPlacement reads the placement back
 * from that marker, and the destructor deletes it.
 */
#include "Game/LevelLogic/Logic/Holders/ConversionHolderEntity.h"
#include "Game/LevelLogic/Logic/LogicMarker.h"

// Fits the marker: half a metre high and raised by 0.25, it spans 0 to 0.5 above the placement.
Box3f CConversionHolderProperties::GetEditorBox(void) { return Box3f(-0.25f, 0.0f, -0.25f, 0.25f, 0.5f, 0.25f); }

CConversionHolderEntity::~CConversionHolderEntity() { lgcDeleteMarker(en_hre); }

void CConversionHolderEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  // Without this, a second OnCreate would overwrite the handle and leave the earlier marker
  // behind.
  lgcDeleteMarker(en_hre);
  const QuatVect qvPlaced = pep != nullptr ? pep->GetAbsolutePlacement() : QuatVect::Identity();
  // Raised along the placement's own up axis, so that the box stands on it.
  en_hre = lgcNewMarker(this, PRT_BOX, Vector3f(0.5f, 0.5f, 0.5f), 0xFFFF7F3FUL,
                        qvPlaced * QuatVect(Quaternion::Identity(), Vector3f(0.0f, 0.25f, 0.0f)));
}

void CConversionHolderEntity::GetPlacement(QuatVect &qvPlacement) const {
  const CEditorPrimitiveRenderable *pre = en_hre.Get();
  qvPlacement = pre != nullptr ? pre->GetAbsolutePlacement() : QuatVect::Identity();
}
