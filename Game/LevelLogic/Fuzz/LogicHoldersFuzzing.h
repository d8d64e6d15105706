#pragma once
// Damagers, environment damagers and the message, voice and music holders
// from outside bytes in the puppets' fuzz world with a living test player:
// the first byte picks the kind, the rest are its placed settings, read by
// the metadata reader. The entity made from them is triggered, switched off
// and on with the player as causer (and without one) and stepped for 10 s.
// Whatever the values, nothing crashes, the entity keeps a usable placement,
// a voice holder never counts below its start, and what the run made goes
// with it. Shared by the fuzz entry point and its test.

#include "Game/LevelLogic/Fuzz/TouchFieldFuzzing.h"
#include "Game/Items/Fuzz/ItemFuzzing.h"
#include "Game/LevelLogic/Logic/Damagers/EnvironmentDamagerEntity.h"
#include "Game/LevelLogic/Logic/Damagers/VQ1DamagerEntity.h"
#include "Game/LevelLogic/Logic/Holders/VQ1MessageHolderEntity.h"
#include "Game/LevelLogic/Logic/Holders/VQ1MusicChangerEntity.h"
#include "Game/LevelLogic/Logic/Holders/VQ1VoiceHolderEntity.h"
#include "Game/Rules/WorldInfo/WorldInfoEntity.h"
#include <cstddef>
#include <cstdint>
#include <string>

// The kinds, by the first byte (modulo their number).
enum LhfKind : INDEX {
  LHF_DAMAGER = 0,
  LHF_ENVIRONMENT_DAMAGER = 1,
  LHF_MESSAGE_HOLDER = 2,
  LHF_VOICE_HOLDER = 3,
  LHF_MUSIC_CHANGER = 4,
  LHF_KINDS = 5,
};

// What a run of the kind checks after making the entity and at its end.
inline void lhfCheckEntity(CEntity *pen) { FUZZ_CHECK(itmFuzzPlacementUsable(pen->GetPlacement())); }

// Triggers, switches and steps the entity for 10 s: a trigger by the player
// every half second, one without causer every 1.5 s, off and on again
// every 1.85 s.
inline void lhfDrive(SBaseEntity *pen, CPlayerPuppetEntity *ppup) {
  const Handle<SBaseEntity> hen(pen);
  const Handle<SBaseEntity> henPlayer(ppup);
  lgcFuzzSteps([&](INDEX iStep) {
    SBaseEntity *penLive = hen.Get();
    if (penLive == nullptr) return;
    SBaseEntity *penCause = henPlayer.Get();
    if (iStep % 10 == 0) SendEntityEvent(nullptr, penLive, EET_TRIGGER, penCause);
    if (iStep % 30 == 3) SendEntityEvent(nullptr, penLive, EET_TRIGGER, nullptr);
    if (iStep % 37 == 0) SendEntityEvent(nullptr, penLive, EET_DEACTIVATE, penCause);
    if (iStep % 37 == 5) SendEntityEvent(nullptr, penLive, EET_ACTIVATE, penCause);
  });
}

// Makes the entity of the class from the properties, as a level does.
template<class TEntity> TEntity *lhfMake(CEntityProperties *pep) {
  TEntity *pen = new (mdTypeOf<TEntity>()) TEntity;
  wldAddEntity(pen);
  pen->OnCreate(pep);
  pen->OnUpdateProperties(pep);
  pen->OnBoot();
  lhfCheckEntity(pen);
  return pen;
}

template<class TProperties> TProperties *lhfRead(const uint8_t *pubData, size_t ctBytes) {
  TProperties *pp = filFuzzReadObject<TProperties>(pubData, ctBytes);
  resRunPendingResourceTasks();
  // Links from outside bytes name nothing of this world.
  if (pp != nullptr) pp->ep_hepChapter = nullptr;
  return pp;
}

