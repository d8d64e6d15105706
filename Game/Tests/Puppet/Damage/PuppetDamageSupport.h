#pragma once
// For the tests of damage, health and death: a game with world and game
// information, puppets of a test kind with parameters of their own, hits
// through the puppet's damage reception, hulls that belong to a puppet and
// a script interface that records "Damaged", "Died" and the healing events.

// The game-information fixture needs the exception context declared first.
#include "Engine/Base/Log/Exception.h"
#include "Game/Tests/Rules/GameInfoSupport.h"
#include "Game/Puppet/Damage/Damage.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Engine/Physics/Hulls/Hull.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "ScriptLua/Events/ScriptEvents.h"
#include <limits>
#include <string>
#include <vector>

// A puppet that runs as fast as the test says and stands where it is put;
// it counts its shut-downs.
class CDmgTestPuppet : public CPuppetEntity {
public:
  Ptr<CPuppetParams> dtp_ppp;
  FLOAT dtp_fMaxSpeed = 0.0f;
  QuatVect dtp_qvPlacement = QuatVect::Identity();
  INDEX dtp_ctShutDowns = 0;
  CDataType *mdGetDataType(void) const override;
  FLOAT GetMaxSpeed(void) override { return dtp_fMaxSpeed; }
  void SetPlacement(const QuatVect &qv) override { dtp_qvPlacement = qv; }
  void GetPlacement(QuatVect &qv) const override { qv = dtp_qvPlacement; }
  void OnShutDown(void) override {
    dtp_ctShutDowns++;
    CPuppetEntity::OnShutDown();
  }
};

// A brain that notes what its puppet tells it: "wounded", "damaged N",
// "killed", "death"; the death it hands on as the plain brain does.
class CDmgTestBrain : public CBrainEntity {
public:
  std::vector<std::string> dtb_astrNotes;
  CDataType *mdGetDataType(void) const override;
  void OnPuppetWounded(void) override { dtb_astrNotes.push_back("wounded"); }
  void OnPuppetDamaged(const Handle<CEntity> &, SLONG slDamage) override {
    dtb_astrNotes.push_back("damaged " + std::to_string(slDamage));
  }
  void OnKilledPuppetOf(CBrainEntity *) override { dtb_astrNotes.push_back("killed"); }
  void OnPuppetDeath(CDamage &dmg) override {
    dtb_astrNotes.push_back("death");
    CBrainEntity::OnPuppetDeath(dmg);
  }
};

// A hull without a shape.
class CDmgTestHull : public CHull {
public:
  CDataType *mdGetDataType(void) const override;
  void GetAbsoluteBox(Box3f &box) const override { box = Box3f(as_qvAbsPlacement.v, as_qvAbsPlacement.v); }
  BOOL TestRay(CCollisionRayCaster &) override { return FALSE; }
  void RenderDebug(void) override {}
};

// The current script interface while it lives: it waits for the named
// events of every object and records their names in order ("Damaged" also
// with its amount).
class CRecordingEvents : public CScriptInterface {
public:
  std::vector<std::string> re_astrHandled;
  std::vector<std::string> re_astrSent;
  std::vector<SLONG> re_aslDamaged;
  CScriptInterface *re_psiOld = nullptr;

  explicit CRecordingEvents(std::initializer_list<const char *> astrEvents);
  ~CRecordingEvents() override;
  CDataType *mdGetDataType(void) const override { return nullptr; }
  void Start(EScriptEnvironment senv) override { si_senvEnvironment = senv; }
  void Stop(void) override {}
  void ReleaseObjectReference(ULONG) override {}
  BOOL IsEventNeeded(const ULONG *, const IDENT &idEvent) override;
  void SignalEvent(const ULONG *, CScriptEvent *pse) override;
  void SignalEventNoParams(const ULONG *, const IDENT &idEvent) override { re_astrSent.push_back(idEvent.GetName()); }
  BOOL CheckSyntax(const char *, SScriptSyntaxError *) override { return TRUE; }
  BOOL RunChunkWithVariables(const char *, const CStaticStackArray<SScriptVariable> *, ULONG) override { return TRUE; }
  BOOL RunChunk(const char *, ULONG) override { return TRUE; }
  void SetCurrentTime(Time) override {}
  void ProcessSignaledFilters(Time) override {}
};

class PuppetDamageFixture : public GameInfoFixture {
protected:
  std::vector<CHull *> pdf_aphuHulls;
  CGlobalGameJorrParams *pdf_pggpSaved = nullptr;
  BOOL pdf_bGibsSaved = FALSE;

  void SetUp(void) override;
  void TearDown(void) override;
  // A living puppet with health and armour and parameters of its own.
  CDmgTestPuppet *NewPuppet(SLONG slHealth, SLONG slArmor);
  // A hull of the puppet, deleted with the test.
  CHull *NewHullOf(CEntity *pen);
  // Damage of the amount and type through the puppet's damage reception.
  static void Hit(CPuppetEntity *pen, SLONG slAmount, EDamageType dmt = DMT_BULLET);
};
