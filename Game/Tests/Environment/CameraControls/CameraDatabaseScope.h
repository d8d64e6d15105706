#pragma once
// A camera database held for the length of a test, with controls added by
// name; the one held before is given back at the end.

#include "Game/Environment/CameraControls/CameraControl.h"
#include "Game/Environment/CameraControls/CameraDatabase.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Reflection/Types/DataType.h"

class CCameraDatabaseScope {
public:
  Ptr<CCameraDatabase> cds_pcdb;
  Ptr<CCameraDatabase> cds_pcdbBefore;

  CCameraDatabaseScope()
    : cds_pcdb(new (mdTypeOf<CCameraDatabase>()) CCameraDatabase), cds_pcdbBefore(envFindCameraDatabase()) {
    envSetCameraDatabase(cds_pcdb.Get());
  }
  CCameraDatabaseScope(const CCameraDatabaseScope &) = delete;
  CCameraDatabaseScope &operator=(const CCameraDatabaseScope &) = delete;
  ~CCameraDatabaseScope() { envSetCameraDatabase(cds_pcdbBefore.Get()); }

  // A new default control of that name in a new holder at the end.
  CCameraControl *Add(const char *strName) {
    CCameraControl *pcc = new (mdTypeOf<CCameraControl>()) CCameraControl;
    pcc->cc_idName = IDENT(strName);
    cds_pcdb->AddControl(pcc);
    return pcc;
  }
};
