#pragma once
// For the tests of a puppet's life: a world with a world information, the
// game's global parameters, a running simulation, the console's report
// list, and a puppet kind that notes what its later features were asked.

#include "Game/Tests/Rules/WorldInfoSupport.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/Entity/PuppetProperties.h"
#include "Game/Puppet/Params/PuppetParams.h"
#include "Engine/World/Simulation/Simulation.h"
#include <set>
#include <string>
#include <vector>

class CModelConfiguration;

// A puppet whose model effects, spawner animation and hooks the test sets.
class CLcpPuppetEntity : public CPuppetEntity {
public:
  std::set<std::string> lp_setEffects;           // effects its model "has"
  std::vector<std::string> lp_astrSpawnedEffects;
  BOOL lp_bFakeEffects = FALSE;
  IDENT lp_idSpawneeAnimation;
  CDataType *mdGetDataType(void) const override;
  BOOL ModelHasEffect(const IDENT &idEffect) override;
  void SpawnModelEffect(const IDENT &idEffect, const QuatVect &qvRelative, FLOAT fStretch, FLOAT fPower,
                        BOOL bAlive) override;
  IDENT GetSpawneeAnimationOfSpawner(void) override { return lp_idSpawneeAnimation; }
  // The parameter class the kind asks for (none: any parameters).
  IDENT lp_idOwnParamsClass;
  IDENT GetOwnParamsClassName(void) const override { return lp_idOwnParamsClass; }
};

// A kind with brain properties of its own.
class CLcpWalkerPuppetEntity : public CPuppetEntity {
public:
  CDataType *mdGetDataType(void) const override;
};
class CLcpWalkerBrainProperties : public CBrainProperties {
public:
  CDataType *mdGetDataType(void) const override;
};
class CLcpWalkerBrain : public CBrainEntity {
public:
  CDataType *mdGetDataType(void) const override;
};

// A brain that operates its puppet and notes what it heard.
class CLcpOperatorBrain : public CBrainEntity {
public:
  std::vector<std::string> ob_astrHeard;
  CDataType *mdGetDataType(void) const override;
  BOOL IsOperatorBrain(void) const override { return TRUE; }
  void OnAttachedToPuppet(void) override { ob_astrHeard.push_back("attached"); }
  void OnDetachedFromPuppet(void) override { ob_astrHeard.push_back("detached"); }
  void OnReleasedByPuppet(void) override { ob_astrHeard.push_back("released"); }
};

class PuppetLifecycleFixture : public WorldInfoFixture {
protected:
  CWitWorldInfo *plf_pwie = nullptr;
  CGlobalGameJorrParams plf_ggp;
  CGlobalGameJorrParams *plf_pggpSaved = nullptr;
  // A simulation running the fixture's world, which it holds meanwhile:
  // puppets boot only while one runs.
  CSimulation plf_sim;
  CSimulation *plf_psimSaved = nullptr;

  void SetUp(void) override;
  void TearDown(void) override;

  // New properties (the caller sets them up; the fixture frees them).
  CPuppetProperties *NewProperties(const Vector3f &vPosition = Vector3f(0, 0, 0));
  // Parameters in no file.
  static Ptr<CPuppetParams> NewParams(void);
  // A puppet of the test kind created (OnCreate, OnUpdateProperties) in the
  // world from the properties (none: as a client).
  CLcpPuppetEntity *Create(CPuppetProperties *ppp);
  template<class T> T *CreateOf(CPuppetProperties *ppp) {
    T *pen = new (mdTypeOf<T>()) T;
    PlaceNew(pen, ppp);
    return pen;
  }
  void PlaceNew(CPuppetEntity *pen, CPuppetProperties *ppp);
  // How many live entities of exactly that type the world has.
  INDEX CountOf(CDataType *pdt) const;

private:
  std::vector<CPuppetProperties *> plf_appp;
};

// A model with the mechanism "Default" of one dynamic box.
Ptr<CModelConfiguration> lcpBoxModel(void);
// A model with no mechanism.
Ptr<CModelConfiguration> lcpBareModel(void);
