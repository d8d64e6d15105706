/*
 * Puts a game of the test's own in place of the project instance around the player's test world
 * and restores the former state afterwards. The helpers build on that: markers, targets and world
 * links are added to the world and created by hand, a marker is started by a sent event, and the
 * targets' noted events are counted to see what it set off.
 */
#include "Game/Tests/Player/AutoActions/AutoActionSupport.h"
#include "Game/Project/Running/ProjectInstance.h"
#include "Engine/World/Events/EntityEventSender.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Properties/WorldProperties.h"
#include <algorithm>
#include <gtest/gtest.h>

void PlayerAutoActionFixture::SetUp(void) {
  PlayerWorldFixture::SetUp();
  // Kept before the test's game replaces it, since TearDown has to put this same instance back.
  paf_ppiSaved = prjGetProjectInstance();
  paf_pgame = new CPafGame;
  prjSetProjectInstance(paf_pgame);
  SetGameType(GT_SINGLEPLAYER);
  paf_strWorldSaved = plf_sim.sim_strWorldName;
  paf_bWorldRunningSaved = plf_sim.sim_bWorldRunning;
}

void PlayerAutoActionFixture::TearDown(void) {
  plf_sim.sim_strWorldName = paf_strWorldSaved;
  plf_sim.sim_bWorldRunning = paf_bWorldRunningSaved;
  PlayerWorldFixture::TearDown();
  // The base teardown has run with the test's game still in place. The former instance returns
  // before the delete, so the project never points to a freed game.
  prjSetProjectInstance(paf_ppiSaved);
  delete paf_pgame;
}

// The type is held twice, in the project's parameters and in the game info entity's. Both are
// written so that code reading either one sees the same type. It needs paf_pgame, so SetUp calls
// it only after making the game.
void PlayerAutoActionFixture::SetGameType(INDEX iGameType) {
  paf_pgame->pi_pppParams->sgp_gtGameType = (EGameType)iGameType;
  piw_pgie->en_gamGameParams.sgp_gtGameType = (EGameType)iGameType;
}

CVQ1PlayerActionMarkerEntity *PlayerAutoActionFixture::NewMarker(PlayerAutoAction paa, const Vector3f &vPosition) {
  auto *pen = new (mdTypeOf<CVQ1PlayerActionMarkerEntity>()) CVQ1PlayerActionMarkerEntity;
  wldAddEntity(pen);
  pen->OnCreate(nullptr);
  pen->en_paaAction = paa;
  pen->SetPlacement(QuatVect(Quaternion::Identity(), vPosition));
  return pen;
}

CPwtEventTarget *PlayerAutoActionFixture::NewTriggerOf(CVQ1PlayerActionMarkerEntity *penMarker) {
  auto *pen = new (mdTypeOf<CPwtEventTarget>()) CPwtEventTarget;
  wldAddEntity(pen);
  pen->OnCreate(nullptr);
  // A marker has one trigger handle: a second call for the same marker replaces the first target,
  // which stays in the world but is no longer linked.
  penMarker->en_henTrigger = pen;
  return pen;
}

CVQ1WorldLinkEntity *PlayerAutoActionFixture::NewWorldLink(const char *strWorld) {
  auto *pen = new (mdTypeOf<CVQ1WorldLinkEntity>()) CVQ1WorldLinkEntity;
  wldAddEntity(pen);
  pen->OnCreate(nullptr);
  pen->en_strWorld = strWorld;
  return pen;
}

void PlayerAutoActionFixture::Trigger(CVQ1PlayerActionMarkerEntity *penMarker, CEntity *penCause) {
  // A cause that is null or no SBaseEntity arrives as null, as the cast gives null for both.
  SendEntityEvent(nullptr, penMarker, EET_TRIGGER, dynamic_cast<SBaseEntity *>(penCause));
}

INDEX PlayerAutoActionFixture::CountTriggers(const CPwtEventTarget *penTarget) {
  // Other noted events do not count: two triggers and one event of another kind give 2.
  return (INDEX)std::count(penTarget->et_aiEvents.begin(), penTarget->et_aiEvents.end(), (INDEX)EEID_TRIGGER);
}
