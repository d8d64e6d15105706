// The copier: one new entity from its private copy per trigger, where the
// copier stands at that moment; nothing without a copy (no template, or a
// template the game's spawn flags filter out); and copiers that copy
// themselves or each other.
#include "Game/Tests/LevelLogic/Spawning/DeliveryTestSupport.h"
#include "Game/Tests/Project/FixedTimeGame.h"
#include "Game/LevelLogic/Logic/Copying/VQ1CopierEntity.h"
#include "Game/Project/Running/ProjectInstance.h"
#include "Engine/World/Events/EntityEventSender.h"
#include "Engine/World/Events/EntityEvents.h"
#include <gtest/gtest.h>

namespace {

class CCprInertGame : public CFixedTimeGame {
public:
  BOOL Activate(void) override { return TRUE; }
  BOOL Deactivate(void) override { return TRUE; }
};

class Copier : public DeliveryFixture {
protected:
  void SetUp(void) override {
    DeliveryFixture::SetUp();
    RegisterClass("CVQ1CopierEntity", "CVQ1CopierProperties", 0x18919);
  }
  CDlvSpawneeProperties *NewTemplate(const Vector3f &v) {
    CDlvSpawneeProperties *pep = new (mdTypeOf<CDlvSpawneeProperties>()) CDlvSpawneeProperties;
    pep->ep_qvPlacement = QuatVect(Quaternion::Identity(), v);
    Keep(pep);
    return pep;
  }
  CVQ1CopierProperties *NewCopierProperties(CEntityProperties *pepTarget, const Vector3f &v) {
    CVQ1CopierProperties *pcp = new (mdTypeOf<CVQ1CopierProperties>()) CVQ1CopierProperties;
    pcp->ep_qvPlacement = QuatVect(Quaternion::Identity(), v);
    pcp->ep_hepTarget = pepTarget;
    Keep(pcp);
    return pcp;
  }
  // Made from the properties as the world makes placed entities.
  static CVQ1CopierEntity *Place(CVQ1CopierProperties *pcp) {
    CVQ1CopierEntity *pen = new (mdTypeOf<CVQ1CopierEntity>()) CVQ1CopierEntity;
    wldAddEntity(pen);
    pcp->ep_penEntity = pen;
    pen->OnCreate(pcp);
    pen->OnUpdateProperties(pcp);
    pen->OnBoot();
    return pen;
  }
  static void Trigger(CVQ1CopierEntity *pen) { SendEntityEvent(nullptr, pen, EET_TRIGGER, nullptr); }
  std::vector<CVQ1CopierEntity *> Copiers(void) const {
    std::vector<CVQ1CopierEntity *> apen;
    for (INDEX i = 0; i < ecf_pwo->wo_cenEntities.Count(); i++) {
      if (auto *pen = dynamic_cast<CVQ1CopierEntity *>(ecf_pwo->wo_cenEntities[i])) apen.push_back(pen);
    }
    return apen;
  }
};

}  // namespace

TEST_F(Copier, NewPropertiesShowTheSpawnEffectAndNoTelefrag) {
  CVQ1CopierProperties *pcp = NewCopierProperties(nullptr, Vector3f(0, 0, 0));
  EXPECT_TRUE(pcp->ep_bSpawnEffect);
  EXPECT_FALSE(pcp->ep_bTelefrag);
  const Box3f box = pcp->GetEditorBox();
  EXPECT_EQ(box, Box3f(-0.25f, -0.25f, -0.25f, 0.25f, 0.25f, 0.25f));
}

TEST_F(Copier, EachTriggerCreatesOneEntityWhereTheCopierStandsThen) {
  CDlvSpawneeProperties *pepTemplate = NewTemplate(Vector3f(50, 0, 0));
  CVQ1CopierProperties *pcp = NewCopierProperties(pepTemplate, Vector3f(1, 2, 3));
  CVQ1CopierEntity *pen = Place(pcp);
  ASSERT_NE(pen->en_pepTarget, nullptr);
  ASSERT_NE(pcp->ep_pepTargetCopy, nullptr);
  EXPECT_NE(pen->en_pepTarget, pcp->ep_pepTargetCopy);
  EXPECT_EQ(pen->GetNetBehavior(), NEB_STATIC);
  const Vector3f av[] = {Vector3f(1, 2, 3), Vector3f(-4, 0, 7), Vector3f(9, 9, 9)};
  for (const Vector3f &v : av) {
    pen->SetPlacement(QuatVect(Quaternion::Identity(), v));
    Trigger(pen);
  }
  const std::vector<CDlvSpawneeEntity *> apen = Spawnees();
  ASSERT_EQ(apen.size(), 3u);
  for (size_t i = 0; i < 3; i++) DfExpectNear(apen[i]->GetPlacement().v, av[i]);
  // The template itself stays where it was placed.
  DfExpectNear(pepTemplate->ep_qvPlacement.v, Vector3f(50, 0, 0));
  // Other events create nothing.
  SendEntityEvent(nullptr, pen, EET_ACTIVATE, nullptr);
  EXPECT_EQ(Spawnees().size(), 3u);
}

