// Areas and markers whose shapes hold their placement and hulls keep them
// when their world is written and read back, as a loaded level or a
// restored game does: the freezing area, the detector area, the
// first-episode teleport, the killer, and the logic entities that stand
// where their marker stands.
#include "Game/LevelLogic/Logic/Damagers/EnvironmentDamagerEntity.h"
#include "Game/LevelLogic/Logic/Copying/VQ1CopierEntity.h"
#include "Game/LevelLogic/Logic/Holders/ConversionHolderEntity.h"
#include "Game/LevelLogic/Logic/Watching/AlarmEntity.h"
#include "Game/LevelLogic/Logic/Watching/VQ1WatchPlayersEntity.h"
#include "Game/LevelLogic/Places/DetectorAreaEntity.h"
#include "Game/LevelLogic/Places/KillerEntity.h"
#include "Game/LevelLogic/Places/LocatorEntity.h"
#include "Game/LevelLogic/Places/VQ1TeleportEntity.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/World/Worlds/WorldFile.h"
#include "ScriptLua/Tests/ScriptLuaTestSupport.h"
#include <gtest/gtest.h>

namespace {

// Stands in as the script interface factory during the tests: whoever asks it for an interface
// gets null.
CScriptInterface *PswNoInterface(void) { return nullptr; }

// Writes a world into memory, reads it back as a second world and compares the entities of the
// two. A test hands its file to psw_prfWritten, and WrittenAndRead fills psw_prfRead. Both start
// as null, so TearDown frees just what was made, also when an ASSERT ended the test early.
class PlacesSavedWorld : public testing::Test {
protected:
  CResourceFile *psw_prfWritten = nullptr;
  CResourceFile *psw_prfRead = nullptr;
  // Put back as the last step of TearDown, so a test does not leave its own world current for the
  // next one.
  CWorld *psw_pwoCurrentBefore = nullptr;

  void SetUp() override {
    thrRegisterMainThread();
    sltDeclareScriptLua("Engine");
    mdDeclareModuleBlocks("BrovikVimo_Project");
    scrSetInterfaceFactory(&PswNoInterface);
    psw_pwoCurrentBefore = wldGetCurrentWorld();
  }
  void TearDown() override {
    // No world is current while the files go, as the current one may belong to a file deleted
    // below and would be left dangling.
    wldSetCurrentWorld(nullptr, FALSE);
    if (psw_prfRead != nullptr) obDeleteObject(psw_prfRead);
    if (psw_prfWritten != nullptr) obDeleteObject(psw_prfWritten);
    scrSetInterfaceFactory(nullptr);
    wldSetCurrentWorld(psw_pwoCurrentBefore, FALSE);
  }
  // Makes an entity from its properties in the current world, so the test sets that world first.
  // The placement goes into the properties before OnCreate and OnUpdateProperties, which take it
  // from there. The properties are deleted at the end: the caller must not use pep afterwards, and
  // whatever the entity needs later, its placement included, it has to hold itself. That is what
  // gets written.
  template<class E> static E *NewPlaced(CEntityProperties *pep, const Vector3f &vAt) {
    static_cast<CBaseProperties *>(pep)->SetPlacement(QuatVect(Quaternion::Identity(), vAt));
    E *pen = new (mdTypeOf<E>()) E;
    wldAddEntity(pen);
    pen->OnCreate(pep);
    pen->OnUpdateProperties(pep);
    obDeleteObject(pep);
    return pen;
  }
  // The first entity in container order that is an E or derived from it, null when there is none.
  // With two of a kind in the world the second would not be seen, so each test places one of each
  // kind it looks up.
  template<class E> static E *First(CWorld *pwo) {
    for (INDEX i = 0; i < pwo->wo_cenEntities.Count(); i++) {
      if (E *pen = dynamic_cast<E *>(pwo->wo_cenEntities[i])) return pen;
    }
    return nullptr;
  }
  // The written world's file read back; its world.
  CWorld *WrittenAndRead(void) {
    // One context serves both writing and reading. Trouble shows as a failed EXPECT with its text,
    // and a failed read also returns null, which the tests stop at with ASSERT_NE. The world
    // returned belongs to psw_prfRead and is not made current here.
    CExceptionContext ec;
    CStream strm;
    strm.CreateMemoryStream();
    mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CResourceFile>(), psw_prfWritten);
    EXPECT_FALSE(ec.HasException()) << ec.GetText();
    // The written world stops being current before the reading starts, so what is read cannot
    // attach itself to the old world through the current one.
    wldSetCurrentWorld(nullptr, FALSE);
    // Writing leaves the position at the end of the stream; reading needs it at the start.
    strm.SetPos_t(ec, 0);
    const CMetaPointer mp = mdReadMetaDataFile_t(ec, strm);
    EXPECT_FALSE(ec.HasException()) << ec.GetText();
    // The object comes back as an untyped pointer, so its data type is compared before the cast
    // below.
    if (ec.HasException() || mp.mp_pdtDataType != mdTypeOf<CResourceFile>()) return nullptr;
    // Kept in the member at once, so TearDown frees the file even when no world is found in it.
    psw_prfRead = static_cast<CResourceFile *>(mp.mp_pvObject);
    // Looks under the IDs 0 to 3 and takes the first resource whose type is exactly CWorld. Unused
    // IDs give null and are passed over.
    for (INDEX iID = 0; iID < 4; iID++) {
      CResource *pres = psw_prfRead->GetResourceByID(iID).Get();
      if (pres != nullptr && pres->mdGetDataType() == mdTypeOf<CWorld>()) return static_cast<CWorld *>(pres);
    }
    return nullptr;
  }
};

}  // namespace

