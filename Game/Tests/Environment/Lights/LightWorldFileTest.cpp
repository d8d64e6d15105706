// Lights in a world's file: the live entities go with their light sources,
// shadow buffers and previews, which come back linked as they were.

#include "Game/Environment/Lights/BoxLightEntities.h"
#include "Game/Environment/Lights/FastLightEntity.h"
#include "Game/Environment/Lights/OmniLightEntity.h"
#include "Game/Environment/Lights/ProbeLightEntity.h"
#include "Game/Environment/Lights/SpotLightEntity.h"
#include "Game/Tests/Environment/Lights/LightTestSupport.h"
#include "Game/Tests/Support/CoreFileTypesScope.h"
#include "Engine/Base/Log/Exception.h"
#include "Game/Tests/Support/WorldFileRoundTrip.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Rendering/FastLights/FastLightRenderable.h"
#include "Engine/Rendering/Lights/LightModulators.h"
#include "Engine/Rendering/Lights/PointLightSources.h"
#include "Engine/Rendering/Lights/ProbeLightSource.h"
#include "Engine/Graphics/Texture/Bakers/ProbeLight/ProbeLightBaker.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/Rendering/Shadows/ShadowBufferRenderable.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/World/Worlds/WorldFile.h"
#include "ScriptLua/Interface/ScriptInterface.h"

namespace {

class LightWorldFile : public LightEntities {
protected:
  // As a member it is made before SetUp and lives until after TearDown, so it spans both the
  // writing and the reading in a test body.
  CCoreFileTypesScope lwf_cft;
};

}  // namespace

TEST_F(LightWorldFile, TheLightsComeBackWithTheirAspects) {
  // The file holds only what the lights bring.
  CWorldFileRoundTrip rt(ecf_pwo);
  COmniLightProperties *polp = new (mdTypeOf<COmniLightProperties>()) COmniLightProperties;
  // The 7 is there to be recognised: it goes from the properties into the light source's range
  // when the entity is made, and has to come out of the file as ls_fMaxRange.
  polp->ep_fFallOff = 7.0f;
  polp->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(1, 2, 3)));
  rt.AddEntity<COmniLightEntity>(polp, 1);
  CSpotLightProperties *pslp = new (mdTypeOf<CSpotLightProperties>()) CSpotLightProperties;
  pslp->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(4, 5, 6)));
  rt.AddEntity<CSpotLightEntity>(pslp, 2);

  // From here on the test uses only what it finds in the world that was read, not the properties
  // or entities that were written.
  ASSERT_NE(rt.ReadBack(), nullptr);
  COmniLightEntity *penOmniRead = rt.FindEntity<COmniLightEntity>();
  CSpotLightEntity *penSpotRead = rt.FindEntity<CSpotLightEntity>();
  // Fatal, because the lines below go through both pointers.
  ASSERT_TRUE(penOmniRead != nullptr && penSpotRead != nullptr);
  ASSERT_NE(penOmniRead->en_pls, nullptr);
  EXPECT_EQ(penOmniRead->en_pls->as_penOwner, penOmniRead);
  EXPECT_EQ(penOmniRead->en_pls->ls_fMaxRange, 7.0f);
  EXPECT_EQ(penOmniRead->en_pls->GetAbsolutePlacement().v, Vector3f(1, 2, 3));
  // The buffer is tied to its light twice, as a child and through sbr_plsLight. Both links have to
  // lead to the light source that was read.
  CShadowBufferRenderable *psbr = lgtFindChild<CShadowBufferRenderable>(penOmniRead->en_pls);
  ASSERT_NE(psbr, nullptr);
  EXPECT_EQ(psbr->sbr_plsLight, penOmniRead->en_pls);
  EXPECT_NE(lgtFindChild<CEditorPrimitiveRenderable>(penOmniRead->en_pls), nullptr);
  ASSERT_NE(penSpotRead->en_pls, nullptr);
  // The spot light's preview is not a child of its light source, so it is reached through en_pre
  // and not searched for with lgtFindChild.
  ASSERT_NE(penSpotRead->en_pre, nullptr);
  EXPECT_EQ(penSpotRead->en_pre->as_penOwner, penSpotRead);
  EXPECT_EQ(penSpotRead->en_qvPlacement.v, Vector3f(4, 5, 6));
}

