// The animation events that spawn entities where the animated entity is: a
// stand-alone simple effect with the event's settings, and a fast light
// that ends by itself.

#include "Game/Environment/ParticleEffects/EffectEntityAnimEvents.h"
#include "Game/Environment/Lights/FastLightEntity.h"
#include "Game/Environment/Effects/SimpleEffectEntity.h"
#include "Engine/Model/AnimEvents/AnimEventHandler.h"
#include "Engine/Rendering/FastLights/FastLightRenderable.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Sound/Sources/SoundFlags.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/World/Properties/EntityClass.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "ScriptLua/Tests/ScriptLuaTestSupport.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// An animated entity at a place, with one part aspect.
class CEeaTestEntity : public CBaseEntity {
public:
  // SetUp moves this to (1, 2, 3), so an entity spawned at the origin can't pass for one spawned
  // at the animated entity.
  QuatVect ete_qv = QuatVect::Identity();
  CAspect *ete_pasPart = nullptr;  // not owned
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CEeaTestEntity>(); }
  void GetPlacement(QuatVect &qv) const override { qv = ete_qv; }
  // Just "Hand" finds the part, and it gives null until a test sets ete_pasPart. Any other name,
  // the empty one too, gives null.
  CAspect *GetAspect(const IDENT &idName) override { return idName == IDENT("Hand") ? ete_pasPart : nullptr; }
};

constexpr SDeclRecord _adrEffectEventsTest[] = {
  mdStruct<CEeaTestEntity>("CEeaTestEntity").Base("CBaseEntity"),
};
MD_DECLARE_BLOCK("EffectEntityAnimEventsTest", "Types", _adrEffectEventsTest);

// A plain function, so that SetUp can hand its address to scrSetInterfaceFactory.
CScriptInterface *EeaCreateInterface(void) { return scrCreateInterface(); }

// Holds one animated entity and the handler that points at it, in a current world that starts with
// no entities. A test makes an event, calls Start with the handler and reads the result through
// Spawned, because what Start returns does not tell whether something was spawned.
class EffectEntityAnimEvents : public testing::Test {
protected:
  CResourceFile *eea_prfModule = nullptr;
  CWorld *eea_pwo = nullptr;
  CEeaTestEntity *eea_pen = nullptr;
  CJorrAnimEventHandler *eea_pjaeh = nullptr;

  void SetUp() override {
    sltDeclareScriptLua("Engine");
    mdDeclareModuleBlocks("BrovikVimo_Project");
    // SetUp runs before each test, but the module can be declared just once in a process. From the
    // second test on it is found, and its blocks alone are declared.
    if (modFindModule("EffectEntityAnimEventsTest") == nullptr) mdDeclareModule("EffectEntityAnimEventsTest");
    else mdDeclareModuleBlocks("EffectEntityAnimEventsTest");
    scrSetInterfaceFactory(&EeaCreateInterface);
    // Built by placement new in memory that memAllocate hands out for its type; TearDown gives it
    // back with obDeleteObject.
    eea_prfModule = ::new (memAllocate(sizeof(CResourceFile), mdTypeOf<CResourceFile>())) CResourceFile;
    // Both classes the events spawn are registered here, each paired by name with the properties
    // class it is built from and under a number of its own in the module.
    CEntityClass::RegisterInModule(
      new (mdTypeOf<CEntityClass>()) CEntityClass("CSimpleEffectEntity", "CSimpleEffectProperties"), eea_prfModule, 1);
    CEntityClass::RegisterInModule(
      new (mdTypeOf<CEntityClass>()) CEntityClass("CFastLightEntity", "CFastLightProperties"), eea_prfModule, 2);
    eea_pwo = new (mdTypeOf<CWorld>()) CWorld;
    // Start is handed no world, so the spawned entities go to the current one. It has to be this
    // one, since Spawned looks nowhere else.
    wldSetCurrentWorld(eea_pwo, FALSE);
    // The entity is not added to the world. WithoutAHandlerOrAnEntityNothingIsSpawned relies on
    // that when it expects a count of 0.
    eea_pen = memNewTypedObject<CEeaTestEntity>(mdTypeOf<CEeaTestEntity>());
    eea_pen->ete_qv = QuatVect(Quaternion::Identity(), Vector3f(1, 2, 3));
    eea_pjaeh = memNewTypedObject<CJorrAnimEventHandler>(mdTypeOf<CJorrAnimEventHandler>());
    // The events reach the entity through this handle alone; a test empties it to play an entity
    // that is gone.
    eea_pjaeh->saeh_henEntity = Handle<CEntity>(eea_pen);
  }
  void TearDown() override {
    // The handler goes before the entity its handle names. The module with the classes stays until
    // the world is no longer current, and the script factory is taken back last.
    obDeleteObject(eea_pjaeh);
    obDeleteObject(eea_pen);
    wldSetCurrentWorld(nullptr, FALSE);
    obDeleteObject(eea_prfModule);
    scrSetInterfaceFactory(nullptr);
  }
  // The world's entities of a class.
  template<class T> std::vector<T *> Spawned(void) {
    // Keeps the order of the world's container, so a later spawn comes later in the result. The
    // fast light test takes its second light as element 1 on that ground.
    std::vector<T *> apen;
    for (INDEX i = 0; i < eea_pwo->wo_cenEntities.Count(); i++) {
      if (T *pen = dynamic_cast<T *>(eea_pwo->wo_cenEntities[i])) apen.push_back(pen);
    }
    return apen;
  }
};