TEST_F(Copier, WithoutACopyTriggersCreateNothing) {
  // A target that names nothing.
  CVQ1CopierEntity *penNoTarget = Place(NewCopierProperties(nullptr, Vector3f(0, 0, 0)));
  EXPECT_EQ(penNoTarget->en_pepTarget, nullptr);
  Trigger(penNoTarget);
  EXPECT_TRUE(Spawnees().empty());

  // A template outside the running game's difficulty is dropped by the
  // spawn-flag check; one inside it is kept. Without a running game the
  // check does nothing.
  IProjectInstance *ppiSaved = appGetCurrentState();
  CCprInertGame *pgame = new CCprInertGame;
  const struct {
    ULONG ulTemplateFlags;
    BOOL bSpawns;
  } atc[] = {{0xFFFF0001UL, FALSE}, {0x00010002UL, TRUE}, {0x00040002UL, FALSE}};
  for (const auto &tc : atc) {
    CDlvSpawneeProperties *pepTemplate = NewTemplate(Vector3f(0, 0, 0));
    pepTemplate->ep_ulSpawnFlags = tc.ulTemplateFlags;
    CVQ1CopierEntity *pen = Place(NewCopierProperties(pepTemplate, Vector3f(0, 0, 0)));
    const Handle<CEntity> hen(pen);
    appSetCurrentState(nullptr);
    pen->CheckSpawnFlags();
    EXPECT_NE(pen->en_pepTarget, nullptr);
    appSetCurrentState(pgame);
    pgame->pi_ulActiveSpawnFlags = 0x00030002UL;
    pen->CheckSpawnFlags();
    ASSERT_NE(hen.Get(), nullptr);
    const size_t ctBefore = Spawnees().size();
    Trigger(pen);
    EXPECT_EQ(Spawnees().size(), ctBefore + (tc.bSpawns ? 1 : 0)) << std::hex << tc.ulTemplateFlags;
  }
  appSetCurrentState(ppiSaved);
  delete pgame;
  prjSetProjectInstance(&ecf_game);
}

TEST_F(Copier, CopiersThatCopyThemselvesOrEachOtherEndTheirUpdates) {
  // A copier whose template is itself: its copy makes a new copier.
  CVQ1CopierProperties *pcpSelf = NewCopierProperties(nullptr, Vector3f(0, 0, 0));
  pcpSelf->ep_hepTarget = pcpSelf;
  CVQ1CopierEntity *penSelf = Place(pcpSelf);
  ASSERT_NE(penSelf->en_pepTarget, nullptr);
  Trigger(penSelf);
  Trigger(penSelf);
  EXPECT_EQ(Copiers().size(), 3u);
  EXPECT_NE(penSelf->en_pepTarget, nullptr);

  // Two copiers copying each other, placed one after the other and
  // updated again.
  CVQ1CopierProperties *pcpA = NewCopierProperties(nullptr, Vector3f(1, 0, 0));
  CVQ1CopierProperties *pcpB = NewCopierProperties(pcpA, Vector3f(2, 0, 0));
  pcpA->ep_hepTarget = pcpB;
  CVQ1CopierEntity *penA = Place(pcpA);
  CVQ1CopierEntity *penB = Place(pcpB);
  penA->OnUpdateProperties(pcpA);
  EXPECT_NE(penA->en_pepTarget, nullptr);
  EXPECT_NE(penB->en_pepTarget, nullptr);
  // A's copy is a copier whose template is A: the new copier leaves A,
  // which is creating from its copy, alone; A keeps its copy.
  Trigger(penA);
  Trigger(penA);
  EXPECT_NE(penA->en_pepTarget, nullptr);
  EXPECT_EQ(Copiers().size(), 7u);
}

TEST_F(Copier, ARestoredCopierMakesItsCopyAgainFromItsProperties) {
  CDlvSpawneeProperties *pepTemplate = NewTemplate(Vector3f(50, 0, 0));
  CVQ1CopierProperties *pcp = NewCopierProperties(pepTemplate, Vector3f(1, 2, 3));
  CVQ1CopierEntity *pen = Place(pcp);
  // A restored game has the world's properties and the copier, not its copy.
  ecf_pwo->wo_cepProperties.Add(pcp);
  obDeleteObject(pen->en_pepTarget);
  pen->en_pepTarget = nullptr;
  pen->OnAfterRestore();
  ASSERT_NE(pen->en_pepTarget, nullptr);
  Trigger(pen);
  ASSERT_EQ(Spawnees().size(), 1u);
  DfExpectNear(Spawnees()[0]->GetPlacement().v, Vector3f(1, 2, 3));
  // A copier that has its copy keeps it.
  const SBaseProperties *pepCopy = pen->en_pepTarget;
  pen->OnAfterRestore();
  EXPECT_EQ(pen->en_pepTarget, pepCopy);
  ecf_pwo->wo_cepProperties.Remove(pcp);
}
