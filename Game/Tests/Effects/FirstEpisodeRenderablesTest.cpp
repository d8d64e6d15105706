// The first episode's renderables over a box model made in code, with their
// parameters in resources stocked under the fixed names; the sprites they
// draw are read back by the shader of their material.
#include "Game/Effects/FirstEpisodeRenderables.h"
#include "Game/Effects/PuppetHealthRenderable.h"
#include "Game/Environment/Flames/VQ1FlameEntity.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/PuppetKinds/FirstEpisode/RezorazLarva/RezorazLarvaPuppetEntity.h"
#include "Engine/Base/Math/Color4f.h"
#include "Engine/Base/Math/Algebra/Projection.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Rendering/FastLights/FastLightRenderable.h"
#include "Engine/Graphics/Shader/Args/UtilityShaderArgs.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Rendering/Particles/ParticleBatch.h"
#include "Engine/Rendering/RenCmds/Surroundings/FrameEnvironment.h"
#include "Engine/Rendering/RenCmds/Frame/FrameMemory.h"
#include "Engine/Rendering/RenCmds/Objects/ObjRenCmd.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Rendering/Tests/Support/TestModels.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// Draws effect renderables and a puppet's health bar over a box model ten units down -z and checks
// the output in two ways: particle quads are caught by a shader placed in the effect's material,
// while the bar's draws are counted on the recording device. A test stocks the resources first,
// then makes and hangs the renderable, collects its command, renders it and takes the quads. The
// clock stands at 100 seconds unless a test moves it; times are fixed point with 2^32 units to the
// second, so half a second is 2147483648.
Time FerSeconds(DOUBLE d) { return Time{(SQUAD)(d * 4294967296.0)}; }

// Keeps the corner positions and colours of every particle quad it draws.
class CFerCapturingShader : public CShader {
public:
  std::vector<Vector3f> fcs_avPositions;
  std::vector<COLOR> fcs_acolColors;
  CFerCapturingShader() { sh_psapPrototype = shaObtainArgsPrototype<CDummyShaderArgs>(); }
  // Copies the vertices out of the streams set for the current draw, because the tests look at
  // them only after the draw is over. Positions and colours are appended in step, so one index
  // serves both arrays.
  INDEX Render(CShaderArgs *, ULONG) override {
    const SShaderStream *pssPositions = shaGetStream(SHA_POSITION);
    const SShaderStream *pssColors = shaGetStream(SHA_COLOR0);
    // Draws of other primitives, or without positions, are passed over with the same result as
    // captured ones.
    if (shaGetPrimitiveType() != GFX_QUADS || pssPositions->ss_pvMemory == nullptr) return 1;
    // The count is in quads: three quads are twelve vertices.
    const INDEX ctVertices = shaGetPrimitiveCount() * 4;
    const Vector3f *av = (const Vector3f *)pssPositions->ss_pvMemory;
    const COLOR *acol = (const COLOR *)pssColors->ss_pvMemory;
    for (INDEX i = 0; i < ctVertices; i++) {
      fcs_avPositions.push_back(av[i]);
      fcs_acolColors.push_back(acol[i]);
    }
    return 1;
  }
};

// Holds what the tests share and undoes the global changes of SetUp: the clock, the particle
// batch, the current view and the game parameters.
class FirstEpisode : public testing::Test {
protected:
  // Declared first so that it is destroyed last: the presets, shader and mesh below are released
  // while the device still exists.
  CCurrentDevice fe_cd;
  // Taken when the fixture is constructed, before SetUp moves the clock.
  Time fe_tmSaved = tim_tmCurrentTime;
  Ptr<CShaderPreset> fe_psp;
  Ptr<CFerCapturingShader> fe_pshCapture;
  Ptr<CShaderPreset> fe_pspCapture;  // the sprites' material
  Ptr<CMesh> fe_pmesh;
  Ptr<CModelConfiguration> fe_pmc;
  CModelRenderable *fe_pmr = nullptr;
  CViewRenCmd *fe_pvrc = nullptr;
  // The renderables that TearDown deletes; a test that doesn't use Hang must add its own.
  std::vector<CRenderable *> fe_apre;

