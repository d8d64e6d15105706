/*
 * Splashes the HUDs of players who are near enough to the destroyed model. Spawn measures from the
 * model's position alone and does not use the distribution, so one effect splashes a player once
 * however many placements it has. It then hands the parameters and the distance to the blood
 * element of each HUD it finds. The move functions keep a single owner for a stain's graph while
 * stains are moved about.
 */
#include "Engine/Effects/Destruction/Kinds/DFXHUDBloodSpray.h"
#include "Engine/Effects/Destruction/Kinds/DFXSpawnSupport.h"
#include "Engine/Base/Curves/Graph.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Game/Hud/Elements/Overlays/BloodSprayHudElement.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Rules/WorldInfoEntity.h"
#include <cmath>
#include <utility>

// The slots of the game info that can hold players.
#define DFX_PLAYER_SLOTS 17

// The graph pointer is exchanged for null, so the destructor of the emptied stain has nothing to
// delete.
CHUDBloodSprayStain::CHUDBloodSprayStain(CHUDBloodSprayStain &&other) noexcept
    : hbss_ptxStainTexture(std::move(other.hbss_ptxStainTexture)), hbss_fTextureStretch(other.hbss_fTextureStretch),
      hbss_btBlendType(other.hbss_btBlendType), hbss_grColorGradient(other.hbss_grColorGradient),
      hbss_fDuration(other.hbss_fDuration), hbss_pgrAlphaThresholdGraph(std::exchange(other.hbss_pgrAlphaThresholdGraph, nullptr)),
      hbss_bCanBeRotated(other.hbss_bCanBeRotated), hbss_fMaxDistance(other.hbss_fMaxDistance) {}

CHUDBloodSprayStain &CHUDBloodSprayStain::operator=(CHUDBloodSprayStain &&other) noexcept {
  // Without this test a self-assignment would delete the graph and then take back the dangling
  // pointer.
  if (this == &other) return *this;
  // The old graph has to go before its pointer is overwritten below, or it would leak.
  if (hbss_pgrAlphaThresholdGraph != nullptr) obDeleteObject(hbss_pgrAlphaThresholdGraph);
  hbss_ptxStainTexture = std::move(other.hbss_ptxStainTexture);
  hbss_fTextureStretch = other.hbss_fTextureStretch;
  hbss_btBlendType = other.hbss_btBlendType;
  hbss_grColorGradient = other.hbss_grColorGradient;
  hbss_fDuration = other.hbss_fDuration;
  hbss_pgrAlphaThresholdGraph = std::exchange(other.hbss_pgrAlphaThresholdGraph, nullptr);
  hbss_bCanBeRotated = other.hbss_bCanBeRotated;
  hbss_fMaxDistance = other.hbss_fMaxDistance;
  return *this;
}

CHUDBloodSprayStain::~CHUDBloodSprayStain() {
  if (hbss_pgrAlphaThresholdGraph != nullptr) obDeleteObject(hbss_pgrAlphaThresholdGraph);
  hbss_pgrAlphaThresholdGraph = nullptr;
}

void CDFXHUDBloodSpray::Spawn(CDFXParams *pdp, BOOL, CBaseDFX *) {
  CJorrDFXParams *pdep = dfxJorrParams(pdp);
  if (pdep == nullptr) return;
  // A model is required here, while other kinds fall back to the identity placement: without one
  // there is no point to measure distances from.
  if (CODEGUARD_CHECK(pdep->dep_pmrModelRenderable == nullptr)) return;
  CDFXHUDBloodSprayParams *phbsp = dfx_phbspEffectParams.Get();
  if (phbsp == nullptr) {
    conError("Invalid HUD blood spray effect - invalid effect params!\n");
    return;
  }
  // Without a game info there are no players to splash.
  CGameInfoEntity *pgie = wldGetGameInfo();
  if (pgie == nullptr) return;
  const Vector3f vAnchor = pdep->dep_pmrModelRenderable->GetAbsolutePlacement().v;
  for (INDEX iSlot = 0; iSlot < DFX_PLAYER_SLOTS; iSlot++) {
    CPlayerBrainEntity *penBrain = pgie->GetPlayerBrain(iSlot);
    CPlayerPuppetEntity *ppup = penBrain != nullptr ? penBrain->GetPuppet() : nullptr;
    CEntity *pen = ppup != nullptr ? ppup->GetEntity() : nullptr;
    // Null passes through each step and the cast of null is null, so the test below covers an
    // empty slot, a brain without a puppet and an entity of another class.
    CPuppetEntity *penPuppet = dynamic_cast<CPuppetEntity *>(pen);
    if (penPuppet == nullptr || !penPuppet->TestFlag16()) continue;
    const FLOAT fDistance = Length(pen->GetPlacement().v - vAnchor);
    // Written as a negation so that a NaN distance is skipped. The limit itself still counts: with
    // a reach of 10, a player at 10 is splashed and one at 10.1 is not.
    if (!(fDistance <= phbsp->GetMaxDistance())) continue;
    // A player whose HUD is not (yet) there has no screen to splash.
    CHUD *phud = ppup->en_hhudHeadUpDisplay.Get();
    if (phud == nullptr) continue;
    CBloodSprayHudElement *pbshe = CHUD::GetBloodSprayElement(phud);
    if (pbshe != nullptr) pbshe->AddStains(*phbsp, fDistance);
  }
}

// The base would answer unit cubes at placements that Spawn never uses.
Box3f CDFXHUDBloodSpray::GetEditorBox(INDEX, const Box3f &) { return Box3f::Empty(); }
