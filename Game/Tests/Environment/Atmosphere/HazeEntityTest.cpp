// The haze in a test world: its box, fade and marker, the direction entries
// corrected and handed over by heading, and properties read back from
// storage: older data moving its single direction over, and values that
// are no numbers.

#include "Game/Tests/Support/ReadBackInFormat.h"
#include "Game/Tests/Environment/Atmosphere/AtmosphereTestSupport.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Model/Animators/SimpleAnimator.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/Rendering/ViewEffects/FogRenderable.h"
#include "Engine/Rendering/ViewEffects/HazeEffectRenderable.h"
#include <limits>
#include <vector>

namespace {

// Keeps hold of the one object last read back from storage. A failed ASSERT returns from a test at
// once, so the deletion cannot rest with the test alone: TearDown calls Forget again. There is
// room for one pointer only, so each ReadBack inside a loop is paired with a Forget before the
// next one.
class Haze : public AtmosphereEntities {
protected:
  // The properties written to storage (in the format given) and read back;
  // the written ones are deleted, the read ones kept until Forget.
  template<class P> P *ReadBack(P *pep, SLONG slFormat) {
    // pep is used up by this call. The tests therefore compare the returned object with literals
    // or with a fresh default, never with the object they wrote.
    P *pepRead = tstReadBackInFormat(pep, slFormat);
    hz_pepRead = pepRead;
    return pepRead;
  }
  // Resetting the pointer makes a second call harmless, as when a test has already called it and
  // TearDown follows.
  void Forget(void) {
    if (hz_pepRead != nullptr) obDeleteObject(hz_pepRead);
    hz_pepRead = nullptr;
  }
  void TearDown(void) override {
    // The read object goes while the base fixture's set-up still stands.
    Forget();
    AtmosphereEntities::TearDown();
  }
  CEntityProperties *hz_pepRead = nullptr;
};

// Copied into a vector so that one comparison checks the count, the values and the stored order
// together.
std::vector<INDEX> StoredAngles(const CHazeProperties *phzp) {
  std::vector<INDEX> ai;
  for (INDEX i = 0; i < phzp->ep_ahpDirections.Count(); i++) ai.push_back(phzp->ep_ahpDirections[i].hp_iAngle);
  return ai;
}

}  // namespace

