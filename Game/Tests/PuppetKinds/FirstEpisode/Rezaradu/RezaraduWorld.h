#pragma once
// For the tests of the flying boss: the puppet-life world with the game's
// information, a boss made from its placed record (a box model with the
// boss's animations, each one second long but "Raise" of three and
// "DeathBlow" of two; 1000 health) and booted, a player it fights, evil
// monsters around it, the wind blast's ".ep" file, and ticks that move the
// clock, run the thinks and step the boss.

#include "Game/Tests/Puppet/Lifecycle/PuppetLifecycleSupport.h"
#include "Game/Tests/Support/CoreFileTypesScope.h"
#include "Game/PuppetKinds/FirstEpisode/Rezaradu/RezaraduPuppetEntity.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include <vector>

class CGameInfoEntity;
class CPlayerPuppetEntity;

// A level entity that counts the triggers it got and notes who caused the last.
class CRzwTriggerTarget : public SBaseEntity {
public:
  INDEX tt_ctTriggers = 0;
  Handle<SBaseEntity> tt_henCaused;
  CDataType *mdGetDataType(void) const override;
  INDEX HandleEvent(const CEntityEvent &ee) override;
};

class RezaraduWorldFixture : public PuppetLifecycleFixture {
protected:
  CCoreFileTypesScope rw_cft;
  CGameInfoEntity *rw_pgie = nullptr;
  SRandomState rw_rsSaved{};
  std::vector<CPuppetProperties *> rw_appr;
  std::vector<CEntityProperties *> rw_aepTargets;

  void SetUp(void) override;
  void TearDown(void) override;

  // The placed record at the position (the fixture frees it).
  CVQ1RezaraduPuppetProperties *NewBossProperties(const Vector3f &vPosition = Vector3f(0, 50, 0));
  // Made from the record and booted, with a foe manager on its brain.
  CVQ1RezaraduPuppetEntity *NewBoss(CVQ1RezaraduPuppetProperties *prp);
  CVQ1RezaraduPuppetEntity *NewBoss(const Vector3f &vPosition = Vector3f(0, 50, 0)) {
    return NewBoss(NewBossProperties(vPosition));
  }
  // A living player in slot 0 at the position, the boss's foe when given.
  CPlayerPuppetEntity *NewPlayer(const Vector3f &vPosition, CVQ1RezaraduPuppetEntity *penBoss = nullptr);
  // A living puppet of the alignment among the world's puppets; it notes
  // the damage it gets instead of taking it.
  CWitFoePuppet *NewMonster(EBrainAligment ba, const Vector3f &vPosition);
  // A placed trigger target and the properties that name it.
  CRzwTriggerTarget *NewTriggerTarget(CEntityProperties *&pepTarget);
  // Triggered and risen: fighting, its first decision due.
  void Start(CVQ1RezaraduPuppetEntity *pen);
  // A hit of the amount and type.
  static void Hit(CPuppetEntity *pen, SLONG slAmount, EDamageType dmt = DMT_EXPLOSION, const char *strWeapon = "");
  // One step of 0.05 s: the clock, the boss's step while it steps, the thinks.
  void Tick(CVQ1RezaraduPuppetEntity *pen);
  void Ticks(CVQ1RezaraduPuppetEntity *pen, INDEX ct) {
    for (INDEX i = 0; i < ct; i++) Tick(pen);
  }
  // The think the boss has pending (null for none) and when it runs.
  FFunctionThunk Pending(CVQ1RezaraduPuppetEntity *pen, Time *ptm = nullptr) {
    return PendingCall(pen, pen->mdGetDataType(), ptm);
  }
  // Live entities of the type in the world.
  template<class T> INDEX Count(void) const { return CountOf(mdTypeOf<T>()); }
};
