// The particle quad writers: four vertices per particle appended to the
// arrays that the current output pointers name, with texture coordinates
// from the current frame table and the texture-coordinate transform.

#include "Engine/Effects/Instances/ParticleRendering.h"
#include "Engine/Graphics/Texture/Kinds/ParticleEffectTexture.h"
#include "Engine/Rendering/Particles/ParticleBatch.h"
#include "Engine/Rendering/RenCmds/ViewRenCmd.h"
#include <cmath>

// The rectangle of a frame of the current table; frames past its end wrap,
// and without a table the whole texture.
static Box2f CurrentFrameRect(INDEX iFrame) {
  const CStaticStackArray<Box2f> *pabox = texGetCurrentFrameTable();
  const INDEX ct = pabox != nullptr ? pabox->Count() : 0;
  if (ct <= 0) return Box2f(0.0f, 0.0f, 1.0f, 1.0f);
  INDEX i = iFrame % ct;
  if (i < 0) i += ct;
  return (*pabox)[i];
}

// Appends one quad of corners in the order top-left, bottom-left,
// bottom-right, top-right of the frame, around the centre.
static void AppendParticleQuad(const Vector3f avCorners[4], const Vector3f &vCentre, INDEX iFrame, COLOR col,
                               COLOR colIllumRGBE) {
  SParticleOutput &po = prtGetOutput();
  if (po.po_pavPositions == nullptr) return;
  const Box2f box = CurrentFrameRect(iFrame);
  const Vector4f &vTransform = prtGetSetup().ps_vUVTransform;
  const FLOAT afU[4] = {box.x0, box.x0, box.x1, box.x1};
  const FLOAT afV[4] = {box.y0, box.y1, box.y1, box.y0};
  for (INDEX i = 0; i < 4; i++) {
    po.po_pavPositions->Push(avCorners[i]);
    po.po_pavTexCoords->Push(Vector2f(afU[i] * vTransform.x + vTransform.z, afV[i] * vTransform.y + vTransform.w));
    po.po_pacolColors->Push(col);
    po.po_pacolIllumination->Push(colIllumRGBE);
    SParticlePivot &pp = po.po_pappOffsets->Push();
    const Vector3f vOffset = vCentre - avCorners[i];
    pp.pp_auwHalf[0] = prtFloatToHalf(vOffset.x);
    pp.pp_auwHalf[1] = prtFloatToHalf(vOffset.y);
    pp.pp_auwHalf[2] = prtFloatToHalf(vOffset.z);
    pp.pp_auwHalf[3] = 0x3C00;  // 1.0
  }
}

void prtAddParticleQuad(const Vector3f &vPos, FLOAT fSize, FLOAT fAngle, INDEX iFrame, COLOR col, COLOR colIllumRGBE) {
  // The camera's right and up axes: the first two rows of the world-to-view
  // rotation.
  const Matrix33f mView = renGetCurrentView().vrc_mPlacement.Rotation();
  const Vector3f vRight = mView.Row(0), vUp = mView.Row(1);
  const FLOAT fHalf = fSize * 0.5f, fSin = std::sin(fAngle), fCos = std::cos(fAngle);
  const Vector3f vU = (vRight * fCos + vUp * fSin) * fHalf;
  const Vector3f vV = (vUp * fCos - vRight * fSin) * fHalf;
  const Vector3f av[4] = {vPos - vU + vV, vPos - vU - vV, vPos + vU - vV, vPos + vU + vV};
  AppendParticleQuad(av, vPos, iFrame, col, colIllumRGBE);
}

void prtAddParticleCorners(const Vector3f avCorners[4], INDEX iFrame, COLOR col, COLOR colIllumRGBE) {
  const Vector3f vCentre = ((avCorners[0] + avCorners[1]) + avCorners[2] + avCorners[3]) * 0.25f;
  AppendParticleQuad(avCorners, vCentre, iFrame, col, colIllumRGBE);
}

void prtAddParticleLine(const Vector3f &vFrom, const Vector3f &vTo, FLOAT fWidth, INDEX iFrame, COLOR col,
                        COLOR colIllumRGBE) {
  const Vector3f vViewer = renGetCurrentView().vrc_vViewerPosition;
  // The width lies across the segment and across the line of sight.
  const Vector3f vSide = Cross(vTo - vFrom, (vFrom + vTo) * 0.5f - vViewer);
  const FLOAT fLen = Length(vSide);
  const Vector3f vHalf = fLen > 0.0f ? vSide * (0.5f * fWidth / fLen) : Vector3f(0, 0, 0);
  const Vector3f av[4] = {vFrom + vHalf, vFrom - vHalf, vTo - vHalf, vTo + vHalf};
  prtAddParticleCorners(av, iFrame, col, colIllumRGBE);
}
