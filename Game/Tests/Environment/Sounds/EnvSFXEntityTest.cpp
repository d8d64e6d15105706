// The environment sound box in a world: its sizes raised to their least,
// the environment it gives a listener inside it, its editor box, what it
// does with values it cannot use, hanging on a parent's part and coming
// back from a saved game.

#include "Game/Environment/Sounds/EnvSFXEntity.h"
#include "Game/Tests/WorldObjects/EntityCommandsSupport.h"
#include "Game/Support/ValueRepairs.h"
#include "Game/WorldObjects/StaticModels/StaticModelEntity.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/Sound/Sources/SoundEnvironment.h"
#include "Engine/Sound/Sources/SoundSyncList.h"
#include "Engine/Sound/Tests/RecordingSoundBackend.h"
#include "Engine/World/Properties/EntityClass.h"
#include "Engine/World/Properties/WorldProperties.h"
#include <limits>
#include <memory>

namespace {

// Adds a recording sound system to the entity fixture. The base is set up first because the sound
// system starts from its clock, Now(), and is torn down last.
class EnvSFX : public EntityCommandsFixture {
protected:
  std::unique_ptr<CRecordingSoundSystem> es_prss;
  CEntityClass *es_pecBox = nullptr;

  void SetUp(void) override {
    EntityCommandsFixture::SetUp();
    es_prss = std::make_unique<CRecordingSoundSystem>(Now());
    es_pecBox = RegisterClass("CEnvSFXEntity", "CEnvSFXProperties", 0x19006);
  }
  void TearDown(void) override {
    // Clears the reports of repaired values, so that those made by one test do not carry over into
    // the next.
    gmForgetValueRepairReports();
    es_prss.reset();
    EntityCommandsFixture::TearDown();
  }

  // Properties of a box of that environment and those sizes at (10, 0, 0).
  CEnvSFXProperties *NewProperties(SfxEnvironment eEnv, const Vector3f &vSize) {
    CEnvSFXProperties *pesp = static_cast<CEnvSFXProperties *>(es_pecBox->CreateProperties());
    pesp->ep_qvPlacement = QuatVect(Quaternion::Identity(), Vector3f(10, 0, 0));
    pesp->ep_eEnvFX = eEnv;
    pesp->ep_fSizeX = vSize.x;
    pesp->ep_fSizeY = vSize.y;
    pesp->ep_fSizeZ = vSize.z;
    return pesp;
  }
  static CEnvSFXEntity *Place(CEnvSFXProperties *pesp) {
    // The qualified name calls this class's version directly, even if a derived class overrides
    // it.
    pesp->CEntityProperties::CreateEntity();
    CEnvSFXEntity *pen = dynamic_cast<CEnvSFXEntity *>(pesp->ep_penEntity);
    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value.
    // Callers have to test the pointer themselves.
    EXPECT_NE(pen, nullptr);
    return pen;
  }
  // The environment the world's sound list chooses for one listener there.
  static INDEX EnvironmentAt(const Vector3f &v) {
    CSoundSyncList *pssl = wldGetSoundSyncList();
    pssl->AddListener(nullptr, 1.0f, 1.0f, QuatVect(Quaternion::Identity(), v), Vector3f(0, 0, 0));
    const INDEX iEnvironment = pssl->ChooseEnvironment();
    // The listener is removed again so that each call asks about one position only. The choice is
    // stored first because it depends on that listener.
    pssl->ssl_aslListeners.PopAll();
    return iEnvironment;
  }
};

}  // namespace

