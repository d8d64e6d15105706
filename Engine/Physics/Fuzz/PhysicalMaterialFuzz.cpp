// A physical material from outside bytes, as a level's ".mat" file or a hull
// template holds it: read through the metadata reader (the game's material
// included, which derives from it), then used as a contact and a walker use
// it. The derived cosines must follow the slopes read, whatever the file
// stored for them. The same bytes also make a table of collision categories
// (names, declared defaults and pairs, derived categories), whose side flags
// are then looked up for every pair.

#include "Engine/Graphics/Texture/Fuzz/TextureFuzzing.h"
#include "Engine/Files/Fuzz/FuzzFiles.h"
#include "Engine/Physics/Materials/MaterialAttributes.h"
#include "Engine/Physics/Hulls/CollisionCategory.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void PmfStart(void) {
  texFuzzStart();
  mdDeclareModuleBlocks("BrovikVimo_Project");
}

// Equal, or both not a number.
bool SameValue(FLOAT fA, FLOAT fB) { return std::memcmp(&fA, &fB, sizeof(FLOAT)) == 0 || (fA != fA && fB != fB); }

// A material of the named type with a steep climb slope and a stale cosine.
std::string PmfSeed(const char *strType, FLOAT fSlope) {
  CDataType *pdt = mdFindDataTypeByName(strType);
  FUZZ_CHECK(pdt != nullptr);
  CExceptionContext ec;
  CMetaPointer mp;
  mdCreateObject_t(mp, ec, pdt);
  FUZZ_CHECK(!ec.HasException() && mp.mp_pvObject != nullptr);
  Ptr<CMaterialAttributes> pma = static_cast<CMaterialAttributes *>(mp.mp_pvObject);
  pma->ma_fClimbSlope = fSlope;
  pma->ma_fFriction = 0.9f;
  CStream strm;
  strm.CreateMemoryStream();
  mdWriteMetaDataFile_t(ec, strm, pdt, pma.Get());
  FUZZ_CHECK(!ec.HasException());
  return fuzzStreamBytes(strm);
}

// Categories of a few names of the fuzzer's own (the program's table only
// grows, so the names are bounded), declared as the input's bytes say,
// four bytes at a time: an operation, two categories and flags.
void PmfCategoryTable(const uint8_t *pubData, size_t ctBytes) {
  constexpr INDEX ctNames = 12;
  CCollisionCategory aca[ctNames + 1];
  for (INDEX i = 0; i < ctNames; i++) aca[i] = CCollisionCategory(("pmf_category_" + std::to_string(i)).c_str());
  // And one never resolved.
  for (size_t i = 0; i + 3 < ctBytes && i < 96; i += 4) {
    const CCollisionCategory &caA = aca[pubData[i + 1] % (ctNames + 1)];
    const CCollisionCategory &caB = aca[pubData[i + 2] % (ctNames + 1)];
    const ULONG ulFlags = pubData[i + 3] & 0x1F;
    switch (pubData[i] % 3) {
      case 0: CCollisionCategory::SetDefaultRelation(caA, ulFlags); break;
      case 1: CCollisionCategory::SetRelation(caA, caB, ulFlags); break;
      default: CCollisionCategory::CopyRelations(caA, caB); break;
    }
  }
  for (const CCollisionCategory &caA : aca) {
    for (const CCollisionCategory &caB : aca) {
      const SCategoryRelations cr = CCollisionCategory::GetRelations(caA, caB);
      const SCategoryRelations crBack = CCollisionCategory::GetRelations(caB, caA);
      FUZZ_CHECK(cr.cr_ulAToB == crBack.cr_ulBToA && cr.cr_ulBToA == crBack.cr_ulAToB);
      // A side's flags come from a declaration (registered) or are 0.
      FUZZ_CHECK(cr.cr_ulAToB == 0 || (cr.cr_ulAToB & HCF_REGISTERED));
      if (!caA.IsResolved()) FUZZ_CHECK(cr.cr_ulAToB == 0);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  if (fuzzSeedFolder() == nullptr) return 0;
  PmfStart();
  fuzzWriteSeed("PhysicalMaterialFuzz", "attributes", PmfSeed("CMaterialAttributes", 60.0f));
  fuzzWriteSeed("PhysicalMaterialFuzz", "game", PmfSeed("CJorrMaterial", 30.0f));
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctBytes) {
  PmfStart();
  PmfCategoryTable(pubData, ctBytes);
  Ptr<CMaterialAttributes> pma = texFuzzReadObject<CMaterialAttributes>(pubData, ctBytes);
  if (pma.Get() == nullptr) return 0;
  FUZZ_CHECK(SameValue(pma->ma_fClimbSlopeCos, phySlopeCos(pma->ma_fClimbSlope)));
  // A contact of the material with itself, with the default material and
  // with a side that has none.
  CMaterialAttributes *pmaDefault = phyGetDefaultMaterial();
  for (CMaterialAttributes *pmaOther : {pma.Get(), pmaDefault, (CMaterialAttributes *)nullptr}) {
    const FLOAT fFriction = phyContactFriction(pma.Get(), nullptr, pmaOther, nullptr);
    const FLOAT fRolling = phyContactRollingFriction(pma.Get(), nullptr, pmaOther, nullptr);
    const FLOAT fBounce = phyContactBounce(pmaOther, nullptr, pma.Get(), nullptr);
    // Sides of moderate values give a number.
    for (const FLOAT f : {fFriction, fRolling, fBounce}) {
      if (std::fabs(pma->ma_fFriction) < 1e18f && std::fabs(pma->ma_fRollingFriction) < 1e18f &&
          std::fabs(pma->ma_fBounce) < 1e18f) {
        FUZZ_CHECK(!std::isnan(f));
      }
    }
  }
  // An edit derives the cosine again.
  pma->ma_fClimbSlope = 60.0f;
  mdApplyOperation(DTO_POSTCHANGE, pma->mdGetDataType(), pma.Get(), DTOB(DTO_POSTCHANGE), 0);
  FUZZ_CHECK(std::fabs(pma->ma_fClimbSlopeCos - 0.5f) < 1e-6f);
  fuzzForgetFiles();
  return 0;
}
