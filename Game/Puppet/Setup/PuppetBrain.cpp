// The puppet's brain: made from the brain properties of its kind, swapped
// for another and deleted.
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Reflection/Values/MetaPointer.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include <string>

namespace {

// A new properties object of the named class; none for a class that is no
// kind of entity properties or that cannot be made.
CEntityProperties *NewEntityProperties(const IDENT &idClass) {
  CDataType *pdt = mdFindDataType(idClass);
  CDataType *pdtProperties = mdTypeOf<CEntityProperties>();
  // The class name is built from text, so it may name nothing or an unrelated type; both end here,
  // before an object is made.
  if (pdt == nullptr || (pdt != pdtProperties && !mdIsDerivedFrom(pdt, pdtProperties))) return nullptr;
  CExceptionContext ec;
  CMetaPointer mp;
  mdCreateObject_t(mp, ec, pdt);
  if (ec.HasException() || mp.mp_pvObject == nullptr) {
    conError("Can't create object of class type %1 to create entity properties.\n", CString(idClass.GetName()));
    return nullptr;
  }
  CObject *pob = static_cast<CObject *>(mp.mp_pvObject);
  CEntityProperties *pep = dynamic_cast<CEntityProperties *>(pob);
  // An object that fails the cast has no other owner, so it goes here. One that passes belongs to
  // the caller, who must delete it.
  if (pep == nullptr) obDeleteObject(pob);
  return pep;
}

// The brain entity made from the properties placed at the placement; none
// when what they make is no brain (the entity is then deleted).
CBrainEntity *NewBrain(CBaseProperties *pbp, const QuatVect &qvPlacement) {
  pbp->SetPlacement(qvPlacement);
  CEntity *pen = pbp->CreateEntity();
  CBrainEntity *pbr = dynamic_cast<CBrainEntity *>(pen);
  if (pbr == nullptr && pen != nullptr) pen->Delete();
  return pbr;
}

}  // namespace

// Swaps the first "PuppetEntity" in the class's own name for "BrainProperties":
// CPlayerPuppetEntity gives CPlayerBrainProperties. A name without that text comes back unchanged.
IDENT CPuppetEntity::GetBrainPropertiesClassName(void) {
  CDataType *pdt = mdGetDataType();
  if (pdt == nullptr) return IDENT();
  std::string str(pdt->GetNameText());
  const std::string strFrom = "PuppetEntity";
  const size_t iAt = str.find(strFrom);
  if (iAt != std::string::npos) str.replace(iAt, strFrom.size(), "BrainProperties");
  return IDENT(str.c_str());
}

// Tries the brain class named after the puppet's class first, unless a character behavior is set,
// and then falls back on plain CBrainProperties. FALSE means that a brain was already there; TRUE
// does not prove that one was made, so look at en_henBrain.
BOOL CPuppetEntity::CreateBrain(void) {
  if (en_henBrain.Get() != nullptr) return FALSE;
  if (en_pcbCharacterBehavior.Get() == nullptr) {
    CEntityProperties *pep = NewEntityProperties(GetBrainPropertiesClassName());
    if (CBrainProperties *pbp = dynamic_cast<CBrainProperties *>(pep)) {
      if (CBrainEntity *pbr = NewBrain(pbp, en_qvOriginalPlacement)) en_henBrain = pbr;
    }
    // The properties only serve to make the entity, so they go whether or not a brain came of
    // them.
    if (pep != nullptr) obDeleteObject(pep);
  }
  if (en_henBrain.Get() != nullptr) {
    en_henDefaultBrain = en_henBrain;
    return TRUE;
  }
  CBrainProperties *pbp = new (mdTypeOf<CBrainProperties>()) CBrainProperties;
  if (CBrainEntity *pbr = NewBrain(pbp, en_qvOriginalPlacement)) {
    en_henBrain = pbr;
    en_henDefaultBrain = pbr;
  }
  obDeleteObject(pbp);
  return TRUE;
}

// The puppet deletes only its default brain. Another brain it holds is told that it is released
// and lives on.
void CPuppetEntity::DeleteBrain(BOOL bUnused) {
  (void)bUnused;
  CEntity *penBrain = en_henBrain.Get();
  if (penBrain != nullptr && en_henBrain != en_henDefaultBrain) {
    if (CBrainEntity *pbr = dynamic_cast<CBrainEntity *>(penBrain)) pbr->OnReleasedByPuppet();
  }
  if (CEntity *penDefault = en_henDefaultBrain.Get()) {
    // The handle is emptied before the delete, so it does not name an entity that is going away.
    if (en_henBrain == en_henDefaultBrain) en_henBrain = nullptr;
    penDefault->Delete();
  }
  en_henDefaultBrain = nullptr;
}

// The old brain hears of the change while en_henBrain still names it. A null brain is allowed and
// leaves the puppet with neither brain nor operator.
void CPuppetEntity::SetBrain(CEntity *penBrain) {
  if (CBrainEntity *pbrOld = dynamic_cast<CBrainEntity *>(en_henBrain.Get())) pbrOld->OnDetachedFromPuppet();
  en_henBrain = penBrain;
  en_henOperator = nullptr;
  if (CBrainEntity *pbr = dynamic_cast<CBrainEntity *>(penBrain)) {
    // Set before the call below, so that the brain already knows its puppet when it is told of the
    // attachment.
    pbr->en_henPuppet = this;
    pbr->OnAttachedToPuppet();
    if (pbr->IsOperatorBrain()) en_henOperator = pbr;
  }
  // Movement, look target and speed multipliers are reset so that the new brain does not inherit
  // them from the old one.
  StopMoving();
  en_henLookTarget = nullptr;
  ResetSpeedMultipliers();
}

void CPuppetEntity::RestoreDefaultBrain(void) { SetBrain(en_henDefaultBrain.Get()); }
