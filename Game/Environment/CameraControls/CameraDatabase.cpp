/*
 * Keeps the current camera database in one file-level reference and finds camera controls by name
 * through it. A lookup goes from pupFindCameraControl over envGetCameraDatabase to FindControl,
 * which walks the holders from first to last, so of two controls with the same name the one added
 * earlier wins. envSetCameraDatabase has to supply a database first; until then lookups give null.
 */
#include "Game/Environment/CameraControls/CameraDatabase.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Types/DataType.h"

CCameraDatabase::~CCameraDatabase() {
  for (INDEX i = 0; i < cd_cchCameraHolders.Count(); i++) {
    CCameraHolder *pch = cd_cchCameraHolders[i];
    if (pch == nullptr) continue;
    pch->ch_pccCameraControl = nullptr;
    obDeleteObject(pch);
  }
  // The loop leaves pointers to deleted holders in the list, so it is emptied before the container
  // itself is destroyed.
  cd_cchCameraHolders.Clear();
}

CString CCameraHolder::mdGetName(void) {
  CCameraControl *pcc = ch_pccCameraControl.Get();
  return pcc != nullptr ? pcc->mdGetName() : CString();
}

CCameraHolder *CCameraDatabase::AddControl(CCameraControl *pcc) {
  CCameraHolder *pch = new (mdTypeOf<CCameraHolder>()) CCameraHolder;
  pch->ch_pccCameraControl = pcc;
  cd_cchCameraHolders.Add(pch);
  return pch;
}

CCameraControl *CCameraDatabase::FindControl(const IDENT &idName) const {
  for (INDEX i = 0; i < cd_cchCameraHolders.Count(); i++) {
    CCameraHolder *pch = cd_cchCameraHolders[i];
    // Reading the reference moves it on to a reloaded control.
    CCameraControl *pcc = pch != nullptr ? pch->ch_pccCameraControl.Get() : nullptr;
    if (pcc != nullptr && pcc->cc_idName == idName) return pcc;
  }
  return nullptr;
}

static Ptr<CCameraDatabase> _pcdbHeld;

CCameraDatabase *envGetCameraDatabase(void) {
  if (CODEGUARD_CHECK(_pcdbHeld.Get() == nullptr)) return nullptr;
  return _pcdbHeld.Get();
}

CCameraDatabase *envFindCameraDatabase(void) { return _pcdbHeld.Get(); }

void envSetCameraDatabase(CCameraDatabase *pcdb) { _pcdbHeld = pcdb; }

CCameraControl *pupFindCameraControl(const IDENT &idName) {
  CCameraDatabase *pcdb = envGetCameraDatabase();
  return pcdb != nullptr ? pcdb->FindControl(idName) : nullptr;
}

CCameraDatabase *envNewDefaultCameraDatabase(void) {
  CCameraDatabase *pcdb = new (mdTypeOf<CCameraDatabase>()) CCameraDatabase;
  // The constructor gives each control the default curves and limits, so the three differ only in
  // name.
  for (const char *strName : {"3rdPersonCamera", "3rdPersonRideCamera", "3rdPersonDeathCamera"}) {
    CCameraControl *pcc = new (mdTypeOf<CCameraControl>()) CCameraControl;
    pcc->cc_idName = IDENT(strName);
    pcdb->AddControl(pcc);
  }
  return pcdb;
}
