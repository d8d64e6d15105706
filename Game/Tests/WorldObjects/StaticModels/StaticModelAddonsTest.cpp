// A static model brings its model's addons to life on its renderable when
// it is placed, restarts what they play with its effects and undoes them
// when it is deleted.
#include "Game/Tests/WorldObjects/StaticModels/StaticModelTestSupport.h"
#include "Game/Project/CollisionCategories.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Effects/Instances/Effect.h"
#include "Engine/Effects/Particles/ParticleModelAddon.h"
#include "Engine/Model/Addons/ModelAddonHost.h"
#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Rendering/Renderables/Effects/EffectRenderable.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/World/Properties/EntityClass.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "ScriptLua/Interface/LuaScriptInterface.h"
#include "ScriptLua/Tests/ScriptLuaTestSupport.h"
#include <gtest/gtest.h>
#include <cmath>

namespace {

// Places static models whose configuration carries addons and follows the addons' data from
// creation to removal. CSmaAddon makes a CSmaAddonData for the entity, and that data's Remove
// raises this counter, which the tests compare with the number of data the entity holds. The
// counter is shared by the tests and set back to 0 in SetUp, which also declares the module with
// the two test kinds before a test creates them. One test mixes in a real particle addon, to check
// its effect's placement, restart and end.
INDEX _ctSmaRemoved = 0;

class CSmaAddonData : public CBaseModelAddonData {
public:
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CSmaAddonData>(); }
  // Counts calls of Remove, not destructions, so data that went away without being removed would
  // leave the count too low.
  void Remove(void) override { _ctSmaRemoved++; }
};

class CSmaAddon : public CBaseModelAddon {
public:
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CSmaAddon>(); }
  const char *GetKindName(void) const override { return "Test kind"; }
  void RenderInEditor(const Matrix34f &, const Vector3f &) override {}
  BOOL HitTest(const Vector3f &, const Vector3f &, const Vector3f &) override { return FALSE; }
  // Makes new data at each call and ignores the renderable, so a second call for the same model
  // gives a second, independent object.
  CBaseModelAddonData *CreateData(CModelRenderable *) override {
    return new (mdTypeOf<CSmaAddonData>()) CSmaAddonData;
  }
};

constexpr SDeclRecord _adrSmaKinds[] = {
  mdStruct<CSmaAddon>("CSmaAddon").Base("CBaseModelAddon"),
  mdStruct<CSmaAddonData>("CSmaAddonData").Base("CBaseModelAddonData"),
};

}  // namespace
// The module name has to match the one SetUp looks up and declares.
MD_DECLARE_BLOCK("StaticModelAddonsTest", "Kinds", _adrSmaKinds);
namespace {

class StaticModelAddons : public StaticModelWorldFixture {
protected:
  void SetUp() override {
    StaticModelWorldFixture::SetUp();
    // SetUp runs before each test, but the module stays declared from one to the next, so it is
    // declared just the first time.
    if (modFindModule("StaticModelAddonsTest") == nullptr) mdDeclareModule("StaticModelAddonsTest");
    // The counter outlives the fixture; without this, removals of an earlier test would be counted
    // in the next.
    _ctSmaRemoved = 0;
  }
};

}  // namespace

