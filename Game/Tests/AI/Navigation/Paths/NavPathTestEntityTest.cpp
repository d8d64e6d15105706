// The editor's path test: its box, the path to its other end found again
// when either end moves, and the straight-move test in place of a path.

#include "Engine/World/Properties/WorldProperties.h"
#include "Game/Tests/AI/Navigation/Paths/NavPathsSupport.h"
#include "Game/AI/Navigation/Paths/NavPathTestEntity.h"
#include "Game/AI/Navigation/Paths/TriangularNavPathRenderable.h"
#include "Game/AI/Navigation/Paths/TriangularPathFinder.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/World/Worlds/World.h"

namespace {
// Keeps the properties of each test it makes, since entities refer to them and a later test names
// an earlier one as its end.
class NavPathTest : public NavPathsFixture {
protected:
  // In creation order, so npt_apntp[0] is the first test made, which the cases below use as the
  // end.
  std::vector<CNavPathTestProperties *> npt_apntp;

  void TearDown(void) override {
    // Entities go first, while all the properties they were created with still exist; only the
    // second loop frees those.
    for (CNavPathTestProperties *pntp : npt_apntp) {
      if (CEntity *pen = pntp->ep_penEntity) pen->Delete();
      pntp->ep_penEntity = nullptr;
    }
    for (CNavPathTestProperties *pntp : npt_apntp) obDeleteObject(pntp);
    NavPathsFixture::TearDown();
  }
  // Makes a test at v. The end has to be made before the start, because its properties are passed
  // in here; a null pntpEnd gives a test with no destination. The properties are filled in before
  // OnCreate and OnUpdateProperties receive them.
  CNavPathTestEntity *NewTest(const Vector3f &v, CNavPathTestProperties *pntpEnd, BOOL bRayCast = FALSE) {
    CNavPathTestProperties *pntp = new (mdTypeOf<CNavPathTestProperties>()) CNavPathTestProperties;
    npt_apntp.push_back(pntp);
    pntp->ep_qvPlacement.v = v;
    pntp->ep_fStepUp = 0.5f;
    pntp->ep_fStepDn = 0.5f;
    pntp->ep_bUseNavMeshRayCast = bRayCast;
    pntp->ep_hepNavPathTest = pntpEnd != nullptr ? pntpEnd->GetHandle() : Handle<CEntityProperties>();
    CNavPathTestEntity *pen = new (mdTypeOf<CNavPathTestEntity>()) CNavPathTestEntity;
    wldAddEntity(pen);
    pntp->ep_penEntity = pen;
    pen->OnCreate(pntp);
    pen->OnUpdateProperties(pntp);
    return pen;
  }
};
}  // namespace

TEST_F(NavPathTest, ATestShowsThePathToItsEndAndFindsItAgainWhenAnEndMoves) {
  MakeField({"...", ".#.", "..."});
  CNavPathTestEntity *penEnd = NewTest(CellCentre(2, 2), nullptr);
  // The blocked middle cell lies between the start in cell (0, 0) and the end at (2.5, 0, 2.5), so
  // the path has at least one point between its ends.
  CNavPathTestEntity *penStart = NewTest(Vector3f(0.2f, 0, 0.3f), npt_apntp[0]);
  EXPECT_EQ(penEnd->en_hrePrimitive.Get()->re_colColor, 0xFFFF0000UL);
  EXPECT_EQ(penStart->en_hrePrimitive.Get()->re_colColor, 0xFF00FF00UL);
  EXPECT_EQ(penStart->en_hrePrimitive.Get()->re_pdPrimitive.GetSize(), Vector3f(0.8f, 0.8f, 0.8f));
  EXPECT_EQ(penStart->en_fStepUp, 0.5f);
  EXPECT_EQ(penStart->en_henDstMarker.Get(), penEnd);
  EXPECT_EQ(penEnd->en_henSrcMarker.Get(), penStart);
  CTriangularPathFinder *ptpf = penStart->en_ptpfTriangularPathFinder;
  ASSERT_NE(ptpf, nullptr);
  EXPECT_GE(ptpf->GetPathPointCount(), 3);
  EXPECT_EQ(penStart->en_prenTriagularRenderable->nmr_ptpfPathFinder, ptpf);
  EXPECT_EQ(penStart->en_prenTriagularRenderable->as_penOwner, penStart);
  EXPECT_EQ(penEnd->en_ptpfTriangularPathFinder, nullptr);

  // The end moves next to the start: the start's path is found again.
  QuatVect qv = QuatVect::Identity();
  // Both ends now lie in the first triangle of cell (0, 0), where x + z is below 1 (0.5 for each),
  // so the path is just its two ends.
  qv.v = Vector3f(0.3f, 0, 0.2f);
  penEnd->SetPlacement(qv);
  EXPECT_EQ(penEnd->CEntity::GetPlacement().v, qv.v);
  // Read from the entity again: the pointer taken before the move may be stale.
  ASSERT_NE(penStart->en_ptpfTriangularPathFinder, nullptr);
  EXPECT_EQ(penStart->en_ptpfTriangularPathFinder->GetPathPointCount(), 2);
  EXPECT_EQ(penStart->en_ptpfTriangularPathFinder->GetPathPoint(1), qv.v);
  // And so does the start's own move.
  qv.v = CellCentre(2, 0);
  penStart->SetPlacement(qv);
  EXPECT_GE(penStart->en_ptpfTriangularPathFinder->GetPathPointCount(), 3);
}

TEST_F(NavPathTest, WithTheRayCastSwitchNoPathIsShown) {
  MakeField({"...", "..."});
  NewTest(CellCentre(2, 1), nullptr);
  // The field is open and linked between these cells, so the missing path comes from the switch
  // and not from the mesh.
  CNavPathTestEntity *penStart = NewTest(CellCentre(0, 0), npt_apntp[0], TRUE);
  EXPECT_EQ(penStart->en_ptpfTriangularPathFinder, nullptr);
  EXPECT_EQ(penStart->en_prenTriagularRenderable->nmr_ptpfPathFinder, nullptr);
  // Called directly, so the entity can still be read afterwards; TearDown deletes it.
  penStart->OnDelete();
  EXPECT_EQ(penStart->en_hrePrimitive.Get(), nullptr);
  EXPECT_EQ(penStart->en_prenTriagularRenderable, nullptr);
}