TEST_F(EffectEntityAnimEvents, AStandAloneEffectTakesTheEventsSettingsAtTheEntity) {
  CStandAloneSimpleEffectAnimEvent *psaae =
    memNewTypedObject<CStandAloneSimpleEffectAnimEvent>(mdTypeOf<CStandAloneSimpleEffectAnimEvent>());
  // Just these two settings are changed. The other numbers expected below are what the event holds
  // when nobody sets them.
  psaae->ae_fEffectStretch = 2.0f;
  psaae->ae_fPitchRnd = 0.25f;
  // FALSE comes back although the effect is spawned, here as in the refused cases of the next
  // test, so the entity itself has to be looked for.
  EXPECT_FALSE(psaae->Start(eea_pjaeh, nullptr, 1, 1));
  std::vector<CSimpleEffectEntity *> apen = Spawned<CSimpleEffectEntity>();
  ASSERT_EQ(apen.size(), 1u);
  const CSimpleEffectEntity &en = *apen[0];
  // The event's fall-off (50) rather than the properties' own (100).
  EXPECT_EQ(en.en_fFallOff, 50.0f);
  EXPECT_EQ(en.en_fHotSpot, 10.0f);
  EXPECT_EQ(en.en_fEffectStretch, 2.0f);
  EXPECT_EQ(en.en_fEffectPower, 1.0f);
  EXPECT_EQ(en.en_ulSoundFlags, (ULONG)SCF_3D);
  EXPECT_EQ(en.en_fVolume, 1.0f);
  EXPECT_EQ(en.en_fPitch, 1.0f);
  EXPECT_EQ(en.en_fPitchRnd, 0.25f);
  // The effect has no placement in the event; it takes the one GetPlacement of the animated entity
  // reports.
  EXPECT_EQ(en.en_qvInitialPlacement.v, Vector3f(1, 2, 3));
  obDeleteObject(psaae);
}

TEST_F(EffectEntityAnimEvents, WithoutAHandlerOrAnEntityNothingIsSpawned) {
  CStandAloneSimpleEffectAnimEvent *psaae =
    memNewTypedObject<CStandAloneSimpleEffectAnimEvent>(mdTypeOf<CStandAloneSimpleEffectAnimEvent>());
  CFastLightAnimEvent *pflae = memNewTypedObject<CFastLightAnimEvent>(mdTypeOf<CFastLightAnimEvent>());
  // Collects from before the first Start, so that both messages are caught.
  CLogLines ll(LL_INFO);
  EXPECT_FALSE(psaae->Start(nullptr, nullptr, 1, 1));
  EXPECT_FALSE(pflae->Start(nullptr, nullptr, 1, 1));
  // Take also empties the collected lines, which lets the check after the second pair of calls ask
  // for no lines at all.
  EXPECT_EQ(ll.Take(), (std::vector<std::string>{"Animation event for creating stand alone effect can't be started.\n",
                                                  "Animation event for creating fast light can't be started.\n"}));
  // With a handler but an empty handle the events give up as well, this time without a message.
  eea_pjaeh->saeh_henEntity = Handle<CEntity>();
  EXPECT_FALSE(psaae->Start(eea_pjaeh, nullptr, 1, 1));
  EXPECT_FALSE(pflae->Start(eea_pjaeh, nullptr, 1, 1));
  EXPECT_TRUE(ll.Lines().empty());
  EXPECT_EQ(eea_pwo->wo_cenEntities.Count(), 0);
  obDeleteObject(psaae);
  obDeleteObject(pflae);
}

