#pragma once
// The camera database: the one resource that holds every camera control of
// the game, each through a holder, in the order lookups walk them. The
// service "CameraDatabase" of the group "Game" loads it at start-up
// (Game/Project/Databases/) and keeps it while the group runs.
//
//   if (CCameraControl *pcc = pupFindCameraControl(IDENT("3rdPersonCamera"))) ...

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Memory/Object.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Files/Resources/Resource.h"
#include "Game/Environment/CameraControls/CameraControl.h"

class CCameraHolder : public CObject {
public:
  Ptr<CCameraControl> ch_pccCameraControl;  // "Camera"

  CDataType *mdGetDataType(void) const override;
  // The control's name in editing lists; empty without a control.
  CString mdGetName(void);
};

class CCameraDatabase : public CResource {
public:
  CDynamicContainer<CCameraHolder> cd_cchCameraHolders;  // owned, "Cameras"

  CCameraDatabase() { cd_cchCameraHolders.SetAllocationStep(16); }
  CCameraDatabase(const CCameraDatabase &) = delete;
  CCameraDatabase &operator=(const CCameraDatabase &) = delete;
  // Lets go of each holder's control, then deletes the holders.
  ~CCameraDatabase() override;
  CDataType *mdGetDataType(void) const override;

  // A new holder of the control at the end of the list.
  CCameraHolder *AddControl(CCameraControl *pcc);
  // The first control in holder order of that name (a reloaded control
  // gives its replacement); holders without a control are skipped.
  CCameraControl *FindControl(const IDENT &idName) const;
};

// A new database of a default control for each camera name the puppets'
// parameters give by default (what the content ships).
CCameraDatabase *envNewDefaultCameraDatabase(void);

// The database held; null (the code guard reports it, once) while none is
// loaded.
CCameraDatabase *envGetCameraDatabase(void);
// The database held or null, without the code guard: for callers that
// hold another for a while and then give this one back.
CCameraDatabase *envFindCameraDatabase(void);
// Holds another database (null for none), letting the previous one go.
void envSetCameraDatabase(CCameraDatabase *pcdb);

// The control of that name in the loaded database; null when none has it
// and, with the code guard's report, when no database is loaded.
CCameraControl *pupFindCameraControl(const IDENT &idName);
