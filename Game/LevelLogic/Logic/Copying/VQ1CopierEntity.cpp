#include "Game/LevelLogic/Logic/Copying/VQ1CopierEntity.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Game/LevelLogic/Logic/LogicMarker.h"
#include "Game/LevelLogic/Spawning/SpawnerEntity.h"
#include "Game/Project/Running/ProjectInstance.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/World/Events/EntityEvents.h"
#include <algorithm>
#include <vector>

namespace {

// Copiers taking their copies or creating from them. A template's entity
// hears OnUpdateProperties before it is copied; when that entity is such a
// copier (a copier copying itself, two copiers copying each other, a copy
// whose new entity copies the copier back) it is not told again: it would
// recurse without end or delete the copy being created from.
std::vector<const CVQ1CopierEntity *> _apcpBusy;

struct CCopierBusy {
  explicit CCopierBusy(const CVQ1CopierEntity *pcp) { _apcpBusy.push_back(pcp); }
  ~CCopierBusy() { _apcpBusy.pop_back(); }
  CCopierBusy(const CCopierBusy &) = delete;
  CCopierBusy &operator=(const CCopierBusy &) = delete;
};

BOOL CopierIsBusy(const CEntity *pen) {
  return std::find(_apcpBusy.begin(), _apcpBusy.end(), pen) != _apcpBusy.end();
}

// A private copy of the template, marked as spawned; none when the copy
// fails or is not of game properties.
SBaseProperties *CopierDuplicate(CEntityProperties *pepTemplate, BOOL bSpawnEffect) {
  CEntityProperties *pepCopy = obDuplicateProperties(pepTemplate);
  SBaseProperties *psbp = dynamic_cast<SBaseProperties *>(pepCopy);
  if (psbp == nullptr) {
    if (pepCopy != nullptr) obDeleteObject(pepCopy);
    return nullptr;
  }
  psbp->MarkAsSpawned(bSpawnEffect);
  return psbp;
}

}  // namespace

CVQ1CopierProperties::~CVQ1CopierProperties() { ClearTargetCopy(); }

Box3f CVQ1CopierProperties::GetEditorBox(void) { return Box3f(-0.25f, -0.25f, -0.25f, 0.25f, 0.25f, 0.25f); }

void CVQ1CopierProperties::ClearTargetCopy(void) {
  if (ep_pepTargetCopy != nullptr) obDeleteObject(ep_pepTargetCopy);
  ep_pepTargetCopy = nullptr;
}

CVQ1CopierEntity::~CVQ1CopierEntity() {
  DeleteTarget();
  lgcDeleteMarker(en_pre);
}

void CVQ1CopierEntity::DeleteTarget(void) {
  if (en_pepTarget != nullptr) obDeleteObject(en_pepTarget);
  en_pepTarget = nullptr;
}

void CVQ1CopierEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  if (CVQ1CopierProperties *pcp = dynamic_cast<CVQ1CopierProperties *>(pep)) en_bSpawnEffect = pcp->ep_bSpawnEffect;
  lgcDeleteMarker(en_pre);
  en_pre = lgcNewMarker(this, PRT_BOX, Vector3f(0.5f, 0.5f, 0.5f), 0xFFBFBFBFUL,
                        pep != nullptr ? pep->GetAbsolutePlacement() : QuatVect::Identity());
}

void CVQ1CopierEntity::OnUpdateProperties(CEntityProperties *pep) {
  SBaseEntity::OnUpdateProperties(pep);
  CVQ1CopierProperties *pcp = dynamic_cast<CVQ1CopierProperties *>(pep);
  if (pcp == nullptr) return;
  const CCopierBusy cb(this);
  DeleteTarget();
  pcp->ClearTargetCopy();
  if (CEntityProperties *pepTemplate = pcp->ep_hepTarget.Get()) {
    // The template's entity first settles what it derives from its
    // properties (targets it found), so that the copies carry it.
    CEntity *penTemplate = pepTemplate->GetEntity();
    if (penTemplate != nullptr && !CopierIsBusy(penTemplate)) penTemplate->OnUpdateProperties(pepTemplate);
    pcp->ep_pepTargetCopy = CopierDuplicate(pepTemplate, en_bSpawnEffect);
    en_pepTarget = CopierDuplicate(pepTemplate, en_bSpawnEffect);
  }
  ParentAspectToEntityOf(en_pre.Get(), pcp->ep_pepParent);
}

void CVQ1CopierEntity::OnDelete(void) {
  DeleteTarget();
  lgcDeleteMarker(en_pre);
  SBaseEntity::OnDelete();
}

void CVQ1CopierEntity::DropFilteredTarget(void) {
  const CGameProjectInstance *pgpi = dynamic_cast<const CGameProjectInstance *>(appGetCurrentState());
  if (pgpi == nullptr) return;
  if (en_pepTarget != nullptr && !enSpawnFlagsPass(en_pepTarget->ep_ulSpawnFlags, pgpi->pi_ulActiveSpawnFlags)) {
    DeleteTarget();
  }
}

void CVQ1CopierEntity::CheckSpawnFlags(void) {
  if (dynamic_cast<const CGameProjectInstance *>(appGetCurrentState()) == nullptr) return;
  DropFilteredTarget();
  CBaseEntity::CheckSpawnFlags();
}

void CVQ1CopierEntity::OnAfterRestore(void) {
  SBaseEntity::OnAfterRestore();
  if (en_pepTarget != nullptr) return;
  const CVQ1CopierProperties *pcp = dynamic_cast<CVQ1CopierProperties *>(wldFindEntityProperties(this));
  if (pcp == nullptr) return;
  if (CEntityProperties *pepTemplate = pcp->ep_hepTarget.Get()) {
    en_pepTarget = CopierDuplicate(pepTemplate, en_bSpawnEffect);
    DropFilteredTarget();
  }
}

void CVQ1CopierEntity::SetPlacement(const QuatVect &qvPlacement) { lgcSetMarkerPlacement(en_pre, qvPlacement); }

void CVQ1CopierEntity::GetPlacement(QuatVect &qvPlacement) const {
  lgcGetMarkerPlacement(en_pre, qvPlacement, "VQ1 copier entity returns invalid placement\n");
}

void CVQ1CopierEntity::GetBoundingBox(Box3f &boxBounds) const { lgcGetMarkerBoundingBox(en_pre, boxBounds); }

INDEX CVQ1CopierEntity::HandleEvent(const CEntityEvent &ee) {
  if (ee.ee_iEventID != EEID_TRIGGER || en_pepTarget == nullptr) return 0;
  // The copy is held aside while the new entity is made: what the new
  // entity does at once (trigger the copier again, delete it, refresh it)
  // finds no copy to use or delete.
  SBaseProperties *pepCopy = en_pepTarget;
  en_pepTarget = nullptr;
  const Handle<CEntity> henThis(this);
  {
    const CCopierBusy cb(this);
    pepCopy->SetPlacement(GetPlacement());
    pepCopy->CreateEntity();
  }
  CVQ1CopierEntity *pcpLive = dynamic_cast<CVQ1CopierEntity *>(henThis.Get());
  if (pcpLive != nullptr && !pcpLive->IsBeingDeleted() && pcpLive->en_pepTarget == nullptr) {
    pcpLive->en_pepTarget = pepCopy;
  } else {
    obDeleteObject(pepCopy);
  }
  return 0;
}
