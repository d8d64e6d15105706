/*
 * Keeps a game entity's chapter handle in step with its properties and adds the run-time boot, the
 * removal of run-time children and the spawn-flag check of links. Creation and property updates
 * both run the base class first and then look the chapter up afresh.
 */
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/World/Properties/EntityProperties.h"
#include "Game/LevelLogic/Progress/ChapterInfoEntity.h"

namespace {
// The chapter-info entity of the properties' chapter reference, or none.
Handle<CChapterInfoEntity> ChapterOfProperties(CEntityProperties *pep) {
  // Null properties or those of another kind fail the cast and give an empty handle. A chapter
  // reference without a live entity, or with one of another class, ends in a null pointer.
  const SBaseProperties *psp = dynamic_cast<SBaseProperties *>(pep);
  if (psp == nullptr) return Handle<CChapterInfoEntity>();
  CEntityProperties *pepChapter = psp->ep_hepChapter.Get();
  CEntity *penChapter = pepChapter != nullptr ? pepChapter->GetEntity() : nullptr;
  return Handle<CChapterInfoEntity>(dynamic_cast<CChapterInfoEntity *>(penChapter));
}

const char *TypeNameOf(const CEntity *pen) {
  const CDataType *pdt = pen->mdGetDataType();
  return pdt != nullptr ? pdt->GetNameText() : "";
}
}  // namespace

void SBaseEntity::OnCreate(CEntityProperties *pep) {
  CBaseEntity::OnCreate(pep);
  en_henChapter = ChapterOfProperties(pep);
}

void SBaseEntity::OnUpdateProperties(CEntityProperties *pep) {
  CBaseEntity::OnUpdateProperties(pep);
  // Repeated here because the chapter's entity may not have existed yet when OnCreate ran.
  en_henChapter = ChapterOfProperties(pep);
}

void SBaseEntity::OnCreatedAtRunTime(void) { OnBoot(); }

CChapterInfoEntity *SBaseEntity::GetChapter(void) { return en_henChapter.Get(); }

void SBaseEntity::ContributeToGameTotalStats(CGameStats &gs, INDEX iMultiplier, BOOL) {
  (void)gs;
  (void)iMultiplier;
}

INDEX SBaseEntity::HandleEvent(const CEntityEvent &) { return 0; }

void SBaseEntity::DeleteRuntimeChildren(void) {
  CDynamicContainer<CBaseEntity> cenChildren;
  CollectChildEntities(cenChildren);
  // Delete frees memory before it returns, so the raw pointers in cenChildren are not used once
  // deleting begins.
  CStaticStackArray<Handle<CBaseEntity>> ahenChildren;
  for (INDEX i = 0; i < cenChildren.Count(); i++) {
    if (cenChildren[i]->en_ulEntityID == 0xFFFFFFFFUL) ahenChildren.Push(Handle<CBaseEntity>(cenChildren[i]));
  }
  // A child's OnDelete may delete another child: each is looked up again.
  for (INDEX i = 0; i < ahenChildren.Count(); i++) {
    if (CBaseEntity *pen = ahenChildren[i].Get()) pen->Delete();
  }
}

CEntity *SBaseEntity::CheckLinkSpawnFlags(CEntityProperties *pepLinked) {
  CEntity *penLinked = pepLinked != nullptr ? pepLinked->GetEntity() : nullptr;
  if (penLinked == nullptr) return nullptr;
  CBaseEntity *pbeLinked = dynamic_cast<CBaseEntity *>(penLinked);
  // An entity without spawn flags exists in every game.
  const ULONG ulLinkedFlags = pbeLinked != nullptr ? pbeLinked->en_ulSpawnFlags : 0xFFFFFFFFUL;
  // Every flag of this entity must be set in the linked one. With own flags 6, a linked 7 passes
  // (6 & 7 = 6), but a linked 2 leaves 2 and the link is refused.
  if ((en_ulSpawnFlags & ulLinkedFlags) == en_ulSpawnFlags) return penLinked;
  conError("%1 (ID = %2) links to %3 (ID = %4) which has more restrictive spawn flags. Clearing the link!\n",
           TypeNameOf(this), en_ulEntityID, TypeNameOf(penLinked), penLinked->en_ulEntityID);
  return nullptr;
}

void SBaseEntity::ScriptDelete(void) { Delete(); }
