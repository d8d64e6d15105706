#pragma once
// A static model's synced members read from outside bytes, as a server may
// send any, and applied to a client's model in the puppets' fuzz world, for
// the fuzz entry point and the test that runs it. The bytes are rounds of
// the members in the order the network update lists them: an identifier as
// a length byte and its characters, the model as a byte choosing none or
// one of two animated models, every other member its raw bytes. After each
// round the client applies the update and steps once; then it runs 10 s
// and goes. Whatever arrives, the flags stay defined ones, the command a
// known one, the time error a number that is dropped once the model leaves
// the steppers, and a model that was sent is shown as the server says.

#include "Game/Puppet/Fuzz/PuppetReceivedFuzzing.h"
#include "Game/Tests/Support/TestAnimations.h"
#include "Game/WorldObjects/StaticModels/StaticModelEntity.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/World/Properties/EntityClass.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Reflection/Types/DataTypeRecords.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Reflection/Values/PointerValues.h"
#include "Network/Replication/NetUpdateMembers.h"
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

inline constexpr INDEX SMR_FUZZ_RATE = 20;
inline constexpr INDEX SMR_FUZZ_ROUNDS = 32;

// The two models an update may name: "Wave" of 1 s and "Idle" of 2 s, and
// "Wave" of 0.5 s and "Spin" of 1 s.
inline const Ptr<CModelConfiguration> *smrFuzzModels(void) {
  static Ptr<CModelConfiguration> *apmc = [] {
    Ptr<CModelConfiguration> *apmcNew = new Ptr<CModelConfiguration>[2];
    for (INDEX i = 0; i < 2; i++) {
      apmcNew[i] = CModelConfiguration::CreateObject();
      apmcNew[i]->AddMesh(CMesh::CreateObject());
    }
    tstAddAnimations(apmcNew[0], {{"Wave", 9}, {"Idle", 19}});
    tstAddAnimations(apmcNew[1], {{"Wave", 4}, {"Spin", 9}});
    return apmcNew;
  }();
  return apmc;
}

inline const std::vector<const CDataType_StructMember *> &smrFuzzMembers(void) {
  static const std::vector<const CDataType_StructMember *> apstm = [] {
    std::vector<const CDataType_StructMember *> apstmNew;
    netGetUpdateMembers(mdTypeOf<CStaticModelEntity>(), apstmNew);
    return apstmNew;
  }();
  return apstm;
}

// One round of bytes into the members.
inline void smrFuzzReadMembers(CPlayerFuzzBytes &pfb, CStaticModelEntity *pen) {
  for (const CDataType_StructMember *pstm : smrFuzzMembers()) {
    UBYTE *pub = reinterpret_cast<UBYTE *>(pen) + pstm->stm_slOffset;
    CDataType *pdt = mdSkipTypedefs(pstm->stm_dtlType.GetDataType());
    FUZZ_CHECK(pdt != nullptr);
    if (pdt == mdTypeOf<IDENT>()) {
      *reinterpret_cast<IDENT *>(pub) = IDENT(pfb.Text().ConstData());
    } else if (pdt->dt_slKind == DTK_SMARTPOINTER) {
      const UBYTE ubModel = pfb.Byte() % 3;
      CModelConfiguration *pmc = ubModel == 0 ? nullptr : smrFuzzModels()[ubModel - 1].Get();
      FUZZ_CHECK(mdSetPointerValue(pdt, pub, mdTypeOf<CModelConfiguration>(), pmc));
    } else {
      // A synced member of another kind needs its own reader here.
      FUZZ_CHECK(pdt->IsPlain() || pdt->dt_slKind == DTK_VALUEFIELD);
      for (SLONG i = 0; i < pdt->GetMemorySize(); i++) pub[i] = pfb.Byte();
    }
  }
}

// The members as a round of bytes.
inline std::string smrFuzzWriteMembers(CStaticModelEntity *pen) {
  std::string str;
  for (const CDataType_StructMember *pstm : smrFuzzMembers()) {
    const UBYTE *pub = reinterpret_cast<const UBYTE *>(pen) + pstm->stm_slOffset;
    CDataType *pdt = mdSkipTypedefs(pstm->stm_dtlType.GetDataType());
    if (pdt == mdTypeOf<IDENT>()) {
      const std::string strName = reinterpret_cast<const IDENT *>(pub)->GetName();
      FUZZ_CHECK(strName.size() < 256);
      str += (char)strName.size();
      str += strName;
    } else if (pdt->dt_slKind == DTK_SMARTPOINTER) {
      const void *pvModel = mdGetPointerValue(pdt, pub).mp_pvObject;
      const Ptr<CModelConfiguration> *apmc = smrFuzzModels();
      str += (char)(pvModel == nullptr ? 0 : pvModel == apmc[0].Get() ? 1 : 2);
    } else {
      str.append(reinterpret_cast<const char *>(pub), (size_t)pdt->GetMemorySize());
    }
  }
  return str;
}

