// A collision domain with its grid from outside bytes, as a world or saved
// game holds it: read through the metadata reader (the domain's post-read
// checks the lists and the grid), then hulls are added, moved, queried near
// boxes and removed, and the grid must stay sound throughout.

#include "Engine/Graphics/Texture/Fuzz/TextureFuzzing.h"
#include "Engine/Files/Fuzz/FuzzFiles.h"
#include "Engine/Physics/Domains/CollisionDomain.h"
#include "Engine/Physics/Collision/CollisionGrid.h"
#include "Engine/Physics/Hulls/Hull.h"
#include "Engine/World/Aspects/AspectTreeCheck.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Declare/Declare.h"

namespace {

// A box around its position.
class CPhyFuzzHull : public CHull {
public:
  Vector3f fh_vHalfSize = Vector3f(1, 1, 1);
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CPhyFuzzHull>(); }
  void GetAbsoluteBox(Box3f &box) const override {
    box = Box3f(as_qvAbsPlacement.v - fh_vHalfSize, as_qvAbsPlacement.v + fh_vHalfSize);
  }
  BOOL TestRay(CCollisionRayCaster &) override { return FALSE; }
  void RenderDebug(void) override {}
};

// The file's root: the domain and the hulls it lists, which it owns.
class CPhyFuzzDomainFile : public CObject {
public:
  CCollisionDomain *fdf_pcdDomain = nullptr;
  CDynamicContainer<CHull, true> fdf_chuHulls;
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CPhyFuzzDomainFile>(); }
  ~CPhyFuzzDomainFile() override {
    // The domain lets go of the hulls first.
    obDeleteObject(fdf_pcdDomain);
  }
};

constexpr SDeclMember _admPhyFuzzHull[] = {
  MD_MEMBER(CPhyFuzzHull, fh_vHalfSize, "Vector3f"),
};
constexpr SDeclMember _admPhyFuzzDomainFile[] = {
  MD_MEMBER(CPhyFuzzDomainFile, fdf_pcdDomain, "CCollisionDomain*").Flags(MDF_OWNS),
  MD_MEMBER(CPhyFuzzDomainFile, fdf_chuHulls, "CDynamicContainer<CHull>").Flags(MDF_OWNS),
};
constexpr SDeclRecord _adrPhysicsFuzz[] = {
  mdStruct<CPhyFuzzHull>("CPhyFuzzHull").Base("CHull").Members(_admPhyFuzzHull),
  mdStruct<CPhyFuzzDomainFile>("CPhyFuzzDomainFile").Base("CObject").Members(_admPhyFuzzDomainFile),
};
MD_DECLARE_BLOCK("PhysicsFuzz", "Types", _adrPhysicsFuzz);

void PhyFuzzStart(void) {
  texFuzzStart();
  if (modFindModule("PhysicsFuzz") == nullptr) mdDeclareModule("PhysicsFuzz");
}

CPhyFuzzHull *NewHull(CPhyFuzzDomainFile &fdf, const Vector3f &v, const Vector3f &vHalf) {
  CPhyFuzzHull *phu = new (mdTypeOf<CPhyFuzzHull>()) CPhyFuzzHull;
  phu->fh_vHalfSize = vHalf;
  phu->as_qvRelPlacement = phu->as_qvAbsPlacement = QuatVect(Quaternion::Identity(), v);
  fdf.fdf_chuHulls.Add(phu);
  return phu;
}

// The bytes of an object as the metadata writer saves it.
std::string WrittenBytes(CDataType *pdt, void *pvObject) {
  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream();
  mdWriteMetaDataFile_t(ec, strm, pdt, pvObject);
  FUZZ_CHECK(!ec.HasException());
  return fuzzStreamBytes(strm);
}

// The seeds: a domain with hulls of every grid level, some awake.
std::string SeedBytes(INDEX ctHulls, BOOL bDamage) {
  CPhyFuzzDomainFile *pfdf = new (mdTypeOf<CPhyFuzzDomainFile>()) CPhyFuzzDomainFile;
  pfdf->fdf_pcdDomain = new (mdTypeOf<CCollisionDomain>()) CCollisionDomain;
  CCollisionDomain &cd = *pfdf->fdf_pcdDomain;
  cd.cd_pcgCollisionGrid->Setup(8, 256.0f);
  for (INDEX i = 0; i < ctHulls; i++) {
    CPhyFuzzHull *phu = NewHull(*pfdf, Vector3f(i * 13.0f - 100.0f, 0, i * 7.0f - 60.0f),
                                Vector3f(0.25f + i * 0.5f, 1, 0.25f + (i % 3)));
    cd.AddHull(phu);
    if (i % 2) cd.AddActiveHull(phu);
  }
  if (bDamage) cd.cd_pcgCollisionGrid->cgd_agndNodes[0].gnd_aiChild[3] = 40;
  std::string str = WrittenBytes(mdTypeOf<CPhyFuzzDomainFile>(), pfdf);
  obDeleteObject(pfdf);
  return str;
}