  void SetUp() override {
    // The type declarations come before the objects below, which are created by their data types.
    rttDeclareCore("Engine");
    mdDeclareModuleBlocks("BrovikVimo_Project");
    timSetCurrentTime(FerSeconds(100.0));
    fe_psp = new (mdTypeOf<CShaderPreset>()) CShaderPreset;
    // Made under the data type of CShader, as the capturing class has no declared type of its own
    // here.
    fe_pshCapture = memNewTypedObject<CFerCapturingShader>(mdTypeOf<CShader>());
    fe_pspCapture = new (mdTypeOf<CShaderPreset>()) CShaderPreset;
    fe_pspCapture->ResizeConfigs(1);
    fe_pspCapture->sc_ascShaderConfigs[0].sc_pshShader = fe_pshCapture.Get();
    fe_pspCapture->sc_ascShaderConfigs[0].sc_pspParams = memNewTypedObject<CDummyShaderArgs>(mdTypeOf<CDummyShaderArgs>());
    fe_pmesh = tstNewBoxMesh(Vector3f(0.5f, 0.5f, 0.5f), fe_psp.Get());
    fe_pmc = tstNewModelConfiguration(fe_pmesh.Get(), 1000.0f);
    fe_pmr = new (mdTypeOf<CModelRenderable>()) CModelRenderable;
    // The model belongs to no entity. Tests that give a renderable an owner clear this flag on it
    // again.
    fe_pmr->as_ulFlags |= ASF_OWNERLESS;
    fe_pmr->SetModelConfiguration(fe_pmc.Get());
    fe_pmr->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(0, 0, -10)));
    // The batch and the current view are global, so anything an earlier test left there would mix
    // with this one's quads.
    renGetParticleBatch().Clear();
    renSetCurrentView(nullptr);
    Matrix44f mProjection;
    // Each side opens by 0.1 at a distance of 0.1, so at the model's depth of 10 the view spans x
    // from -10 to 10 and the beams aimed at x 4 and -4 are inside it.
    mthFrustumMatrix(mProjection, -0.1f, 0.1f, 0.1f, -0.1f, 0.1f, 1000.0f);
    fe_pvrc = renNewRenCmd<CViewRenCmd>();
    fe_pvrc->Activate();
    fe_pvrc->Setup(Matrix34f::Identity(), mProjection, CDrawPort(), 0.0f, 1.0f, 0x4550);
    fe_pvrc->Apply();
  }
  // The order matters: the current view is dropped before the frame is freed, the hung renderables
  // go before the model they point to, and unused stock is freed only once the renderables no
  // longer use their parameters.
  void TearDown() override {
    renGetParticleBatch().Clear();
    renSetCurrentView(nullptr);
    renFreeFrame();
    for (CRenderable *pre : fe_apre) pre->DeleteSubtree();
    fe_pmr->DeleteSubtree();
    prjSetGlobalGameJorrParams(nullptr);
    resFreeUnusedStock();
    timSetCurrentTime(fe_tmSaved);
  }
  // A resource stocked in its own file under the fixed name (the file-name
  // marker skipped, as the renderables load it); the stock frees the file
  // once nothing uses the resource.
  template<class T> T *Stock(const char *strFile) {
    CResourceFile *prf = new (mdTypeOf<CResourceFile>()) CResourceFile;
    prf->SetName(strSkipFileNameMarker(strFile));
    prf->rf_iCredentials = 3;
    T *pres = new (mdTypeOf<T>()) T;
    prf->AssignResourceID(pres, -1);
    // Read back from the resource, so this has to follow the assignment of the ID.
    prf->rf_iDefaultID = pres->rs_iID;
    return pres;
  }
  // Attaches a new renderable to the box model and hands its ownership to the fixture. Only the
  // child's parent pointer is written, without SetParent, so deletion relies on the fixture's list
  // and not on the model's subtree.
  template<class T> T *Hang(T *pre) {
    pre->as_ulFlags |= ASF_OWNERLESS;
    pre->as_pasParent = fe_pmr;
    pre->SetAbsolutePlacement(fe_pmr->GetAbsolutePlacement());
    fe_apre.push_back(pre);
    return pre;
  }
  // The result can be null when a renderable has nothing to draw, which some tests check for.
  CObjRenCmd *Command(CRenderable *pre) { return pre->CollectRenderCommands(); }
  // The quads drawn since the last call: their colours, their extents
  // along x and their centres.
  struct SQuad {
    COLOR q_col;
    FLOAT q_fWidth;
    Vector3f q_vCentre;
  };
  // Takes the corners in fours and reduces each group to one quad, with the colour of its first
  // corner. Corners at x 1.9, 2.1, 2.1 and 1.9 give a width of 0.2 and a centre at x 2. An
  // incomplete group at the end is left out.
  std::vector<SQuad> TakeQuads(void) {
    const std::vector<Vector3f> &av = fe_pshCapture->fcs_avPositions;
    std::vector<SQuad> aq;
    for (size_t i = 0; i + 3 < av.size(); i += 4) {
      FLOAT fMin = 3e38f, fMax = -3e38f;
      Vector3f vCentre(0, 0, 0);
      for (size_t k = 0; k < 4; k++) {
        fMin = std::min(fMin, av[i + k].x);
        fMax = std::max(fMax, av[i + k].x);
        vCentre = vCentre + av[i + k] * 0.25f;
      }
      aq.push_back(SQuad{fe_pshCapture->fcs_acolColors[i], fMax - fMin, vCentre});
    }
    // Both arrays are emptied together, since a position and its colour share an index.
    fe_pshCapture->fcs_avPositions.clear();
    fe_pshCapture->fcs_acolColors.clear();
    return aq;
  }
};

