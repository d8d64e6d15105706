#include "Game/LevelLogic/ChapterInfoEntity.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Game/Profile/PlayerProfile.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/World/Simulation/Simulation.h"
#include "ScriptLua/Interface/ScriptInterface.h"

CDataType *CChapterInfoProperties::mdGetDataType(void) const { return mdTypeOf<CChapterInfoProperties>(); }

CDataType *CChapterInfoEntity::mdGetDataType(void) const { return mdTypeOf<CChapterInfoEntity>(); }

void CChapterInfoEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  if (pep == nullptr) return;
  en_qvPlacement = pep->GetAbsolutePlacement();
  CChapterInfoProperties *pcip = dynamic_cast<CChapterInfoProperties *>(pep);
  if (pcip == nullptr) return;
  en_strName = pcip->ep_strName;
  en_strDescription = pcip->ep_strDescription;
  en_strNextLevel = pcip->ep_strNextLevel;
  en_ctMaxGoodSpawneesAtOnce = pcip->ep_ctMaxGoodSpawneesAtOnce;
  en_aqvPlayerStarts.PopAll();
  for (INDEX i = 0; i < pcip->ep_aqvPlayerStarts.Count(); i++) {
    en_aqvPlayerStarts.Push() = en_qvPlacement * pcip->ep_aqvPlayerStarts[i];
  }
}

void CChapterInfoEntity::OnUpdateProperties(CEntityProperties *pep) {
  SBaseEntity::OnUpdateProperties(pep);
  CChapterInfoProperties *pcip = dynamic_cast<CChapterInfoProperties *>(pep);
  if (pcip == nullptr) return;
  CEntityProperties *pepNext = pcip->ep_hepNextChapter.Get();
  CEntity *penNext = pepNext != nullptr ? pepNext->GetEntity() : nullptr;
  en_henNextChapter = Handle<CChapterInfoEntity>(dynamic_cast<CChapterInfoEntity *>(penNext));
}

void CChapterInfoEntity::GetPlacement(QuatVect &qvPlacement) const { qvPlacement = en_qvPlacement; }

void CChapterInfoEntity::SetPlacement(const QuatVect &qvPlacement) { en_qvPlacement = qvPlacement; }

void CChapterInfoEntity::SendScriptEvent(const char *strEvent) {
  if (conGetCurrentConsole() != nullptr) scrPostEntityEvent(this, IDENT(strEvent));
}

void CChapterInfoEntity::Start(void) {
  const Handle<CEntity> hen(this);
  SendScriptEvent("Started");
  // A script may have deleted the chapter.
  if (hen.Get() == nullptr) return;
  CGameInfoEntity *pgie = wldGetGameInfo();
  if (pgie == nullptr) return;
  pgie->TakeChapterSettings(this);
  // A restart from this chapter needs what the game is now.
  if (prjGetPlayerProfile() != nullptr) pgie->StoreChapterState();
}

void CChapterInfoEntity::Finish(void) {
  en_bFinished = TRUE;
  SendScriptEvent("Finished");
}

void CChapterInfoEntity::Activate(CEntity *penActivator) {
  (void)penActivator;
  const Handle<CEntity> hen(this);
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  if (pwie != nullptr) pwie->SetCurrentChapterEntity(this);
  if (hen.Get() == nullptr || en_strNextLevel.IsEmpty()) return;
  // The name comes from the level: only a content path may reach the files.
  if (!filIsContentPath(en_strNextLevel.ConstData())) {
    conError("CChapterInfoEntity::Activate(): Invalid next level \"%1\".\n", en_strNextLevel);
    return;
  }
  CSimulation *psim = simGetCurrentSimulation();
  if (psim != nullptr) psim->RequestWorld(en_strNextLevel, nullptr);
}

QuatVect CChapterInfoEntity::GetPlayerStartPlacement(INDEX iPlayer) const {
  const INDEX ctStarts = en_aqvPlayerStarts.Count();
  if (ctStarts == 0) return en_qvPlacement;
  INDEX i = iPlayer % ctStarts;
  if (i < 0) i += ctStarts;
  return en_aqvPlayerStarts[i];
}

namespace {
constexpr SDeclMember _admChapterInfoProperties[] = {
  MD_MEMBER(CChapterInfoProperties, ep_hepNextChapter, mdByIndex(0)).Display("Next chapter"),
  MD_MEMBER(CChapterInfoProperties, ep_strName, "CString").Display("Name"),
  MD_MEMBER(CChapterInfoProperties, ep_strDescription, "CString").Display("Description"),
  MD_MEMBER(CChapterInfoProperties, ep_strNextLevel, "CString").Display("Next level"),
  MD_MEMBER(CChapterInfoProperties, ep_ctMaxGoodSpawneesAtOnce, "INDEX").Display("Max good spawnees at once"),
  MD_MEMBER(CChapterInfoProperties, ep_aqvPlayerStarts, mdByIndex(1)).Display("Player starts"),
};
constexpr SDeclMember _admChapterInfoEntity[] = {
  MD_MEMBER(CChapterInfoEntity, en_henNextChapter, mdByIndex(2)),
  MD_MEMBER(CChapterInfoEntity, en_strName, "CString"),
  MD_MEMBER(CChapterInfoEntity, en_strDescription, "CString"),
  MD_MEMBER(CChapterInfoEntity, en_strNextLevel, "CString"),
  MD_MEMBER(CChapterInfoEntity, en_ctMaxGoodSpawneesAtOnce, "INDEX"),
  MD_MEMBER(CChapterInfoEntity, en_aqvPlayerStarts, mdByIndex(1)),
  MD_MEMBER(CChapterInfoEntity, en_qvPlacement, "QuatVect"),
  MD_MEMBER(CChapterInfoEntity, en_bFinished, "BOOL"),
};
// What level scripts wait for on a chapter.
constexpr SDeclHint _adhChapterInfoEntity[] = {{"Event", "Started"}, {"Event", "Finished"}, {"Event", "Booted"}};
constexpr SDeclRecord _adrChapterInfo[] = {
  mdHandleType(0, "Handle<CEntityProperties>", "CEntityProperties"),
  mdStaticStackArrayType(1, "CStaticStackArray<QuatVect>", "QuatVect"),
  mdHandleType(2, "Handle<CChapterInfoEntity>", "CChapterInfoEntity"),
  mdStruct<CChapterInfoProperties>("CChapterInfoProperties").Base("CBaseProperties").Display("Chapter info")
    .Members(_admChapterInfoProperties),
  mdStruct<CChapterInfoEntity>("CChapterInfoEntity").Base("SBaseEntity").Display("Chapter info")
    .Members(_admChapterInfoEntity).Hints(_adhChapterInfoEntity),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/LevelLogic/ChapterInfoEntity", _adrChapterInfo);
