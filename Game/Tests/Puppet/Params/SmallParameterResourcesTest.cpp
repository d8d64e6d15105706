// The small parameter resources: the player's global parameters, the
// rendering parameters of two first-episode effects and the puzzle board's
// skin. Each is made by type name with its defaults, shows its members by
// their display names, reads back from a file and lets go of what it holds.

#include "Game/Tests/Support/GameTypesFixture.h"
#include "Game/Project/GlobalParams/GlobalParamsRecords.h"
#include "Game/Effects/FirstEpisodeRenderables.h"
#include "Game/Moreland/MorelandSkin.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Types/DataTypeRecords.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Resources are made here in two ways, by type name through CreateByName or with new on their
// type, and either way end up in a Ptr that counts a reference. ReadBack sends one through a
// memory stream and returns a second, separate object, so the comparisons see what was stored and
// not the source. Beyond values, the tests look into the type descriptions for member names and
// into the reference counts for release. The fixture itself adds nothing to its base.
class SmallParameterResources : public GameTypesFixture {};

// Made by its type name, as a resource file makes it.
template<class T> Ptr<T> CreateByName(const char *strType) {
  CMetaPointer mp;
  CExceptionContext ec;
  mdCreateObject_t(mp, ec, mdFindDataTypeByName(strType));
  EXPECT_FALSE(ec.HasException()) << strType;
  // The cast below checks nothing at run time, so this comparison is what reports an object of
  // another type.
  EXPECT_EQ(mp.mp_pdtDataType, mdTypeOf<T>()) << strType;
  return Ptr<T>(static_cast<T *>(mp.mp_pvObject));
}

// Written to a file in memory and read back as a new resource.
template<class T> Ptr<T> ReadBack(T *pres) {
  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream();
  mdWriteMetaDataFile_t(ec, strm, mdTypeOf<T>(), pres);
  EXPECT_FALSE(ec.HasException()) << ec.GetText();
  // Writing leaves the position behind the last byte, so the stream must be wound back or the
  // reader would find nothing.
  strm.SetPos_t(ec, 0);
  CMetaPointer mp = mdReadMetaDataFile_t(ec, strm);
  EXPECT_FALSE(ec.HasException()) << ec.GetText();
  // An object of another type gives an empty Ptr, which the callers catch with their check for
  // null before they use it.
  if (mp.mp_pdtDataType != mdTypeOf<T>()) return Ptr<T>();
  return Ptr<T>(static_cast<T *>(mp.mp_pvObject));
}

}  // namespace

TEST_F(SmallParameterResources, EachShowsItsMembersInOrderByTheirDisplayNames) {
  struct SCase {
    const char *strType;
    // Pairs of member name and display name, in the order in which the type lists its members.
    std::vector<std::pair<const char *, const char *>> aMembers;
  };
  const SCase acases[] = {
    {"CGlobalPlayerParams",
     {{"gpp_fFOV", "Field of view (FOV)"},
      {"gpp_bAutoJumpSP", "Allow auto jump"},
      {"gpp_bAutoJumpDM", "Allow auto jump in deathmatch"}}},
    {"CVQ1RezaraduRenderingParams",
     {{"krp_petParticlesTexture", "Particle texture frames"},
      {"krp_pspParticlesMaterial", "Particle material"},
      {"krp_grRandomColorGradient", "Random color gradient"},
      {"krp_fParticleSizeMultiplier", "Particle size multiplier"}}},
    {"CVQ1PlayerAppearingRenderingParams",
     {{"parp_petParticlesTexture", "Particle texture frames"},
      {"parp_pspParticlesMaterial", "Particle material"},
      {"parp_fParticleSizeMultiplier", "Particle size multiplier"}}},
    {"CMorelandSkin",
     {{"bs_pmcBorder", "Border"},
      {"bs_pmcObject", "Object"},
      {"bs_pmcFloorTile", "Floor tile"},
      {"bs_pmcStorePlace", "Store place"}}},
  };
  for (const SCase &c : acases) {
    // Some checks below carry no message of their own; the trace adds the type name to their
    // failures.
    SCOPED_TRACE(c.strType);
    CDataType *pdt = mdFindDataTypeByName(c.strType);
    ASSERT_NE(pdt, nullptr);
    EXPECT_TRUE(mdIsDerivedFrom(pdt, mdFindDataTypeByName("CResource")));
    CDataType_Struct *pdts = static_cast<CDataType_Struct *>(pdt);
    // Must be a stopping check: the loop indexes aMembers by the type's own count, so an extra
    // member would run past the end of the expected list. It also means that a newly declared
    // member has to be added to the table.
    ASSERT_EQ(pdts->dtst_ctMembers, (INDEX)c.aMembers.size());
    for (INDEX i = 0; i < pdts->dtst_ctMembers; i++) {
      EXPECT_EQ(pdts->dtst_astmMembers[i].stm_idName, IDENT(c.aMembers[i].first)) << i;
      EXPECT_STREQ(strNonNull(pdts->dtst_astmMembers[i].stm_idDisplayName.GetName()), c.aMembers[i].second)
        << c.aMembers[i].first;
    }
  }
}

