/*
 * Builds a small world in memory, turns it into bytes and hands them to a writer. MakeTestBotLevel
 * makes the world the current one, registers the entity classes, places everything and then binds
 * the script to the switch and the hunter, which must exist by then. One counter, ulID, runs
 * through all the placing, so that entities do not share an ID. The public function keeps a camera
 * database installed for the build and learns of a failure through the exception context.
 */
#include "tools/SampleLevel/Characters/SampleTestBotLevel.h"
#include "tools/SampleLevel/Characters/SampleTestBot.h"
#include "tools/SampleLevel/Core/SampleMeshModels.h"
#include "tools/SampleLevel/Core/SamplePlacing.h"
#include "tools/SampleLevel/Lights/SampleLights.h"
#include "tools/SampleLevel/Lights/SampleBackgrounds.h"
#include "tools/SampleLevel/Props/SampleItems.h"
#include "Debug/TestBot/AutoTestBotMarker.h"
#include "Game/Environment/CameraControls/CameraDatabase.h"
#include "Game/Environment/Lights/DistantLightEntity.h"
#include "Game/LevelLogic/Progress/ChapterInfoEntity.h"
#include "Game/Project/ProjectEntityClasses.h"
#include "Game/PuppetKinds/Legged/LeggedPuppetEntity.h"
#include "tools/SampleLevel/Characters/SampleWalker.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Game/WorldObjects/StaticModels/StaticModelEntity.h"
#include "Game/WorldObjects/Switches/SwitchEntity.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/World/Properties/EntityClass.h"
#include "Engine/World/Worlds/WorldFile.h"
#include "ScriptLua/Entities/ScriptEntity.h"
#include "ScriptLua/Sources/ScriptSource.h"
#include <cstdio>

