/*
 * Keeps the number of enemies left and passes its share of the start count, with an icon, to the
 * world info. HandleEvent routes events to Start, CountOff and Stop, and these reach the world
 * info through Publish alone. The state between events is en_iCount: -1 until the first start,
 * above zero while counting, and 0 once finished or stopped. Publish has no slot for each counter,
 * so the latest write decides what is shown.
 */
#include "Game/LevelLogic/Logic/VQ1EnemyCounterEntity.h"
#include "Game/LevelLogic/Logic/LogicMarker.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Game/Rules/WorldInfo/WorldInfoEntity.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/World/Events/EntityEvents.h"
#include "Engine/Reflection/Declare/Declare.h"

namespace {
constexpr COLOR vec_colMarker = 0xFFBFBFFFUL;
const Vector3f vec_vMarkerSize(0.5f, 0.5f, 0.5f);
}  // namespace

CDataType *CVQ1EnemyCounterProperties::mdGetDataType(void) const { return mdTypeOf<CVQ1EnemyCounterProperties>(); }
CDataType *CVQ1EnemyCounterEntity::mdGetDataType(void) const { return mdTypeOf<CVQ1EnemyCounterEntity>(); }

// Half a unit on each side of the centre together, the same size as the marker made in OnCreate.
Box3f CVQ1EnemyCounterProperties::GetEditorBox(void) { return Box3f(-0.25f, -0.25f, -0.25f, 0.25f, 0.25f, 0.25f); }

CVQ1EnemyCounterEntity::~CVQ1EnemyCounterEntity() { lgcDeleteMarker(en_pre); }

void CVQ1EnemyCounterEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  // Without a record of this class the count stays at 100 with no icon. Creation publishes
  // nothing; the first event does.
  if (CVQ1EnemyCounterProperties *pecp = dynamic_cast<CVQ1EnemyCounterProperties *>(pep)) {
    en_iCountFrom = pecp->ep_iCountFrom;
    en_ptxBarIcon = pecp->ep_ptxBarIcon;
  }
  lgcDeleteMarker(en_pre);
  CEditorPrimitiveRenderable *pre = new (mdTypeOf<CEditorPrimitiveRenderable>()) CEditorPrimitiveRenderable;
  pre->as_penOwner = this;
  pre->SetShape(PRT_BOX, vec_vMarkerSize);
  pre->SetColor(vec_colMarker);
  pre->Activate();
  pre->SetAbsolutePlacement(pep != nullptr ? pep->GetAbsolutePlacement() : QuatVect::Identity());
  en_pre = Handle<CEditorPrimitiveRenderable>(pre);
}

void CVQ1EnemyCounterEntity::OnDelete(void) {
  lgcDeleteMarker(en_pre);
  SBaseEntity::OnDelete();
}

void CVQ1EnemyCounterEntity::SetPlacement(const QuatVect &qvPlacement) { lgcSetMarkerPlacement(en_pre, qvPlacement); }

void CVQ1EnemyCounterEntity::GetPlacement(QuatVect &qvPlacement) const {
  lgcGetMarkerPlacement(en_pre, qvPlacement, "VQ1 enemy counter entity returns invalid placement\n");
}

void CVQ1EnemyCounterEntity::GetBoundingBox(Box3f &boxBounds) const { lgcGetMarkerBoundingBox(en_pre, boxBounds); }

INDEX CVQ1EnemyCounterEntity::HandleEvent(const CEntityEvent &ee) {
  switch (ee.ee_iEventID) {
    case EEID_TRIGGER:
      // Only a counter that was never started begins by itself. Counting from 100, its first
      // trigger publishes 1 and then at once 0.99. After a stop or a finished count en_iCount is
      // 0, so a further trigger does not begin again; that takes a start event.
      if (en_iCount == -1) Start();
      CountOff();
      break;
    case EEID_START: Start(); break;
    case EEID_STOP: Stop(); break;
    default: break;
  }
  return 0;
}

void CVQ1EnemyCounterEntity::Publish(FLOAT fRatio, CTexture *ptxIcon) {
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  // Without a world info the values are dropped, but the count itself still changes, and the next
  // Publish carries the current share.
  if (pwie == nullptr) return;
  pwie->en_fEnemyCounterRatio = fRatio;
  pwie->en_ptxEnemyCounterIcon = ptxIcon;
}

void CVQ1EnemyCounterEntity::Start(void) {
  // Nothing to count: no bar (the ratio would divide by the start).
  if (en_iCountFrom <= 0) {
    Stop();
    return;
  }
  en_iCount = en_iCountFrom;
  Publish((FLOAT)en_iCount / (FLOAT)en_iCountFrom, en_ptxBarIcon.Get());
}

void CVQ1EnemyCounterEntity::CountOff(void) {
  if (en_iCount > 0) {
    en_iCount--;
    if (en_iCountFrom > 0) Publish((FLOAT)en_iCount / (FLOAT)en_iCountFrom, en_ptxBarIcon.Get());
  }
  // Counting from 4, the triggers publish 0.75, 0.5, 0.25 and then 0, which this line replaces at
  // once with the hidden state.
  if (en_iCount <= 0) Publish(-1.0f, nullptr);
}

void CVQ1EnemyCounterEntity::Stop(void) {
  // Zero and not -1, or the next trigger would take the counter for one never started and bring
  // the bar back.
  en_iCount = 0;
  Publish(-1.0f, nullptr);
}

namespace {
constexpr SDeclMember _admEnemyCounterProperties[] = {
  MD_MEMBER(CVQ1EnemyCounterProperties, ep_iCountFrom, "INDEX").Display("Count start"),
  MD_MEMBER(CVQ1EnemyCounterProperties, ep_ptxBarIcon, mdByIndex(1)).Display("Bar icon"),
};
// The remaining count is declared along with the start count, so a wave in progress keeps its
// state; the marker is excluded from saves.
constexpr SDeclMember _admEnemyCounter[] = {
  MD_MEMBER(CVQ1EnemyCounterEntity, en_pre, mdByIndex(0)).Flags(MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CVQ1EnemyCounterEntity, en_iCountFrom, "INDEX").Display("Count start"),
  MD_MEMBER(CVQ1EnemyCounterEntity, en_iCount, "INDEX"),
  MD_MEMBER(CVQ1EnemyCounterEntity, en_ptxBarIcon, mdByIndex(1)).Display("Bar icon"),
};
// The mdByIndex numbers in both member tables refer to the first two entries here, 0 for the
// marker handle and 1 for the texture pointer.
constexpr SDeclRecord _adrEnemyCounter[] = {
  mdHandleType(0, "Handle<CEditorPrimitiveRenderable>", "CEditorPrimitiveRenderable"),
  mdSmartPointerType(1, "Ptr<CTexture>", "CTexture"),
  mdStruct<CVQ1EnemyCounterProperties>("CVQ1EnemyCounterProperties").Base("SBaseProperties")
    .Display("VQ1 Enemy Counter").Members(_admEnemyCounterProperties),
  mdStruct<CVQ1EnemyCounterEntity>("CVQ1EnemyCounterEntity").Base("SBaseEntity").Display("VQ1 Enemy Counter")
    .Members(_admEnemyCounter),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/LevelLogic/Logic/VQ1EnemyCounterEntity", _adrEnemyCounter);