// Follows one haze from its default properties through an editor resize to its entity and
// renderable, then deletes it and checks that the marker went too.
TEST_F(Haze, TheBoxFadeAndAnimatorGoToTheRenderableWithTheMarkerUnderIt) {
  CHazeProperties *phzp = NewHazeProperties();
  EXPECT_TRUE(phzp->IsImportant());
  EXPECT_EQ(phzp->GetEditorBox(), Box3f(-0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f));
  ASSERT_EQ(phzp->ep_ahpDirections.Count(), 1);
  EXPECT_EQ(phzp->ep_ahpDirections[0].hp_vcolHaze, Color4f(100, 100, 100, 1));
  EXPECT_EQ(phzp->ep_ahpDirections[0].hp_fFar, 100.0f);
  // The size is set before the entity is made; 10 x 2 x 10 around the centre is the box from -5,
  // -1, -5 to 5, 1, 5 expected on the renderable below.
  EXPECT_TRUE(phzp->SetEditorSize(Vector3f(10, 2, 10)));
  Vector3f vSize;
  EXPECT_TRUE(phzp->GetEditorSize(vSize));
  EXPECT_EQ(vSize, Vector3f(10, 2, 10));
  // Both this fade and the alpha of 5 below are out of range on purpose. The fade has to end up
  // just under 1, half of the box's smallest side of 2, and the alpha at 1.
  phzp->ep_fFadeDistance = 3.0f;
  phzp->ep_vcolHaze = Color4f(1, 2, 3, 5);
  phzp->ep_pgaGenericAnimator = new (mdTypeOf<CSimpleAnimator>()) CSimpleAnimator;
  CHazeEntity *pen = Place<CHazeEntity>(phzp);
  ASSERT_NE(pen, nullptr);
  CHazeEffectRenderable *phr = pen->en_pre;
  ASSERT_NE(phr, nullptr);
  // The corrected value is written back to the properties and not just handed to the renderable,
  // so both must agree.
  EXPECT_FLOAT_EQ(phzp->ep_fFadeDistance, 0.9998f);
  EXPECT_EQ(phr->re_fFadeDistance, phzp->ep_fFadeDistance);
  EXPECT_EQ(phzp->ep_vcolHaze, Color4f(1, 2, 3, 1));
  EXPECT_EQ(phr->re_boxInfluence, Box3f(-5, -1, -5, 5, 1, 5));
  EXPECT_EQ(phr->re_pgaGenericAnimator.Get(), phzp->ep_pgaGenericAnimator.Get());
  EXPECT_EQ(phr->GetAbsolutePlacement().v, Vector3f(1, 2, 3));
  CEditorPrimitiveRenderable *preMarker = dynamic_cast<CEditorPrimitiveRenderable *>(phr->as_pasFirstChild);
  ASSERT_NE(preMarker, nullptr);
  EXPECT_EQ(preMarker->re_pdPrimitive.pd_prtType, PRT_BOX);
  EXPECT_EQ(preMarker->re_pdPrimitive.GetSize(), Vector3f(0.5f, 0.5f, 0.5f));
  EXPECT_EQ(preMarker->re_colColor, HAZE_MARKER_COLOR);
  // Taken while the marker lives: after the deletion only a handle can still be asked whether the
  // object is there, the raw pointer cannot.
  const Handle<CAspect> hasMarker(preMarker);
  pen->Delete();
  EXPECT_EQ(pen->en_pre, nullptr);
  EXPECT_EQ(hasMarker.Get(), nullptr);
}

TEST_F(Haze, DirectionsAreCorrectedAndHandedOverAscendingByHeading) {
  CHazeProperties *phzp = NewHazeProperties();
  // New properties come with one default entry. Without clearing it, the entries pushed below
  // would not sit at indices 0 to 3.
  phzp->ep_ahpDirections.Clear();
  // The first entry needs no correction. The others bring a negative angle, alphas above 1 and
  // below 0, a far distance short of the near one, far distances of zero or nearly zero, and an
  // angle of more than two turns.
  const struct {
    INDEX iAngle;
    FLOAT fAlpha, fNear, fFar;
  } ainput[] = {{270, 0.5f, 0, 100}, {-90, 2.0f, 50, 20}, {45, -1.0f, 0, 0}, {725, 1.0f, -5, 0.001f}};
  for (const auto &in : ainput) {
    CHazeParams hp;
    hp.hp_iAngle = in.iAngle;
    hp.hp_vcolHaze.a = in.fAlpha;
    hp.hp_fNear = in.fNear;
    hp.hp_fFar = in.fFar;
    phzp->ep_ahpDirections.Push(hp);
  }
  CHazeEntity *pen = Place<CHazeEntity>(phzp);
  ASSERT_NE(pen, nullptr);
  ASSERT_NE(pen->en_pre, nullptr);
  // Correcting keeps the stored order and drops whole turns only: 725 - 2 * 360 = 5, while -90 is
  // less than a turn and keeps its sign.
  EXPECT_EQ(StoredAngles(phzp), (std::vector<INDEX>{270, -90, 45, 5}));
  // Alpha is held to 0..1. Far is raised to near where it falls short (20 becomes 50) and to at
  // least 0.01 (0 and 0.001 both do), while a negative near of -5 is left alone.
  const struct {
    FLOAT fAlpha, fNear, fFar;
  } aout[] = {{0.5f, 0, 100}, {1.0f, 50, 50}, {0.0f, 0, 0.01f}, {1.0f, -5, 0.01f}};
  for (INDEX i = 0; i < 4; i++) {
    SCOPED_TRACE(i);
    const CHazeParams &hp = phzp->ep_ahpDirections[i];
    EXPECT_EQ(hp.hp_vcolHaze.a, aout[i].fAlpha);
    EXPECT_EQ(hp.hp_fNear, aout[i].fNear);
    EXPECT_EQ(hp.hp_fFar, aout[i].fFar);
  }
  // By heading: 5, 45, then both at 270 in stored order (the -90 second).
  const CStaticArray<HazeDirection> &ahd = pen->en_pre->re_ahdDirections;
  ASSERT_EQ(ahd.Count(), 4);
  // Maps a place in the renderable to the stored entry it came from. The two entries at 270 must
  // keep their order, so a sort that swaps equal headings would fail here.
  const INDEX aiOrder[] = {3, 2, 0, 1};
  // The heading is brought into the full circle only in the renderable's copy: the stored -90
  // arrives as -90 + 360 = 270.
  const INDEX aiHeading[] = {5, 45, 270, 270};
  for (INDEX i = 0; i < 4; i++) {
    SCOPED_TRACE(i);
    const CHazeParams &hp = phzp->ep_ahpDirections[aiOrder[i]];
    EXPECT_EQ(ahd[i].hd_iAngle, aiHeading[i]);
    EXPECT_EQ(ahd[i].hd_vcolHaze, hp.hp_vcolHaze);
    EXPECT_EQ(ahd[i].hd_fNear, hp.hp_fNear);
    EXPECT_EQ(ahd[i].hd_fFar, hp.hp_fFar);
    EXPECT_EQ(ahd[i].hd_fFarClip, hp.hp_fFarClip);
  }
  pen->Delete();
}