// The editor box is centred on the origin, so a size of (4, 6, 8) reaches from (-2, -3, -4) to (2,
// 3, 4).
TEST_F(EnvSFX, PropertiesStartWithTheirDefaultsAndTheEditorSizesTheBox) {
  CEnvSFXProperties *pesp = static_cast<CEnvSFXProperties *>(es_pecBox->CreateProperties());
  EXPECT_EQ(pesp->ep_eEnvFX, SFX_ENV_PADDEDCELL);
  EXPECT_EQ(pesp->ep_fSizeX, 100.0f);
  EXPECT_EQ(pesp->ep_fSizeY, 100.0f);
  EXPECT_EQ(pesp->ep_fSizeZ, 100.0f);
  EXPECT_TRUE(pesp->ep_idParentPart.IsEmpty());
  EXPECT_TRUE(pesp->SetEditorSize(Vector3f(4, 6, 8)));
  EXPECT_EQ(pesp->GetEditorBox(), Box3f(-2, -3, -4, 2, 3, 4));
  Vector3f vSize;
  EXPECT_TRUE(pesp->GetEditorSize(vSize));
  EXPECT_EQ(vSize, Vector3f(4, 6, 8));
}

// Sizes below 1 are raised to 1 and larger ones are kept, so (0, 5, 0.5) becomes (1, 5, 1). The
// properties themselves are changed, not just the sound environment.
TEST_F(EnvSFX, APlacedBoxRaisesItsSizesAndGivesItsEnvironmentToAListenerInside) {
  CEnvSFXProperties *pesp = NewProperties(SFX_ENV_CAVE, Vector3f(0, 5, 0.5f));
  CEnvSFXEntity *pen = Place(pesp);
  ASSERT_NE(pen, nullptr);
  EXPECT_EQ(pesp->ep_fSizeX, 1.0f);
  EXPECT_EQ(pesp->ep_fSizeY, 5.0f);
  EXPECT_EQ(pesp->ep_fSizeZ, 1.0f);
  CSoundEnvironment *pse = pen->en_hse.Get();
  ASSERT_NE(pse, nullptr);
  EXPECT_EQ(pse->se_iEnvironment, (INDEX)SFX_ENV_CAVE);
  EXPECT_EQ(pse->se_boxInfluence, Box3f(-0.5f, -2.5f, -0.5f, 0.5f, 2.5f, 0.5f));
  EXPECT_EQ(pse->GetOwner(), pen);
  EXPECT_EQ(pen->CEntity::GetPlacement().v, Vector3f(10, 0, 0));
  EXPECT_EQ(pen->GetNetBehavior(), NEB_NONE);
  // The box is 5 high and centred at y = 0, so it ends at y = 2.5. A listener at y = 2 is inside,
  // and one at y = 3 gets the environment used outside all boxes.
  EXPECT_EQ(EnvironmentAt(Vector3f(10, 2, 0)), (INDEX)SFX_ENV_CAVE);
  EXPECT_EQ(EnvironmentAt(Vector3f(10, 3, 0)), (INDEX)SFX_ENV_PADDEDCELL);

  // The editor's box, of the box's sizes, below the environment.
  CEditorPrimitiveRenderable *pre = pen->en_hre.Get();
  ASSERT_NE(pre, nullptr);
  EXPECT_EQ(pre->re_pdPrimitive.pd_prtType, (INDEX)PRT_BOX);
  EXPECT_EQ(pre->re_pdPrimitive.GetSize(), Vector3f(1, 5, 1));
  EXPECT_EQ(pre->re_colColor, 0x55007F7FUL);
  EXPECT_EQ(pre->GetOwner(), pen);
  // Without a parent part the editor box hangs on the sound environment.
  EXPECT_EQ(pre->as_pasParent, pse);
  EXPECT_EQ(pre->GetAbsolutePlacement().v, Vector3f(10, 0, 0));

  // Deleted, the listener is in no box.
  pen->Delete();
  EXPECT_EQ(EnvironmentAt(Vector3f(10, 2, 0)), (INDEX)SFX_ENV_PADDEDCELL);
}

