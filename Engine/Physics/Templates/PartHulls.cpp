/*
 * Builds the hulls of one mechanism part by walking its shape entries in order. Each usable entry
 * is created from its template, placed, tied to a body and a parent, given the mechanism's owner
 * and then activated. The part itself carries state between entries: once its main hull is set,
 * later hulls hang below it.
 */
#include "Engine/Physics/Templates/PartHulls.h"
#include "Engine/Physics/Templates/HullTemplate.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Physics/Mechanisms/MechanismTemplate.h"
#include "Engine/Physics/Hulls/Hull.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Materials/MaterialAttributes.h"

// The material of a shape: its own, else its part template's, else the
// mechanism's; each followed to a reloaded successor.
static CResource *ShapeMaterial(const CMechanism &mch, const CMechanismPartTemplate &mpt,
                                const CMechanismShapeTemplate &mst) {
  if (CMaterialAttributes *pma = mst.mst_pmaMaterial.Get()) return pma;
  if (CMaterialAttributes *pma = mpt.mpt_pmaMaterial.Get()) return pma;
  return mch.mch_pma.Get();
}

INDEX phyCreatePartHulls(CMechanism &mch, const CMechanismPartTemplate &mpt, CMechanismPart &mp,
                         const QuatVect &qvPart, CAspect *pasParent, const CMechanismPartMassProperties &mpmp,
                         const Vector3f &vStretch) {
  const INDEX ctShapes = mpt.mpt_astShapes.Count();
  for (INDEX iShape = 0; iShape < ctShapes; iShape++) {
    const CMechanismShapeTemplate &mst = mpt.mpt_astShapes[iShape];
    const CHullTemplate *pht = mst.mst_phtHull;
    // A skipped entry still uses up its index, which keeps the shape masses below matched to their
    // entries.
    if (pht == nullptr || mst.mst_bVirtual) continue;

    // The template's place in the part, its position stretched with the part.
    const QuatVect &qvRel = pht->hut_qvRelPlacement;
    // Only the position is stretched, not the rotation: (1, 0, 2) with a stretch of (2, 1, 1)
    // becomes (2, 0, 2).
    const QuatVect qvOffset(qvRel.q, Vector3f(qvRel.v.x * vStretch.x, qvRel.v.y * vStretch.y, qvRel.v.z * vStretch.z));
    const QuatVect qvHull = qvPart * qvOffset;
    const FLOAT fMass = iShape < mpmp.mpmp_afShapeMass.Count() ? mpmp.mpmp_afShapeMass[iShape] : 0.0f;

    CHull *phu = pht->CreateHull(ShapeMaterial(mch, mpt, mst), fMass, vStretch);
    phu->hu_pmchMechanism = &mch;
    phu->SetAbsolutePlacement(qvHull);
    if (mp.mp_pboBody != nullptr) {
      phu->SetBody(mp.mp_pboBody);
      phu->SetParent(mp.mp_pboBody);
    } else {
      // Without a body of its own, the part's hulls use whichever body the parent aspect yields.
      phu->SetBody(phyGetBodyOfAspect(pasParent));
      if (mp.mp_phuHull == nullptr) {
        mp.mp_phuHull = phu;
        mp.mp_qvAspectOffset = qvOffset;
        if (pasParent != nullptr) phu->SetParent(pasParent);
      } else {
        phu->SetParent(mp.mp_phuHull);
      }
    }
    phu->as_penOwner = mch.mch_penOwner;
    // Activation comes last, when placement, body, parent and owner are already in place.
    phu->Activate();
  }
  // Skipped entries count too: three entries with one virtual return 3, though two hulls were
  // made.
  return ctShapes;
}
