#pragma once
// A road and its marker chain from outside bytes, for the fuzz entry point and
// the test that runs its seeds. The bytes give the road's settings and up to
// RDF_MAX_MARKERS markers (placement, tangent, width, and which marker comes
// next: any of them, so chains may loop or branch), read as raw FLOATs so
// that every value, finite or not, reaches the entities. The road is built
// and laid on the target (properties whose live entity owns a model
// renderable in the current world), every marker is updated, and all of it is
// deleted again. Whatever the values, the knots stay within their cap, the
// arrays agree, and the target keeps no decal once the road is gone.

#include "Game/Environment/Roads/RoadEntity.h"
#include "Engine/Base/Fuzz/FuzzSupport.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Model/Instances/ModelDecalHolder.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/World/Properties/WorldProperties.h"
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

inline constexpr INDEX RDF_MAX_MARKERS = 12;

// Takes the bytes in order; what runs out reads as zero.
class CRoadFuzzBytes {
public:
  CRoadFuzzBytes(const uint8_t *pub, size_t ct) : rfb_pub(pub), rfb_ct(ct) {}
  UBYTE Byte(void) { return rfb_i < rfb_ct ? rfb_pub[rfb_i++] : 0; }
  FLOAT Float(void) {
    UBYTE aub[4] = {Byte(), Byte(), Byte(), Byte()};
    FLOAT f;
    memcpy(&f, aub, 4);
    return f;
  }

private:
  const uint8_t *rfb_pub;
  size_t rfb_ct;
  size_t rfb_i = 0;
};

// Bytes of a road of three markers on a bend, every marker to the next.
inline std::string rdfFuzzRoadSeed(void) {
  std::string str;
  auto PutFloat = [&](FLOAT f) { str.append(reinterpret_cast<const char *>(&f), 4); };
  str.push_back(3);  // markers
  for (FLOAT f : {2.0f, 8.0f, 10.0f, 1.0f, 10000.0f}) PutFloat(f);
  const FLOAT afMarkers[3][6] = {
    {0, 0, -10, 0, 10, -1}, {10, 0, -20, -1.5707964f, 10, 4}, {15, 0, -20, -1.5707964f, 10, -1}};
  for (INDEX i = 0; i < 3; i++) {
    for (FLOAT f : afMarkers[i]) PutFloat(f);
    str.push_back((char)(i + 1));  // the next marker; 3 ends the chain
  }
  return str;
}

// Runs the bytes against the target; FALSE when they hold no marker count.
inline BOOL rdfFuzzRoad(const uint8_t *pubData, size_t ctBytes, CEntityProperties *pepTarget, CDecalConfig *pdc) {
  if (ctBytes == 0) return FALSE;
  CRoadFuzzBytes rfb(pubData, ctBytes);
  const INDEX ctMarkers = rfb.Byte() % (RDF_MAX_MARKERS + 1);
  CRoadProperties *prp = new (mdTypeOf<CRoadProperties>()) CRoadProperties;
  prp->ep_fWidth = rfb.Float();
  prp->ep_fTextureCoverage = rfb.Float();
  prp->ep_fTangentLength = rfb.Float();
  prp->ep_fSubdivisionDistance = rfb.Float();
  prp->ep_iMaxNumberOfKnots = rfb.Float();
  prp->ep_pepGlueTarget = pepTarget;
  prp->ep_pdcDecal = pdc;
  std::vector<CRoadMarkerProperties *> aprmp;
  std::vector<INDEX> aiNext;
  for (INDEX i = 0; i < ctMarkers; i++) {
    CRoadMarkerProperties *prmp = new (mdTypeOf<CRoadMarkerProperties>()) CRoadMarkerProperties;
    const Vector3f v(rfb.Float(), rfb.Float(), rfb.Float());
    const FLOAT fHeading = rfb.Float();
    prmp->ep_qvPlacement = QuatVect(Quaternion(0, std::sin(fHeading * 0.5f), 0, std::cos(fHeading * 0.5f)), v);
    prmp->ep_fTangentLength = rfb.Float();
    prmp->ep_fWidthOverride = rfb.Float();
    aiNext.push_back(rfb.Byte() % (RDF_MAX_MARKERS + 1));
    aprmp.push_back(prmp);
  }
  for (INDEX i = 0; i < ctMarkers; i++) {
    if (aiNext[i] < ctMarkers) aprmp[i]->ep_hepNextMarker = aprmp[aiNext[i]]->GetHandle();
  }
  if (ctMarkers > 0) prp->ep_hepRoadMarker = aprmp[0]->GetHandle();
  prp->mdPostRead();
  for (CRoadMarkerProperties *prmp : aprmp) prmp->mdPostRead();
  FUZZ_CHECK(prp->ep_iMaxNumberOfKnots >= ROAD_MIN_KNOTS && prp->ep_iMaxNumberOfKnots <= ROAD_MAX_KNOTS);
  FUZZ_CHECK(prp->ep_fSubdivisionDistance >= ROAD_MIN_SUBDIVISION_DISTANCE);

  CRoadEntity *pen = new (mdTypeOf<CRoadEntity>()) CRoadEntity;
  wldAddEntity(pen);
  prp->ep_penEntity = pen;
  pen->OnCreate(prp);
  std::vector<CRoadMarkerEntity *> apenMarkers;
  for (CRoadMarkerProperties *prmp : aprmp) {
    CRoadMarkerEntity *penMarker = new (mdTypeOf<CRoadMarkerEntity>()) CRoadMarkerEntity;
    wldAddEntity(penMarker);
    prmp->ep_penEntity = penMarker;
    penMarker->OnCreate(prmp);
    apenMarkers.push_back(penMarker);
  }
  for (INDEX i = 0; i < ctMarkers; i++) {
    apenMarkers[i]->OnUpdateProperties(aprmp[i]);
    FUZZ_CHECK(apenMarkers[i]->en_fTangentLength >= ROAD_MIN_TANGENT_LENGTH &&
               apenMarkers[i]->en_fTangentLength <= ROAD_MAX_TANGENT_LENGTH);
  }
  pen->OnUpdateProperties(prp);
  pen->RenderDebugTranslucent3D();

  const INDEX ctKnots = pen->en_avKnots.Count();
  FUZZ_CHECK(ctKnots >= 1 && ctKnots <= (INDEX)prp->ep_iMaxNumberOfKnots + ctMarkers + 1);
  FUZZ_CHECK(pen->en_afWidths.Count() == ctKnots && pen->en_avEdgeDirs.Count() == ctKnots &&
             pen->en_afLength.Count() == ctKnots);
  FUZZ_CHECK(pen->en_ahmiTargets.Count() == pen->en_aulDecalIDs.Count() && pen->en_ahmiTargets.Count() <= 1);
  CModelInstance *pmi = pen->en_ahmiTargets.Count() > 0 ? pen->en_ahmiTargets[0].Get() : nullptr;

  for (CRoadMarkerEntity *penMarker : apenMarkers) penMarker->Delete();
  pen->Delete();
  FUZZ_CHECK(pmi == nullptr || pmi->mi_pmdhDecals == nullptr || pmi->mi_pmdhDecals->CountTriangles() == 0);
  for (CRoadMarkerProperties *prmp : aprmp) obDeleteObject(prmp);
  obDeleteObject(prp);
  return TRUE;
}
