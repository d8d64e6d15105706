/*
 * Keeps the current camera database in one file-level reference, which envSetCameraDatabase
 * replaces and envGetCameraDatabase reads, and declares the type to reflection as a CResource
 * without members of its own.
 */
#include "Game/Environment/CameraDatabase.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CCameraDatabase::mdGetDataType(void) const { return mdTypeOf<CCameraDatabase>(); }

static Ptr<CCameraDatabase> _pcdbHeld;

CCameraDatabase *envGetCameraDatabase(void) {
  if (CODEGUARD_CHECK(_pcdbHeld.Get() == nullptr)) return nullptr;
  return _pcdbHeld.Get();
}

void envSetCameraDatabase(CCameraDatabase *pcdb) { _pcdbHeld = pcdb; }

namespace {
constexpr SDeclRecord _adrCameraDatabase[] = {
  mdStruct<CCameraDatabase>("CCameraDatabase").Base("CResource").Display("Camera database"),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Environment/CameraDatabase", _adrCameraDatabase);