// Every listed hull knows its position, and the grid holds together.
void CheckDomain(const CCollisionDomain &cd) {
  for (INDEX i = 0; i < cd.cd_chuHulls.Count(); i++) FUZZ_CHECK(cd.cd_chuHulls[i]->hu_iInDomain == i);
  CString strReason;
  if (cd.cd_pcgCollisionGrid != nullptr) FUZZ_CHECK(cd.cd_pcgCollisionGrid->IsConsistent(strReason));
}

// Small numbers from the input, round and round.
struct SFuzzDice {
  const uint8_t *fd_pub;
  size_t fd_ct;
  size_t fd_i = 0;
  UBYTE Byte(void) { return fd_ct == 0 ? 0 : fd_pub[fd_i++ % fd_ct]; }
  FLOAT Coordinate(void) { return ((FLOAT)Byte() - 128.0f) * 3.0f; }
  FLOAT Size(void) { return (FLOAT)(Byte() % 64) * 0.5f; }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  if (fuzzSeedFolder() == nullptr) return 0;
  PhyFuzzStart();
  fuzzWriteSeed("CollisionDomainFuzz", "empty", SeedBytes(0, FALSE));
  fuzzWriteSeed("CollisionDomainFuzz", "hulls", SeedBytes(12, FALSE));
  fuzzWriteSeed("CollisionDomainFuzz", "damaged", SeedBytes(6, TRUE));
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctBytes) {
  PhyFuzzStart();
  CPhyFuzzDomainFile *pfdf = texFuzzReadObject<CPhyFuzzDomainFile>(pubData, ctBytes);
  if (pfdf == nullptr) return 0;
  // The aspect links come from the file too; the world repairs them before
  // use, and so does this.
  CStaticStackArray<CAspect *> apas;
  for (INDEX i = 0; i < pfdf->fdf_chuHulls.Count(); i++) {
    if (pfdf->fdf_chuHulls[i] != nullptr) apas.Push(pfdf->fdf_chuHulls[i]);
  }
  asRepairAspectTrees(apas);
  if (pfdf->fdf_pcdDomain == nullptr) {
    obDeleteObject(pfdf);
    return 0;
  }
  CCollisionDomain &cd = *pfdf->fdf_pcdDomain;
  CheckDomain(cd);
  // What the world then does with it.
  SFuzzDice fd{pubData, ctBytes};
  CDynamicContainer<CHull> chuNear;
  CBitArray baVisited;
  for (INDEX iOp = 0; iOp < 48; iOp++) {
    const UBYTE ubOp = fd.Byte() % 5;
    CHull *phu = cd.cd_chuHulls.Count() > 0 ? cd.cd_chuHulls[fd.Byte() % cd.cd_chuHulls.Count()] : nullptr;
    if (ubOp == 0 || phu == nullptr) {
      cd.AddHull(NewHull(*pfdf, Vector3f(fd.Coordinate(), 0, fd.Coordinate()), Vector3f(fd.Size(), 1, fd.Size())));
    } else if (ubOp == 1) {
      const QuatVect qvOld = phu->as_qvAbsPlacement;
      phu->as_qvRelPlacement = phu->as_qvAbsPlacement =
        QuatVect(Quaternion::Identity(), Vector3f(fd.Coordinate(), 0, fd.Coordinate()));
      cd.OnHullMoved(phu, qvOld, phu->as_qvAbsPlacement);
    } else if (ubOp == 2) {
      const FLOAT fx = fd.Coordinate(), fz = fd.Coordinate();
      chuNear.PopAll();
      GetCollisionHullsNearBox(cd.cd_pcgCollisionGrid, (fd.Byte() & 1) ? &baVisited : nullptr, chuNear,
                               Box3f(fx, -1, fz, fx + fd.Size() * 8.0f, 1, fz + fd.Size() * 8.0f));
      FUZZ_CHECK(baVisited.CountSet() == 0);
    } else if (ubOp == 3) {
      cd.RemoveHull(phu);
    } else {
      if (fd.Byte() & 1) cd.AddActiveHull(phu); else cd.RemoveActiveHull(phu);
    }
  }
  CheckDomain(cd);
  obDeleteObject(pfdf);
  return 0;
}
