// A static model's macro animation commands: what each records for the
// clients, how it acts on the model's queue, the shut-down guard of
// RemoveAnim and the warning for entities not controlled by macro.
#include "Game/Tests/WorldObjects/EntityCommandsSupport.h"
#include "Game/WorldObjects/StaticModels/StaticModelEntity.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Model/Animation/AnimationComponent.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/World/Properties/EntityClass.h"
#include <string>
#include <vector>

namespace {

class StaticModelCommands : public EntityCommandsFixture {
protected:
  CEntityClass *smc_pec = nullptr;
  void SetUp(void) override {
    EntityCommandsFixture::SetUp();
    smc_pec = RegisterClass("CStaticModelEntity", "CStaticModelProperties", 0xA);
  }
  // A placed static model playing "Wave" and "Idle".
  CStaticModelEntity *NewModel(BOOL bControlByMacro) {
    CStaticModelProperties *pep = static_cast<CStaticModelProperties *>(smc_pec->CreateProperties());
    pep->ep_pmcModel = ectNewAnimatedModel();
    pep->ep_cltCollisionType = CT_NO_COLLISION;
    pep->ep_bControlByMacro = bControlByMacro;
    CStaticModelEntity *pen = Place(pep);
    EXPECT_NE(pen, nullptr);
    pen->en_ulEntityID = 77;
    EXPECT_NE(pen->en_pecoAnimation, nullptr);
    pen->en_pecoAnimation->PlayAnim(IDENT("Wave"), PAF_LOOPING, 1.0f, 1.0f, 0);
    pen->en_pecoAnimation->PlayAnim(IDENT("Idle"), PAF_LOOPING, 1.0f, 1.0f, 0);
    return pen;
  }
  static CAnimQueueImp *Queue(CStaticModelEntity *pen) {
    return pen->GetModelRenderable()->GetModelInstance()->mi_aqAnimQueue.aq_paqi;
  }
  // The animations of the newest state, in order.
  static std::vector<std::string> Newest(CStaticModelEntity *pen) {
    std::vector<std::string> astr;
    const CAnimQueueImp *paqi = Queue(pen);
    const PlayedListImp &pli = paqi->aq_aplLists[paqi->aq_aplLists.Count() - 1];
    for (INDEX i = 0; i < pli.pli_apaPlayedAnims.Count(); i++) {
      astr.push_back(pli.pli_apaPlayedAnims[i].pai_idAnimation.GetName());
    }
    return astr;
  }
  static INDEX States(CStaticModelEntity *pen) { return Queue(pen)->aq_aplLists.Count(); }
};

const char *const _strUnsynced =
  "Static model entity with ID 77 shouldn't execute macro function \"%1\".Turn on the flag \"Control by macro\" or "
  "this action won't be synced on client.\n";

}  // namespace

TEST_F(StaticModelCommands, EachCommandRecordsItselfAndActsOnTheModel) {
  const struct {
    const char *strCommand;
    StaticModelAnimAction smaa;
    const char *strName;  // recorded
    INDEX ctNewStates;
    std::vector<std::string> astrLeft;
  } atc[] = {
    {"StopAnim", SMAA_STOP_ANIM, "Wave", 1, {"Idle"}},
    {"RemoveAnim", SMAA_REMOVE_ANIM, "Wave", 0, {"Idle"}},
    {"StopAllAnims", SMAA_STOP_ALL_ANIMS, "Before", 1, {}},
  };
  for (const auto &tc : atc) {
    CStaticModelEntity *pen = NewModel(TRUE);
    pen->en_idAnimName = IDENT("Before");
    const INDEX ctStates = States(pen);
    const std::string strCommand = tc.strCommand;
    if (strCommand == "StopAnim") pen->StopAnim(IDENT("Wave"));
    if (strCommand == "RemoveAnim") pen->RemoveAnim(IDENT("Wave"));
    if (strCommand == "StopAllAnims") pen->StopAllAnims();
    EXPECT_TRUE(pen->en_bAnimPlayedByMacro) << tc.strCommand;
    EXPECT_EQ(pen->en_smaaAnimAction, tc.smaa) << tc.strCommand;
    EXPECT_EQ(pen->en_idAnimName, IDENT(tc.strName)) << tc.strCommand;
    EXPECT_EQ(States(pen), ctStates + tc.ctNewStates) << tc.strCommand;
    EXPECT_EQ(Newest(pen), tc.astrLeft) << tc.strCommand;
    if (tc.ctNewStates > 0) {
      const CAnimQueueImp *paqi = Queue(pen);
      EXPECT_EQ(paqi->aq_aplLists[paqi->aq_aplLists.Count() - 1].pli_fFadeTime, 0.2f) << tc.strCommand;
    }
  }
}

TEST_F(StaticModelCommands, RemoveAnimOnAShutDownEntityOnlyMarksItPlayedByMacro) {
  CStaticModelEntity *pen = NewModel(TRUE);
  pen->StopAnim(IDENT("Idle"));
  const INDEX ctStates = States(pen);
  const std::vector<std::string> astrBefore = Newest(pen);
  pen->en_bAnimPlayedByMacro = FALSE;
  pen->en_ulBaseFlags |= BEF_SHUTEDDOWN;
  pen->RemoveAnim(IDENT("Wave"));
  EXPECT_TRUE(pen->en_bAnimPlayedByMacro);
  EXPECT_EQ(pen->en_smaaAnimAction, SMAA_STOP_ANIM);
  EXPECT_EQ(pen->en_idAnimName, IDENT("Idle"));
  EXPECT_EQ(States(pen), ctStates);
  EXPECT_EQ(Newest(pen), astrBefore);
  pen->en_ulBaseFlags &= ~BEF_SHUTEDDOWN;
}

TEST_F(StaticModelCommands, WithoutControlByMacroEveryCommandWarnsAndStillActs) {
  CLogLines ll(LL_WARNING);
  CStaticModelEntity *pen = NewModel(FALSE);
  ll.Take();
  pen->StopAnim(IDENT("Wave"));
  pen->RemoveAnim(IDENT("Idle"));
  pen->StopAllAnims();
  std::vector<std::string> astrExpected;
  for (const char *str : {"StopAnim", "RemoveAnim", "StopAllAnims"}) {
    astrExpected.push_back(CString::PrintF(_strUnsynced, str).ConstData());
  }
  EXPECT_EQ(ll.Take(), astrExpected);
  EXPECT_EQ(pen->en_smaaAnimAction, SMAA_STOP_ALL_ANIMS);
  EXPECT_EQ(Newest(pen), std::vector<std::string>{});

  // Controlled by macro: silent.
  CStaticModelEntity *penControlled = NewModel(TRUE);
  ll.Take();
  penControlled->StopAnim(IDENT("Wave"));
  penControlled->RemoveAnim(IDENT("Idle"));
  penControlled->StopAllAnims();
  EXPECT_EQ(ll.Take(), std::vector<std::string>{});
}
