/*
 * Shows collision contacts by running detection again in display mode, reducing the result and
 * drawing it from the physics domain's own contact store. phyDrawPhysicsDebug is the gate in
 * front: it needs the console variable on and a current world with a physics domain. The drawing
 * borrows that domain's store and wake flag, so it empties the one and sets the other to TRUE
 * before it returns.
 */
#include "Engine/Physics/Collision/ContactDebug.h"
#include "Engine/Physics/Domains/PhysicsDomain.h"
#include "Engine/Physics/Domains/CollisionDomain.h"
#include "Engine/Physics/Collision/CollisionJob.h"
#include "Engine/Physics/Collision/ThreadContext.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Engine/Reflection/Declare/Declare.h"

BOOL phy_bShowContacts = FALSE;

void phyDrawCollisionContacts(CPhysicsDomain &pd) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd != nullptr) {
    pgd->SetObjectPlacement(Matrix34f::Identity());
    pgd->DisableDepthTest();
    pgd->DisableDepthWrite();
  }

  // Detection for display only: the bodies it touches must not wake.
  pd.pd_bWakeOnContact = FALSE;
  // Detection runs in the current world's domain while the contacts are read from pd, so pd has to
  // belong to that world.
  CWorld *pwo = wldGetCurrentWorld();
  CCollisionDomain *pcd = pwo != nullptr ? pwo->wo_pcdCollision : nullptr;
  if (pcd != nullptr) pcd->DetectCollisions(CLD_MODE_DISPLAY);
  pd.ReduceContacts();
  pd.pd_bWakeOnContact = TRUE;

  for (INDEX i = 0; i < pd.pd_ahcContacts.Count(); i++) {
    const SHullContact &hc = pd.pd_ahcContacts[i];
    gfxDrawThickLine(hc.hc_vPoint, 0xFF00FF00UL, 5.0f);
    // With normal (0, 1, 0), a depth of 0.25 draws towards +y in magenta and -0.25 towards -y in
    // cyan.
    const COLOR col = hc.hc_fDepth >= 0.0f ? 0xFFFF00FFUL : 0xFF00FFFFUL;
    gfuDrawLine(hc.hc_vPoint, hc.hc_vPoint + hc.hc_vNormal * hc.hc_fDepth, col, GFU_STIPPLE_SOLID);
  }
  pd.pd_ahcContacts.PopAll();
}

void phyDrawPhysicsDebug(void) {
  if (!phy_bShowContacts) return;
  CWorld *pwo = wldGetCurrentWorld();
  if (pwo != nullptr && pwo->wo_ppdPhysics != nullptr) phyDrawCollisionContacts(*pwo->wo_ppdPhysics);
}

static constexpr SDeclRecord _adrContactDebug[] = {
  MD_GLOBAL(phy_bShowContacts, "BOOL").Flags(MDGF_CONSOLEVAR),
};
MD_DECLARE_BLOCK("Engine", "Physics/Collision/ContactDebug", _adrContactDebug);
