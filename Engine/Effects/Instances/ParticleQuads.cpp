// The particle quad writers: four vertices per particle appended to the
// arrays that the current output pointers name, with texture coordinates
// from the current frame table and the texture-coordinate transform.

#include "Engine/Effects/Instances/ParticleRendering.h"
#include "Engine/Effects/Instances/ParticleQuadSink.h"
#include "Engine/Graphics/Texture/Kinds/ParticleEffectTexture.h"
#include "Engine/Rendering/Particles/ParticleBatch.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"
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

void prtGetFrameTexCoords(INDEX iFrame, Vector2f avUV[4]) {
  const Box2f box = CurrentFrameRect(iFrame);
  const Vector4f &vTransform = prtGetSetup().ps_vUVTransform;
  const FLOAT afU[4] = {box.x0, box.x0, box.x1, box.x1};
  const FLOAT afV[4] = {box.y0, box.y1, box.y1, box.y0};
  for (INDEX i = 0; i < 4; i++) {
    avUV[i] = Vector2f(afU[i] * vTransform.x + vTransform.z, afV[i] * vTransform.y + vTransform.w);
  }
}

BOOL prtBeginQuads(INDEX ctQuads, SParticleQuadSink &pqs) {
  pqs = SParticleQuadSink();
  const SParticleOutput &po = prtGetOutput();
  if (po.po_pavPositions == nullptr || ctQuads <= 0) return FALSE;
  // Past this the vertex count would not fit an index.
  if (ctQuads > 0x7FFFFFFF / 4) ctQuads = 0x7FFFFFFF / 4;
  const INDEX ctVertices = ctQuads * 4;
  po.po_pavPositions->Reserve(ctVertices);
  po.po_pavTexCoords->Reserve(ctVertices);
  po.po_pacolColors->Reserve(ctVertices);
  po.po_pacolIllumination->Reserve(ctVertices);
  po.po_pappOffsets->Reserve(ctVertices);
  pqs.pqs_po = po;
  pqs.pqs_pvPositions = po.po_pavPositions->sa_pItems + po.po_pavPositions->sa_ctCount;
  pqs.pqs_pvTexCoords = po.po_pavTexCoords->sa_pItems + po.po_pavTexCoords->sa_ctCount;
  pqs.pqs_pcolColors = po.po_pacolColors->sa_pItems + po.po_pacolColors->sa_ctCount;
  pqs.pqs_pcolIllumination = po.po_pacolIllumination->sa_pItems + po.po_pacolIllumination->sa_ctCount;
  pqs.pqs_ppPivots = po.po_pappOffsets->sa_pItems + po.po_pappOffsets->sa_ctCount;
  pqs.pqs_ctRoom = ctVertices;
  return TRUE;
}

void prtEndQuads(SParticleQuadSink &pqs) {
  const SParticleOutput &po = pqs.pqs_po;
  const INDEX ct = pqs.pqs_ctWritten;
  if (po.po_pavPositions == nullptr || ct <= 0) return;
  po.po_pavPositions->sa_ctCount += ct;
  po.po_pavTexCoords->sa_ctCount += ct;
  po.po_pacolColors->sa_ctCount += ct;
  po.po_pacolIllumination->sa_ctCount += ct;
  po.po_pappOffsets->sa_ctCount += ct;
  pqs.pqs_ctWritten = 0;
  pqs.pqs_ctRoom = 0;
}

// Appends one quad of corners in the order top-left, bottom-left,
// bottom-right, top-right of the frame, around the centre.
static void AppendParticleQuad(const Vector3f avCorners[4], const Vector3f &vCentre, INDEX iFrame, COLOR col,
                               COLOR colIllumRGBE) {
  SParticleQuadSink pqs;
  if (!prtBeginQuads(1, pqs)) return;
  Vector2f avUV[4];
  prtGetFrameTexCoords(iFrame, avUV);
  prtWriteQuad(pqs, avCorners, vCentre, avUV, col, colIllumRGBE);
  prtEndQuads(pqs);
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