// Samples the effect's course by its age: half strength at 1 second, full at 2 and 3.5, half again
// at 7.5 and nothing from 10. The same strength scales both brightness and size.
TEST_F(FirstEpisode, PlayerAppearingIsHalfSizeAndBrightAtOneSecondAndGoneFromTen) {
  CVQ1PlayerAppearingRenderingParams *parp = Stock<CVQ1PlayerAppearingRenderingParams>(VQ1_PLAYER_APPEARING_PARAMS);
  parp->parp_fParticleSizeMultiplier = 0.2f;
  parp->parp_pspParticlesMaterial = fe_pspCapture;
  CVQ1PlayerAppearingRenderable *pre = Hang(new (mdTypeOf<CVQ1PlayerAppearingRenderable>()) CVQ1PlayerAppearingRenderable);
  // Set by now only because the parameters were stocked before the renderable was made.
  ASSERT_NE(pre->re_parpRenderingParams.Get(), nullptr);
  EXPECT_EQ(pre->re_tmStartTime, FerSeconds(100.0));
  EXPECT_EQ(pre->re_mlMirrorLevel, ML_EFFECTS);
  CObjRenCmd *porc = Command(pre);
  ASSERT_NE(porc, nullptr);
  EXPECT_EQ(porc->rc_ulSortKey, 0x80000UL);

  struct SCase {
    DOUBLE dAge;
    FLOAT fFade;
  } acs[] = {{1.0, 0.5f}, {2.0, 1.0f}, {3.5, 1.0f}, {7.5, 0.5f}};
  for (const SCase &cs : acs) {
    // One command is rendered at several times, so the age has to be worked out when rendering and
    // not when collecting.
    timSetCurrentTime(FerSeconds(100.0 + cs.dAge));
    pre->Render(porc);
    std::vector<SQuad> aq = TakeQuads();
    ASSERT_FALSE(aq.empty()) << cs.dAge;
    // The conversion cuts the fraction off: 0.5 * 255 is 127.5 and gives 127.
    const UBYTE ubGrey = (UBYTE)(INDEX)(cs.fFade * 255.0f);
    EXPECT_EQ(aq[0].q_col, colFromRGBA(ubGrey, ubGrey, ubGrey, 255)) << cs.dAge;
    // Sprites face the viewer down -z: their width is twice their half size.
    EXPECT_NEAR(aq[0].q_fWidth, 2.0f * cs.fFade * 0.2f, 1e-4f) << cs.dAge;
  }
  // Ten seconds exactly already counts as over, and a start that lies in the future draws nothing
  // either.
  for (DOUBLE dAge : {10.0, 12.0, -0.5}) {
    timSetCurrentTime(FerSeconds(100.0 + dAge));
    pre->Render(porc);
    EXPECT_TRUE(TakeQuads().empty()) << dAge;
  }
}

