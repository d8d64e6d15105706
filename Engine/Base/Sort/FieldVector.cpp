/*
 * Keeps a base vector and one list of field pointers, and adds them up anew at each query. Nothing
 * is cached, so a change to a registered field's box, placement or shape shows in the next query.
 */
#include "Engine/Base/Sort/FieldVector.h"
#include "Engine/Base/Containers/StaticStackArray.h"

static Vector3f _vBaseFieldVector(0, 0, 0);

static CStaticStackArray<SVectorField *> &RegisteredVectorFields(void) {
  // Built on first use, so registering from another file's static initialiser finds a working
  // list.
  static CStaticStackArray<SVectorField *> s_apvf;
  return s_apvf;
}

void mthSetBaseFieldVector(const Vector3f &vBase) { _vBaseFieldVector = vBase; }
const Vector3f &mthGetBaseFieldVector(void) { return _vBaseFieldVector; }

void mthRegisterVectorField(SVectorField *pvf) {
  CStaticStackArray<SVectorField *> &apvf = RegisteredVectorFields();
  if (pvf == nullptr) return;
  for (INDEX i = 0; i < apvf.Count(); i++) {
    if (apvf[i] == pvf) return;
  }
  apvf.Push(pvf);
}

void mthUnregisterVectorField(SVectorField *pvf) {
  CStaticStackArray<SVectorField *> &apvf = RegisteredVectorFields();
  for (INDEX i = 0; i < apvf.Count(); i++) {
    if (apvf[i] == pvf) {
      // Float addition depends on order, so the remaining fields keep theirs and sums stay
      // repeatable.
      apvf.RemoveAtKeepOrder(i);
      return;
    }
  }
}

INDEX mthGetVectorFieldCount(void) { return RegisteredVectorFields().Count(); }

static BOOL FieldHoldsPoint(const Box3f &box, const Vector3f &v) {
  // A point with a NaN coordinate fails these comparisons and gets the base vector alone.
  return v.x >= box.x0 && v.x <= box.x1 && v.y >= box.y0 && v.y <= box.y1 && v.z >= box.z0 && v.z <= box.z1;
}

Vector3f mthGetFieldVectorAt(const Vector3f &vPoint) {
  Vector3f v = _vBaseFieldVector;
  CStaticStackArray<SVectorField *> &apvf = RegisteredVectorFields();
  for (INDEX i = 0; i < apvf.Count(); i++) {
    const SVectorField &vf = *apvf[i];
    if (!FieldHoldsPoint(vf.vf_boxField, vPoint) || vf.vf_pfsShape == nullptr) continue;
    v += vf.vf_pfsShape->GetVectorAt(vf.vf_qvPlacement, vPoint);
  }
  return v;
}