TEST_F(SmallParameterResources, NewResourcesTakeTheirDefaults) {
  Ptr<CGlobalPlayerParams> pgpp = CreateByName<CGlobalPlayerParams>("CGlobalPlayerParams");
  ASSERT_NE(pgpp.Get(), nullptr);
  EXPECT_EQ(pgpp->gpp_fFOV, 80.0f);
  EXPECT_TRUE(pgpp->gpp_bAutoJumpSP);
  EXPECT_FALSE(pgpp->gpp_bAutoJumpDM);

  Ptr<CVQ1RezaraduRenderingParams> pkrp = CreateByName<CVQ1RezaraduRenderingParams>("CVQ1RezaraduRenderingParams");
  ASSERT_NE(pkrp.Get(), nullptr);
  EXPECT_EQ(pkrp->krp_fParticleSizeMultiplier, 1.0f);
  EXPECT_EQ(pkrp->krp_pspParticlesMaterial.Get(), nullptr);
  // One white point at 0: white everywhere, also outside 0..1.
  ASSERT_EQ(pkrp->krp_grRandomColorGradient.grad_ackfColorKeyFrames.Count(), 1);
  // The points -1.0 and 2.0 lie outside the range of key positions, where the nearest key must
  // hold. With a single key the answer is the same white at each point.
  for (FLOAT fX : {-1.0f, 0.0f, 0.25f, 0.5f, 1.0f, 2.0f}) {
    EXPECT_EQ(pkrp->krp_grRandomColorGradient.GetColorAt(fX), 0xFFFFFFFFUL) << fX;
  }

  Ptr<CVQ1PlayerAppearingRenderingParams> pparp =
    CreateByName<CVQ1PlayerAppearingRenderingParams>("CVQ1PlayerAppearingRenderingParams");
  ASSERT_NE(pparp.Get(), nullptr);
  EXPECT_EQ(pparp->parp_fParticleSizeMultiplier, 1.0f);
  EXPECT_EQ(pparp->parp_pspParticlesMaterial.Get(), nullptr);

  // Both particle textures as an embedded texture is made.
  for (const CParticleEffectTexture *ppet : {&pkrp->krp_petParticlesTexture, &pparp->parp_petParticlesTexture}) {
    EXPECT_EQ(ppet->et_ptxTexture.Get(), nullptr);
    EXPECT_EQ(ppet->pet_ctXFrames, 1);
    EXPECT_EQ(ppet->pet_ctYFrames, 1);
    EXPECT_EQ(ppet->pet_fFramePeriod, 1.0f);
    EXPECT_TRUE(ppet->pet_bRndStartFrame);
  }

  Ptr<CMorelandSkin> pbs = CreateByName<CMorelandSkin>("CMorelandSkin");
  ASSERT_NE(pbs.Get(), nullptr);
  EXPECT_EQ(pbs->bs_pmcBorder.Get(), nullptr);
  EXPECT_EQ(pbs->bs_pmcObject.Get(), nullptr);
  EXPECT_EQ(pbs->bs_pmcFloorTile.Get(), nullptr);
  EXPECT_EQ(pbs->bs_pmcStorePlace.Get(), nullptr);
}