TEST_F(Haze, OlderDataMovesItsSingleDirectionIntoTheFirstEntry) {
  // In format 7 the single direction overwrites the first entry, or makes one if none was stored.
  // In the directions format nothing is moved.
  const struct {
    SLONG slFormat;
    INDEX ctStored;      // entries written
    INDEX ctRead;        // entries after reading
    BOOL bMoved;
  } acase[] = {{7, 2, 2, TRUE}, {7, 0, 1, TRUE}, {HAZE_DIRECTIONS_FORMAT, 1, 1, FALSE}};
  for (const auto &c : acase) {
    // Packs format and entry count into one number for the failure message, so 72 and 70 tell the
    // two older cases apart.
    SCOPED_TRACE(c.slFormat * 10 + c.ctStored);
    CHazeProperties *phzp = new (mdTypeOf<CHazeProperties>()) CHazeProperties;
    phzp->ep_ahpDirections.Clear();
    for (INDEX i = 0; i < c.ctStored; i++) {
      CHazeParams hp;
      hp.hp_iAngle = 30 * (i + 1);
      phzp->ep_ahpDirections.Push(hp);
    }
    phzp->ep_vcolHaze = Color4f(10, 20, 30, 0.5f);
    phzp->ep_fNear = 4.0f;
    phzp->ep_fFar = 40.0f;
    phzp->ep_fFarClip = 400.0f;
    CHazeProperties *phzpRead = ReadBack(phzp, c.slFormat);
    ASSERT_NE(phzpRead, nullptr);
    ASSERT_EQ(phzpRead->ep_ahpDirections.Count(), c.ctRead);
    const CHazeParams &hp = phzpRead->ep_ahpDirections[0];
    const CHazeParams hpDefault;
    // The angle has no part in the move: a stored first entry keeps its 30, and an entry made
    // during reading has 0.
    EXPECT_EQ(hp.hp_iAngle, c.ctStored > 0 ? 30 : 0);
    EXPECT_EQ(hp.hp_vcolHaze, c.bMoved ? Color4f(10, 20, 30, 0.5f) : hpDefault.hp_vcolHaze);
    EXPECT_EQ(hp.hp_fNear, c.bMoved ? 4.0f : hpDefault.hp_fNear);
    EXPECT_EQ(hp.hp_fFar, c.bMoved ? 40.0f : hpDefault.hp_fFar);
    EXPECT_EQ(hp.hp_fFarClip, c.bMoved ? 400.0f : hpDefault.hp_fFarClip);
    // Only the first entry takes the moved values; the second keeps its default far distance.
    if (c.ctRead > 1) {
      EXPECT_EQ(phzpRead->ep_ahpDirections[1].hp_fFar, hpDefault.hp_fFar);
    }
    // A move also puts the single fields back to fixed values, with far at 1 rather than 0.
    // Without a move they come back as written.
    EXPECT_EQ(phzpRead->ep_vcolHaze, c.bMoved ? Color4f(0, 0, 0, 0) : Color4f(10, 20, 30, 0.5f));
    EXPECT_EQ(phzpRead->ep_fNear, c.bMoved ? 0.0f : 4.0f);
    EXPECT_EQ(phzpRead->ep_fFar, c.bMoved ? 1.0f : 40.0f);
    EXPECT_EQ(phzpRead->ep_fFarClip, c.bMoved ? 0.0f : 400.0f);
    Forget();
  }
}