// Runs one kind's bytes; FALSE when they hold no properties of it.
inline BOOL lhfRunKind(INDEX iKind, const uint8_t *pubData, size_t ctBytes, CPlayerPuppetEntity *ppup) {
  SBaseEntity *pen = nullptr;
  CEntityProperties *pep = nullptr;
  INDEX ctStartTrigs = 0;
  switch (iKind) {
    case LHF_DAMAGER: {
      CVQ1DamagerProperties *pdp = lhfRead<CVQ1DamagerProperties>(pubData, ctBytes);
      if (pdp == nullptr) return FALSE;
      pdp->ep_hepToDamage = nullptr;
      pep = pdp;
      CVQ1DamagerEntity *penDamager = lhfMake<CVQ1DamagerEntity>(pdp);
      FUZZ_CHECK(dmtIsDefined(penDamager->en_dmtType) && std::isfinite(penDamager->en_fAmmount));
      pen = penDamager;
      break;
    }
    case LHF_ENVIRONMENT_DAMAGER: {
      CEnvironmentDamagerProperties *pedp = lhfRead<CEnvironmentDamagerProperties>(pubData, ctBytes);
      if (pedp == nullptr) return FALSE;
      pep = pedp;
      Vector3f vSize;
      pedp->GetEditorSize(vSize);
      pedp->SetEditorSize(vSize);
      CEnvironmentDamagerEntity *penArea = lhfMake<CEnvironmentDamagerEntity>(pedp);
      const Box3f &box = penArea->en_boxEnvironment;
      for (FLOAT f : {box.x0, box.y0, box.z0, box.x1, box.y1, box.z1}) FUZZ_CHECK(std::isfinite(f));
      pen = penArea;
      break;
    }
    case LHF_MESSAGE_HOLDER: {
      CVQ1MessageHolderProperties *pmhp = lhfRead<CVQ1MessageHolderProperties>(pubData, ctBytes);
      if (pmhp == nullptr) return FALSE;
      pmhp->ep_hepNext = nullptr;
      pep = pmhp;
      CVQ1MessageHolderEntity *penHolder = lhfMake<CVQ1MessageHolderEntity>(pmhp);
      FUZZ_CHECK(std::isfinite(penHolder->en_fDistance));
      pen = penHolder;
      break;
    }
    case LHF_VOICE_HOLDER: {
      CVQ1VoiceHolderProperties *pvhp = lhfRead<CVQ1VoiceHolderProperties>(pubData, ctBytes);
      if (pvhp == nullptr) return FALSE;
      pep = pvhp;
      ctStartTrigs = pvhp->ep_ctMaxTrigs;
      pen = lhfMake<CVQ1VoiceHolderEntity>(pvhp);
      break;
    }
    default: {
      CVQ1MusicChangerProperties *pmcp = lhfRead<CVQ1MusicChangerProperties>(pubData, ctBytes);
      if (pmcp == nullptr) return FALSE;
      pep = pmcp;
      pen = lhfMake<CVQ1MusicChangerEntity>(pmcp);
      break;
    }
  }
  const Handle<CEntity> hen(pen);
  lhfDrive(pen, ppup);
  if (CEntity *penLive = hen.Get()) {
    lhfCheckEntity(penLive);
    if (CVQ1VoiceHolderEntity *penVoice = dynamic_cast<CVQ1VoiceHolderEntity *>(penLive)) {
      // Counted down to 0 at most; unlimited and other negative counts stay.
      FUZZ_CHECK(ctStartTrigs < 0 ? penVoice->en_ctMaxTrigs == ctStartTrigs
                                  : penVoice->en_ctMaxTrigs >= 0 && penVoice->en_ctMaxTrigs <= ctStartTrigs);
    }
    penLive->Delete();
  }
  obDeleteObject(pep);
  return TRUE;
}

// Runs the bytes; FALSE when they hold no properties of the kind picked.
inline BOOL lhfFuzzLogicHolder(const uint8_t *pubData, size_t ctBytes) {
  if (ctBytes < 1) return FALSE;
  SPuppetFuzzWorld &pfw = pupFuzzWorld();
  CPuppetFuzzScope pfs(pfw);
  CPlayerPuppetEntity *ppup = itmFuzzLivingPlayer();
  const Handle<CEntity> henPlayer(ppup);
  const BOOL bRead = lhfRunKind(pubData[0] % LHF_KINDS, pubData + 1, ctBytes - 1, ppup);
  resRunPendingResourceTasks();
  if (CPlayerPuppetEntity *ppupLive = dynamic_cast<CPlayerPuppetEntity *>(henPlayer.Get())) {
    itmFuzzEndRun(pfw, ppupLive);
  }
  wldGetCurrentWorld()->wo_psdScripting->DeleteScheduledEntities();
  return bRead;
}

// The seed of a kind: its first byte, then properties with a few settings
// off their defaults.
inline std::string lhfFuzzSeed(INDEX iKind) {
  pupFuzzDeclareTypes();
  CEntityProperties *pep = nullptr;
  switch (iKind) {
    case LHF_DAMAGER: {
      CVQ1DamagerProperties *pdp = new (mdTypeOf<CVQ1DamagerProperties>()) CVQ1DamagerProperties;
      pdp->ep_fAmmount = 12.9f;
      pdp->ep_dmtType = DMT_COLD;
      pdp->ep_bDamageFromTriggerer = TRUE;
      pep = pdp;
      break;
    }
    case LHF_ENVIRONMENT_DAMAGER: {
      CEnvironmentDamagerProperties *pedp = new (mdTypeOf<CEnvironmentDamagerProperties>()) CEnvironmentDamagerProperties;
      pedp->SetEditorSize(Vector3f(4.0f, 2.0f, 6.0f));
      pedp->ep_bHealing = TRUE;
      pep = pedp;
      break;
    }
    case LHF_MESSAGE_HOLDER: {
      CVQ1MessageHolderProperties *pmhp = new (mdTypeOf<CVQ1MessageHolderProperties>()) CVQ1MessageHolderProperties;
      pmhp->ep_bActive = FALSE;
      pmhp->ep_fDistance = 5.0f;
      pep = pmhp;
      break;
    }
    case LHF_VOICE_HOLDER: {
      CVQ1VoiceHolderProperties *pvhp = new (mdTypeOf<CVQ1VoiceHolderProperties>()) CVQ1VoiceHolderProperties;
      pvhp->ep_ctMaxTrigs = 3;
      pep = pvhp;
      break;
    }
    default: {
      CVQ1MusicChangerProperties *pmcp = new (mdTypeOf<CVQ1MusicChangerProperties>()) CVQ1MusicChangerProperties;
      pmcp->ep_mtType = MT_HEAVY;
      pmcp->ep_fVolume = 0.5f;
      pep = pmcp;
      break;
    }
  }
  CStream strm;
  strm.CreateMemoryStream();
  CExceptionContext ec;
  mdWriteMetaDataFile_t(ec, strm, pep->mdGetDataType(), pep);
  FUZZ_CHECK(!ec.HasException());
  obDeleteObject(pep);
  return std::string(1, (char)iKind) + fuzzStreamBytes(strm);
}
