/*
 * Fills and empties four global databases, one start and stop pair for each. A start obtains the
 * file as its type and passes the result on even when it is null, so a failed load also replaces
 * the previous database.
 */
#include "Game/Project/Databases/DatabaseServices.h"
#include "Game/Project/Databases/DatabaseFiles.h"
#include "Game/Environment/CameraControls/CameraDatabase.h"
#include "Game/Hud/Core/HudElementParams.h"
#include "Game/Player/PowerUps/PowerUpEffectDatabase.h"
#include "Network/Params/ConnectionQualityParams.h"
#include "Engine/Reflection/Declare/Declare.h"

namespace {
// The database of the file as its type; null when it cannot be had.
template<class T> Ptr<T> ObtainDatabase(const char *strStoredFile, BOOL bRemap) {
  Ptr<CResource> pres = prjObtainDatabase(strStoredFile, bRemap, mdTypeOf<T>());
  // A resource of another type gives null here, without a warning of its own.
  return Ptr<T>(dynamic_cast<T *>(pres.Get()));
}
}  // namespace

void hudStartElementParamsSvc(void) {
  // The temporary Ptr holds the database until the end of this statement; after that the global's
  // own hold keeps it alive.
  hudSetElementsParamsDatabase(ObtainDatabase<CHudElementsParamsDatabase>(PRJ_HUD_PARAMS_FILE, TRUE).Get());
}
void hudStopElementParamsSvc(void) { hudSetElementsParamsDatabase(nullptr); }

void envStartCameraDatabaseSvc(void) {
  envSetCameraDatabase(ObtainDatabase<CCameraDatabase>(PRJ_CAMERAS_FILE, TRUE).Get());
}
void envStopCameraDatabaseSvc(void) { envSetCameraDatabase(nullptr); }

void netStartConnectionQualitySvc(void) {
  netSetConnectionQualityParams(ObtainDatabase<CConnectionQualityParams>(PRJ_CONNECTION_QUALITY_FILE, FALSE).Get());
}
void netStopConnectionQualitySvc(void) { netSetConnectionQualityParams(nullptr); }

void gamStartPowerUpManagerSvc(void) {
  gamSetPowerUpEffectDatabase(ObtainDatabase<CPowerUpEffectDatabase>(PUED_DATABASE_FILE, TRUE).Get());
}
void gamStopPowerUpManagerSvc(void) { gamSetPowerUpEffectDatabase(nullptr); }
