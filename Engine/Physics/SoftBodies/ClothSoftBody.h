#pragma once
// Cloth and rope: the soft bodies' node state that their renderables draw.
// Node positions are relative to the aspect's position. Their stepping and
// set-up belong to the cloth and rope kinds; a concrete soft body gives
// CSoftBody::Step.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Box.h"
#include "Engine/Base/Math/Vector.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Physics/SoftBodies/SoftBody.h"

class CClothSoftBody : public CSoftBody {
public:
  CStaticStackArray<Vector3f> csb_avNodesCurrent;
  CStaticStackArray<Vector3f> csb_avNodesNormals;   // for drawing
  CStaticStackArray<FLOAT> csb_afNodeInvMasses;     // 0: a fixed node
  INDEX csb_ctNodesWidth = 3;                       // nodes per row
  INDEX csb_ctNodesHeight = 3;                      // rows
  FLOAT csb_fThickness = 0.1f;

  // The box around the nodes, relative to the aspect's position; empty
  // without nodes.
  void GetNodeBox(Box3f &box) const;
};

// ERopeFixPoints: which ends of a rope are fixed.
enum ERopeFixPoints : INDEX {
  RFP_NONE = 0,
  RFP_North = 1,  // the first node
  RFP_South = 2,  // the last node
};

class CRopeSoftBody : public CSoftBody {
public:
  CStaticStackArray<Vector3f> rsb_avNodesCurrent;
  FLOAT rsb_fRopeThickness = 0.1f;
  INDEX rsb_eFixPoints = RFP_NONE;    // ERopeFixPoints bits
  FLOAT rsb_fRopeLength = 0.0f;
};
