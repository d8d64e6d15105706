/*
 * Gives test code a camera entity that can be put in the current world. A new camera has its class
 * declared to the reflection first, is then created with that data type, and is added to the world
 * last.
 */
#include "Game/Tests/Support/TestCamera.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/World/Properties/WorldProperties.h"

CDataType *CTestCameraEntity::mdGetDataType(void) const { return mdTypeOf<CTestCameraEntity>(); }

void CTestCameraEntity::StopCameraInternal(void) {
  tc_ctStops++;
  // Without a world info the stop is still counted; nothing else happens.
  if (CWorldInfoEntity *pwie = wldGetWorldInfo()) pwie->UnsetCamera(this);
}

namespace {
constexpr SDeclRecord _adrTestCamera[] = {
  mdStruct<CTestCameraEntity>("CTestCameraEntity").Base("CCameraEntity"),
};
}  // namespace
MD_DECLARE_BLOCK("GameTestCamera", "GameTestCamera", _adrTestCamera);

void tstDeclareTestCamera(void) {
  // A module that is already known has only its blocks declared again.
  if (modFindModule("GameTestCamera") == nullptr) mdDeclareModule("GameTestCamera");
  else mdDeclareModuleBlocks("GameTestCamera");
}

CTestCameraEntity *tstNewTestCamera(void) {
  tstDeclareTestCamera();
  CTestCameraEntity *pcam = new (mdTypeOf<CTestCameraEntity>()) CTestCameraEntity;
  wldAddEntity(pcam);
  return pcam;
}
