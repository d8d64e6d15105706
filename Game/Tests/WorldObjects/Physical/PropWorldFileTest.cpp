// Props in a world's file and in a saved game: the renderable and the
// mechanism are written with the prop; the boot of a loaded level makes
// the mechanism again, a restore (which boots nothing) keeps it or makes a
// missing one; both give the renderable its model and the prop its
// destruction sound again, and put the renderable in the world's domains.

#include "Game/Tests/WorldObjects/Physical/PropTestSupport.h"
#include "Game/Tests/Support/CoreFileTypesScope.h"
#include "Game/Tests/Support/MemoryResourceFile.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Physics/Domains/PhysicsDomain.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/World/Worlds/WorldFile.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include "Engine/Physics/Bodies/Body.h"
#include <vector>

namespace {

class PropWorldFile : public PropWorldFixture {
protected:
  CCoreFileTypesScope pwf_cft;
  CResourceFile *pwf_prfRead = nullptr;
  CWorld *pwf_pwoRead = nullptr;
  Ptr<CWorld> pwf_pwoFixture;  // the fixture's world waits while another is current

  // Safe to call again: it lets go of the read file only.
  void ReleaseRead(void) {
    if (pwf_pwoRead != nullptr) {
      for (INDEX i = pwf_pwoRead->wo_cenEntities.Count() - 1; i >= 0; i--) pwf_pwoRead->wo_cenEntities[i]->OnDelete();
    }
    wldSetCurrentWorld(ecf_pwo, FALSE);
    if (pwf_prfRead != nullptr) obDeleteObject(pwf_prfRead);
    pwf_prfRead = nullptr;
    pwf_pwoRead = nullptr;
    pwf_pwoFixture = nullptr;
  }
  void TearDown(void) override {
    ReleaseRead();
    PropWorldFixture::TearDown();
  }

  // A box model of the edge kept in the file, with the mechanism "Default".
  static CModelConfiguration *NewFileModel(CResourceFile *prf, FLOAT fEdge) {
    CMechanismTemplateHolder *pmth = new (mdTypeOf<CMechanismTemplateHolder>()) CMechanismTemplateHolder;
    pmth->mts_cmtMechanisms.Add(tstNewBoxMechanismTemplate("Default", "Box", Vector3f(fEdge, fEdge, fEdge)));
    CMesh *pmesh = static_cast<CMesh *>(CMesh::CreateDefault());
    CModelConfiguration *pmc = CModelConfiguration::CreateObject();
    pmc->AddMesh(pmesh);
    pmc->mc_pmthMechanisms = pmth;
    pmc->SetBoundingBox(Box3f(Vector3f(-fEdge, -fEdge, -fEdge) * 0.5f, Vector3f(fEdge, fEdge, fEdge) * 0.5f));
    prf->AssignResourceID(pmesh, -1);
    prf->AssignResourceID(pmth, -1);
    prf->AssignResourceID(pmc, -1);
    return pmc;
  }

  // A world file holding one prop placed at the position, as a level's
  // writer makes it, written and read back; the read world is current.
  CPropEntity *WriteAndReadBack(const Vector3f &vPosition) {
    pwf_pwoFixture = ecf_pwo;
    // A world without scripts: the file holds only what the prop brings.
    scrSetInterfaceFactory([]() -> CScriptInterface * { return nullptr; });
    CWorld *pwo = wldCreateEmptyWorldFile();
    wldSetCurrentWorld(pwo, FALSE);
    CPropProperties *ppp =
      tstNewPropProperties(NewFileModel(pwo->GetFile(), 0.7f), QuatVect(Quaternion::Identity(), vPosition));
    ppp->ep_vStretch = Vector3f(0, 0, 0);
    ppp->ep_fStretch = 1.5f;
    CPropEntity *pen = new (mdTypeOf<CPropEntity>()) CPropEntity;
    pen->en_ulEntityID = 1;
    wldAddEntity(pen);
    pen->OnCreate(ppp);
    obDeleteObject(ppp);
    pwf_prfRead = tstReadBackResourceFile(pwo->GetFile());
    wldSetCurrentWorld(ecf_pwo, FALSE);
    for (INDEX i = pwo->wo_cenEntities.Count() - 1; i >= 0; i--) pwo->wo_cenEntities[i]->OnDelete();
    obDeleteObject(pwo->GetFile());
    pwf_pwoRead = pwf_prfRead != nullptr ? dynamic_cast<CWorld *>(pwf_prfRead->GetDefaultResource().Get()) : nullptr;
    if (pwf_pwoRead == nullptr) return nullptr;
    wldSetCurrentWorld(pwf_pwoRead, FALSE);
    std::vector<CPropEntity *> apen;
    for (INDEX i = 0; i < pwf_pwoRead->wo_cenEntities.Count(); i++) {
      if (CPropEntity *penRead = dynamic_cast<CPropEntity *>(pwf_pwoRead->wo_cenEntities[i])) apen.push_back(penRead);
    }
    EXPECT_EQ(apen.size(), 1u);
    return apen.size() == 1 ? apen[0] : nullptr;
  }
  INDEX BodyCount(void) const {
    CPhysicsDomain *ppd = pwf_pwoRead != nullptr ? pwf_pwoRead->wo_ppdPhysics : nullptr;
    return ppd != nullptr ? ppd->pd_cboBodies.Count() : -1;
  }
};

}  // namespace