// Nothing is stocked here, so the first renderable has a parent but no parameters; the second has
// no parent either. Both must cope without failing.
TEST_F(FirstEpisode, RenderablesWithoutParametersOrParentDrawNothing) {
  CVQ1PlayerAppearingRenderable *pre = Hang(new (mdTypeOf<CVQ1PlayerAppearingRenderable>()) CVQ1PlayerAppearingRenderable);
  EXPECT_EQ(pre->re_parpRenderingParams.Get(), nullptr);
  timSetCurrentTime(FerSeconds(101.0));
  pre->Render(Command(pre));
  EXPECT_TRUE(TakeQuads().empty());
  // Not passed through Hang, which would give it a parent, so it is flagged and listed for
  // deletion by hand.
  CVQ1RezaraduRenderable *prk = new (mdTypeOf<CVQ1RezaraduRenderable>()) CVQ1RezaraduRenderable;
  prk->as_ulFlags |= ASF_OWNERLESS;
  fe_apre.push_back(prk);
  EXPECT_EQ(prk->GetBoundingBox(), Box3f(0, 0, 0, 0, 0, 0));
  EXPECT_EQ(prk->re_mlMirrorLevel, ML_CHARACTERS);
}

TEST_F(FirstEpisode, RezaraduBeforeDeathKeepsSpritesOnTheVertices) {
  Stock<CVQ1RezaraduRenderingParams>(VQ1_REZARADU_PARAMS)->krp_pspParticlesMaterial = fe_pspCapture;
  CVQ1RezaraduRenderable *pre = Hang(new (mdTypeOf<CVQ1RezaraduRenderable>()) CVQ1RezaraduRenderable);
  const Box3f boxParent = fe_pmr->GetBoundingBox();
  // The box reaches 5 units beyond the parent's, which leaves room for particles outside the
  // model.
  EXPECT_EQ(pre->GetBoundingBox().x0, boxParent.x0 - 5.0f);
  // The clock has not moved since the renderable was made.
  pre->Render(Command(pre));
  const std::vector<SQuad> aq = TakeQuads();
  ASSERT_FALSE(aq.empty());
  // Quad centres stay within the box model at z -10.
  for (const SQuad &q : aq) {
    // Half a unit is the box's half size; the extra 0.0001 leaves room for rounding.
    EXPECT_NEAR(q.q_vCentre.z, -10.0f, 0.5001f);
    EXPECT_NEAR(q.q_vCentre.x, 0.0f, 0.5001f);
  }
}

TEST_F(FirstEpisode, FlameWithoutLifeLeftDrawsNoSpriteForItsHit) {
  CVQ1FlameRenderingParams *pfrp = Stock<CVQ1FlameRenderingParams>(VQ1_FLAME_PARAMS);
  pfrp->frp_fMaxFlameSize = 1.0f;
  pfrp->frp_pspFlameParticlesMaterial = fe_pspCapture;
  CVQ1FlameEntity *penFlame = memNewTypedObject<CVQ1FlameEntity>(mdTypeOf<CVQ1FlameEntity>());
  CVQ1FlameRenderable *pre = Hang(new (mdTypeOf<CVQ1FlameRenderable>()) CVQ1FlameRenderable);
  // The owner and the cleared flag go together, and both are reverted before the flame is deleted.
  pre->as_penOwner = penFlame;
  pre->as_ulFlags &= ~ASF_OWNERLESS;
  // With the clock at 100, these hits ended a second ago, end right now and end in a second. Only
  // the last may draw, so a hit whose end time has been reached counts as over.
  for (DOUBLE dEnd : {99.0, 100.0, 101.0}) {
    CFlameHitData &fhd = penFlame->en_cfhdHitPoints.Push();
    // A spot is where its light is; the flame deletes the light.
    fhd = CFlameHitData{};
    fhd.fhd_preFastLight = new (mdTypeOf<CFastLightRenderable>()) CFastLightRenderable;
    fhd.fhd_preFastLight->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(0, 0, -10)));
    fhd.fhd_tmEndTime = FerSeconds(dEnd);
  }
  pre->Render(Command(pre));
  // Only the hit that still burns shows.
  EXPECT_EQ(TakeQuads().size(), 1u);
  // The renderable outlives the flame, as TearDown deletes it later, so it must let go of its
  // owner first.
  pre->as_penOwner = nullptr;
  pre->as_ulFlags |= ASF_OWNERLESS;
  memDeleteTypedObject(penFlame, mdTypeOf<CVQ1FlameEntity>());
}

