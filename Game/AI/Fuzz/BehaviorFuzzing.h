#pragma once
// A character behaviour from outside bytes (a ".cb" of any content),
// obtained through the stock as a puppet obtains it, then decided on by a
// brain with a foe: AI moments and moving steps. Whatever the bytes hold,
// nothing crashes and every ratio the decisions read is a number.

#include "Game/AI/Behaviors/CharacterBehavior.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Engine/Base/Fuzz/FuzzSupport.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Fuzz/FuzzFiles.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include <cmath>
#include <cstdint>
#include <string>

#define AI_FUZZ_MOMENTS 200
#define AI_FUZZ_MOVING_STEPS 200

// The behaviour of the folder's first file; null when it holds none.
inline Ptr<CCharacterBehavior> aiFuzzObtainBehavior(const uint8_t *pub, size_t ct) {
  const std::vector<std::string> astrNames = fuzzFillFolder(pub, ct, ".cb", 1);
  CExceptionContext ec;
  CResourceFile *prf = resObtainResourceFile_t(ec, astrNames[0].c_str(), 0);
  resRunPendingResourceTasks();
  if (ec.HasException() || prf == nullptr) return Ptr<CCharacterBehavior>();
  CResource *pres = prf->GetDefaultResource();
  if (pres == nullptr || !mdIsDerivedFrom(pres->mdGetDataType(), mdTypeOf<CCharacterBehavior>())) {
    return Ptr<CCharacterBehavior>();
  }
  return Ptr<CCharacterBehavior>(static_cast<CCharacterBehavior *>(pres));
}

// The behaviour as a ".cb" resource file holds it (the behaviour is taken).
inline std::string aiFuzzBehaviorFileBytes(CCharacterBehavior *pcb) {
  const std::string strName = std::string(FUZZ_FOLDER) + "seed.cb";
  {
    CResourceFile *prf = new (mdTypeOf<CResourceFile>()) CResourceFile;
    prf->SetName(strName.c_str());
    Ptr<CResource> pres(pcb);
    prf->AssignResourceID(pcb, -1);
    prf->SetDefaultResource(pcb);
    CExceptionContext ec;
    prf->Save_t(ec);
    FUZZ_CHECK(!ec.HasException());
  }
  CExceptionContext ec;
  CStream strm;
  strm.Open_t(ec, strName.c_str(), "rU");
  FUZZ_CHECK(!ec.HasException());
  std::string strBytes;
  while (!ec.HasException() && !strm.IsAtEOF()) {
    UBYTE ub = 0;
    strm.Read_t(ec, &ub, 1);
    if (!ec.HasException()) strBytes.push_back((char)ub);
  }
  return strBytes;
}

// FALSE when a decision read a value that is not a number. The fuzzer
// forgets the whole stock after each input; inside a test program, where
// others hold resources, only what nothing uses goes.
inline BOOL aiFuzzBehavior(const uint8_t *pub, size_t ct, BOOL bForgetWholeStock = TRUE) {
  fuzzDeclareEngine();
  BOOL bSound = TRUE;
  {
    Ptr<CCharacterBehavior> pcb = aiFuzzObtainBehavior(pub, ct);
    if (pcb.Get() != nullptr) {
      CPuppetEntity *pen = new (mdTypeOf<CPuppetEntity>()) CPuppetEntity;
      CPuppetEntity *penFoe = new (mdTypeOf<CPuppetEntity>()) CPuppetEntity;
      CBrainEntity *pbr = new (mdTypeOf<CBrainEntity>()) CBrainEntity;
      CBrainEntity *pbrFoe = new (mdTypeOf<CBrainEntity>()) CBrainEntity;
      CFoeManagerEntity *pfm = new (mdTypeOf<CFoeManagerEntity>()) CFoeManagerEntity;
      pen->en_pcbCharacterBehavior = pcb;
      pen->en_henBrain = pbr;
      pbr->en_henPuppet = pen;
      penFoe->en_henBrain = pbrFoe;
      pbrFoe->en_henPuppet = penFoe;
      pbr->en_henFoeManager = pfm;
      pfm->en_henFoe = pbrFoe;
      const IDENT aidMoments[] = {IDENT("Action"), IDENT("Damage"), IDENT("FoeAssigned"), IDENT("Born"),
                                  IDENT("BeginState"), IDENT("Wound")};
      for (INDEX i = 0; i < AI_FUZZ_MOMENTS; i++) {
        pbr->en_ulExecutionAbilities = EAF_ALL;
        pbr->HandleAIMoment(aidMoments[i % 6]);
        const CActionSelectionData &asd = pbr->en_asd;
        bSound = bSound && !std::isnan(asd.asd_fAreaRatio) && !std::isnan(asd.asd_fDistanceRatio);
      }
      for (INDEX i = 0; i < AI_FUZZ_MOVING_STEPS; i++) {
        pbr->en_ulExecutionAbilities = EAF_ALL;
        pbr->MovingStep();
      }
      pbr->SetBehaviorEntity(nullptr);
      pbr->StopMover();
      pen->en_pcbCharacterBehavior = nullptr;
      for (CEntity *penEntity : {(CEntity *)pfm, (CEntity *)pbr, (CEntity *)pbrFoe, (CEntity *)pen, (CEntity *)penFoe}) {
        mdDeleteObject(penEntity->mdGetDataType(), penEntity);
      }
    }
  }
  if (bForgetWholeStock) {
    fuzzForgetFiles();
  } else {
    resRunPendingResourceTasks();
    resFreeUnusedStock();
  }
  return bSound;
}


