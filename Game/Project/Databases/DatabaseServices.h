#pragma once
// The database services of the group "Game" besides the global parameters
// (GlobalParamsService.h): each start obtains its database file and holds
// it in its global, letting the previous one go; each stop empties the
// global. A file that cannot be loaded leaves the global empty, with a
// warning naming the file.
//
//   service                     file                              remapped
//   "HudElementParameters"      HudParams.rsc                     yes
//   "CameraDatabase"            Cameras.rsc                       yes
//   "ConnectionQualityParams"   ConnectionQualityParams.rsc       no
//   "PowerUpManager"            PowerUpEffects.rsc                yes

void hudStartElementParamsSvc(void);
void hudStopElementParamsSvc(void);
void envStartCameraDatabaseSvc(void);
void envStopCameraDatabaseSvc(void);
void netStartConnectionQualitySvc(void);
void netStopConnectionQualitySvc(void);
void gamStartPowerUpManagerSvc(void);
void gamStopPowerUpManagerSvc(void);