TEST_F(FirstEpisode, LarvaLaserDrawsEachBeamTheLarvaRendersFromItsOriginBoneToItsTarget) {
  // Here the stocked resource is the material itself, not a set of parameters, so the capturing
  // shader is built into it directly.
  CShaderPreset *psp = Stock<CShaderPreset>(VQ1_LARVA_LASER_MATERIAL);
  psp->ResizeConfigs(1);
  psp->sc_ascShaderConfigs[0].sc_pshShader = fe_pshCapture.Get();
  psp->sc_ascShaderConfigs[0].sc_pspParams = memNewTypedObject<CDummyShaderArgs>(mdTypeOf<CDummyShaderArgs>());
  CVQ1RezorazLarvaPuppetEntity *penLarva =
    memNewTypedObject<CVQ1RezorazLarvaPuppetEntity>(mdTypeOf<CVQ1RezorazLarvaPuppetEntity>());
  // The box model has no origin bones: both beams start at its placement.
  penLarva->en_pre = fe_pmr;
  CVQ1RezorazLarvaLaserRenderable *pre =
    Hang(new (mdTypeOf<CVQ1RezorazLarvaLaserRenderable>()) CVQ1RezorazLarvaLaserRenderable);
  pre->as_penOwner = penLarva;
  pre->as_ulFlags &= ~ASF_OWNERLESS;
  // Neither beam is switched on yet, so there is no command at all.
  EXPECT_EQ(Command(pre), nullptr);
  penLarva->en_bRenderRightLaser = TRUE;
  penLarva->en_vRightLaserTarget = Vector3f(4, 0, -10);
  // The left target is set while its beam is still off, so the two quads below show that the flag
  // decides and not the target.
  penLarva->en_vLeftLaserTarget = Vector3f(-4, 0, -10);
  pre->Render(Command(pre));
  std::vector<SQuad> aq = TakeQuads();
  // The beam half way to the target, the glow at the origin.
  ASSERT_EQ(aq.size(), 2u);
  // The beam runs from x 0 to x 4, so its quad is centred at 2.
  EXPECT_NEAR(aq[0].q_vCentre.x, 2.0f, 0.01f);
  EXPECT_NEAR(aq[1].q_vCentre.x, 0.0f, 0.01f);
  EXPECT_NEAR(aq[1].q_vCentre.z, -10.0f, 0.01f);
  penLarva->en_bRenderLeftLaser = TRUE;
  pre->Render(Command(pre));
  aq = TakeQuads();
  // Two quads for each beam. The left beam comes first, centred between 0 and -4.
  ASSERT_EQ(aq.size(), 4u);
  EXPECT_NEAR(aq[0].q_vCentre.x, -2.0f, 0.01f);
  pre->as_penOwner = nullptr;
  pre->as_ulFlags |= ASF_OWNERLESS;
  // The model was only lent to the larva. The fixture still owns and deletes it, so the pointer is
  // cleared before the larva goes.
  penLarva->en_pre = nullptr;
  memDeleteTypedObject(penLarva, mdTypeOf<CVQ1RezorazLarvaPuppetEntity>());
}

