// Sector lists resolved against a domain's nodes and a visibility mesh's
// sectors, and the polygon references of a visibility mesh.

#include "Engine/Rendering/Tests/Domains/VisibilityTestSupport.h"
#include "Engine/Model/Meshes/VisibilityMesh.h"
#include "Engine/Base/Log/CodeGuard.h"

namespace {

// A mesh of sectors with the names given; sector i has i + 1 triangles.
CVisibilityMesh *NewMesh(std::initializer_list<const char *> astrNames) {
  CVisibilityMesh *pvm = memNewObject<CVisibilityMesh>();
  INDEX iSector = 0;
  for (const char *strName : astrNames) {
    CVisibilitySector &vs = pvm->vm_cvsSectors.Push();
    vs.vs_idName = IDENT(strName);
    for (INDEX i = 0; i <= iSector; i++) {
      vs.vs_actPolygons.Push(3);
      vs.vs_aulPolygonFlags.Push(i == 0 ? (VSPF_PORTAL | VSPF_DYNAMIC_PORTAL) : VSPF_OCCLUDER);
      vs.vs_avPoints.Push(Vector3f((FLOAT)i, 0, 0));
      vs.vs_avPoints.Push(Vector3f((FLOAT)i, 1, 0));
      vs.vs_avPoints.Push(Vector3f((FLOAT)i, 0, 1));
    }
    iSector++;
  }
  pvm->Rebuild();
  return pvm;
}

std::vector<std::string> NamesOf(const CDynamicContainer<CVisibilitySector> &cvs) {
  std::vector<std::string> astr;
  for (INDEX i = 0; i < cvs.Count(); i++) astr.push_back(visGetSectorName(cvs[i]).GetName());
  return astr;
}

using SectorListFixture = VisibilityFixture;

TEST_F(SectorListFixture, ListsResolveAgainstAMeshOncePerSerial) {
  CVisibilityMesh *pvm = NewMesh({"A", "B", "A2", "B"});
  CVisSectorList *pvsl = memNewObject<CVisSectorList>();
  const struct {
    const char *strList;
    std::vector<std::string> astrSectors;
    INDEX ctMissing, ctRepeated;
  } acases[] = {
    {"A, B", {"A", "B", "B"}, 0, 0},          // sectors sharing a name are all taken
    {" A ,, A2 ,", {"A", "A2"}, 0, 0},        // empty pieces are skipped, names trimmed
    {"A,A", {"A"}, 0, 1},                     // the second A warns once
    {"A, Nowhere, A2", {"A", "A2"}, 1, 0},    // the others still resolve
    {"", {}, 0, 0},
  };
  for (const auto &c : acases) {
    m_astrWarnings.clear();
    pvsl->vsl_strSectorList = c.strList;
    pvsl->Invalidate();
    EXPECT_EQ(NamesOf(pvsl->GetSectors(pvm)), c.astrSectors) << c.strList;
    EXPECT_EQ(CountWarnings("refers to unexisting visibility sector"), c.ctMissing) << c.strList;
    EXPECT_EQ(CountWarnings("is referenced multiple times in #ObjectAddress(CVisSectorList"), c.ctRepeated) << c.strList;
  }
  // Parsed once per mesh serial: the warning does not come again until the
  // mesh is rebuilt.
  pvsl->vsl_strSectorList = "Nowhere";
  pvsl->Invalidate();
  m_astrWarnings.clear();
  pvsl->GetSectors(pvm);
  pvsl->GetSectors(pvm);
  EXPECT_EQ(CountWarnings("'Nowhere'"), 1);
  pvm->Rebuild();
  pvsl->GetSectors(pvm);
  EXPECT_EQ(CountWarnings("'Nowhere'"), 2);
  // A mesh without sectors: every name is missing.
  CVisibilityMesh *pvmEmpty = NewMesh({});
  pvsl->vsl_strSectorList = "A, B";
  EXPECT_EQ(pvsl->GetSectors(pvmEmpty).Count(), 0);
  EXPECT_EQ(CountWarnings("refers to unexisting visibility sector"), 4);
  memDeleteObject(pvsl);
  memDeleteObject(pvm);
  memDeleteObject(pvmEmpty);
}

TEST_F(SectorListFixture, DomainNodeListsAreCachedUntilTheBuildAgeChanges) {
  CVisibilityRooms vr(Domain());
  vr.AddRoom("Hall", Box3f(0, 0, 0, 10, 4, 10));
  vr.AddRoom("Cellar", Box3f(10, 0, 0, 20, 4, 10));
  vr.Build();
  CVisSectorList *pvsl = memNewObject<CVisSectorList>();
  pvsl->vsl_strSectorList = "Cellar,Hall,Cellar";
  EXPECT_EQ(pvsl->GetNodes(Domain()).Count(), 2);
  EXPECT_EQ(CountWarnings("Sector name Cellar is referenced multiple times in"), 1);
  pvsl->GetNodes(Domain());
  EXPECT_EQ(CountWarnings("Sector name Cellar"), 1);
  // A rebuild (here: new names) resolves again, and the world's visibility
  // age tells it.
  const ULONG ulAge = renGetVisibilityAge();
  EXPECT_EQ(ulAge, Domain().vd_ulBuildAge);
  Domain().vd_avnNodes[0].vn_idName = IDENT("Porch");
  Domain().OnDataChanged();
  EXPECT_NE(renGetVisibilityAge(), ulAge);
  const CStaticStackArray<INDEX> &aiNodes = pvsl->GetNodes(Domain());
  ASSERT_EQ(aiNodes.Count(), 1);
  EXPECT_EQ(aiNodes[0], 1);
  EXPECT_EQ(CountWarnings("unexisting visibility sector 'Hall'"), 1);
  memDeleteObject(pvsl);
  // The current world holds the only reference.
  const Ptr<CWorld> pwoKept(m_pwo);
  wldSetCurrentWorld(nullptr, FALSE);
  EXPECT_EQ(renGetVisibilityAge(), 0u);
  wldSetCurrentWorld(m_pwo, FALSE);
}

TEST_F(SectorListFixture, PolygonReferencesAreCheckedAgainstTheMesh) {
  CVisibilityMesh *pvm = NewMesh({"A", "B"});
  // Sector B holds mesh polygons 1 and 2.
  CStaticStackArray<VisPolyLocator> avpl;
  visGetSectorPolygonReferences(pvm->vm_cvsSectors[1], avpl);
  ASSERT_EQ(avpl.Count(), 2);
  EXPECT_EQ(avpl[1].vpl_iSector, 1);
  EXPECT_EQ(avpl[1].vpl_iPolygon, 1);
  CStaticStackArray<Vector3f> av;
  visGetPolygonPoints(pvm, avpl[1], av);
  ASSERT_EQ(av.Count(), 3);
  EXPECT_EQ(av[0], Vector3f(1, 0, 0));
  EXPECT_EQ(visGetSectorOfPolygon(*pvm, 2), &pvm->vm_cvsSectors[1]);
  // Dynamic only while it leads somewhere.
  EXPECT_FALSE(visIsDynamicPortal(pvm, avpl[0]));
  pvm->vm_avpPolygons[1].vp_iOtherPortal = 0;
  EXPECT_TRUE(visIsDynamicPortal(pvm, avpl[0]));
  EXPECT_FALSE(visIsDynamicPortal(pvm, avpl[1]));
  // References that do not fit answer nothing, each way once to the guard.
  dbgRearmCodeGuardSites();
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  const VisPolyLocator avplBad[] = {{5, 0}, {-1, 0}, {1, 7}, {0, -1}};
  for (const VisPolyLocator &vpl : avplBad) {
    av.PopAll();
    visGetPolygonPoints(pvm, vpl, av);
    EXPECT_EQ(av.Count(), 0);
    EXPECT_FALSE(visIsDynamicPortal(pvm, vpl));
  }
  visGetPolygonPoints(nullptr, avpl[0], av);
  EXPECT_EQ(av.Count(), 0);
  EXPECT_EQ(dbgGetCodeGuardReportCount() - ctReports, 3);
  EXPECT_TRUE(visGetSectorName(nullptr).IsEmpty());
  memDeleteObject(pvm);
}

}  // namespace
