/*
 * Turns a texture in steps to show that the program is busy. The angle is computed afresh from the
 * start time at each drawing, so no per-frame update is needed and skipped frames do not slow the
 * turning. Restarting only moves the start time.
 */
#include "Game/Menus/ActivityIndicator.h"
#include "Engine/Base/Math/Numeric/Constants.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Graphics/DrawPorts/ImmediateDrawing.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <cmath>

CInfiniteProgressBar::CInfiniteProgressBar()
    : ipb_tmRotationStartTime(timGetRealTime()), ipb_fRotationStep(MTH_PI / 6.0f) {}

void CInfiniteProgressBar::SetTexture(const char *strFile) {
  // The old texture goes first, so a missing file leaves the symbol empty instead of showing the
  // former picture.
  ipb_ptexTexture = nullptr;
  // Asked for only when the file is there, so content without it logs nothing.
  if (!filFileExists(strFile)) return;
  Ptr<CResource> pres;
  resObtainResource(pres, mdTypeOf<CTexture>(), 1, TRUE, TRUE, 3, strFile, "");
  // The proxy's reference is handed over unread: reading it would wait for
  // the texture.
  ipb_ptexTexture.ptr_pso = pres.ptr_pso;
  // Clearing the local pointer keeps its destructor from releasing the reference just handed over.
  pres.ptr_pso = nullptr;
}

void CInfiniteProgressBar::Restart(void) { ipb_tmRotationStartTime = timGetRealTime(); }

FLOAT CInfiniteProgressBar::GetAngle(const Time &tmNow) const {
  const double dFullTurn = 2.0 * MTH_PI;
  // At one turn per second, 0.3 seconds make 108 degrees. With steps of 30 degrees that is 3.6
  // steps, cut to 3, so the result is 90 degrees in radians.
  double dTurned = std::fmod(dFullTurn * ipb_fRotationFrequency * timToSeconds(tmNow - ipb_tmRotationStartTime),
                             dFullTurn);
  // The remainder keeps the sign of its input, which is negative for a time before the start or a
  // negative frequency.
  if (dTurned < 0.0) dTurned += dFullTurn;
  // Testing for "not greater than zero" also catches a step that is not a number, along with a
  // zero divisor.
  if (!std::isfinite(dTurned) || !(ipb_fRotationStep > 0.0f)) return 0.0f;
  return (FLOAT)(ipb_fRotationStep * std::trunc(dTurned / ipb_fRotationStep));
}

void CInfiniteProgressBar::Render(const Vector2f &vCentre, const Vector2f &vSize, COLOR col) const {
  CTexture *ptx = ipb_ptexTexture.Get();
  if (ptx == nullptr) return;
  gfxDrawTexturedQuad(ptx, vCentre, vSize.x, vSize.y, GetAngle(timGetRealTime()), col);
}

namespace {
constexpr SDeclMember _admInfiniteProgressBar[] = {
  MD_MEMBER(CInfiniteProgressBar, ipb_ptexTexture, mdByIndex(0)).Display("Texture"),
  MD_MEMBER(CInfiniteProgressBar, ipb_tmRotationStartTime, "Time"),
  MD_MEMBER(CInfiniteProgressBar, ipb_fRotationFrequency, "FLOAT").Display("Rotation frequency"),
  MD_MEMBER(CInfiniteProgressBar, ipb_fRotationStep, "FLOAT").Display("Rotation step"),
};
constexpr SDeclRecord _adrInfiniteProgressBar[] = {
  mdSmartPointerType(0, "Ptr<CTexture>", "CTexture"),
  mdStruct<CInfiniteProgressBar>("CInfiniteProgressBar").Members(_admInfiniteProgressBar),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Menus/ActivityIndicator", _adrInfiniteProgressBar);
