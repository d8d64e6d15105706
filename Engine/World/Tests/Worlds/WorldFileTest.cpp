#include "Engine/World/Tests/Worlds/WorldTestSupport.h"
#include "Engine/World/Scripting/ScriptingDomain.h"
#include "Engine/Rendering/Domains/RenderingDomain.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Files/Metadata/ObjectGraph.h"

namespace {

// Links a child aspect under a parent (or makes it a root) by its fields,
// as a file stores them.
void WldLinkAspect(CAspect *pasChild, CAspect *pasParent) {
  pasChild->as_pasParent = pasParent;
  if (pasParent != nullptr) pasParent->as_pasFirstChild = pasChild;
}

}  // namespace

// A world file whose two aspects are each other's parent: the bytes of two
// sound files (A under B, B under A) laid over those of a file without
// parents make the loop.
TEST_F(WorldFixture, WorldFileWithAParentLoopLoadsWithTheLoopCut) {
  CWorld *pwo = NewFileWorld();
  CWldAspectEntity *pen = new (mdTypeOf<CWldAspectEntity>()) CWldAspectEntity;
  pen->en_ulEntityID = 5;
  pen->ae_pasA = new (mdTypeOf<CWldTestAspect>()) CWldTestAspect;
  pen->ae_pasB = new (mdTypeOf<CWldTestAspect>()) CWldTestAspect;
  pen->ae_pasA->as_penOwner = pen;
  pen->ae_pasB->as_penOwner = pen;
  pwo->wo_cenEntities.Add(pen);
  CAspect *pasA = pen->ae_pasA, *pasB = pen->ae_pasB;

  const std::string strNone = wldtWriteToMemory(pwo);
  WldLinkAspect(pasA, pasB);
  const std::string strAUnderB = wldtWriteToMemory(pwo);
  WldLinkAspect(pasA, nullptr);
  pasB->as_pasFirstChild = nullptr;
  WldLinkAspect(pasB, pasA);
  const std::string strBUnderA = wldtWriteToMemory(pwo);
  WldLinkAspect(pasB, nullptr);
  pasA->as_pasFirstChild = nullptr;
  ASSERT_FALSE(strNone.empty());
  ASSERT_EQ(strAUnderB.size(), strNone.size());
  ASSERT_EQ(strBUnderA.size(), strNone.size());
  std::string strLoop = strNone;
  INDEX ctChanged = 0;
  for (size_t i = 0; i < strNone.size(); i++) {
    const bool bA = strAUnderB[i] != strNone[i], bB = strBUnderA[i] != strNone[i];
    ASSERT_FALSE(bA && bB) << "the two links share a byte at " << i;
    if (bA) strLoop[i] = strAUnderB[i];
    if (bB) strLoop[i] = strBUnderA[i];
    ctChanged += (bA || bB) ? 1 : 0;
  }
  ASSERT_GT(ctChanged, 0);
  ASSERT_EQ(wldtWriteFile("Temp/Worlds/Loop.wld", strLoop), "");

  CLogLines ll(LL_ERROR | LL_WARNING);
  Ptr<CResource> pres;
  CWorld *pwoRead = wldtObtainWorld("Temp/Worlds/Loop.wld", pres);
  ASSERT_NE(pwoRead, nullptr);
  ASSERT_NE(pwoRead, pwo);
  const std::vector<std::string> astrLines = ll.Lines();
  ASSERT_EQ(astrLines.size(), 1u) << astrLines[0];
  EXPECT_NE(astrLines[0].find("(ID: 5)"), std::string::npos) << astrLines[0];
  ASSERT_EQ(pwoRead->wo_cenEntities.Count(), 1);
  CWldAspectEntity *penRead = static_cast<CWldAspectEntity *>(pwoRead->wo_cenEntities[0]);
  ASSERT_NE(penRead->ae_pasA, nullptr);
  ASSERT_NE(penRead->ae_pasB, nullptr);
  // Exactly one of the two links was cut, so every walk up ends.
  EXPECT_TRUE((penRead->ae_pasA->as_pasParent == nullptr) != (penRead->ae_pasB->as_pasParent == nullptr));
}