TEST_F(LightWorldFile, TheFastAndBoxLightsComeBackWithTheirAspects) {
  CWorldFileRoundTrip rt(ecf_pwo);
  // The parameters are an object of their own, which the properties and the renderable point to.
  // They are therefore put into the written world's file before the entity that uses them is
  // added.
  Ptr<CFastLightParams> pflp = new (mdTypeOf<CFastLightParams>()) CFastLightParams;
  pflp->flp_flatAnimType = FLAT_LOOPING;
  pflp->flp_fFallOff = 9.0f;
  rt.wfr_pwo->GetFile()->AssignResourceID(pflp.Get(), -1);
  CFastLightProperties *pflpProps = new (mdTypeOf<CFastLightProperties>()) CFastLightProperties;
  pflpProps->ep_pflpParams = pflp;
  rt.AddEntity<CFastLightEntity>(pflpProps, 1);
  CAmbientModulatorProperties *pamp = new (mdTypeOf<CAmbientModulatorProperties>()) CAmbientModulatorProperties;
  pamp->ep_fModulator = 0.5f;
  rt.AddEntity<CAmbientModulatorEntity>(pamp, 2);
  // Streaks source and probe light are added with untouched properties, so the checks on them
  // below rest on the defaults of their classes.
  rt.AddEntity<CStreaksSourceEntity>(new (mdTypeOf<CStreaksSourceProperties>()) CStreaksSourceProperties, 3);
  rt.AddEntity<CProbeLightEntity>(new (mdTypeOf<CProbeLightProperties>()) CProbeLightProperties, 4);
  // The fast light keeps the parameters; the written file goes with them.
  pflp = nullptr;

  ASSERT_NE(rt.ReadBack(), nullptr);
  CFastLightEntity *penFast = rt.FindEntity<CFastLightEntity>();
  ASSERT_TRUE(penFast != nullptr && penFast->en_pflre != nullptr);
  EXPECT_EQ(penFast->en_pflre->as_penOwner, penFast);
  // The reference to the shared parameters is checked before its contents. The 9 then shows that
  // it leads to the parameters filled in above and not to a default object.
  ASSERT_NE(penFast->en_pflre->flre_pflpParams.Get(), nullptr);
  EXPECT_EQ(penFast->en_pflre->flre_pflpParams->flp_fFallOff, 9.0f);
  EXPECT_NE(lgtFindChild<CEditorPrimitiveRenderable>(penFast->en_pflre), nullptr);
  CAmbientModulatorEntity *penModulator = rt.FindEntity<CAmbientModulatorEntity>();
  ASSERT_TRUE(penModulator != nullptr && penModulator->en_pls != nullptr);
  // Nothing but the properties was given the 0.5, so it has passed from them into the light source
  // and through the file.
  EXPECT_EQ(penModulator->en_pls->ls_fModulator, 0.5f);
  EXPECT_NE(lgtFindChild<CEditorPrimitiveRenderable>(penModulator->en_pls), nullptr);
  CStreaksSourceEntity *penStreaks = rt.FindEntity<CStreaksSourceEntity>();
  ASSERT_TRUE(penStreaks != nullptr && penStreaks->en_pls != nullptr);
  // The default box reaches 50 to each side and 100 ahead along -z, beginning at the light itself:
  // z runs from -100 to 0.
  EXPECT_EQ(penStreaks->en_pls->ls_boxInfluence, Box3f(-50, -50, -100, 50, 50, 0));
  CProbeLightEntity *penProbe = rt.FindEntity<CProbeLightEntity>();
  ASSERT_TRUE(penProbe != nullptr && penProbe->en_pls != nullptr);
  // The probe light source needs its ls_ppr object back as well as the baker that hangs from it as
  // a child.
  EXPECT_NE(penProbe->en_pls->ls_ppr.Get(), nullptr);
  EXPECT_NE(lgtFindChild<CProbeLightBakerRenderable>(penProbe->en_pls), nullptr);
}