// X is not a number, Y is infinite and Z is a usable 2, so one pass shows that only the broken
// sizes are replaced. The environments lie below and above the known range.
TEST_F(EnvSFX, ValuesReadThatCannotBeUsedTakeTheirDefaults) {
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  for (SLONG slEnv : {-1, 20, 1000}) {
    SCOPED_TRACE(slEnv);
    CEnvSFXProperties *pesp = NewProperties((SfxEnvironment)slEnv, Vector3f(fNaN, -fNaN, 2));
    // Replaces the negated NaN passed above. Infinity is larger than the least size, so raising
    // small sizes would not catch it.
    pesp->ep_fSizeY = std::numeric_limits<FLOAT>::infinity();
    // Called by hand in place of a real read. It has to run before Place, which creates the entity
    // from the repaired values.
    pesp->mdPostRead();
    EXPECT_EQ(pesp->ep_eEnvFX, SFX_ENV_PADDEDCELL);
    EXPECT_EQ(pesp->ep_fSizeX, 100.0f);
    EXPECT_EQ(pesp->ep_fSizeY, 100.0f);
    EXPECT_EQ(pesp->ep_fSizeZ, 2.0f);
    CEnvSFXEntity *pen = Place(pesp);
    ASSERT_NE(pen, nullptr);
    EXPECT_EQ(pen->en_hse->se_iEnvironment, (INDEX)SFX_ENV_PADDEDCELL);
    pen->Delete();
  }
  // The last environment the sound system knows is kept.
  CEnvSFXProperties *pesp = NewProperties(SFX_ENV_PARKINGLOT, Vector3f(2, 2, 2));
  // The upper end of the range: a check that stopped one value too early would turn this into the
  // default.
  pesp->mdPostRead();
  EXPECT_EQ(pesp->ep_eEnvFX, SFX_ENV_PARKINGLOT);
}

TEST_F(EnvSFX, TheBoxHangsOnTheParentsPartAndComesBackFromASavedGame) {
  SHandModel hm;
  ASSERT_NO_FATAL_FAILURE(PlaceHandModel(hm));

  CEnvSFXProperties *pesp = NewProperties(SFX_ENV_HANGAR, Vector3f(4, 4, 4));
  pesp->ep_idParentPart = IDENT("Hand");
  pesp->ep_pepParent = hm.hm_psmp;
  wldRegisterEntityProperties(pesp, FALSE);
  CEnvSFXEntity *pen = Place(pesp);
  ASSERT_NE(pen, nullptr);
  // Called directly, as no editor is there to do it. The parent and attachments are checked after
  // it.
  pen->OnUpdateProperties(pesp);
  EXPECT_EQ(pen->en_henParent.Get(), hm.hm_pen);
  EXPECT_EQ(pen->en_hse->as_pasParent, hm.hm_pasPart);
  // With a parent part, the editor box hangs on that part beside the environment, not below the
  // environment as it does for a box without a parent.
  EXPECT_EQ(pen->en_hre->as_pasParent, hm.hm_pasPart);
  // Detached on purpose, so that the next check passes only if OnBoot attaches the environment
  // again.
  pen->en_hse->SetParent(nullptr);
  pen->OnBoot();
  EXPECT_EQ(pen->en_hse->as_pasParent, hm.hm_pasPart);

  // What a saved game leaves of it: neither the environment nor the box.
  pen->en_hre->DeleteSubtree();
  pen->en_hre = nullptr;
  pen->en_hse->DeleteSubtree();
  pen->en_hse = nullptr;
  // Has to build both objects anew from the properties and hang the environment on the part again,
  // since both handles were cleared above.
  pen->OnAfterRestore();
  ASSERT_NE(pen->en_hse.Get(), nullptr);
  ASSERT_NE(pen->en_hre.Get(), nullptr);
  EXPECT_EQ(pen->en_hse->se_iEnvironment, (INDEX)SFX_ENV_HANGAR);
  EXPECT_EQ(pen->en_hse->as_pasParent, hm.hm_pasPart);
  pen->Delete();
  wldRemoveEntityProperties(pesp);
  // The link to the parent's properties is cut before the hand model is deleted, so these
  // properties do not keep pointing at it.
  pesp->ep_pepParent = nullptr;
  hm.hm_pen->Delete();
}
