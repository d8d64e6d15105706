/*
 * Keeps a marker's placement in a box shape and rebuilds that shape when it is missing. Creation,
 * boot and a move without a box all go through CreateShapes, which also records the placement in
 * en_qvPlacement. That field is the one declared to reflection, so it is what a loaded marker is
 * rebuilt from, while the shape handles start empty.
 */
#include "Game/LevelLogic/Spawning/SpawnMarkerEntity.h"
#include "Game/AI/GenericBehaviors/Formations/Formation.h"
#include "Game/LevelLogic/Logic/LogicMarker.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"

CDataType *CSpawnMarkerProperties::mdGetDataType(void) const { return mdTypeOf<CSpawnMarkerProperties>(); }
CDataType *CSpawnMarkerEntity::mdGetDataType(void) const { return mdTypeOf<CSpawnMarkerEntity>(); }

namespace {
constexpr COLOR SMK_COLOR = 0xFFAA6464UL;
constexpr FLOAT SMK_BOX_SIZE = 0.5f;
// Half of SMK_BOX_SIZE, so the two must change together.
constexpr FLOAT SMK_BOX_RAISE = 0.25f;  // the box stands on the placed point
constexpr FLOAT SMK_ARROW_PITCH = -1.5707964f;  // the cone points up; pitched over, along the facing
constexpr FLOAT SMK_ARROW_AHEAD = 0.55f;
}  // namespace

void CSpawnMarkerEntity::CreateShapes(const QuatVect &qvBox) {
  // Old shapes go first, so a repeated call leaves one set. The arrow is the box's child, so its
  // handle is only cleared.
  lgcDeleteMarker(en_hprBox);
  en_hprArrow = nullptr;
  CEditorPrimitiveRenderable *pprBox =
    frmNewVisualBox(this, nullptr, qvBox, PRT_BOX, Vector3f(SMK_BOX_SIZE, SMK_BOX_SIZE, SMK_BOX_SIZE), SMK_COLOR);
  en_hprBox = pprBox;
  en_qvPlacement = qvBox;
  // Forward is -z.
  const QuatVect qvArrow(mthAnglesToQuaternion(Vector3f(0.0f, SMK_ARROW_PITCH, 0.0f)),
                         Vector3f(0.0f, 0.0f, -SMK_ARROW_AHEAD));
  // The arrow offset is applied in the box's own frame: an unturned box at (2, 0.25, 5) gets its
  // cone at (2, 0.25, 4.45).
  en_hprArrow = frmNewVisualBox(this, pprBox, qvBox * qvArrow, PRT_CONE, Vector3f(0.5f, 0.6f, 0.5f), SMK_COLOR);
}

void CSpawnMarkerEntity::OnCreate(CEntityProperties *pep) {
  CBaseEntity::OnCreate(pep);
  const QuatVect qvPlaced = pep != nullptr ? pep->GetAbsolutePlacement() : QuatVect::Identity();
  // Only creation adds the raise, along the marker's own up axis: placed unturned at (2, 0, 5),
  // the box lands at (2, 0.25, 5). The saved placement already contains it, so OnBoot and
  // SetPlacement must not add it again.
  CreateShapes(qvPlaced * QuatVect(Quaternion::Identity(), Vector3f(0.0f, SMK_BOX_RAISE, 0.0f)));
}

void CSpawnMarkerEntity::OnDelete(void) {
  en_hprArrow = nullptr;
  lgcDeleteMarker(en_hprBox);
  CBaseEntity::OnDelete();
}

void CSpawnMarkerEntity::OnBoot(void) {
  CBaseEntity::OnBoot();
  // Shapes that already exist are kept.
  if (en_hprBox.Get() == nullptr) CreateShapes(en_qvPlacement);
}

void CSpawnMarkerEntity::GetPlacement(QuatVect &qvPlacement) const {
  const CEditorPrimitiveRenderable *ppr = en_hprBox.Get();
  qvPlacement = ppr != nullptr ? ppr->GetAbsolutePlacement() : QuatVect::Identity();
}

void CSpawnMarkerEntity::SetPlacement(const QuatVect &qvPlacement) {
  if (CEditorPrimitiveRenderable *ppr = en_hprBox.Get()) {
    ppr->SetAbsolutePlacement(qvPlacement);
    // Kept in step with the box, or a reloaded marker would return to its former place.
    en_qvPlacement = qvPlacement;
    return;
  }
  CreateShapes(qvPlacement);
}

void CSpawnMarkerEntity::GetBoundingBox(Box3f &boxBounds) const {
  const CEditorPrimitiveRenderable *ppr = en_hprBox.Get();
  boxBounds = ppr != nullptr ? ppr->GetBoundingBox() : Box3f(-1, -1, -1, 1, 1, 1);
}

namespace {
constexpr SDeclMember _admSpawnMarkerEntity[] = {
  MD_MEMBER(CSpawnMarkerEntity, en_qvPlacement, "QuatVect"),
};

constexpr SDeclRecord _adrSpawnMarker[] = {
  mdStruct<CSpawnMarkerProperties>("CSpawnMarkerProperties").Base("CBaseProperties").Display("Spawn marker"),
  mdStruct<CSpawnMarkerEntity>("CSpawnMarkerEntity").Base("CBaseEntity").Display("Spawn marker")
    .Members(_admSpawnMarkerEntity),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/LevelLogic/Spawning/SpawnMarkerEntity", _adrSpawnMarker);