namespace {

// The script knows useSwitch and hunter only as bound variables, so these names must match the
// strings given to TblBindVariable. Each wait has its own RunAsync, so the two events may come in
// either order.
const char _strTestBotLevelScript[] =
  "RunAsync(function()\n"
  "  Wait(Event(useSwitch.VQ1Trigger))\n"
  "  print('Test bot level: the switch was used')\n"
  "end)\n"
  "RunAsync(function() Wait(Event(hunter.Died)) print('Test bot level: the hunter died') end)\n";

// Reads the data type off the entity itself, so the same code binds a switch or a puppet; penValue
// must not be null.
void TblBindVariable(CScriptEntity *pen, const char *strName, CEntity *penValue) {
  CScriptVariable &scrv = pen->en_ascrvVariables.Push();
  scrv.scrv_idName = IDENT(strName);
  scrv.scrv_vntValue = CVariant::FromHandle(CMetaHandle(penValue, penValue->mdGetDataType()));
}

// Leaves the counter at the next free ID: called with 3, it gives the floor 3 and the sun 4, and
// the backgrounds start at 5 and return where to go on.
void TblAddFloorAndSun(CWorld *pwo, ULONG &ulID) {
  CResourceFile *prf = pwo->GetFile();
  const Vector3f vSize(40.0f, 1.0f, 40.0f);
  CMeshBuildLevel mbl;
  mbl.AddBlock(Vector3f(0, 0, 0), vSize, 1.0f, 10.0f);
  CStaticModelProperties *psmp = new (mdTypeOf<CStaticModelProperties>()) CStaticModelProperties;
  psmp->ep_pmcModel = smpNewPrimitiveModel(prf, "Box", CPrimitiveDesc(PRT_BOX, vSize.x, vSize.y, vSize.z), 0.0f,
                                           smpNewMesh(prf, mbl, {SMT_FLOOR}));
  psmp->ep_strName = "Floor";
  // The block is 1 m thick about its centre, so half a metre down puts its top at y = 0, where the
  // hunter and the markers are placed.
  const QuatVect qvFloor(Quaternion::Identity(), Vector3f(0, -0.5f, 0));
  psmp->SetPlacement(qvFloor);
  smpPlaceEntity<CStaticModelEntity>(pwo, psmp, ulID++)->SetPlacement(qvFloor);
  // The sample level's sun.
  smpAddSun(pwo, ulID++, 60.0f, 50.0f);
  // The sample level's sky over it, and the sky's dim light where the sun
  // does not reach.
  ulID = smpAddBackgrounds(pwo, ulID);
}

std::string MakeTestBotLevel(CExceptionContext &ec, CResourceFile *prfWalkerParams, FSmpNewModuleFile pfnNewModule,
                             FSmpFileBytes pfnBytes) {
  CWorld *pwo = wldCreateEmptyWorldFile();
  CResourceFile *prf = pwo->GetFile();
  wldSetCurrentWorld(pwo, FALSE);
  CResourceFile *prfModule = pfnNewModule();
  prjRegisterEntityClasses(prfModule);
  ULONG ulID = 1;
  CWorldInfoEntity *pwie = new (mdTypeOf<CWorldInfoEntity>()) CWorldInfoEntity;
  pwie->en_ulEntityID = ulID++;
  pwo->wo_cenEntities.Add(pwie);
  pwo->wo_penWorldInfo = pwie;
  CChapterInfoEntity *penStart = new (mdTypeOf<CChapterInfoEntity>()) CChapterInfoEntity;
  penStart->en_strName = "Start";
  penStart->en_strDescription = "The bot's route begins";
  penStart->en_ulEntityID = ulID++;
  penStart->en_slHealth = 100;
  penStart->en_wiPreferredWeapon = WI_COLT;
  pwo->wo_cenEntities.Add(penStart);
  pwie->en_henFirstChapter = penStart;
  // The world keeps the last ID given out, here 2; this is set again once the script entity has
  // its own.
  pwo->wo_ulEntityID = penStart->en_ulEntityID;
  pwie->StartStepping(0);
  TblAddFloorAndSun(pwo, ulID);

  // The sample's hunter figure without its behaviour: it stands where it
  // is put, evil, until it is shot down.
  CPuppetEntity *penHunter = smpAddGenericLeggedPuppet(pwo, ulID++, smpGetHunterParams(prfWalkerParams), nullptr,
                                                       "EvilHunter", QuatVect(Quaternion::Identity(), Vector3f(3.0f, 0.0f, -10.0f)));
  penHunter->en_baAlignment = BA_EVIL;
  // At the same x as the BotUse marker and 1.2 m beyond it (z = -6 to -7.2), between it and the
  // hunter at z = -10.
  CVQ1SwitchEntity *penSwitch = smpAddUseSwitch(pwo, ulID++, "BotSwitch", Vector3f(3.0f, 1.0f, -7.2f));
  // The items rest on a box hull of their size, as the sample level's do.
  const CPrimitiveDesc pdItem(PRT_BOX, 0.3f, 0.3f, 0.3f);
  smpAddTreasureAndKey(pwo, ulID, smpNewPrimitiveModel(prf, "Box", pdItem, 0.0f, smpNewTreasureMesh(prf)),
                       smpNewPrimitiveModel(prf, "Box", pdItem, 0.0f, smpNewRaKeyMesh(prf)));
  // The call above cannot move the counter, so the two IDs for the treasure and the key are
  // skipped here; otherwise the first marker would reuse one.
  ulID += 2;
  CAutoTestBotMarkerEntity *penFirst = smpAddTestBotMarker(pwo, ulID++, "BotStart", Vector3f(0.0f, 0.0f, -0.5f));
  CAutoTestBotMarkerEntity *penWait = smpAddTestBotMarker(pwo, ulID++, "BotWait", Vector3f(-3.0f, 0.0f, -6.0f), 1.0f);
  CAutoTestBotMarkerEntity *penUse =
    smpAddTestBotMarker(pwo, ulID++, "BotUse", Vector3f(3.0f, 0.0f, -6.0f), -1.0f, penSwitch);
  CAutoTestBotMarkerEntity *penLast = smpAddTestBotMarker(pwo, ulID++, "BotLast", Vector3f(0.0f, 0.0f, -14.0f));
  // The list's order is the route's order. The world information holds just the first marker, so
  // the others are reached through this chain.
  smpChainTestBotMarkers({penFirst, penWait, penUse, penLast});
  pwie->en_henFirstAutoTestBotMarker = penFirst;

  CScriptEntity *penScript = new (mdTypeOf<CScriptEntity>()) CScriptEntity;
  CScriptSource *pss = memNewTypedObject<CScriptSource>(mdTypeOf<CScriptSource>());
  pss->SetText(_strTestBotLevelScript);
  prf->AssignResourceID(pss, -1);
  penScript->en_pssScriptSource = pss;
  penScript->en_bAutoRun = TRUE;
  penScript->en_ulEntityID = ulID++;
  TblBindVariable(penScript, "useSwitch", penSwitch);
  TblBindVariable(penScript, "hunter", penHunter);
  pwo->wo_cenEntities.Add(penScript);
  pwo->wo_ulEntityID = penScript->en_ulEntityID;

  // Must follow the last entity added, as one added later would be written without its class and
  // template.
  smpSetClassesAndTemplates(pwo);
  const std::string strBytes = pfnBytes(ec, prf);
  // The bytes are a copy by now, so the level can go: first it stops being the current world, then
  // its file is deleted, then the module file its classes were registered with.
  wldSetCurrentWorld(nullptr, FALSE);
  obDeleteObject(prf);
  obDeleteObject(prfModule);
  return strBytes;
}

}  // namespace

bool smpWriteTestBotLevel(const std::filesystem::path &pathLevels, CResourceFile *prfWalkerParams,
                          FSmpNewModuleFile pfnNewModule, FSmpFileBytes pfnBytes, FSmpWriteBytes pfnWrite) {
  CExceptionContext ec;
  // The puppets placed find their camera controls as in the game.
  envSetCameraDatabase(envNewDefaultCameraDatabase());
  const std::string strBytes = MakeTestBotLevel(ec, prfWalkerParams, pfnNewModule, pfnBytes);
  // Cleared before the error check, so that a failed build does not leave the database installed
  // either.
  envSetCameraDatabase(nullptr);
  const std::filesystem::path pathOut = pathLevels / "Tests/TestBot.wld";
  if (ec.HasException()) {
    fprintf(stderr, "Cannot write %s: %s\n", pathOut.string().c_str(), ec.GetText());
    return false;
  }
  return pfnWrite(pathOut.string().c_str(), strBytes);
}