TEST_F(Haze, ReadValuesThatAreNoNumbersTakeTheirDefaults) {
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  const FLOAT fInf = std::numeric_limits<FLOAT>::infinity();
  // A value that slipped through unrepaired would fail the comparisons below, since NaN equals
  // nothing and an infinity equals no default.
  for (FLOAT fBad : {fNaN, fInf, -fInf}) {
    SCOPED_TRACE(fBad);
    CHazeProperties *phzp = new (mdTypeOf<CHazeProperties>()) CHazeProperties;
    phzp->ep_fSizeX = fBad;
    phzp->ep_fFadeDistance = fBad;
    phzp->ep_ahpDirections[0].hp_fNear = fBad;
    phzp->ep_ahpDirections[0].hp_fFar = fBad;
    // One bad component is enough to test the colour; the whole default colour is expected back.
    phzp->ep_ahpDirections[0].hp_vcolHaze.g = fBad;
    CHazeProperties *phzpRead = ReadBack(phzp, HAZE_DIRECTIONS_FORMAT);
    ASSERT_NE(phzpRead, nullptr);
    EXPECT_EQ(phzpRead->ep_fSizeX, 100.0f);
    EXPECT_EQ(phzpRead->ep_fFadeDistance, 10.0f);
    EXPECT_EQ(phzpRead->ep_ahpDirections[0].hp_fNear, 0.0f);
    EXPECT_EQ(phzpRead->ep_ahpDirections[0].hp_fFar, 100.0f);
    EXPECT_EQ(phzpRead->ep_ahpDirections[0].hp_vcolHaze, Color4f(100, 100, 100, 1));
    Forget();

    CFogProperties *pfp = new (mdTypeOf<CFogProperties>()) CFogProperties;
    pfp->ep_fDensity = fBad;
    pfp->ep_fGraduation = fBad;
    pfp->ep_fSizeY = fBad;
    pfp->ep_vcolFog.a = fBad;
    // The fog is written in its own type's current format, as the haze constant says nothing about
    // fog data.
    CFogProperties *pfpRead = ReadBack(pfp, mdTypeOf<CFogProperties>()->dt_slFormat);
    ASSERT_NE(pfpRead, nullptr);
    EXPECT_EQ(pfpRead->ep_fDensity, 0.2f);
    EXPECT_EQ(pfpRead->ep_fGraduation, 5.0f);
    EXPECT_EQ(pfpRead->ep_fSizeY, 10.0f);
    EXPECT_EQ(pfpRead->ep_vcolFog, Color4f(50, 100, 150, 1));
    Forget();
    gmForgetValueRepairReports();
  }
}
