// The game's custom model data: new data names no schemes, all five
// schemes come back from a file, and the data lets go of what it names.
#include "Engine/Model/Tests/AnimTestSupport.h"
#include "Engine/Model/Tests/Resources/ModelFileSupport.h"
#include "Engine/Model/Resources/Schemes/CustomModelData.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Reflection/Values/ValueOperations.h"

namespace {

// Makes the custom model data through reflection, then fills it with five schemes and sends it
// through a write and a read. The first test expects a fresh object to have five null scheme
// pointers and the base class to yield no object. The second counts references around an inner
// block: the data lives as long as the Ptr in that block, so the counts read after it show whether
// the data gave back what it took.
class CustomModelData : public CAnimTestFixture {};

}  // namespace

TEST_F(CustomModelData, NewDataNamesNoSchemeAndOnlyItsKindIsMade) {
  CMetaPointer mp;
  mdCreateObjectOfType(mp, mdTypeOf<CJorrCustomModelData>());
  ASSERT_NE(mp.mp_pvObject, nullptr);
  // mp carries a plain pointer, so the Ptr takes the counted reference that releases the object
  // when the test ends.
  Ptr<CJorrCustomModelData> pcmd = static_cast<CJorrCustomModelData *>(mp.mp_pvObject);
  EXPECT_EQ(pcmd->jcmd_ppsParticleScheme.Get(), nullptr);
  EXPECT_EQ(pcmd->jcmd_pssSoundScheme.Get(), nullptr);
  EXPECT_EQ(pcmd->jcmd_pasAnimationScheme.Get(), nullptr);
  EXPECT_EQ(pcmd->jcmd_pmasMovingAnimationScheme.Get(), nullptr);
  EXPECT_EQ(pcmd->jcmd_pdsDecalScheme.Get(), nullptr);
  EXPECT_TRUE(mdIsDerivedFrom(mp.mp_pdtDataType, mdTypeOf<CBaseModelScheme>()));
  // The base is abstract: the reflection makes none of it.
  CMetaPointer mpBase;
  mdCreateObjectOfType(mpBase, mdTypeOf<CBaseModelScheme>());
  EXPECT_EQ(mpBase.mp_pvObject, nullptr);
}

TEST_F(CustomModelData, AllFiveSchemesReadBackAndAreReleasedWithTheData) {
  Ptr<CParticleScheme> pasParticles = new (mdTypeOf<CParticleScheme>()) CParticleScheme;
  pasParticles->ps_apfxisPFX.Push().pfxis_idName = IDENT("Dust");
  Ptr<CSoundScheme> pssSounds = sndNewSoundScheme();
  pssSounds->ss_apsisSounds.Push().sis_idName = IDENT("Creak");
  Ptr<CAnimationScheme> pas = mdlNewAnimationScheme();
  pas->as_aaisAnims.Push().ais_idName = IDENT("Open");
  Ptr<CMovingAnimationScheme> pmas = mdlNewMovingAnimationScheme();
  Ptr<CDecalScheme> pds = new (mdTypeOf<CDecalScheme>()) CDecalScheme;
  // Kept as a plain pointer so that it adds no reference; pcmdHeld below is the one that decides
  // when the data goes.
  CJorrCustomModelData *pcmd = mdlNewCustomModelData();
  {
    Ptr<CJorrCustomModelData> pcmdHeld = pcmd;
    pcmd->jcmd_ppsParticleScheme = pasParticles;
    pcmd->jcmd_pssSoundScheme = pssSounds;
    pcmd->jcmd_pasAnimationScheme = pas;
    pcmd->jcmd_pmasMovingAnimationScheme = pmas;
    pcmd->jcmd_pdsDecalScheme = pds;
    // Two references: the local Ptr and the member just assigned. The same sum holds for the
    // particle scheme.
    EXPECT_EQ(pds->so_ctReferences, 2);
    EXPECT_EQ(pasParticles->so_ctReferences, 2);

    // Reading builds a second object with schemes of its own, so it leaves the counts of the
    // schemes above alone.
    Ptr<CJorrCustomModelData> pcmdRead =
      mftReadObject<CJorrCustomModelData>(mftWrite(mdTypeOf<CJorrCustomModelData>(), pcmd));
    ASSERT_NE(pcmdRead.Get(), nullptr);
    ASSERT_NE(pcmdRead->jcmd_ppsParticleScheme.Get(), nullptr);
    EXPECT_EQ(pcmdRead->jcmd_ppsParticleScheme->mdGetDataType(), mdTypeOf<CParticleScheme>());
    ASSERT_EQ(pcmdRead->jcmd_ppsParticleScheme->ps_apfxisPFX.Count(), 1);
    EXPECT_EQ(pcmdRead->jcmd_ppsParticleScheme->ps_apfxisPFX[0].pfxis_idName, IDENT("Dust"));
    ASSERT_NE(pcmdRead->jcmd_pssSoundScheme.Get(), nullptr);
    ASSERT_EQ(pcmdRead->jcmd_pssSoundScheme->ss_apsisSounds.Count(), 1);
    EXPECT_EQ(pcmdRead->jcmd_pssSoundScheme->ss_apsisSounds[0].sis_idName, IDENT("Creak"));
    ASSERT_NE(pcmdRead->jcmd_pasAnimationScheme.Get(), nullptr);
    EXPECT_EQ(pcmdRead->jcmd_pasAnimationScheme->as_aaisAnims[0].ais_idName, IDENT("Open"));
    // These two schemes were written without entries, so their presence is all there is to
    // compare.
    EXPECT_NE(pcmdRead->jcmd_pmasMovingAnimationScheme.Get(), nullptr);
    EXPECT_NE(pcmdRead->jcmd_pdsDecalScheme.Get(), nullptr);
  }
  // The data went with its last reference and took its references along.
  EXPECT_EQ(pasParticles->so_ctReferences, 1);
  // Back from 2 to 1, the local Ptr alone. A count still at 2 would mean that the member's
  // reference was not given back.
  EXPECT_EQ(pssSounds->so_ctReferences, 1);
  EXPECT_EQ(pas->so_ctReferences, 1);
  EXPECT_EQ(pmas->so_ctReferences, 1);
  EXPECT_EQ(pds->so_ctReferences, 1);
}
