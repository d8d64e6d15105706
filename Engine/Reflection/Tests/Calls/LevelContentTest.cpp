// Which functions level content may call. Every function the program
// declares with the world flag is listed here, reviewed: a new function
// opens to world scripts and macros only when it is added to this list on
// purpose.

#include "Engine/Reflection/Calls/LevelContent.h"
#include "Engine/Reflection/Declare/DeclareGlobal.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Reflection/Types/DataType.h"
#include <gtest/gtest.h>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

struct SLevelContentFunction {
  std::string lcf_strName;
  ULONG lcf_ulTypeFlags;
  ULONG lcf_ulGlobalFlags;
  std::string lcf_strUnit;
};

// Blocks of the program's own modules; test and benchmark executables add
// modules of their own.
BOOL IsProgramModule(const char *strModule) {
  return strModule != nullptr && strstr(strModule, "Test") == nullptr && strstr(strModule, "Bench") == nullptr;
}

// Every function global the program declares, with the flags of its type.
std::vector<SLevelContentFunction> ListDeclaredFunctions(void) {
  std::vector<SLevelContentFunction> alcf;
  CStaticStackArray<const SDeclBlock *> apdb;
  mdGetAllBlocks(apdb);
  for (INDEX iBlock = 0; iBlock < apdb.Count(); iBlock++) {
    const SDeclBlock &db = *apdb[iBlock];
    if (!IsProgramModule(db.db_strModule)) continue;
    for (INDEX i = 0; i < db.db_adrRecords.dl_ct; i++) {
      const SDeclRecord &dr = db.db_adrRecords.dl_a[i];
      if (dr.dr_slRecordType != MDR_GLOBAL || dr.dr_dg.dg_pfThunk == nullptr) continue;
      const SDeclTypeLink &dtl = dr.dr_dg.dg_dtlType;
      ULONG ulTypeFlags = 0;
      for (INDEX j = 0; j < db.db_adrRecords.dl_ct && dtl.dtl_slForm == MDL_INDEX; j++) {
        const SDeclRecord &drType = db.db_adrRecords.dl_a[j];
        if (drType.dr_slRecordType == MDR_DATATYPE && drType.dr_ddt.ddt_iIndex == dtl.dtl_iIndex) {
          ulTypeFlags = drType.dr_ddt.ddt_ulFlags;
        }
      }
      alcf.push_back({dr.dr_dg.dg_strName, ulTypeFlags, dr.dr_dg.dg_ulFlags, db.db_strUnit});
    }
  }
  return alcf;
}

BOOL lcfIsOpen(const SLevelContentFunction &lcf) {
  return (lcf.lcf_ulTypeFlags & (DTF_WORLDDATA | DTF_LATENT)) != 0 &&
         (lcf.lcf_ulGlobalFlags & (MDGF_CONSOLEVAR | MDGF_CONSOLEMARK)) == 0;
}

