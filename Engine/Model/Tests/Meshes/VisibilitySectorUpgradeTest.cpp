// Visibility sectors of old data: stored before the polygon flags, their
// portal bits become flags when read (and the mesh's polygons take them);
// later data read as they were stored.
#include "Engine/Model/Fuzz/VisibilitySectorFuzzing.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Tests/DamagedBytes.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Reflection/Types/TypeCheck.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include <gtest/gtest.h>

namespace {

// The sector type's format while written as older data, put back after.
class CVsuStoredFormat {
public:
  // The type's own format is saved before the body overwrites it. The type record is shared by the
  // whole program, so the change affects every sector written or read while this object lives.
  explicit CVsuStoredFormat(SLONG slFormat) : sf_slOwn(mdTypeOf<CVisibilitySector>()->dt_slFormat) {
    mdTypeOf<CVisibilitySector>()->dt_slFormat = slFormat;
  }
  ~CVsuStoredFormat() { mdTypeOf<CVisibilitySector>()->dt_slFormat = sf_slOwn; }

private:
  const SLONG sf_slOwn;
};

// A mesh of one sector with a triangle per bit, written with the sector at
// the format and read back (owned by the caller; null on failure).
CVisibilityMesh *VsuReadBack(SLONG slFormat, const std::vector<BOOL> &abPortals, const std::vector<ULONG> &aulFlags) {
  CVisibilityMesh *pvm = memNewObject<CVisibilityMesh>();
  CVisibilitySector &vs = pvm->vm_cvsSectors.Push();
  vs.vs_idName = IDENT("Hall");
  vs.vs_baOLD.SetCount((INDEX)abPortals.size());
  for (size_t i = 0; i < abPortals.size(); i++) {
    vs.vs_baOLD.Set((INDEX)i, abPortals[i]);
    // Each bit gets one triangle, with its three points in the plane z = i, so no two polygons
    // coincide.
    vs.vs_avPoints.Push(Vector3f(0, 0, (FLOAT)i));
    vs.vs_avPoints.Push(Vector3f(1, 0, (FLOAT)i));
    vs.vs_avPoints.Push(Vector3f(0, 1, (FLOAT)i));
    // The entry is the number of points in the polygon, so three points have to be pushed for each
    // entry.
    vs.vs_actPolygons.Push(3);
  }
  for (ULONG ul : aulFlags) vs.vs_aulPolygonFlags.Push(ul);
  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream();
  {
    // The block ends right after the writing. The reading below has to run with the type's own
    // format again, because a sector counts as old when its stored format is lower than that.
    CVsuStoredFormat sf(slFormat);
    mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CVisibilityMesh>(), pvm);
  }
  // The source is deleted before the errors are looked at, so the early returns do not leak it.
  obDeleteObject(pvm);
  EXPECT_FALSE(ec.HasException()) << ec.GetText();
  if (ec.HasException()) return nullptr;
  // Writing leaves the stream at its end, so it is set back before it is read.
  strm.SetPos_t(ec, 0);
  const CMetaPointer mp = mdReadMetaDataFile_t(ec, strm);
  EXPECT_FALSE(ec.HasException()) << ec.GetText();
  // The file says what type its object has, so the type is checked before the cast below relies on
  // it.
  if (ec.HasException() || !mdIsDerivedFrom(mp.mp_pdtDataType, mdTypeOf<CVisibilityMesh>())) return nullptr;
  return static_cast<CVisibilityMesh *>(mp.mp_pvObject);
}

std::vector<ULONG> VsuFlagsOf(const CVisibilitySector &vs) {
  return std::vector<ULONG>(vs.vs_aulPolygonFlags.sa_pItems, vs.vs_aulPolygonFlags.sa_pItems + vs.vs_aulPolygonFlags.Count());
}

}  // namespace