TEST_F(SmallParameterResources, StoredValuesReadBackFromAFile) {
  Ptr<CGlobalPlayerParams> pgpp = new (mdTypeOf<CGlobalPlayerParams>()) CGlobalPlayerParams;
  // The stored values differ from the defaults: 95.5 against 80, and both switches turned over. A
  // member that was not stored or not read would come back with its default and fail. The
  // fractions used in this test are exact in binary, so comparing for equality is sound.
  pgpp->gpp_fFOV = 95.5f;
  pgpp->gpp_bAutoJumpSP = FALSE;
  pgpp->gpp_bAutoJumpDM = TRUE;
  Ptr<CGlobalPlayerParams> pgppRead = ReadBack(pgpp.Get());
  ASSERT_NE(pgppRead.Get(), nullptr);
  EXPECT_EQ(pgppRead->gpp_fFOV, 95.5f);
  EXPECT_FALSE(pgppRead->gpp_bAutoJumpSP);
  EXPECT_TRUE(pgppRead->gpp_bAutoJumpDM);

  Ptr<CVQ1RezaraduRenderingParams> pkrp = new (mdTypeOf<CVQ1RezaraduRenderingParams>()) CVQ1RezaraduRenderingParams;
  pkrp->krp_fParticleSizeMultiplier = 2.5f;
  pkrp->krp_petParticlesTexture.pet_ctXFrames = 4;
  pkrp->krp_petParticlesTexture.pet_ctYFrames = 2;
  pkrp->krp_petParticlesTexture.pet_fFramePeriod = 0.125f;
  pkrp->krp_petParticlesTexture.pet_bRndStartFrame = FALSE;
  CColorKeyFrame ckfRed;
  ckfRed.ckf_fRatio = 1.0f;
  ckfRed.ckf_colColor = 0xFF0000FFUL;
  // The constructor already put a white key at 0, so this push makes the red one the second key,
  // at 1.
  pkrp->krp_grRandomColorGradient.grad_ackfColorKeyFrames.Push() = ckfRed;
  Ptr<CVQ1RezaraduRenderingParams> pkrpRead = ReadBack(pkrp.Get());
  ASSERT_NE(pkrpRead.Get(), nullptr);
  EXPECT_EQ(pkrpRead->krp_fParticleSizeMultiplier, 2.5f);
  EXPECT_EQ(pkrpRead->krp_petParticlesTexture.pet_ctXFrames, 4);
  EXPECT_EQ(pkrpRead->krp_petParticlesTexture.pet_ctYFrames, 2);
  EXPECT_EQ(pkrpRead->krp_petParticlesTexture.pet_fFramePeriod, 0.125f);
  EXPECT_FALSE(pkrpRead->krp_petParticlesTexture.pet_bRndStartFrame);
  // The object being read into starts with its own default key. Reading has to replace the list:
  // adding the two stored keys to that one would give 3.
  ASSERT_EQ(pkrpRead->krp_grRandomColorGradient.grad_ackfColorKeyFrames.Count(), 2);
  // At the position of a key the gradient gives that key's colour unmixed, so both ends can be
  // compared exactly.
  EXPECT_EQ(pkrpRead->krp_grRandomColorGradient.GetColorAt(1.0f), 0xFF0000FFUL);
  EXPECT_EQ(pkrpRead->krp_grRandomColorGradient.GetColorAt(0.0f), 0xFFFFFFFFUL);

  Ptr<CVQ1PlayerAppearingRenderingParams> pparp =
    new (mdTypeOf<CVQ1PlayerAppearingRenderingParams>()) CVQ1PlayerAppearingRenderingParams;
  pparp->parp_fParticleSizeMultiplier = 0.25f;
  // One changed frame count is enough here to show that the embedded texture is stored with its
  // owner.
  pparp->parp_petParticlesTexture.pet_ctXFrames = 8;
  Ptr<CVQ1PlayerAppearingRenderingParams> pparpRead = ReadBack(pparp.Get());
  ASSERT_NE(pparpRead.Get(), nullptr);
  EXPECT_EQ(pparpRead->parp_fParticleSizeMultiplier, 0.25f);
  EXPECT_EQ(pparpRead->parp_petParticlesTexture.pet_ctXFrames, 8);
}

TEST_F(SmallParameterResources, DestroyedResourcesReleaseWhatTheyHold) {
  // A skin without models goes without fault.
  { Ptr<CMorelandSkin> pbsEmpty = new (mdTypeOf<CMorelandSkin>()) CMorelandSkin; }

  Ptr<CModelConfiguration> apmc[4];
  // The loop variable is a reference, so the new objects land in the array. The array then holds
  // one reference to each until the test ends, which keeps them alive for the counts at the end.
  for (Ptr<CModelConfiguration> &pmc : apmc) pmc = new (mdTypeOf<CModelConfiguration>()) CModelConfiguration;
  Ptr<CShaderPreset> apsp[2];
  for (Ptr<CShaderPreset> &psp : apsp) psp = new (mdTypeOf<CShaderPreset>()) CShaderPreset;
  {
    Ptr<CMorelandSkin> pbs = new (mdTypeOf<CMorelandSkin>()) CMorelandSkin;
    // Each slot gets a model of its own. If one slot failed to let go, the count of that model
    // alone would stay too high.
    pbs->bs_pmcBorder = apmc[0];
    pbs->bs_pmcObject = apmc[1];
    pbs->bs_pmcFloorTile = apmc[2];
    pbs->bs_pmcStorePlace = apmc[3];
    Ptr<CVQ1RezaraduRenderingParams> pkrp = new (mdTypeOf<CVQ1RezaraduRenderingParams>()) CVQ1RezaraduRenderingParams;
    pkrp->krp_pspParticlesMaterial = apsp[0];
    Ptr<CVQ1PlayerAppearingRenderingParams> pparp =
      new (mdTypeOf<CVQ1PlayerAppearingRenderingParams>()) CVQ1PlayerAppearingRenderingParams;
    pparp->parp_pspParticlesMaterial = apsp[1];
    // One reference from the array and one from the resource make 2. This has to be seen inside
    // the block, while the resources live; otherwise the later 1 would prove nothing about
    // releasing.
    for (const Ptr<CModelConfiguration> &pmc : apmc) EXPECT_EQ(pmc->so_ctReferences, 2);
    for (const Ptr<CShaderPreset> &psp : apsp) EXPECT_EQ(psp->so_ctReferences, 2);
  }
  // The block's end destroyed the three resources. A count still at 2 would mean a reference was
  // kept.
  for (const Ptr<CModelConfiguration> &pmc : apmc) EXPECT_EQ(pmc->so_ctReferences, 1);
  for (const Ptr<CShaderPreset> &psp : apsp) EXPECT_EQ(psp->so_ctReferences, 1);
}