TEST_F(PlacesSavedWorld, AreasAndTeleportsKeepTheirPlacementsAndHulls) {
  CWorld *pwo = wldCreateEmptyWorldFile();
  // TearDown deletes the file, and the world goes with it; the test never deletes pwo itself.
  psw_prfWritten = pwo->GetFile();
  wldSetCurrentWorld(pwo, FALSE);
  const Vector3f vCold(6, 0, -2), vArea(12, 1.5f, 10), vTeleport(-4, 0, 3);
  NewPlaced<CEnvironmentDamagerEntity>(new (mdTypeOf<CEnvironmentDamagerProperties>()) CEnvironmentDamagerProperties,
                                       vCold);
  CDetectorAreaProperties *pdap = new (mdTypeOf<CDetectorAreaProperties>()) CDetectorAreaProperties;
  pdap->ep_bPlayersOnly = FALSE;
  NewPlaced<CDetectorAreaEntity>(pdap, vArea);
  NewPlaced<CVQ1TeleportEntity>(new (mdTypeOf<CVQ1TeleportProperties>()) CVQ1TeleportProperties, vTeleport);

  CWorld *pwoRead = WrittenAndRead();
  ASSERT_NE(pwoRead, nullptr);
  // Were this the written world itself, the comparisons below would hold without anything having
  // been read.
  ASSERT_NE(pwoRead, pwo);
  wldSetCurrentWorld(pwoRead, FALSE);
  CEnvironmentDamagerEntity *penCold = First<CEnvironmentDamagerEntity>(pwoRead);
  CDetectorAreaEntity *penArea = First<CDetectorAreaEntity>(pwoRead);
  CVQ1TeleportEntity *penTeleport = First<CVQ1TeleportEntity>(pwoRead);
  ASSERT_NE(penCold, nullptr);
  ASSERT_NE(penArea, nullptr);
  ASSERT_NE(penTeleport, nullptr);
  // The damager and the detector area must give back exactly the numbers they were placed with;
  // the teleport and the hull placements get a tolerance of 1e-5.
  EXPECT_EQ(penCold->GetPlacement().v, vCold);
  EXPECT_EQ(penArea->GetPlacement().v, vArea);
  EXPECT_LT(Length(penTeleport->GetPlacement().v - vTeleport), 1e-5f);
  ASSERT_NE(penArea->en_phu.Get(), nullptr);
  // A hull that was read but lost its owner would pass the null check above, so the way back from
  // hull to entity is tested too. The owner has to be the entity that was read.
  EXPECT_EQ(penArea->en_phu->GetOwner(), penArea);
  EXPECT_LT(Length(penArea->en_phu->GetAbsolutePlacement().v - vArea), 1e-5f);
  ASSERT_NE(penTeleport->en_phu.Get(), nullptr);
  EXPECT_EQ(penTeleport->en_phu->GetOwner(), penTeleport);
}

