/*
 * Builds the world in which the aim tests run: a local player with its brain, a message element in
 * its HUD and solid panels placed in its view. The set-up has to come first, as placing a panel
 * reads the player's view. Panels are collected in a list that the removal empties, and the
 * tear-down removes them before the world goes and puts the former player profile back last.
 */
#include "Game/Tests/Player/Aim/AimWorldSupport.h"
#include "Game/Hud/Elements/Messages/MessagesHudElement.h"
#include "Engine/Input/Bindings/InputBindings.h"
#include "Engine/Input/Bindings/PlayerCommands.h"
#include "Engine/Physics/Hulls/CollisionCategory.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include <gtest/gtest.h>

CDataType *CAimTestPanel::mdGetDataType(void) const { return mdTypeOf<CAimTestPanel>(); }
CDataType *CAimTestSwitch::mdGetDataType(void) const { return mdTypeOf<CAimTestSwitch>(); }

namespace {
constexpr SDeclRecord _adrAimTest[] = {
  mdStruct<CAimTestPanel>("CAimTestPanel").Base("SBaseEntity"),
  mdStruct<CAimTestSwitch>("CAimTestSwitch").Base("CVQ1SwitchEntity"),
};
}  // namespace
MD_DECLARE_BLOCK("PlayerAimTest", "PlayerAimTest", _adrAimTest);

void AimWorldFixture::SetUp(void) {
  PlayerWorldFixture::SetUp();
  // The module stays known after the first test has declared it, so later tests declare only its
  // blocks again.
  if (modFindModule("PlayerAimTest") == nullptr) mdDeclareModule("PlayerAimTest");
  else mdDeclareModuleBlocks("PlayerAimTest");
  awf_pggp = prjGetGlobalGameJorrParams();
  ASSERT_NE(awf_pggp, nullptr);
  awf_pppSaved = prjGetPlayerProfile();
  awf_pp.po_poOptions.po_pibBindings = new CInputBindings;
  awf_pp.po_poOptions.po_pibBindings->RemoveInvalidBindings(inpGetPlayerCommands(), 1);
  // The test's profile is made current before the player is added, and its bindings are in place
  // by then.
  prjSetPlayerProfile(&awf_pp);

  awf_ppup = AddLocalPlayer();
  ASSERT_NE(awf_ppup, nullptr);
  awf_pbr = dynamic_cast<CPlayerBrainEntity *>(awf_ppup->en_henBrain.Get());
  ASSERT_NE(awf_pbr, nullptr);
  Ticks(4);
  CHUD *phud = awf_ppup->en_hhudHeadUpDisplay.Get();
  ASSERT_NE(phud, nullptr);
  awf_pvq1he = new (mdTypeOf<CVQ1MessagesHudElement>()) CVQ1MessagesHudElement;
  phud->AddElement(awf_pvq1he);
  // The player keeps its own pointer to the element besides the HUD's list, so both are set.
  awf_ppup->en_pheVQ1MessagesHudElement = awf_pvq1he;
}

void AimWorldFixture::TearDown(void) {
  RemovePanels();
  PlayerWorldFixture::TearDown();
  prjSetPlayerProfile(awf_pppSaved);
}

CPrimitiveHull *AimWorldFixture::PlacePanel(CEntity *penOwner, FLOAT fDistance) {
  const QuatVect qvView = awf_ppup->GetOriginPlacement(0);
  const Vector3f vForward = -qvView.q.Rotate(Vector3f(0, 0, 1));
  CPrimitiveHull *phu = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
  phu->SetShape(CPrimitiveDesc(PRT_BOX, 2.0f, 2.0f, 0.2f));
  phu->SetCollisionType(CCollisionCategory("solid"));
  phu->as_penOwner = penOwner;
  // The box is 0.2 deep and its centre lies 0.1 beyond the distance, so the near face is exactly
  // fDistance away: for 3, the centre is at 3.1.
  phu->SetAbsolutePlacement(QuatVect(qvView.q, qvView.v + vForward * (fDistance + 0.1f)));
  phu->Activate();
  awf_aphuPanels.push_back(phu);
  return phu;
}

void AimWorldFixture::RemovePanels(void) {
  for (CPrimitiveHull *phu : awf_aphuPanels) phu->DeleteSubtree();
  // Emptying the list lets a test remove its panels early without the tear-down deleting them a
  // second time.
  awf_aphuPanels.clear();
}