// The system keeps no edit data: a world read back has its settings, grids
// and domains, and none of its placed properties.
TEST_F(WorldFixture, WorldReadBackKeepsItsSettingsButNoEditData) {
  CWorld *pwo = NewFileWorld();
  pwo->wo_vGravity = Vector3f(0.0f, -9.0f, 0.0f);
  pwo->wo_iGridSubdivision = 7;
  pwo->Regrid();
  AddUnplaced(pwo, pwo->wo_cepProperties, "One");
  CExceptionContext ec;
  pwo->GetFile()->SetName("Temp/Worlds/Settings.wld");
  pwo->GetFile()->Save_t(ec);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  DeleteFileOf(pwo);

  Ptr<CResource> pres;
  CLogLines ll(LL_ERROR | LL_WARNING);
  CWorld *pwoRead = wldtObtainWorld("Temp/Worlds/Settings.wld", pres);
  ASSERT_NE(pwoRead, nullptr);
  EXPECT_TRUE(ll.Lines().empty()) << ll.Lines()[0];
  EXPECT_EQ(pwoRead->wo_vGravity, Vector3f(0.0f, -9.0f, 0.0f));
  EXPECT_EQ(pwoRead->wo_iGridSubdivision, 7);
  EXPECT_EQ(pwoRead->wo_cepProperties.Count(), 0);
  EXPECT_EQ(pwoRead->wo_prdRendering->rd_prgRenderables->gg_iGridLevels, 7);
  ASSERT_NE(pwoRead->wo_psdScripting, nullptr);
  EXPECT_NE(pwoRead->wo_psdScripting->sd_psiScriptInterface, nullptr);
}

// A duplicated world has its links checked as a read one does: an aspect
// parent loop in the original is cut in the copy.
TEST_F(WorldFixture, DuplicatedWorldHasItsAspectLoopCut) {
  Ptr<CWorld> pwoFixture = m_pwo;
  // No current world: the copied entities join only the copy.
  wldSetCurrentWorld(nullptr, FALSE);
  Ptr<CWorld> pwoSource = new (mdTypeOf<CWorld>()) CWorld;
  CWldAspectEntity *pen = new (mdTypeOf<CWldAspectEntity>()) CWldAspectEntity;
  pen->en_ulEntityID = 3;
  pen->ae_pasA = new (mdTypeOf<CWldTestAspect>()) CWldTestAspect;
  pen->ae_pasB = new (mdTypeOf<CWldTestAspect>()) CWldTestAspect;
  pen->ae_pasA->as_penOwner = pen;
  pen->ae_pasB->as_penOwner = pen;
  pwoSource->wo_cenEntities.Add(pen);
  WldLinkAspect(pen->ae_pasA, pen->ae_pasB);
  WldLinkAspect(pen->ae_pasB, pen->ae_pasA);

  CLogLines ll(LL_ERROR);
  const CMetaPointer mpCopy = mdDuplicateObject(CMetaPointer(), mdTypeOf<CWorld>(), pwoSource.Get());
  ASSERT_NE(mpCopy.mp_pvObject, nullptr);
  Ptr<CWorld> pwoCopy = static_cast<CWorld *>(mpCopy.mp_pvObject);
  const std::vector<std::string> astrLines = ll.Lines();
  ASSERT_EQ(astrLines.size(), 1u);
  EXPECT_NE(astrLines[0].find("(ID: 3)"), std::string::npos) << astrLines[0];
  ASSERT_EQ(pwoCopy->wo_cenEntities.Count(), 1);
  CWldAspectEntity *penCopy = static_cast<CWldAspectEntity *>(pwoCopy->wo_cenEntities[0]);
  ASSERT_NE(penCopy, pen);
  ASSERT_NE(penCopy->ae_pasA, nullptr);
  EXPECT_TRUE((penCopy->ae_pasA->as_pasParent == nullptr) != (penCopy->ae_pasB->as_pasParent == nullptr));
  // The source is left as it was; its loop is undone before it goes.
  EXPECT_EQ(pen->ae_pasA->as_pasParent, pen->ae_pasB);
  EXPECT_EQ(pen->ae_pasB->as_pasParent, pen->ae_pasA);
  WldLinkAspect(pen->ae_pasA, nullptr);
  pen->ae_pasB->as_pasFirstChild = nullptr;
  pwoCopy = nullptr;
  pwoSource = nullptr;
  wldSetCurrentWorld(m_pwo, FALSE);
}