TEST_F(PropWorldFile, AReadPropBootsWithItsModelMechanismAndSoundAtItsPlacement) {
  const Vector3f vAt(1, 0.35f, -2);
  CPropEntity *pen = WriteAndReadBack(vAt);
  ASSERT_NE(pen, nullptr);
  CModelRenderable *pmr = pen->GetModelRenderable();
  ASSERT_NE(pmr, nullptr);
  EXPECT_EQ(pmr->as_penOwner, pen);
  // Read, the renderable is in none of the world's domains yet.
  EXPECT_FALSE(pmr->IsInDomain());
  pen->OnBoot();
  ASSERT_EQ(pen->GetModelRenderable(), pmr);
  // Booted, the views of the world draw it.
  EXPECT_TRUE(pmr->IsInDomain());
  EXPECT_EQ(pmr->re_prdDomain, pwf_pwoRead->wo_prdRendering);
  EXPECT_EQ(pmr->GetModelConfiguration(), pen->GetCurrentModel());
  EXPECT_EQ(pmr->GetStretch(), Vector3f(1.5f, 1.5f, 1.5f));
  ASSERT_NE(pen->GetFirstBody(), nullptr);
  EXPECT_EQ(pen->GetFirstBody()->GetAbsolutePlacement().v, vAt);
  EXPECT_EQ(pen->GetPlacement().v, vAt);
  // The written mechanism gave way to the new one.
  EXPECT_EQ(BodyCount(), 1);
  CSoundSource *pss = pen->en_hssDestruction.Get();
  ASSERT_NE(pss, nullptr);
  EXPECT_EQ(pss->as_pasParent, pmr);
  INDEX ctSounds = 0;
  for (CAspect *pas = pmr->as_pasFirstChild; pas != nullptr; pas = pas->as_pasNextSibling) {
    ctSounds += dynamic_cast<CSoundSource *>(pas) != nullptr;
  }
  EXPECT_EQ(ctSounds, 1);
}

TEST_F(PropWorldFile, ARestoredPropKeepsItsMechanismOrHasANewOneWhereItIsUnlessItCannotHaveOne) {
  const struct {
    const char *strCase;
    BOOL bWritten, bPhysics, bPickedAsTool;
    BOOL bMechanism;
  } aCases[] = {
    {"written", TRUE, TRUE, FALSE, TRUE},
    {"missing", FALSE, TRUE, FALSE, TRUE},
    {"missing, physics off", FALSE, FALSE, FALSE, FALSE},
    {"missing, picked as a tool", FALSE, TRUE, TRUE, FALSE},
  };
  const Vector3f vAt(1, 0.35f, -2);
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    ReleaseRead();
    CPropEntity *pen = WriteAndReadBack(vAt);
    ASSERT_NE(pen, nullptr);
    // As the running game left it: the written mechanism moving, or none.
    pen->en_bPhysicsEnabled = c.bPhysics;
    pen->en_bPickedAsTool = c.bPickedAsTool;
    CMechanism *pmchWritten = pen->GetMechanism();
    ASSERT_NE(pmchWritten, nullptr);
    pen->WakeUp();
    pen->SetLinearVelocity(0, 0, 2);
    if (!c.bWritten) {
      pen->DeleteMechanism();
      pmchWritten = nullptr;
    }
    pen->OnAfterRestore();
    CModelRenderable *pmr = pen->GetModelRenderable();
    EXPECT_TRUE(pmr->IsInDomain());
    EXPECT_EQ(pmr->GetModelConfiguration(), pen->GetCurrentModel());
    EXPECT_EQ(pmr->GetStretch(), Vector3f(1.5f, 1.5f, 1.5f));
    EXPECT_NE(pen->en_hssDestruction.Get(), nullptr);
    EXPECT_EQ(pen->GetMechanism() != nullptr, c.bMechanism);
    EXPECT_EQ(BodyCount(), c.bMechanism ? 1 : 0);
    CBody *pbo = pen->GetFirstBody();
    if (!c.bMechanism || pbo == nullptr) continue;
    if (c.bWritten) { EXPECT_EQ(pen->GetMechanism(), pmchWritten); }
    EXPECT_EQ(pbo->GetAbsolutePlacement().v, vAt);
    EXPECT_EQ(pmr->as_pasParent, pbo);
    // The written one goes on moving; a new one rests.
    EXPECT_EQ(IsAwake(pen), c.bWritten);
    EXPECT_EQ(pbo->GetLinearVelocity(), c.bWritten ? Vector3f(0, 0, 2) : Vector3f(0, 0, 0));
  }
}