// Adds a living puppet at full health and the global textures of its bar, so that a test can take
// away one condition at a time.
class PuppetHealth : public FirstEpisode {
protected:
  CPuppetEntity *ph_pen = nullptr;
  CGlobalGameJorrParams ph_ggp;
  void SetUp() override {
    FirstEpisode::SetUp();
    ph_pen = memNewTypedObject<CPuppetEntity>(mdTypeOf<CPuppetEntity>());
    ph_pen->en_pppPuppetParams = new (mdTypeOf<CPuppetParams>()) CPuppetParams;
    ph_pen->en_pppPuppetParams->pp_phpHealth.php_fHealthBarSize = 2.0f;
    ph_pen->SetHealth(100);
    ph_pen->SetMaxHealth(100);
    ph_pen->en_pnfNetFlags = PNF_ALIVE;
    ph_ggp.ggp_ptxPuppetHealthBarEdge = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
    ph_ggp.ggp_ptxPuppetHealthBarTile = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
    // The global pointer refers to a member of this fixture, so it must be reset before the
    // fixture is destroyed; the base TearDown does that.
    prjSetGlobalGameJorrParams(&ph_ggp);
  }
  // The base goes first because it deletes the bars, which still point to the puppet as their
  // owner.
  void TearDown() override {
    FirstEpisode::TearDown();
    memDeleteTypedObject(ph_pen, mdTypeOf<CPuppetEntity>());
  }
  CPuppetHealthRenderable *Bar(void) {
    CPuppetHealthRenderable *pre = Hang(new (mdTypeOf<CPuppetHealthRenderable>()) CPuppetHealthRenderable);
    pre->as_penOwner = ph_pen;
    pre->as_ulFlags &= ~ASF_OWNERLESS;
    return pre;
  }
};

// For a bar of size 2 the full fill runs from -0.95 to 0.95, a width of 1.9, and at half health it
// is 0.95 wide.
TEST_F(PuppetHealth, FullHealthFillsNinetyFivePercentOfTheWidth) {
  const Box3f boxFull = CPuppetHealthRenderable::GetFillBox(2.0f, 1.0f);
  EXPECT_NEAR(boxFull.x1 - boxFull.x0, 0.95f * 2.0f, 1e-5f);
  EXPECT_NEAR(boxFull.x0, -0.475f * 2.0f, 1e-6f);
  const Box3f boxHalf = CPuppetHealthRenderable::GetFillBox(2.0f, 0.5f);
  EXPECT_NEAR(boxHalf.x1 - boxHalf.x0, 0.475f * 2.0f, 1e-5f);

  CPuppetHealthRenderable *pre = Bar();
  // The size is the full width, so 2 gives one unit to each side; the height comes out as a tenth
  // of it.
  EXPECT_EQ(pre->GetBoundingBox(), Box3f(-1.0f, -0.1f, -0.05f, 1.0f, 0.1f, 0.05f));
  CObjRenCmd *porc = Command(pre);
  ASSERT_NE(porc, nullptr);
  EXPECT_EQ(porc->rc_ulSortKey, 0x80000UL);
  // Only the difference is compared, so draws recorded earlier don't matter.
  const size_t ctBefore = fe_cd.cd_rd.rd_ardDraws.size();
  const GfxPolyFace gpfBefore = gfx_pGfxDevice->gd_gpfCullFace;
  pre->Render(porc);
  // The fill, the tiled middle and the two edges.
  EXPECT_EQ(fe_cd.cd_rd.rd_ardDraws.size() - ctBefore, 4u);
  // The cull face is device state that later draws share, so the bar has to put it back.
  EXPECT_EQ(gfx_pGfxDevice->gd_gpfCullFace, gpfBefore);
}

// The conditions are checked at two stages: a missing flag or missing parameters yield no command,
// while a zero maximum or a missing texture is caught when rendering.
TEST_F(PuppetHealth, BarNeedsParametersFlagTexturesAndMaximum) {
  CPuppetHealthRenderable *pre = Bar();
  ph_pen->en_pnfNetFlags = 0;
  EXPECT_EQ(Command(pre), nullptr);
  ph_pen->en_pnfNetFlags = PNF_ALIVE;
  // Collected while everything is in place, so that the refusals below come from Render itself.
  CObjRenCmd *porc = Command(pre);
  ASSERT_NE(porc, nullptr);
  const size_t ctBefore = fe_cd.cd_rd.rd_ardDraws.size();
  ph_pen->SetMaxHealth(0);
  pre->Render(porc);
  // Restored so that the next refusal is due to the missing texture alone.
  ph_pen->SetMaxHealth(100);
  ph_ggp.ggp_ptxPuppetHealthBarEdge = nullptr;
  pre->Render(porc);
  EXPECT_EQ(fe_cd.cd_rd.rd_ardDraws.size(), ctBefore);
  ph_pen->en_pppPuppetParams = nullptr;
  EXPECT_TRUE(pre->GetBoundingBox().IsEmpty());
  EXPECT_EQ(Command(pre), nullptr);
}

}  // namespace