TEST_F(StaticModelAddons, APlacedModelMakesItsAddonsDataAndItsDeletionRemovesIt) {
  Ptr<CModelConfiguration> pmc = CModelConfiguration::CreateObject();
  pmc->AddMesh(CMesh::CreateObject());
  Ptr<CModelAddonHost> pmah = new (mdTypeOf<CModelAddonHost>()) CModelAddonHost;
  Ptr<CModelAddonSet> pmas = new (mdTypeOf<CModelAddonSet>()) CModelAddonSet;
  // Two addons of the same kind, so that a count of 2 below shows one data object per addon and
  // not one per kind.
  pmas->mas_cbmaAddons.Add(new (mdTypeOf<CSmaAddon>()) CSmaAddon);
  pmas->mas_cbmaAddons.Add(new (mdTypeOf<CSmaAddon>()) CSmaAddon);
  pmah->mah_apmasAddonSets.Push() = pmas;
  pmc->mc_pmaoshAddOns = pmah;

  CStaticModelProperties *pep = static_cast<CStaticModelProperties *>(smt_pec->CreateProperties());
  pep->ep_pmcModel = pmc;
  pep->ep_cltCollisionType = CT_NO_COLLISION;
  // The qualified name calls the base class's version directly, without virtual dispatch. The
  // entity it makes is then read from ep_penEntity.
  pep->CEntityProperties::CreateEntity();
  CStaticModelEntity *pen = dynamic_cast<CStaticModelEntity *>(pep->ep_penEntity);
  ASSERT_NE(pen, nullptr);
  ASSERT_EQ(pen->en_cbmadAddonData.Count(), 2);
  // CreateData above doesn't store the renderable, so this handle was filled in outside the test's
  // kinds.
  EXPECT_EQ(pen->en_cbmadAddonData[0]->bmad_hmr.Get(), pen->GetModelRenderable());
  EXPECT_EQ(_ctSmaRemoved, 0);
  pep->DeleteEntity();
  EXPECT_EQ(_ctSmaRemoved, 2);
}

TEST_F(StaticModelAddons, AParticleAddonPlaysOnTheStretchedModelRestartsWithItAndGoesWithIt) {
  Ptr<CModelConfiguration> pmc = CModelConfiguration::CreateObject();
  pmc->AddMesh(CMesh::CreateObject());
  Ptr<CEffect> pef = new (mdTypeOf<CEffect>()) CEffect;
  CParticleModelAddon *ppma = new (mdTypeOf<CParticleModelAddon>()) CParticleModelAddon;
  ppma->m_peEffect = pef.Get();
  ppma->bma_qvPlacement = QuatVect(Quaternion::Identity(), Vector3f(1, 0, 0));
  EXPECT_EQ(ppma->GetName(), "Particle");
  Ptr<CModelAddonHost> pmah = new (mdTypeOf<CModelAddonHost>()) CModelAddonHost;
  Ptr<CModelAddonSet> pmas = new (mdTypeOf<CModelAddonSet>()) CModelAddonSet;
  pmas->mas_cbmaAddons.Add(ppma);
  // The test kind stands beside the particle addon so that its removal can be counted; the
  // particle data does not raise the counter.
  pmas->mas_cbmaAddons.Add(new (mdTypeOf<CSmaAddon>()) CSmaAddon);
  pmah->mah_apmasAddonSets.Push() = pmas;
  pmc->mc_pmaoshAddOns = pmah;

  // The model turned a quarter about z: its x axis runs along the world's y.
  const FLOAT fHalfSqrt2 = std::sqrt(0.5f);
  CStaticModelProperties *pep = static_cast<CStaticModelProperties *>(smt_pec->CreateProperties());
  pep->ep_pmcModel = pmc;
  pep->ep_vStretch = Vector3f(2, 2, 2);
  pep->ep_cltCollisionType = CT_NO_COLLISION;
  // The z and w parts are the sine and cosine of 45 degrees, half the angle, which makes a turn of
  // 90 degrees about z.
  pep->ep_qvPlacement = QuatVect(Quaternion(0, 0, fHalfSqrt2, fHalfSqrt2), Vector3f(5, 0, 0));
  pep->CEntityProperties::CreateEntity();
  CStaticModelEntity *pen = dynamic_cast<CStaticModelEntity *>(pep->ep_penEntity);
  ASSERT_NE(pen, nullptr);
  ASSERT_EQ(pen->en_cbmadAddonData.Count(), 2);
  CParticleModelAddonData *ppmad = dynamic_cast<CParticleModelAddonData *>(pen->en_cbmadAddonData[0]);
  ASSERT_NE(ppmad, nullptr);
  // The handle is kept for the check after the deletion, when the plain pointer may no longer be
  // used.
  const Handle<CEffectRenderable> her = ppmad->m_hre;
  CEffectRenderable *per = her.Get();
  ASSERT_NE(per, nullptr);
  EXPECT_EQ(per->as_pasParent, pen->GetModelRenderable());
  // The addon's offset (1, 0, 0) is stretched to (2, 0, 0), turned to (0, 2, 0) and moved by the
  // model's (5, 0, 0), which gives (5, 2, 0). Without the stretch y would be 1.
  const Vector3f vAt = per->GetAbsolutePlacement().v;
  EXPECT_NEAR(vAt.x, 5.0f, 1e-5f);
  EXPECT_NEAR(vAt.y, 2.0f, 1e-5f);
  EXPECT_NEAR(vAt.z, 0.0f, 1e-5f);
  EXPECT_TRUE(per->er_ei.ei_bEffectStarted);

  // The effect already runs since the model was placed. It has to be stopped first, or the check
  // after the restart would pass without any restart.
  per->er_ei.StopEffect();
  EXPECT_FALSE(per->er_ei.ei_bEffectStarted);
  mdlRestartModelAddonData(pen->en_cbmadAddonData);
  EXPECT_TRUE(per->er_ei.ei_bEffectStarted);

  pep->DeleteEntity();
  EXPECT_EQ(her.Get(), nullptr);
  // Two data objects are gone, but just the test kind's counts.
  EXPECT_EQ(_ctSmaRemoved, 1);
}