TEST(VisibilitySectorUpgrade, OldPortalBitsBecomePolygonFlagsWhenRead) {
  rttDeclareCore("Engine");
  mdUpdateDataTypes();
  // The cases depend on this number: 0 and 2 are older than the current format, 3 is equal to it.
  ASSERT_EQ(mdTypeOf<CVisibilitySector>()->dt_slFormat, 3);
  // A set portal bit becomes 7 and a clear one 6, so the bits 1, 0, 1 are read as 7, 6, 7 and the
  // old bits are dropped. The row of current data has flags that no upgrade would give, 1, 2 and
  // 16, so an unwanted conversion would be noticed, and it keeps its three bits.
  const struct {
    const char *strName;
    SLONG slFormat;
    std::vector<BOOL> abPortals;
    std::vector<ULONG> aulFlagsWritten;
    std::vector<ULONG> aulFlagsRead;
    INDEX ctBitsRead;
  } acs[] = {
    {"old", 2, {1, 0, 1}, {}, {7, 6, 7}, 0},
    {"oldest", 0, {0, 1}, {}, {6, 7}, 0},
    {"old without bits", 2, {}, {}, {}, 0},
    {"current", 3, {1, 0, 1}, {1, 2, 16}, {1, 2, 16}, 3},
  };
  for (const auto &cs : acs) {
    SCOPED_TRACE(cs.strName);
    CVisibilityMesh *pvm = VsuReadBack(cs.slFormat, cs.abPortals, cs.aulFlagsWritten);
    ASSERT_NE(pvm, nullptr);
    ASSERT_EQ(pvm->vm_cvsSectors.Count(), 1);
    const CVisibilitySector &vs = pvm->vm_cvsSectors[0];
    EXPECT_EQ(VsuFlagsOf(vs), cs.aulFlagsRead);
    EXPECT_EQ(vs.vs_baOLD.Count(), cs.ctBitsRead);
    if (cs.ctBitsRead == 0) {
      EXPECT_EQ(vs.vs_baOLD.ba_aulBits.Count(), 0);
      // The array is not just emptied but back without storage, so an upgraded sector does not
      // hold on to memory for its old bits.
      EXPECT_EQ(vs.vs_baOLD.ba_aulBits.sa_ctCapacity, 0);
      EXPECT_EQ(vs.vs_baOLD.ba_aulBits.sa_ctAllocationStep, 16);
    } else {
      for (INDEX i = 0; i < cs.ctBitsRead; i++) EXPECT_EQ(vs.vs_baOLD.IsSet(i), cs.abPortals[i]) << i;
    }
    // The mesh's polygons were gathered from the upgraded flags.
    ASSERT_EQ(pvm->GetPolygonCount(), (INDEX)cs.abPortals.size());
    for (INDEX i = 0; i < pvm->GetPolygonCount(); i++) {
      // Either sector flag makes the mesh's polygon an occluder. In the current row 16 has neither
      // bit, which gives the case where the polygon is expected to stay without the flag.
      const ULONG ulExpected = (cs.aulFlagsRead[i] & (VSPF_OCCLUDER | VSPF_PORTAL)) != 0 ? (ULONG)VPF_OCCLUDER : 0u;
      EXPECT_EQ(pvm->vm_avpPolygons[i].vp_ulFlags & VPF_OCCLUDER, ulExpected) << i;
    }
    obDeleteObject(pvm);
  }
  // Outside a read a sector is current data: its post-read keeps it.
  CVisibilitySector vs;
  // The sector is at no time stored or read here. With two bits and no flags it looks like old
  // data, yet nothing may be converted.
  vs.vs_baOLD.SetCount(2);
  vs.mdPostRead();
  EXPECT_EQ(vs.vs_baOLD.Count(), 2);
  EXPECT_EQ(vs.vs_aulPolygonFlags.Count(), 0);
}

TEST(VisibilitySectorUpgrade, StoredBitCountsBeyondTheirWordsTakeTheWordsOnly) {
  // The stored count is bounded by the words that are there. Three bits of 0x5 give 7, 6, 7; a
  // count of 0 or -5 gives nothing in spite of a full word; 2 without words gives nothing; and the
  // largest count with one word gives 32 flags.
  const struct {
    SLONG slCount;
    std::vector<ULONG> aulWords;
    std::vector<ULONG> aulFlags;
  } acs[] = {
    {3, {0x5}, {7, 6, 7}},
    {0, {0xFFFFFFFFu}, {}},
    {-5, {0xFFFFFFFFu}, {}},
    {2, {}, {}},
    {0x7FFFFFFF, {0x1}, std::vector<ULONG>(32, 6)},
  };
  for (const auto &cs : acs) {
    const std::string str = visFuzzStoredBits(cs.slCount, cs.aulWords);
    std::vector<ULONG> aulExpected = cs.aulFlags;
    // The table fills all 32 flags with 6, but the word 0x1 has its lowest bit set, so the first
    // flag is 7.
    if (cs.slCount == 0x7FFFFFFF) aulExpected[0] = 7;
    EXPECT_EQ(visFuzzUpgradeSector((const uint8_t *)str.data(), str.size()), aulExpected) << cs.slCount;
  }
  // Damaged arrays keep every property the entry point checks.
  CDamagedBytes db;
  const std::vector<std::string> astrSeeds = visFuzzSectorSeeds();
  for (INDEX iRound = 0; iRound < 300; iRound++) {
    // The seeds take turns, and the round number goes into the copy. The result is not compared,
    // since damaged data has no expected flags.
    const std::string str = db.Copy(astrSeeds[iRound % astrSeeds.size()], iRound);
    visFuzzUpgradeSector((const uint8_t *)str.data(), str.size());
  }
  // No data at all is valid input too and gives no flags.
  EXPECT_EQ(visFuzzUpgradeSector(nullptr, 0).size(), 0u);
}
