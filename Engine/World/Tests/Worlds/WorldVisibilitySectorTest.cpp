// A world made before the sectors' polygon flags: a sector holder's
// visibility mesh stored with the old portal bits loads with its flags set
// and its polygons gathered from them.
#include "Engine/World/Tests/Worlds/WorldTestSupport.h"
#include "Engine/Model/Meshes/VisibilityMesh.h"
#include "Engine/Reflection/Declare/Declare.h"

namespace {

// An entity that owns a visibility mesh, stored with it as a sector holder's
// mesh data are.
class CWvsSectorHolderEntity : public CBaseEntity {
public:
  CVisibilityMesh *sh_pvmSectors = nullptr;
  ~CWvsSectorHolderEntity() override { obDeleteObject(sh_pvmSectors); }
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CWvsSectorHolderEntity>(); }
};

constexpr SDeclMember _admWvsSectorHolderEntity[] = {
  MD_MEMBER(CWvsSectorHolderEntity, sh_pvmSectors, mdByIndex(0)).Flags(MDF_OWNS),
};
constexpr SDeclRecord _adrWvsSectorHolder[] = {
  mdPointerType(0, "CVisibilityMesh*", "CVisibilityMesh"),
  mdStruct<CWvsSectorHolderEntity>("CWvsSectorHolderEntity").Base("CBaseEntity").Members(_admWvsSectorHolderEntity),
};

}  // namespace

MD_DECLARE_BLOCK("WorldTest", "VisibilitySectorHolder", _adrWvsSectorHolder);

TEST_F(WorldFixture, AWorldWithSectorsOfTheOldFormatLoadsWithTheirPolygonFlags) {
  CWorld *pwo = NewFileWorld();
  CWvsSectorHolderEntity *pen = new (mdTypeOf<CWvsSectorHolderEntity>()) CWvsSectorHolderEntity;
  pen->en_ulEntityID = 9;
  pen->sh_pvmSectors = memNewObject<CVisibilityMesh>();
  CVisibilitySector &vs = pen->sh_pvmSectors->vm_cvsSectors.Push();
  vs.vs_idName = IDENT("Hall");
  const BOOL abPortals[] = {TRUE, FALSE, TRUE};
  vs.vs_baOLD.SetCount(3);
  for (INDEX i = 0; i < 3; i++) {
    vs.vs_baOLD.Set(i, abPortals[i]);
    for (const Vector3f &v : {Vector3f(0, 0, (FLOAT)i), Vector3f(1, 0, (FLOAT)i), Vector3f(0, 1, (FLOAT)i)}) {
      vs.vs_avPoints.Push(v);
    }
    vs.vs_actPolygons.Push(3);
  }
  pwo->wo_cenEntities.Add(pen);

  // Written as the version before the flags wrote it.
  CDataType *pdtSector = mdTypeOf<CVisibilitySector>();
  const SLONG slOwnFormat = pdtSector->dt_slFormat;
  ASSERT_EQ(slOwnFormat, 3);
  pdtSector->dt_slFormat = 2;
  const std::string strWorld = wldtWriteToMemory(pwo);
  pdtSector->dt_slFormat = slOwnFormat;
  ASSERT_FALSE(strWorld.empty());
  ASSERT_EQ(wldtWriteFile("Temp/Worlds/OldSectors.wld", strWorld), "");
  DeleteFileOf(pwo);

  CLogLines ll(LL_ERROR | LL_WARNING);
  Ptr<CResource> pres;
  CWorld *pwoRead = wldtObtainWorld("Temp/Worlds/OldSectors.wld", pres);
  ASSERT_NE(pwoRead, nullptr);
  EXPECT_TRUE(ll.Lines().empty()) << ll.Lines()[0];
  ASSERT_EQ(pwoRead->wo_cenEntities.Count(), 1);
  CWvsSectorHolderEntity *penRead = dynamic_cast<CWvsSectorHolderEntity *>(pwoRead->wo_cenEntities[0]);
  ASSERT_NE(penRead, nullptr);
  ASSERT_NE(penRead->sh_pvmSectors, nullptr);
  ASSERT_EQ(penRead->sh_pvmSectors->vm_cvsSectors.Count(), 1);
  const CVisibilitySector &vsRead = penRead->sh_pvmSectors->vm_cvsSectors[0];
  ASSERT_EQ(vsRead.vs_aulPolygonFlags.Count(), 3);
  EXPECT_EQ(vsRead.vs_aulPolygonFlags[0], 7u);
  EXPECT_EQ(vsRead.vs_aulPolygonFlags[1], 6u);
  EXPECT_EQ(vsRead.vs_aulPolygonFlags[2], 7u);
  EXPECT_EQ(vsRead.vs_baOLD.Count(), 0);
  EXPECT_EQ(vsRead.vs_baOLD.ba_aulBits.Count(), 0);
  // The mesh gathered its polygons with the flags: each takes part in the view pass.
  ASSERT_EQ(penRead->sh_pvmSectors->GetPolygonCount(), 3);
  for (INDEX i = 0; i < 3; i++) EXPECT_NE(penRead->sh_pvmSectors->vm_avpPolygons[i].vp_ulFlags & VPF_OCCLUDER, 0u) << i;
}
