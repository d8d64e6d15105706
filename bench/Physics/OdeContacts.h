#pragma once
// The ODE peers' contact rule: geometries on different bodies that no joint
// connects touch with up to four contacts of the friction.

#include <ode/ode.h>

// The contacts made (a static pair or a jointed pair makes none).
inline int benchOdeAddContacts(dWorldID world, dJointGroupID contacts, dGeomID geom1, dGeomID geom2, dReal fFriction) {
  dBodyID body1 = dGeomGetBody(geom1);
  dBodyID body2 = dGeomGetBody(geom2);
  if (body1 == nullptr && body2 == nullptr) return 0;
  if (body1 != nullptr && body2 != nullptr && dAreConnectedExcluding(body1, body2, dJointTypeContact)) return 0;
  dContact acontact[4];
  const int ctContacts = dCollide(geom1, geom2, 4, &acontact[0].geom, sizeof(dContact));
  for (int i = 0; i < ctContacts; i++) {
    acontact[i].surface.mode = dContactApprox1;
    acontact[i].surface.mu = fFriction;
    dJointID joint = dJointCreateContact(world, contacts, &acontact[i]);
    dJointAttach(joint, body1, body2);
  }
  return ctContacts;
}