TEST_F(EffectEntityAnimEvents, AFastLightIsMadeNotPersistentAtTheEntityOrItsPart) {
  CFastLightAnimEvent *pflae = memNewTypedObject<CFastLightAnimEvent>(mdTypeOf<CFastLightAnimEvent>());
  pflae->ae_pflpFastLightParams = Ptr<CFastLightParams>(new (mdTypeOf<CFastLightParams>()) CFastLightParams);
  EXPECT_FALSE(pflae->Start(eea_pjaeh, nullptr, 1, 1));
  std::vector<CFastLightEntity *> apen = Spawned<CFastLightEntity>();
  ASSERT_EQ(apen.size(), 1u);
  CFastLightRenderable *pflre = apen[0]->en_pflre;
  ASSERT_NE(pflre, nullptr);
  // A light of an entity is persistent; the event's light ends by itself.
  EXPECT_FALSE(pflre->flre_bPersistent);
  // The flag is one bit among others in the mask, so it is tested for being set and not for
  // equality.
  EXPECT_NE(pflre->as_ulFlags & ASF_VIS_DONT_CLASSIFY, 0u);
  EXPECT_EQ(pflre->GetAbsolutePlacement().v, Vector3f(1, 2, 3));
  // ae_bAttachedToParent was not set, so the light stands free at the entity's placement and hangs
  // under nothing.
  EXPECT_EQ(pflre->as_pasParent, nullptr);

  // Attached to the entity's part: the light hangs under the part, where it is.
  CSoundSource *pasPart = new (mdTypeOf<CSoundSource>()) CSoundSource;
  // Differs from the entity's (1, 2, 3), so the placement checked below shows which of the two the
  // light took.
  pasPart->SetRelativePlacement(QuatVect(Quaternion::Identity(), Vector3f(4, 5, 6)));
  eea_pen->ete_pasPart = pasPart;
  // Both settings are needed: the flag asks for a parent, and the name is what GetAspect is asked
  // for to find it.
  pflae->ae_bAttachedToParent = TRUE;
  pflae->ae_idLocationAttachment = IDENT("Hand");
  EXPECT_FALSE(pflae->Start(eea_pjaeh, nullptr, 2, 1));
  // The first light is still in the world, so the same event started again makes two, and the new
  // one is the second.
  apen = Spawned<CFastLightEntity>();
  ASSERT_EQ(apen.size(), 2u);
  CFastLightEntity *penAttached = apen[1];
  ASSERT_NE(penAttached->en_pflre, nullptr);
  EXPECT_EQ(penAttached->en_pflre->as_pasParent, pasPart);
  EXPECT_EQ(penAttached->en_pflre->GetAbsolutePlacement().v, Vector3f(4, 5, 6));
  EXPECT_EQ(penAttached->en_idParentPart, IDENT("Hand"));
  EXPECT_FALSE(penAttached->en_pflre->flre_bPersistent);
  // The lights go before the part they hang under.
  for (CFastLightEntity *pen : apen) pen->Delete();
  // The entity does not own its part, so the test has to delete it.
  pasPart->DeleteSubtree();
  obDeleteObject(pflae);
}

TEST_F(EffectEntityAnimEvents, AFastLightOnAModelHangsUnrotatedAtTheBone) {
  // No light parameters are set on this event, unlike in the test before, and the light still gets
  // its renderable.
  CFastLightAnimEvent *pflae = memNewTypedObject<CFastLightAnimEvent>(mdTypeOf<CFastLightAnimEvent>());
  pflae->ae_bAttachedToParent = TRUE;
  pflae->ae_idLocationAttachment = IDENT("Hand");
  // A model turned a half turn about Y; without a skeleton its bones lie at
  // its origin.
  CModelRenderable *pmr = new (mdTypeOf<CModelRenderable>()) CModelRenderable;
  // The components are x, y, z, w, so w = 0 is the cosine of a quarter turn, half the angle of the
  // rotation.
  pmr->SetRelativePlacement(QuatVect(Quaternion(0, 1, 0, 0), Vector3f(7, 8, 9)));
  eea_pen->ete_pasPart = pmr;
  EXPECT_FALSE(pflae->Start(eea_pjaeh, nullptr, 1, 1));
  std::vector<CFastLightEntity *> apen = Spawned<CFastLightEntity>();
  ASSERT_EQ(apen.size(), 1u);
  CFastLightRenderable *pflre = apen[0]->en_pflre;
  ASSERT_NE(pflre, nullptr);
  EXPECT_EQ(pflre->as_pasParent, pmr);
  EXPECT_EQ(pflre->GetAbsolutePlacement().v, Vector3f(7, 8, 9));
  // The parent is turned by (0, 1, 0, 0), so for an absolute identity the light's relative
  // rotation has to undo that half turn. A light that merely took over the parent's placement
  // would fail here.
  EXPECT_EQ(pflre->GetAbsolutePlacement().q, Quaternion::Identity());
  // The light hangs under the model, so it goes first; deleting the model's subtree before it
  // would take the renderable away from a living entity.
  apen[0]->Delete();
  pmr->DeleteSubtree();
  obDeleteObject(pflae);
}

}  // namespace
