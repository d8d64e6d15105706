// Interim bodies: the launchers are being written.
#include "Game/LevelLogic/Spawning/Launchers.h"
#include "Engine/Reflection/Declare/Declare.h"

CLauncher::~CLauncher() {}
CMarkersLauncher::~CMarkersLauncher() {}
CDataType *CLauncher::mdGetDataType(void) const { return mdTypeOf<CLauncher>(); }
CDataType *CRelativeRandomConeLauncher::mdGetDataType(void) const { return mdTypeOf<CRelativeRandomConeLauncher>(); }
CDataType *CMarkersLauncher::mdGetDataType(void) const { return mdTypeOf<CMarkersLauncher>(); }
void CLauncher::UpdatePreview(CAspect *, CEntity *, const QuatVect &, FLOAT, FLOAT, INDEX) {}
void CLauncher::ResolveMarkers(void) {}
void CLauncher::ClearMarkers(void) {}
Vector3f CLauncher::GetLaunchVelocity(const Handle<CEntity> &, const QuatVect &, FLOAT, FLOAT, INDEX, INDEX) {
  return Vector3f(0, 0, 0);
}
Vector3f CRelativeRandomConeLauncher::GetLaunchVelocity(const Handle<CEntity> &, const QuatVect &, FLOAT, FLOAT, INDEX,
                                                        INDEX) {
  return Vector3f(0, 0, 0);
}
void CMarkersLauncher::UpdatePreview(CAspect *, CEntity *, const QuatVect &, FLOAT, FLOAT, INDEX) {}
void CMarkersLauncher::ResolveMarkers(void) {}
void CMarkersLauncher::ClearMarkers(void) {}
Vector3f CMarkersLauncher::GetLaunchVelocity(const Handle<CEntity> &, const QuatVect &, FLOAT, FLOAT, INDEX, INDEX) {
  return Vector3f(0, 0, 0);
}


namespace {
constexpr SDeclRecord _adrLaunchers[] = {
  mdStruct<CLauncher>("CLauncher"),
  mdStruct<CRelativeRandomConeLauncher>("CRelativeRandomConeLauncher").Base("CLauncher"),
  mdStruct<CMarkersLauncher>("CMarkersLauncher").Base("CLauncher"),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/LevelLogic/Spawning/Launchers", _adrLaunchers);