// The positions all differ, so an entity that came back with another one's placement, or at the
// origin, fails its comparison.
TEST_F(PlacesSavedWorld, KillersAndLogicMarkersKeepTheirPlacements) {
  CWorld *pwo = wldCreateEmptyWorldFile();
  psw_prfWritten = pwo->GetFile();
  wldSetCurrentWorld(pwo, FALSE);
  const Vector3f vKiller(3, -2, 7), vLocator(-5, 1, 2), vAlarm(8, 2, -3), vWatcher(1, 2, 9), vCopier(-7, 0, -4),
    vHolder(4, 0, 4);
  NewPlaced<CKillerEntity>(new (mdTypeOf<CKillerProperties>()) CKillerProperties, vKiller);
  NewPlaced<CLocatorEntity>(new (mdTypeOf<CLocatorProperties>()) CLocatorProperties, vLocator);
  NewPlaced<CAlarmEntity>(new (mdTypeOf<CAlarmProperties>()) CAlarmProperties, vAlarm);
  NewPlaced<CVQ1WatchPlayersEntity>(new (mdTypeOf<CVQ1WatchPlayersProperties>()) CVQ1WatchPlayersProperties, vWatcher);
  NewPlaced<CVQ1CopierEntity>(new (mdTypeOf<CVQ1CopierProperties>()) CVQ1CopierProperties, vCopier);
  NewPlaced<CConversionHolderEntity>(new (mdTypeOf<CConversionHolderProperties>()) CConversionHolderProperties,
                                     vHolder);

  CWorld *pwoRead = WrittenAndRead();
  ASSERT_NE(pwoRead, nullptr);
  wldSetCurrentWorld(pwoRead, FALSE);
  // Looked up ahead of the table because its hull is tested as well, and that needs a pointer
  // known not to be null.
  CKillerEntity *penKiller = First<CKillerEntity>(pwoRead);
  ASSERT_NE(penKiller, nullptr);
  ASSERT_NE(penKiller->en_hhu.Get(), nullptr);
  EXPECT_EQ(penKiller->en_hhu->GetOwner(), penKiller);
  // The lookups run while the table is filled and may give null; the loop tests each before using
  // it. The holder, placed at (4, 0, 4), is expected at (4, 0.25, 4).
  const struct {
    CEntity *pen;
    Vector3f vAt;
  } aCases[] = {
    {penKiller, vKiller},
    {First<CLocatorEntity>(pwoRead), vLocator},
    {First<CAlarmEntity>(pwoRead), vAlarm},
    {First<CVQ1WatchPlayersEntity>(pwoRead), vWatcher},
    {First<CVQ1CopierEntity>(pwoRead), vCopier},
    // The holder's box stands on its placement, a quarter metre up.
    {First<CConversionHolderEntity>(pwoRead), vHolder + Vector3f(0, 0.25f, 0)},
  };
  for (const auto &c : aCases) {
    ASSERT_NE(c.pen, nullptr);
    // Stands after the null check because it reads the entity's type, whose name tells which row
    // failed.
    SCOPED_TRACE(c.pen->mdGetDataType()->GetNameText());
    EXPECT_LT(Length(static_cast<CBaseEntity *>(c.pen)->GetPlacement().v - c.vAt), 1e-5f);
  }
}
