// A particle effect entity placed in a level: written with its world and
// read back, it still plays its effect through its renderable.
#include "Game/Environment/ParticleEffects/ParticleEffectEntity.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Effects/Instances/Effect.h"
#include "Engine/Effects/Particles/Kinds/AtomicParticleEffect.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Rendering/Renderables/Effects/EffectRenderable.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/World/Worlds/WorldFile.h"
#include "ScriptLua/Tests/ScriptLuaTestSupport.h"
#include <gtest/gtest.h>

namespace {

// The world needs no scripts here.
CScriptInterface *PeeNoInterface(void) { return nullptr; }

// The fixture holds both resource files, so they are deleted even when a failed ASSERT leaves the
// test early. Both pointers stay null until the test has got that far.
class ParticleEffectEntity : public testing::Test {
protected:
  CResourceFile *pee_prfWritten = nullptr;
  CResourceFile *pee_prfRead = nullptr;

  void SetUp() override {
    thrRegisterMainThread();
    sltDeclareScriptLua("Engine");
    mdDeclareModuleBlocks("BrovikVimo_Project");
    // With a factory that returns null the worlds get no script interface. The factory is global
    // state, so TearDown sets it back to null.
    scrSetInterfaceFactory(&PeeNoInterface);
  }
  // The current world is cleared first because it may belong to a file that is deleted next.
  void TearDown() override {
    wldSetCurrentWorld(nullptr, FALSE);
    if (pee_prfRead != nullptr) obDeleteObject(pee_prfRead);
    if (pee_prfWritten != nullptr) obDeleteObject(pee_prfWritten);
    scrSetInterfaceFactory(nullptr);
  }
  // Returns the first match in container order, or null when the world holds no such entity.
  static CParticleEffectEntity *FirstEffectEntity(CWorld *pwo) {
    for (INDEX i = 0; i < pwo->wo_cenEntities.Count(); i++) {
      if (auto *pen = dynamic_cast<CParticleEffectEntity *>(pwo->wo_cenEntities[i])) return pen;
    }
    return nullptr;
  }
};

}  // namespace

TEST_F(ParticleEffectEntity, APlacedEffectPlaysAgainInTheWorldReadFromItsFile) {
  CWorld *pwo = wldCreateEmptyWorldFile();
  pee_prfWritten = pwo->GetFile();
  wldSetCurrentWorld(pwo, FALSE);
  CEffect *pef = new (mdTypeOf<CEffect>()) CEffect;
  // The effect becomes a resource of the world's own file, so writing that one file carries both,
  // and both can be looked up in the file read back.
  pee_prfWritten->AssignResourceID(pef, -1);
  CAtomicParticleEffect *pape = new (mdTypeOf<CAtomicParticleEffect>()) CAtomicParticleEffect;
  // The size 2.5, the stretch 3 and the position (1, 2, -8) are marks to recognise after reading.
  // Floats hold them exactly, so the checks can compare with ==.
  pape->ape_fSize = 2.5f;
  pef->ef_cpeParticleEffects.Add(pape);
  CParticleEffectProperties *ppep = new (mdTypeOf<CParticleEffectProperties>()) CParticleEffectProperties;
  ppep->ep_pefEffect = pef;
  ppep->ep_fStretch = 3.0f;
  ppep->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(1, 2, -8)));
  CParticleEffectEntity *pen = new (mdTypeOf<CParticleEffectEntity>()) CParticleEffectEntity;
  wldAddEntity(pen);
  pen->OnCreate(ppep);
  // The properties are gone before the file is written, so the entity has to be restored from its
  // own saved members.
  obDeleteObject(ppep);
  ASSERT_NE(pen->en_pre, nullptr);

  // The calls ending in _t report failure through this context, so it is checked after writing and
  // again after reading.
  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream();
  mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CResourceFile>(), pee_prfWritten);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  // The written world stops being current before the second one is read, although its file stays
  // alive for the comparisons below.
  wldSetCurrentWorld(nullptr, FALSE);
  // Writing left the position at the end of the stream; reading has to start from 0.
  strm.SetPos_t(ec, 0);
  const CMetaPointer mp = mdReadMetaDataFile_t(ec, strm);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  // mp_pvObject carries no static type, so the type is compared before the cast relies on it.
  ASSERT_EQ(mp.mp_pdtDataType, mdTypeOf<CResourceFile>());
  pee_prfRead = static_cast<CResourceFile *>(mp.mp_pvObject);
  CWorld *pwoRead = nullptr;
  CEffect *pefRead = nullptr;
  // The test does not know which IDs the world and the effect were given, so it looks through 0 to
  // 3, skips empty ones and tells the resources apart by their exact type.
  for (INDEX iID = 0; iID < 4; iID++) {
    CResource *pres = pee_prfRead->GetResourceByID(iID).Get();
    if (pres == nullptr) continue;
    if (pres->mdGetDataType() == mdTypeOf<CWorld>()) pwoRead = static_cast<CWorld *>(pres);
    if (pres->mdGetDataType() == mdTypeOf<CEffect>()) pefRead = static_cast<CEffect *>(pres);
  }
  ASSERT_NE(pwoRead, nullptr);
  ASSERT_NE(pefRead, nullptr);
  ASSERT_NE(pwoRead, pwo);

  // The read entity holds the read renderable, which plays the read effect
  // where it was placed, started, at its stretch.
  CParticleEffectEntity *penRead = FirstEffectEntity(pwoRead);
  ASSERT_NE(penRead, nullptr);
  ASSERT_NE(penRead->en_pre, nullptr);
  // The written world is still in memory, so a pointer that was not restored properly could lead
  // back to the old renderable. The owner and the effect are compared with the read objects for
  // the same reason.
  EXPECT_NE(penRead->en_pre, pen->en_pre);
  EXPECT_EQ(penRead->en_pre->as_penOwner, penRead);
  EXPECT_EQ(penRead->en_pre->er_ei.GetEffect(), pefRead);
  EXPECT_TRUE(penRead->en_pre->er_ei.ei_bEffectStarted);
  EXPECT_EQ(penRead->en_pre->er_ei.ei_fEffectStretch, 3.0f);
  EXPECT_EQ(static_cast<CEntity *>(penRead)->GetPlacement().v, Vector3f(1, 2, -8));
  ASSERT_EQ(pefRead->ef_cpeParticleEffects.Count(), 1);
  const auto *papeRead = dynamic_cast<CAtomicParticleEffect *>(pefRead->ef_cpeParticleEffects[0]);
  ASSERT_NE(papeRead, nullptr);
  EXPECT_EQ(papeRead->ape_fSize, 2.5f);
}
