#pragma once
// For the tests of validity terms: a running game whose time the test sets,
// and a brain with its puppet and foe manager whose foe (a legged puppet's
// brain) the test gives or takes; none of them in a world.

#include "Game/Tests/Project/FixedTimeGame.h"
#include "Game/Tests/Support/GameTypesFixture.h"
#include "Game/AI/Behaviors/ValidityTerm.h"
#include "Game/AI/Brains/ActionSelectionData.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/AI/Brains/FoeManagerEntity.h"
#include "Game/PuppetKinds/Legged/LeggedPuppetEntity.h"
#include "Engine/Base/Memory/MemoryObjects.h"

// Puppets that stand where they are put, without a mechanism or a model;
// counted as the classes they derive from.
class CTermPuppet : public CPuppetEntity {
public:
  QuatVect tp_qvPlacement = QuatVect::Identity();
  void GetPlacement(QuatVect &qv) const override { qv = tp_qvPlacement; }
  using CPuppetEntity::GetPlacement;
  void SetPlacement(const QuatVect &qv) override { tp_qvPlacement = qv; }
};
class CTermLeggedPuppet : public CLeggedPuppetEntity {
public:
  QuatVect tp_qvPlacement = QuatVect::Identity();
  void GetPlacement(QuatVect &qv) const override { qv = tp_qvPlacement; }
  using CLeggedPuppetEntity::GetPlacement;
  void SetPlacement(const QuatVect &qv) override { tp_qvPlacement = qv; }
};

class TermsFixture : public GameTypesFixture {
protected:
  CProjectInstance *tf_ppiSaved = nullptr;
  CFixedTimeGame *tf_pgame = nullptr;
  CPuppetEntity *tf_pen = nullptr;
  CBrainEntity *tf_pbr = nullptr;
  CFoeManagerEntity *tf_pfm = nullptr;
  CLeggedPuppetEntity *tf_penFoe = nullptr;
  CBrainEntity *tf_pbrFoe = nullptr;
  CActionSelectionData tf_asd;

  void SetUp(void) override {
    GameTypesFixture::SetUp();
    tf_ppiSaved = prjGetProjectInstance();
    tf_pgame = new CFixedTimeGame;
    prjSetProjectInstance(tf_pgame);
    tf_pen = new (mdTypeOf<CPuppetEntity>()) CTermPuppet;
    tf_pbr = new (mdTypeOf<CBrainEntity>()) CBrainEntity;
    tf_pfm = new (mdTypeOf<CFoeManagerEntity>()) CFoeManagerEntity;
    tf_penFoe = new (mdTypeOf<CLeggedPuppetEntity>()) CTermLeggedPuppet;
    tf_pbrFoe = new (mdTypeOf<CBrainEntity>()) CBrainEntity;
    tf_pen->en_henBrain = tf_pbr;
    tf_pbr->en_henPuppet = tf_pen;
    tf_pbr->en_henFoeManager = tf_pfm;
    tf_penFoe->en_henBrain = tf_pbrFoe;
    tf_pbrFoe->en_henPuppet = tf_penFoe;
    tf_asd.asd_pbenCharacterBrain = tf_pbr;
  }
  void TearDown(void) override {
    tf_pen->en_henBrain = nullptr;
    tf_penFoe->en_henBrain = nullptr;
    for (CObject *pob : {(CObject *)tf_pbr, (CObject *)tf_pbrFoe, (CObject *)tf_pfm, (CObject *)tf_pen,
                         (CObject *)tf_penFoe}) {
      obDeleteObject(pob);
    }
    prjSetProjectInstance(tf_ppiSaved);
    delete tf_pgame;
  }
  // The foe stands at the position; the puppet at the origin facing -z.
  void GiveFoeAt(const Vector3f &vPosition) {
    tf_pfm->en_henFoe = tf_pbrFoe;
    tf_penFoe->SetPlacement(QuatVect(Quaternion::Identity(), vPosition));
  }
  void SetNow(DOUBLE dSeconds) { tf_pgame->ftg_tmNow = Seconds(dSeconds); }
  static Time Seconds(DOUBLE dSeconds) { return Time{(SQUAD)(dSeconds * 4294967296.0)}; }
  BOOL IsTrue(CBAValidityTerm &vt) { return vt.IsTrue(tf_asd); }
};

// A term of the class, made as the reflection makes it.
template<class T> T *tstNewTerm(void) { return new (mdTypeOf<T>()) T; }
