// An event animator written with its world and read back, as a saved game
// goes: its animator lives in a file of its own, which the world refers to
// and does not hold, so the playing state travels in the entity and the
// read entity puts it back into the animator, which then goes on from the
// saved times.

#include "Game/WorldObjects/Animators/EventAnimatorEntity.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/World/Worlds/WorldFile.h"
#include "ScriptLua/Tests/ScriptLuaTestSupport.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

CScriptInterface *EasNoInterface(void) { return nullptr; }

Time EasSeconds(DOUBLE dSeconds) { return Time{(SQUAD)(dSeconds * 4294967296.0)}; }

class EventAnimatorSavedGame : public testing::Test {
protected:
  CResourceFile *eas_prfAnimator = nullptr;
  CResourceFile *eas_prfWritten = nullptr;
  CResourceFile *eas_prfRead = nullptr;
  CWorld *eas_pwoCurrentBefore = nullptr;
  Time eas_tmSaved{0};

  void SetUp() override {
    thrRegisterMainThread();
    sltDeclareScriptLua("Engine");
    mdDeclareModuleBlocks("BrovikVimo_Project");
    scrSetInterfaceFactory(&EasNoInterface);
    eas_pwoCurrentBefore = wldGetCurrentWorld();
    eas_tmSaved = tim_tmCurrentTime;
  }
  void TearDown() override {
    wldSetCurrentWorld(nullptr, FALSE);
    if (eas_prfRead != nullptr) obDeleteObject(eas_prfRead);
    if (eas_prfWritten != nullptr) obDeleteObject(eas_prfWritten);
    if (eas_prfAnimator != nullptr) obDeleteObject(eas_prfAnimator);
    scrSetInterfaceFactory(nullptr);
    wldSetCurrentWorld(eas_pwoCurrentBefore, FALSE);
    timSetCurrentTime(eas_tmSaved);
  }
};

}  // namespace

TEST_F(EventAnimatorSavedGame, TheReadAnimatorGoesOnWithTheSavedTimesAndAnimation) {
  // The animator, stocked under its own file's name.
  eas_prfAnimator = new (mdTypeOf<CResourceFile>()) CResourceFile;
  eas_prfAnimator->SetName("Content/Tests/EventAnimatorSavedGame.rsc");
  CSimpleAnimator *psa = new (mdTypeOf<CSimpleAnimator>()) CSimpleAnimator;
  for (const char *strName : {"Glow", "Pulse"}) {
    CSimpleAnimation &san = psa->sar_agaAnimations.Push();
    san.san_idAnimation = IDENT(strName);
    san.san_fAnimationLength = 5.0f;
    san.san_fFadeOutTime = 2.0f;
  }
  eas_prfAnimator->AssignResourceID(psa, -1);
  eas_prfAnimator->SetDefaultResource(psa);
  eas_prfAnimator->rf_iCredentials = 3;

  CWorld *pwo = wldCreateEmptyWorldFile();
  eas_prfWritten = pwo->GetFile();
  wldSetCurrentWorld(pwo, FALSE);
  CEventAnimatorProperties *peap = new (mdTypeOf<CEventAnimatorProperties>()) CEventAnimatorProperties;
  peap->ep_psaSimpleAnimator = psa;
  CEventAnimatorEntity *penWritten = new (mdTypeOf<CEventAnimatorEntity>()) CEventAnimatorEntity;
  wldAddEntity(penWritten);
  penWritten->OnCreate(peap);
  obDeleteObject(peap);
  timSetCurrentTime(EasSeconds(100.0));
  penWritten->StartAnimation(IDENT("Pulse"));
  timSetCurrentTime(EasSeconds(101.0));

  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream();
  mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CResourceFile>(), eas_prfWritten);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  wldSetCurrentWorld(nullptr, FALSE);
  // What the game did after saving; the animator's file is not in the
  // saved game.
  psa->Reset();
  strm.SetPos_t(ec, 0);
  const CMetaPointer mp = mdReadMetaDataFile_t(ec, strm);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  ASSERT_EQ(mp.mp_pdtDataType, mdTypeOf<CResourceFile>());
  eas_prfRead = static_cast<CResourceFile *>(mp.mp_pvObject);
  CWorld *pwoRead = nullptr;
  for (INDEX iID = 0; iID < 4; iID++) {
    CResource *pres = eas_prfRead->GetResourceByID(iID).Get();
    if (pres != nullptr && pres->mdGetDataType() == mdTypeOf<CWorld>()) pwoRead = static_cast<CWorld *>(pres);
  }
  ASSERT_NE(pwoRead, nullptr);
  std::vector<CEventAnimatorEntity *> apen;
  for (INDEX i = 0; i < pwoRead->wo_cenEntities.Count(); i++) {
    if (auto *pen = dynamic_cast<CEventAnimatorEntity *>(pwoRead->wo_cenEntities[i])) apen.push_back(pen);
  }
  ASSERT_EQ(apen.size(), 1u);
  CEventAnimatorEntity *pen = apen[0];
  EXPECT_NE(pen, penWritten);
  ASSERT_EQ(pen->GetAnimator(), psa);
  EXPECT_EQ(psa->sar_idPlayingAnimation, IDENT("Pulse"));
  EXPECT_EQ(psa->sar_tmStarted, EasSeconds(100.0));
  EXPECT_EQ(psa->sar_tmStopped, EasSeconds(103.0));
  ASSERT_NE(pen->en_pre, nullptr);
  EXPECT_EQ(pen->en_pre->as_penOwner, pen);

  // It goes on: a second into the fade-out, which a stop restarts.
  wldSetCurrentWorld(pwoRead, FALSE);
  timSetCurrentTime(EasSeconds(104.0));
  EXPECT_EQ(psa->GetPlayingTime(), 4.0f);
  EXPECT_EQ(psa->GetFadingOutTime(), 1.0f);
  pen->Stop();
  EXPECT_EQ(psa->sar_tmStopped, EasSeconds(104.0));
  for (INDEX i = pwoRead->wo_cenEntities.Count() - 1; i >= 0; i--) pwoRead->wo_cenEntities[i]->OnDelete();
}