// The fuzz world's thinks and steppers for that many steps.
inline void smrFuzzSteps(INDEX ctSteps) {
  CSimulation *psim = pupFuzzWorld().pfw_psim;
  CScriptingDomain *psd = wldGetCurrentWorld()->wo_psdScripting;
  for (INDEX i = 0; i < ctSteps; i++) {
    psim->sim_fLastTickLength = 1.0f / (FLOAT)SMR_FUZZ_RATE;
    psim->sim_tmCurrent += timFromTicks(1, SMR_FUZZ_RATE);
    timSetCurrentTime(psim->sim_tmCurrent);
    psd->Step();
    psd->DeleteScheduledEntities();
  }
}

// A placed model of the first fuzz model, controlled by macro, made and
// booted through the class (registered once in a module of the fuzz's
// own, so that the entity finds its components); the caller deletes the
// properties after the entity.
inline CStaticModelEntity *smrFuzzNewModel(CStaticModelProperties *&psmp) {
  static CEntityClass *_pec = [] {
    CResourceFile *prfModule = new (mdTypeOf<CResourceFile>()) CResourceFile;
    CEntityClass *pec = new (mdTypeOf<CEntityClass>()) CEntityClass("CStaticModelEntity", "CStaticModelProperties");
    CEntityClass::RegisterInModule(pec, prfModule, 0x51);
    return pec;
  }();
  psmp = static_cast<CStaticModelProperties *>(_pec->CreateProperties());
  psmp->ep_pmcModel = smrFuzzModels()[0];
  psmp->ep_bControlByMacro = TRUE;
  psmp->CEntityProperties::CreateEntity();
  CStaticModelEntity *pen = dynamic_cast<CStaticModelEntity *>(psmp->ep_penEntity);
  FUZZ_CHECK(pen != nullptr);
  pen->OnBoot();
  return pen;
}

// What a server sends while it plays, stops and changes: one round, or
// three.
inline std::string smrFuzzSeed(BOOL bCommands) {
  SPuppetFuzzWorld &pfw = pupFuzzWorld();
  CPuppetFuzzScope pfs(pfw);
  CStaticModelProperties *psmp = nullptr;
  CStaticModelEntity *pen = smrFuzzNewModel(psmp);
  std::string str;
  pen->PlayAnimLoop(IDENT("Wave"));
  smrFuzzSteps(6);
  pen->PrepareNetSync();
  str += smrFuzzWriteMembers(pen);
  if (bCommands) {
    pen->PlayAnimWait(IDENT("Idle"), 0.2f, 0.3f);
    smrFuzzSteps(4);
    pen->StopAnim(IDENT("Idle"));
    pen->Disappear();
    pen->PrepareNetSync();
    str += smrFuzzWriteMembers(pen);
    pen->en_pecoModel->ChangeToModel(smrFuzzModels()[1]);
    pen->Appear();
    pen->NewClonedState(0.5f);
    pen->PrepareNetSync();
    str += smrFuzzWriteMembers(pen);
  }
  pen->OnShutDown();
  psmp->DeleteEntity();
  smrFuzzSteps(1);
  obDeleteObject(psmp);
  return str;
}

// Runs the bytes; FALSE when they hold not one round.
inline BOOL smrFuzzReceived(const uint8_t *pubData, size_t ctBytes) {
  if (ctBytes == 0) return FALSE;
  SPuppetFuzzWorld &pfw = pupFuzzWorld();
  CPuppetFuzzScope pfs(pfw);
  CPuppetFuzzClientScope pfc;
  CStaticModelProperties *psmp = nullptr;
  CStaticModelEntity *pen = smrFuzzNewModel(psmp);
  const Handle<CEntity> hen(pen);
  CPlayerFuzzBytes pfb(pubData, ctBytes);
  for (INDEX iRound = 0; iRound < SMR_FUZZ_ROUNDS && pfb.Remaining(); iRound++) {
    smrFuzzReadMembers(pfb, pen);
    pen->ApplyReceivedState(0);
    FUZZ_CHECK((pen->en_mfFlags & ~MF_MASK_DEFINED) == 0);
    FUZZ_CHECK(pen->en_smaaAnimAction >= SMAA_NONE && pen->en_smaaAnimAction <= SMAA_REMOVE_ANIM);
    FUZZ_CHECK(!pen->en_bAnimPlayedByMacro ||
               (pen->en_smaaNetAnimAction >= SMAA_NONE && pen->en_smaaNetAnimAction <= SMAA_REMOVE_ANIM));
    FUZZ_CHECK(std::isfinite(pen->en_fClientOffsetError));
    if (CModelConfiguration *pmcSent = pen->en_pmcCurrentModel.Get()) {
      FUZZ_CHECK(pen->en_pecoModel->GetModelConfiguration() == pmcSent);
      FUZZ_CHECK(pen->IsDisappeared() == (pen->en_bHidden != FALSE));
    } else {
      FUZZ_CHECK(pen->IsDisappeared());
    }
    smrFuzzSteps(1);
    FUZZ_CHECK(hen.Get() == pen);
    FUZZ_CHECK(pen->IsStepping() || pen->en_fClientOffsetError == 0.0f);
  }
  smrFuzzSteps(10 * SMR_FUZZ_RATE);
  FUZZ_CHECK(pen->IsStepping() || pen->en_fClientOffsetError == 0.0f);
  pen->OnShutDown();
  psmp->DeleteEntity();
  smrFuzzSteps(1);
  FUZZ_CHECK(hen.Get() == nullptr);
  obDeleteObject(psmp);
  return TRUE;
}
