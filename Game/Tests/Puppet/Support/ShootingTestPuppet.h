#pragma once
// For the tests of shooting: a puppet whose model has the animations of a
// shooting process and whose scheduled thinks wait in a list until the test
// lets the clock reach them; a shooter that notes the blasts it is given;
// and the records of a turret that fires ray bullets at its look target.

#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/LevelLogic/Spawning/Shooter/ShooterEntity.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include <string>
#include <vector>

class CFixedTimeGame;

// The model's animations and their lengths in seconds: "Fire" 0.5,
// "FireLoop" 1.0, "Prepare" 0.4, "Aim" 0.3, "Reload" 0.6, "Unprepare" 0.2.
inline constexpr FLOAT STP_FIRE_LENGTH = 0.5f;

struct SShootingThink {
  Time st_tmDue;
  FFunctionThunk st_pfThink;
};

class CShootingTestPuppet : public CPuppetEntity {
public:
  CModelRenderable *stp_pmr = nullptr;  // owned; null without a model
  CFixedTimeGame *stp_pgame = nullptr;  // the clock thinks are due on
  std::vector<SShootingThink> stp_astThinks;
  std::vector<std::string> stp_astrStates;  // "SetState n", in order
  BOOL stp_bMovesIn3D = FALSE;
  QuatVect stp_qvPlacement = QuatVect::Identity();

  ~CShootingTestPuppet() override;
  CModelRenderable *GetModelRenderable(void) override { return stp_pmr; }
  BOOL MovesIn3D(void) override { return stp_bMovesIn3D; }
  void GetPlacement(QuatVect &qv) const override { qv = stp_qvPlacement; }
  void SetPlacement(const QuatVect &qv) override { stp_qvPlacement = qv; }
  CSMEntry *ScheduleThink(FLOAT fDelay, FFunctionThunk pfThink) override;
  void CancelThinks(void) override { stp_astThinks.clear(); }
  void SetState(PuppetState ps) override;

  // Runs the earliest think with the clock set to its time; FALSE when
  // none is waiting.
  BOOL RunNextThink(void);
  // Runs thinks that fall due up to that many seconds from now, then sets
  // the clock there; with bRefreshAttack the attack is asked for again at
  // every simulation step on the way, as a held button does.
  void RunFor(DOUBLE dSeconds, BOOL bRefreshAttack = FALSE);
  // The delay of the only waiting think of that step; -1 when it is not
  // waiting (or waits twice).
  FLOAT DelayOf(FFunctionThunk pfThink) const;
  // The animations of the newest state on the action channel, as
  // "name/flags/speed".
  std::vector<std::string> ActionAnimations(void) const;
};

// A shooter that notes each blast: "attack/blast/ratio".
class CRecordingShooter : public CShooterEntity {
public:
  std::vector<std::string> rs_astrBlasts;
  std::vector<FLOAT> rs_afRatios;
  BOOL rs_bFireForReal = FALSE;  // also fires as the plain shooter
  void ShootBlast(const IDENT &idAttack, const IDENT &idBlast, FLOAT fRatio) override;
};

// A puppet with the model (or none) that the game's clock drives, with a
// recording shooter it owns.
CShootingTestPuppet *stpNewPuppet(CFixedTimeGame *pgame, BOOL bWithModel);
void stpDeletePuppet(CShootingTestPuppet *pen);
CRecordingShooter *stpShooter(CShootingTestPuppet *pen);

// A process that fires one "Bullet" blast per round from the one-shot
// "Fire" animation through its anim event, as the round's animation would.
CShootingProcess &stpAddOneShotProcess(CPuppetParams &ppp, const char *strName);

// A turret's shooting process "Turret", bound to the primary button: a
// looping "FireLoop" animation generating a "Bullet" blast of ray bullets
// (the damage each, of DMT_BULLET, reaching 100 m) every period.
CShootingProcess &stpAddTurretProcess(CPuppetParams &ppp, INDEX slDamage, FLOAT fPeriod);

// A turret for a world: parameters holding only the turret's process, the
// view (and shoot) origin at the body's centre; and a unit box model with a
// mechanism "Default" and the shoot animations above.
Ptr<CPuppetParams> stpNewTurretParams(INDEX slDamage, FLOAT fPeriod);
Ptr<CModelConfiguration> stpNewTurretModel(void);
// The turret aims at the target from now on.
void stpAimTurret(CPuppetEntity *penTurret, CEntity *penTarget);
