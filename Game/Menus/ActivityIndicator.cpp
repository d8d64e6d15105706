#include "Game/Menus/ActivityIndicator.h"
#include "Engine/Base/Math/Numeric/Constants.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Graphics/DrawPorts/ImmediateDrawing.h"
#include "Engine/Graphics/Texture/Texture.h"
#include <cmath>

CActivityIndicator::CActivityIndicator() : ai_tmStart(timGetRealTime()), ai_aStep(MTH_PI / 6.0f) {}

void CActivityIndicator::SetTexture(const char *strFile) {
  ai_ptxTexture = nullptr;
  // Asked for only when the file is there, so content without it logs nothing.
  if (filFileExists(strFile)) resObtainResource(ai_ptxTexture, mdTypeOf<CTexture>(), 1, TRUE, TRUE, 3, strFile, "");
}

void CActivityIndicator::Restart(void) { ai_tmStart = timGetRealTime(); }

FLOAT CActivityIndicator::GetAngle(const Time &tmNow) const {
  const FLOAT aFullTurn = 2.0f * MTH_PI;
  const FLOAT aTurned = std::fmod(aFullTurn * ai_fTurnsPerSecond * timToSeconds(tmNow - ai_tmStart), aFullTurn);
  if (!(aTurned > 0.0f) || !(ai_aStep > 0.0f)) return 0.0f;
  return std::floor(aTurned / ai_aStep) * ai_aStep;
}

void CActivityIndicator::Draw(const Vector2f &vCentre, FLOAT fSide, COLOR col) const {
  CTexture *ptx = dynamic_cast<CTexture *>(ai_ptxTexture.Get());
  if (ptx == nullptr) return;
  gfxDrawTexturedQuad(ptx, vCentre, fSide, fSide, GetAngle(timGetRealTime()), col);
}
