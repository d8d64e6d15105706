#pragma once
// The game's camera database: a resource the game loads once when its
// service group starts ("CameraDatabase") and keeps while the group runs.
// Its records belong to the cameras that read it; for now it holds none.

#include "Engine/Files/Resources/Resource.h"

class CCameraDatabase : public CResource {
public:
  ~CCameraDatabase() override = default;
  CDataType *mdGetDataType(void) const override;
};

// The database held; null (the code guard reports it, once) while none is
// loaded.
CCameraDatabase *envGetCameraDatabase(void);
// Holds another database (null for none), letting the previous one go.
void envSetCameraDatabase(CCameraDatabase *pcdb);