TEST_F(StaticModelAddons, HidingRemovesTheAddonsAndShowingMakesThemAgainOnce) {
  Ptr<CModelConfiguration> pmc = CModelConfiguration::CreateObject();
  pmc->AddMesh(CMesh::CreateObject());
  Ptr<CModelAddonHost> pmah = new (mdTypeOf<CModelAddonHost>()) CModelAddonHost;
  Ptr<CModelAddonSet> pmas = new (mdTypeOf<CModelAddonSet>()) CModelAddonSet;
  pmas->mas_cbmaAddons.Add(new (mdTypeOf<CSmaAddon>()) CSmaAddon);
  pmah->mah_apmasAddonSets.Push() = pmas;
  pmc->mc_pmaoshAddOns = pmah;
  CStaticModelEntity *pen = Place(NewProperties(pmc, "Default", Vector3f(0, 0, 0)));
  ASSERT_NE(pen, nullptr);
  ASSERT_EQ(pen->en_cbmadAddonData.Count(), 1);
  pen->Disappear();
  // Hiding empties the array as well as removing the data, which is why hiding again finds nothing
  // to remove.
  EXPECT_EQ(pen->en_cbmadAddonData.Count(), 0);
  EXPECT_EQ(_ctSmaRemoved, 1);
  // Hidden twice: nothing more to remove.
  pen->Disappear();
  EXPECT_EQ(_ctSmaRemoved, 1);
  pen->Appear();
  EXPECT_EQ(pen->en_cbmadAddonData.Count(), 1);
  pen->Appear();
  // Showing a model that is already shown must not make a second set.
  EXPECT_EQ(pen->en_cbmadAddonData.Count(), 1);
  // The editor's commands: made again on top, then all gone.
  EXPECT_TRUE(pen->CreateAddons_EDT());
  // Unlike Appear, the command doesn't look at what is there: one from Appear and one more make 2.
  EXPECT_EQ(pen->en_cbmadAddonData.Count(), 2);
  EXPECT_TRUE(pen->DestroyAddons_EDT());
  EXPECT_EQ(pen->en_cbmadAddonData.Count(), 0);
  // One removal from the first hiding and two from the command make 3.
  EXPECT_EQ(_ctSmaRemoved, 3);
  pen->Delete();
}