// The reviewed list: what level content may call, and why.
const char *const _astrReviewedLevelContentFunctions[] = {
  // The parameters of the events a script waits for.
  "CActivatedScriptEvent::GetActivator", "CAnalyzedScriptEvent::GetAnalyzer", "CDamagedScriptEvent::GetDamageAmount",
  "CDamagedScriptEvent::GetInflictor", "COneSpawnedScriptEvent::GetSpawnedEntity", "CPickedScriptEvent::GetPicker",
  "CPlayerBornScriptEvent::GetBornPlayer", "CSetOrvantaModelScriptEvent2::GetOrvantaModel",
  "CSetOrvantaModelScriptEvent2::GetModelAnimation",
  "CSetOrvantaModelScriptEvent2::GetModelGameSize", "CSetOrvantaModelScriptEvent2::GetModelOffset",
  "CSetOrvantaModelScriptEvent2::GetModelPosition", "CSetOrvantaModelScriptEvent2::GetModelRadius",
  "CSetOrvantaModelScriptEvent2::GetModelRotation", "CSetOrvantaModelScriptEvent2::GetModelSize",
  "CSwitchedHistoryScriptEvent::GetNewHistory", "CSwitchedHistoryScriptEvent::GetSwitchedPlayer",
  "CUsedScriptEvent::GetUser", "CVQ1StartScriptEvent::GetCaused", "CScriptEvent::GetName",
  "CScriptObject::mdGetScriptName", "GetEventSender",
  // The level's own entities, scripts and macro entities: what its logic does.
  "CBaseEntity::Delete", "CBaseEntity::GetPlacement", "CBaseEntity::SetPlacement", "CBaseEntity::GetLinearVelocity",
  "CBaseEntity::GetAngularVelocity", "CBaseEntity::SetLinearVelocity", "CBaseEntity::SetAngularVelocity",
  "CBaseEntity::GetAttachmentAbsolutePlacement", "CBaseEntity::GetAttachmentRelativePlacement",
  "CBaseEntity::IsDestroyed", "CBaseEntity::GetParent", "CBaseEntity::InflictDamage",
  "CBaseEntity::InflictDamageOfType", "CBaseEntity::GetName", "SBaseEntity::Delete", "eeSendToTarget", "SendVQ1EventToTarget",
  "CScriptEntity::StartScript", "CScriptEntity::GetNetBehavior", "CMacroEntity::StartFunction",
  "CMacroEntity::GetVarValue", "CMacroEntity::SetVarValue", "CMacroEntity::OnEnableMacroExecution",
  "CMacroEntity::OnDisableMacroExecution", "CMacroEntity::GetNetBehavior", "CMacroEntity::Start",
  "GetClosestEntity", "GetClosestDeadPuppet", "GetClosestLivingPuppet",
  "CAnimatedMoverEntity::PlayAnim", "CAnimatedMoverEntity::PlayAnimLoop", "CAnimatedMoverEntity::Start",
  "CAnimatedMoverEntity::PlayAnimWait", "CAnimatedMoverEntity::Stop",
  // A platform reversed at once by the level's logic.
  "CPlatformEntity::StartMoving",
  // The level's doors: its logic opens, locks and unlocks them and opens
  // their usage and analysis.
  "CDoorEntity::Open", "CDoorEntity::AssureOpened", "CDoorEntity::Lock", "CDoorEntity::AssureLocked",
  "CDoorEntity::Unlock", "CDoorEntity::EnableUsage", "CDoorEntity::DisableUsage", "CDoorEntity::EnableAnalyzing",
  "CDoorEntity::DisableAnalyzing",
  // The level's portals of games with several players opened and closed.
  "CPortalEntity::Activate", "CPortalEntity::Deactivate",
  // The level's force fields and barriers switched on and off (clients
  // follow the server's switch).
  "CForceFieldEntity::Enable", "CForceFieldEntity::Disable", "CBarrierFieldEntity::Enable",
  "CBarrierFieldEntity::Disable",
  // The level's placed models: their animations (the waits end by the
  // entity's own think), model, visibility, stretch, usage and analysis.
  "CStaticModelEntity::PlayAnim", "CStaticModelEntity::PlayAnimStay", "CStaticModelEntity::PlayAnimLoop",
  "CStaticModelEntity::PlayAnimNLoops", "CStaticModelEntity::PlayAnimWait", "CStaticModelEntity::AddAnim",
  "CStaticModelEntity::StopAnim", "CStaticModelEntity::StopAllAnims", "CStaticModelEntity::RemoveAnim",
  "CStaticModelEntity::NewClearState", "CStaticModelEntity::NewClonedState",
  "CStaticModelEntity::RandomizeAnimations", "CStaticModelEntity::SetOrvantaModel", "CStaticModelEntity::Appear",
  "CStaticModelEntity::Disappear", "CStaticModelEntity::IsDisappeared", "CStaticModelEntity::SetStretch",
  "CStaticModelEntity::EnableUsage", "CStaticModelEntity::DisableUsage", "CStaticModelEntity::SetUsageMessage",
  "CStaticModelEntity::EnableAnalyzing", "CStaticModelEntity::EnableAnalyzingWithBlacklight",
  "CStaticModelEntity::DisableAnalyzing", "CStaticModelEntity::DisableAnimationEvents",
  "CNavigationalBeaconEntity::AddBeacon", "CNavigationalBeaconEntity::SetCurrentBeacon",
  // The level's placed models breaking: which hits count, the phases broken
  // on the level's command (sent on to the clients by the server only), and
  // what scripts ask of the last hit and the phases.
  "CStaticModelEntity::Destroy", "CStaticModelEntity::DestroyOnePhase", "CStaticModelEntity::IsDestroyed",
  "CStaticModelEntity::ReportDamage", "CStaticModelEntity::GetLastDamage", "CStaticModelEntity::GetLastDamager",
  "CStaticModelEntity::DisableKickingDamage", "CStaticModelEntity::DisableNonKickingDamage",
  "CStaticModelEntity::BlowupByDamager", "CStaticModelEntity::DisableKickedDestructionCascading",
  "CStaticModelEntity::GetCountOfDestructionPhases", "CStaticModelEntity::GetCurrentDestructionPhase",
  // The level's placed sounds: played, looped and stopped (the wait ends by
  // the entity's own think).
  "CStaticSoundEntity::PlayOnce", "CStaticSoundEntity::PlayOnceWait", "CStaticSoundEntity::PlayLooping",
  "CStaticSoundEntity::StopLooping", "CStaticSoundEntity::Stop",
  // The level's placed vibrations: played once, looped and stopped.
  "CStaticVibrationEntity::PlayOnce", "CStaticVibrationEntity::PlayLooping", "CStaticVibrationEntity::Stop",
  // The level's event animators: the first or a named animation of the
  // animator they drive started, and stopped (its fade-out begins).
  "CEventAnimatorEntity::Start", "CEventAnimatorEntity::Stop", "CEventAnimatorEntity::StartAnimation",
  // The level's movie players: started, asked, paused, stopped and started
  // anew on a fresh channel.
  "CMoviePlayerEntity::PlayOnce", "CMoviePlayerEntity::IsPlaying", "CMoviePlayerEntity::Pause",
  "CMoviePlayerEntity::Stop", "CMoviePlayerEntity::Restart",
  // The level's placed shakers (earthquakes) started: the view of the
  // viewers near them shakes and dies away by their damping.
  "CShakerEffectEntity::StartShaking",
  // The level's particle effects marked "Controlled from script": started,
  // terminated, stopped and their emitting turned off and on (refused with
  // an error otherwise), and the emitted particles cleared.
  "CParticleEffectEntity::Start", "CParticleEffectEntity::Terminate", "CParticleEffectEntity::Stop",
  "CParticleEffectEntity::EnableEmitting", "CParticleEffectEntity::DisableEmitting",
  "CParticleEffectEntity::ClearEmittedParticles",
  // The level's spot lights switched off and on.
  "CSpotLightEntity::Activate", "CSpotLightEntity::Deactivate",
  // The level's backgrounds and background viewers: one takes over the
  // views of its range from those that overlap it.
  "CCubeBackgroundEntity::Activate", "CBackgroundViewerEntity::Activate",
  // A placed fast light given other parameters (invalid ones are refused with
  // an error); its animation restarts.
  "CFastLightEntity::SetParams",
  // The level's own chapters: resets of the world to one of them (on the
  // machine with authority only; the cheat form only while cheats are in use)
  // and the players moved to the current one.
  "CWorldInfoEntity::ResetWorldToChapter", "CWorldInfoEntity::ResetWorldToCurrentChapter",
  "CWorldInfoEntity::ResetWorldToFirstChapter", "CWorldInfoEntity::ResetWorldToNextChapter",
  "CWorldInfoEntity::CheatResetLevelToChapter", "CWorldInfoEntity::TeleportPlayersToCurentChapter",
  // The level's timer, counter, score and boss (what the HUD shows), its
  // music, the game's speed and pause, and the end of the game: the level's
  // own flow, all inside the running game.
  "CWorldInfoEntity::ActivateTimer", "CWorldInfoEntity::StopTimer", "CWorldInfoEntity::GetTimePassedFromTimer",
  "CWorldInfoEntity::StartCountDown", "CWorldInfoEntity::DecreaseCounter", "CWorldInfoEntity::IncreaseCounter",
  "CWorldInfoEntity::StopCountDown", "CWorldInfoEntity::AddScore", "CWorldInfoEntity::RegisterBoss",
  "CWorldInfoEntity::SetMusic", "CWorldInfoEntity::ForceMusic", "CWorldInfoEntity::SetMusicVolume",
  "CWorldInfoEntity::PuppetWithFoeExists", "CWorldInfoEntity::SetRealTimeFactor",
  "CWorldInfoEntity::PauseSimulation", "CWorldInfoEntity::TheEndSequence",
  // The credits that close the game: the start opens only that screen
  // (with the text as its parameter) and grants nothing; the end closes it.
  "prjStartCreditsMenuScreen", "prjStopTextScrollingMenuScreen",
  // Read only: whether a character can walk straight over the world's
  // navigation mesh.
  "CWorldInfoEntity::CanMoveDirectly", "CWorldInfoEntity::NavigationRayCast", "CWorldInfoEntity::IsNavigationReady",
  "CWorldInfoEntity::CanMoveFromAToB", "CWorldInfoEntity::GetDistanceToMeshEdge",
  "CWorldInfoEntity::HasNavigationMesh",
  // Who plays: the level's scripts find the players near their entities.
  "CWorldInfoEntity::GetPlayer", "CWorldInfoEntity::GetClosestPlayer", "CWorldInfoEntity::GetLastSpawned",
  "CWorldInfoEntity::GetAutoTestBot", "CWorldInfoEntity::IsSinglePlayer",
  // The test bot's route from a marker of the level: it steers only the
  // running bot (the cheat it can also set stays closed).
  "CAutoTestBotEntity::SetInitialPathMarker",
  // Read only: the players and the game information a level's logic asks
  // about (kicking, banning, map changes and votes stay with the console).
  "jorrGetClosestPlayer", "jorrGetDistanceToClosestPlayer", "jorrGetGameInfoEntity", "GetUser",
  // The level's own characters: their health, damage, death and corpse,
  // what a level's fights and scripted deaths do to them.
  "CPuppetEntity::AllowRecharging", "CPuppetEntity::BeInvulnerable", "CPuppetEntity::DisappearCorpseIfPosible",
  "CPuppetEntity::DropDead", "CPuppetEntity::FadeOut", "CPuppetEntity::GetLastDamage", "CPuppetEntity::GetLastDamager",
  "CPuppetEntity::GetNominalHealth", "CPuppetEntity::GetTimeFromLastDamage", "CPuppetEntity::IsAlive",
  "CPuppetEntity::MarkAsMiniBoss", "CPuppetEntity::ReceiveHealth", "CPuppetEntity::ReportDamage",
  "CPuppetEntity::SetHealth", "CPuppetEntity::StartCorpseBurnOutEffect",
  // The level's own characters: their animations, sounds, attachments,
  // usage, appearing and leaving, stopping and scripted states.
  "CPuppetEntity::AddAnim", "CPuppetEntity::Appear", "CPuppetEntity::ChangeState", "CPuppetEntity::DisableUsage",
  "CPuppetEntity::Disappear", "CPuppetEntity::DoGenericAnimation", "CPuppetEntity::EnableUsage",
  "CPuppetEntity::GetHealth", "CPuppetEntity::HideAttachment", "CPuppetEntity::IsDestroyed",
  "CPuppetEntity::NewClearState", "CPuppetEntity::NewClonedState", "CPuppetEntity::PlayAnim",
  "CPuppetEntity::PlayAnimLoop", "CPuppetEntity::PlayAnimNet", "CPuppetEntity::PlayAnimWait",
  "CPuppetEntity::PlaySchemeSound", "CPuppetEntity::PlaySound", "CPuppetEntity::RandomizeAnimations",
  "CPuppetEntity::RemoveAnim", "CPuppetEntity::RemoveLayer", "CPuppetEntity::SelfDelete",
  "CPuppetEntity::ShowAttachment", "CPuppetEntity::StopAnim", "CPuppetEntity::StopAnimNet",
  "CPuppetEntity::StopMoving",
  // The level's own characters: their AI switched on and off, the foes they
  // are ordered to fight or forget, their senses, tactic, placement entity,
  // look target and AI moments, and what scripts ask of their aim and foe.
  "CPuppetEntity::EnableAI", "CPuppetEntity::DisableAI", "CPuppetEntity::NotifyAIEnabled",
  "CPuppetEntity::NotifyIdle", "CPuppetEntity::GetCharacterClass", "CPuppetEntity::GetFoe",
  "CPuppetEntity::ForceFoe", "CPuppetEntity::HuntFoe", "CPuppetEntity::LoseFoe", "CPuppetEntity::DisablePlayerFoes",
  "CPuppetEntity::DisableNonPlayerFoes", "CPuppetEntity::SetThreatSensitivity",
  "CPuppetEntity::GetThreatSoundOrigin", "CPuppetEntity::SetTacticEntity", "CPuppetEntity::SetPlacementEntity",
  "CPuppetEntity::ExecuteAIMoment", "CPuppetEntity::SetLookTarget", "CPuppetEntity::IsAimable",
  "CPuppetEntity::IsAutoAimable",
  // The mood and shield a walking character shows: two keys of its moving
  // animations, nothing else.
  "CLeggedPuppetEntity::SetEmotionState", "CLeggedPuppetEntity::SetShieldState",
  // A walking character knocked down by the level (the numbers are read and
  // not used), and a flyer's death from its animation's function-call event.
  "CLeggedPuppetEntity::KnockOutAbs", "CLeggedPuppetEntity::KnockOutRel", "CLeggedPuppetEntity::OnAnimEventDeathAir",
  // The level's rides and riders: which ride a character sits on, how many
  // sit on a ride, riders ordered out or dropped off their ride, and a
  // character sent through its brain into a ride's seat or out of its ride.
  "CPuppetEntity::GetRide", "CPuppetEntity::GetCountOfRidersInRide", "CPuppetEntity::ExitAllRidersFromRide",
  "CPuppetEntity::FallOutAllRidersFromRide", "CLeggedPuppetEntity::FallOutFromTheRide",
  "CLeggedPuppetEntity::EnterIntoRide", "CLeggedPuppetEntity::ExitFromRide",
  // A level's turret mounted on another of its entities.
  "CTurretPuppetEntity::SetParent",
  // The attacks a level's characters are ordered to make, and the fire
  // buttons of a turret or vehicle the level drives.
  "CPuppetEntity::Shoot", "CPuppetEntity::AttackShoot", "CPuppetEntity::AttackMelee",
  "CPuppetEntity::Melee", "CPuppetEntity::FireButtonPressed", "CPuppetEntity::FireButtonReleased",
  // Characters a level pushes, launches or teleports, and their moving
  // abilities, alignment and altitude limit.
  "CPuppetEntity::PushRel", "CPuppetEntity::PushAbs", "CPuppetEntity::Leap", "CPuppetEntity::Teleport",
  "CPuppetEntity::EnableMovingAbility", "CPuppetEntity::DisableMovingAbility", "CPuppetEntity::SetAlignment",
  "CPuppetEntity::SetMaxAltitude",
  // Characters a level seats on its rides, and who sits where.
  "CPuppetEntity::MountRide", "CPuppetEntity::GetRiderOnSeat",
  // Patrols a level sends its characters on: start, continue and stop,
  // their pace, the marker last reached and the path to follow.
  "CPuppetEntity::PatrolMarkers", "CPuppetEntity::ContinuePatrolingMarkers", "CPuppetEntity::StopPatrolingMarkers",
  "CPuppetEntity::SetPatrolingSpeedMultiplier", "CPuppetEntity::SetPatrolingRotateSpeedMultiplier",
  "CPuppetEntity::GetLastReachedMarker", "CPuppetEntity::SetCurrentPath",
  // Projectiles a level fires through its characters (made only where the
  // simulation is owned), the rounds left to its turrets and rides, and
  // weapons and ammunition it hands out.
  "CPuppetEntity::SpawnProjectile", "CPuppetEntity::GetPrimaryAmmo", "CPuppetEntity::SetPrimaryAmmo",
  "CPuppetEntity::GetSecondaryAmmo", "CPuppetEntity::SetSecondaryAmmo", "CPuppetEntity::ReceiveWeapon",
  "CPuppetEntity::ReceiveAmmo",
  // What a level asks of and gives its players: a weapon by name, the
  // level's own number kept on the player, the flashlight, and an entity to
  // analyse.
  "CPlayerPuppetEntity::SelectWeapon", "CPlayerPuppetEntity::SetCustomData", "CPlayerPuppetEntity::GetCustomData",
  "CPlayerPuppetEntity::EnableFlashlight", "CPlayerPuppetEntity::HasFlashlight", "CPlayerPuppetEntity::AnalyzeObject",
  // What the player is shown and told: texts, spoken lines, log lines and
  // assistant messages; the network forms stay with the authority.
  "CPlayerPuppetEntity::SetText", "CPlayerPuppetEntity::SetTextFade", "CPlayerPuppetEntity::ClearText",
  "CPlayerPuppetEntity::ClearTextFade", "CPlayerPuppetEntity::ClearAllTexts", "CPlayerPuppetEntity::ClearAllTextsFade",
  "CPlayerPuppetEntity::SayPlayer", "CPlayerPuppetEntity::SayPuppet", "CPlayerPuppetEntity::ClearConversation",
  "CPlayerPuppetEntity::AddLogMessage", "CPlayerPuppetEntity::AddOrvantaMessage",
  // The level's spawners: started, paused and counted by its logic.
  "CSpawnerEntity::SpawnSimple", "CSpawnerEntity::SpawnGroup", "CSpawnerEntity::SpawnMaintainGroup",
  "CSpawnerEntity::RespawnByGroup", "CSpawnerEntity::Respawner", "CSpawnerEntity::SpawnTriggered",
  "CSpawnerEntity::SpawnOne", "CSpawnerEntity::StartSpawning", "CSpawnerEntity::PauseSpawning",
  "CSpawnerEntity::UnpauseSpawning", "CSpawnerEntity::SetSpawnSource", "CSpawnerEntity::GetSpawnedCount",
  "CSpawnerEntity::GetKilledSpawneesCount", "CSpawnerEntity::GetRemainToSpawnCount",
  "CSpawnerEntity::GetLastSpawned",
  // The level's progress: a secret found by a player, a chapter started.
  "CSecretEntity::MarkFulfilled", "CChapterInfoEntity::Start",
  // Mission objectives given, accomplished and failed by the level's logic.
  "CMissionObjectiveEntity::Activate", "CMissionObjectiveEntity::MarkDone", "CMissionObjectiveEntity::MarkFailed",
  // A level's shooter fired by its script.
  "CVQ1ShooterEntity::FireProjectile",
  // The level's detector areas: switched, recharged and given the entities
  // to watch by its logic.
  "CDetectorAreaEntity::GetLastActivator", "CDetectorAreaEntity::Deactivate", "CDetectorAreaEntity::Recharge",
  "CDetectorAreaEntity::RegisterCustomDetection", "CDetectorAreaEntity::UnregisterCustomDetection",
  // The level's alarms, sounded by its logic.
  "CAlarmEntity::EmanateThreatSound",
  // The level's locators: asked by its logic whether an entity is in them.
  "CLocatorEntity::IsInside",
  // The level's props: broken (sent on to the clients by the server only),
  // their physics switched, woken and put to sleep, their last hit asked,
  // and a carried prop's network baseline kept where the prop is.
  "CPropEntity::AdjustBaseline", "CPropEntity::Destroy", "CPropEntity::DestroyOnePhase",
  "CPropEntity::IsDestroyed", "CPropEntity::DisablePhysics", "CPropEntity::EnablePhysics", "CPropEntity::WakeUp",
  "CPropEntity::GoToSleep", "CPropEntity::ReportDamage", "CPropEntity::GetLastDamage",
  "CPropEntity::GetLastDamager",
  // Range callers call, on the entities in their box, only what the level
  // may call directly.
  "CRangeFunctionCallerEntity::CallInRange",
  // Groups of the level's objects.
  "GetMember", "AddToGroup", "RemoveFromGroup", "GetMembersCount", "IsMember", "GetMemberIndex",
  // Pure functions of their arguments (and the random generator).
  "mthVector3f", "mthHPBToQuaternion", "mthQuatVect", "mthAbsF", "mthSgnF", "mthSgnNZF", "mthStepF", "mthFloorF",
  "mthCeilF", "mthRoundF", "mthFracF", "mthTruncF", "mthMaxF", "mthClampDnF", "mthMinF", "mthClampUpF", "mthFmodF",
  "mthWrapAngle", "mthClampF", "mthSaturateF", "mthSinF", "mthCosF", "mthTanF", "mthASinF", "mthACosF", "mthATanF",
  "mthATan2F", "mthSqrtF", "mthSafeSqrtF", "mthLogEF", "mthLog10F", "mthLog2F", "mthLogAF", "mthPow2F", "mthPow10F",
  "mthPowEF", "mthPowAF", "mthDegToRad", "mthRadToDeg", "mthStepUpF", "mthStepDownF", "mthSmoothStepF", "mthRndL",
  "mthRndF", "mthCalcRatioF", "mthToSolidAngle", "Rnd", "LenV3f", "GetDistance", "GetRelDistance3D", "GetViewAngle",
  // What old macro programs call, under their names without "mac".
  "AbsF", "DivI", "ModI", "V3f", "Q", "QV", "GetX", "GetY", "GetZ", "SetX", "SetY", "SetZ", "GetHPB", "GetH", "GetP",
  "GetB", "SetH", "SetP", "SetB", "GetQ", "GetV", "SetQ", "SetV",
  // Read only: the size a HUD script lays out for.
  "GetGameScreenWidth", "GetGameScreenHeight",
  // The animated camera: cut-scenes start, wait on, stop and break it and
  // put texts over its view.
  "CAnimatedCameraEntity::PlayAnimWait", "CAnimatedCameraEntity::StartWait", "CAnimatedCameraEntity::SetCurrent",
  "CAnimatedCameraEntity::Stop", "CAnimatedCameraEntity::EnableUserBreak", "CAnimatedCameraEntity::DisableUserBreak",
  "CAnimatedCameraEntity::SetText", "CAnimatedCameraEntity::SetTextFade", "CAnimatedCameraEntity::ClearText",
  "CAnimatedCameraEntity::ClearTextFade", "CAnimatedCameraEntity::ClearAllTexts",
  "CAnimatedCameraEntity::ClearAllTextsFade", "CAnimatedCameraEntity::UserBreak1", "CAnimatedCameraEntity::UserBreak2",
  "CAnimatedCameraEntity::LastAnimationWasInterrupted", "CAnimatedCameraEntity::GetAnimationLength",
  "CAnimatedCameraEntity::SetDefaultPlacement", "CAnimatedCameraEntity::GetDefaultPlacement",
  "CAnimatedCameraEntity::GetAbsPlacement",
  // Text queues and the level's text-effect entities: each function sets,
  // fades, clears, restarts or draws the texts and background of the queue
  // or entity it is called on, nothing else.
  "CTextQueue::AddText", "CTextQueue::SetText", "CTextQueue::SetTextFade", "CTextQueue::ClearText",
  "CTextQueue::ClearTextFade", "CTextQueue::ClearAllTexts", "CTextQueue::ClearAllTextsFade",
  "CTextQueue::RemoveTextInternal", "CTextQueue::ShowBackgroundEffects", "CTextQueue::HideBackgroundEffects",
  "CTextQueue::Reset", "CTextQueue::Render2D", "CTextQueue::Render3D",
  "CTextEffectEntity::SetText", "CTextEffectEntity::ClearText", "CTextEffectEntity::ClearTextFade",
  "CTextEffectEntity::ClearAllTexts", "CTextEffectEntity::ClearAllTextsFade",
  "CTextEffectEntity::ShowBackgroundEffects", "CTextEffectEntity::HideBackgroundEffects",
  "CTextEffectEntity::GetTextConfig",
  // The level's winds switched off and on (an active wind stays as it is).
  "CWindEntity::Activate", "CWindEntity::Deactivate",
  // The level's generic motors: the drive of each axis of their joint (force,
  // speed, target), and the relative velocity their scripts read.
  "CGenericMotorEntity::SetForceX", "CGenericMotorEntity::SetForceY", "CGenericMotorEntity::SetForceZ",
  "CGenericMotorEntity::SetVelocityX", "CGenericMotorEntity::SetVelocityY", "CGenericMotorEntity::SetVelocityZ",
  "CGenericMotorEntity::SetPositionX", "CGenericMotorEntity::SetPositionY", "CGenericMotorEntity::SetPositionZ",
  "CGenericMotorEntity::SetNoDesiredPosX", "CGenericMotorEntity::SetNoDesiredPosY",
  "CGenericMotorEntity::SetNoDesiredPosZ", "CGenericMotorEntity::SetTorqueH", "CGenericMotorEntity::SetTorqueP",
  "CGenericMotorEntity::SetAngVelocityH", "CGenericMotorEntity::SetAngVelocityP", "CGenericMotorEntity::SetPositionH",
  "CGenericMotorEntity::SetPositionP", "CGenericMotorEntity::SetNoDesiredPosH", "CGenericMotorEntity::SetNoDesiredPosP",
  "CGenericMotorEntity::GetLinearVelocity",
  // Jump pads switched on and off.
  "CBouncerEntity::Activate", "CBouncerEntity::Deactivate",
  // Level joints linked to other entities, parts and attachments, or undone.
  "CExternalJointEntity::Link", "CExternalJointEntity::Unlink",
  // The first-episode camera: a level may end its view (the trigger starts it).
  "CVQ1CameraEntity::StopCameraInternal",
  // What a level's test bodies answer of their replication: queries only.
  "CTestBodyEntity::GetNetBehavior", "CTestBodyEntity::GetRelevantDistance",
  // A death screen built in content offers the player's own newest save.
  "jorrLoadLastSavedGame",
};

}  // namespace

TEST(LevelContent, EveryFunctionOpenToContentIsReviewed) {
  std::set<std::string> setReviewed(std::begin(_astrReviewedLevelContentFunctions),
                                    std::end(_astrReviewedLevelContentFunctions));
  std::set<std::string> setOpen;
  for (const SLevelContentFunction &lcf : ListDeclaredFunctions()) {
    // A world flag beside a console mark would say two things at once.
    EXPECT_FALSE((lcf.lcf_ulTypeFlags & (DTF_WORLDDATA | DTF_LATENT)) != 0 &&
                 (lcf.lcf_ulGlobalFlags & (MDGF_CONSOLEVAR | MDGF_CONSOLEMARK)) != 0)
      << lcf.lcf_strName << " (" << lcf.lcf_strUnit << ") carries the world flag and the console mark";
    if (lcfIsOpen(lcf)) setOpen.insert(lcf.lcf_strName);
  }
  for (const std::string &str : setOpen) {
    EXPECT_TRUE(setReviewed.count(str)) << str << " is open to level content but not in the reviewed list";
  }
  for (const std::string &str : setReviewed) {
    EXPECT_TRUE(setOpen.count(str)) << str << " is in the reviewed list but not open to level content";
  }
}
