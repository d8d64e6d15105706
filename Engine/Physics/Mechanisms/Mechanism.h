#pragma once
// CMechanism: the physical side of an entity's model, a tree of parts built
// from one of the model's mechanism templates. Each part has an optional
// body, its hulls (the first one is the part's main hull when there is no
// body) and an optional joint to its parent part.
//
//   CMechanism *pmch = new (mdTypeOf<CMechanism>()) CMechanism;
//   pmch->CreateFromModel(IDENT("Default"), pmr);  // parts placed on the bones
//   if (pmch->GetPartCount() > 0) pmch->SetPlacement(qv, MSP_TESTMOVE);
//   ...
//   pmch->Clear();                                  // can be built again
//
// Index 0 is the root part; every other part comes after its parent. The
// parts, their bodies, hulls, joints and parameters are owned. Main thread
// only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Memory/MetaAllocated.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Memory/Ptr.h"

class CAspect;
class CBody;
class CHull;
class CJoint;
class CEntity;
class CDataType;
class CCollisionGroup;
class CModelRenderable;
class CMaterialAttributes;
class CMechanismMotionHandler;
class CMechanismTemplate;
class CMechanismPartTemplate;
class CMechanismPartParameters;
class CMechanismPartMassProperties;

// Flags of CMechanism::SetPlacement.
enum MechanismPlacementFlags : ULONG {
  MSP_TESTMOVE = 1,  // refuse the whole move when a part cannot move all the way
};

class CMechanismPart {
public:
  IDENT mp_idPartName;                 // also the bone that drives the part
  CJoint *mp_pjoJoint = nullptr;       // owned; to the parent part
  CBody *mp_pboBody = nullptr;         // owned; null for a bodiless part
  INDEX mp_iParent = -1;               // -1 for the root
  CHull *mp_phuHull = nullptr;         // owned; the main hull of a bodiless part
  // The aspect's placement in the part's frame (the shift of the centre of
  // mass).
  QuatVect mp_qvAspectOffset = QuatVect::Identity();
  CMechanismPartParameters *mp_pmppParameters = nullptr;  // owned
  BOOL mp_bDisableMotionHandler = FALSE;

  // The body, else the main hull; null with neither.
  CAspect *GetAspect(void) const;
  // The aspect's absolute placement with the aspect offset taken out; the
  // rotation normalised. A part without an aspect is at the identity.
  QuatVect GetPlacement(void) const;
  // Puts the aspect where the part placement asks (offset applied).
  void SetPlacement(const QuatVect &qvPart);
  // The aspect's placement for a part placement.
  QuatVect GetAspectPlacement(const QuatVect &qvPart) const;
};

class CMechanism : public CMetaAllocated {
public:
  CStaticStackArray<CMechanismPart> mch_aptMechanismParts;
  // The renderable's absolute placement when the mechanism was built.
  QuatVect mch_qvRenderableOrg = QuatVect::Identity();
  CMechanismMotionHandler *mch_pmmhMotionHandler = nullptr;  // owned
  // The template's mass scaled by |stretch| / sqrt(3).
  FLOAT mch_fMass = 0.0f;
  // The mechanism this one hangs from; empty for a free one.
  Handle<CMechanism> mch_hmchParentMechanism;
  CModelRenderable *mch_pre = nullptr;  // not owned
  Ptr<CMaterialAttributes> mch_pma;     // the parts' default material
  // Pairs of parts whose hulls keep apart (triangular bit table); the
  // collision detection reads it (phyMechanismsExcludeHulls).
  CStaticStackArray<UBYTE> mch_aubIntercollisionTable;
  IDENT mch_idMechanismName;            // set once built
  Vector3f mch_vVelocity = Vector3f(0, 0, 0);
  // Mechanisms linked to this one (not owned); kept on both sides.
  CDynamicContainer<CMechanism> mch_cmechIgnoreList;
  // Which of its parts' hulls the pair filter phyMayCollide keeps apart (by
  // part index); not owned.
  CCollisionGroup *mch_pcgCollisionGroup = nullptr;

  // Not reflected: the working values of the mass distribution, the
  // template in use and the owner of everything the build makes.
  FLOAT mch_fMassPerShapeSize = 0.0f;    // template mass per unit of shape diagonal
  FLOAT mch_fShapeWeightTotal = 0.0f;    // relative densities of all shapes
  FLOAT mch_fMassPerShapeWeight = 0.0f;  // mch_fMass per unit of shape weight
  CMechanismTemplate *mch_pmtTemplate = nullptr;  // not owned
  CEntity *mch_penOwner = nullptr;                // not owned

  CMechanism();
  // The owner clears the mechanism (Clear) before it lets go of it.
  virtual ~CMechanism() = default;
  CDataType *GetDataType(void) const;

  // ---- building and tearing down
  // Builds the named mechanism template of the renderable's model; logs
  // "Mechanism '%1' not found in model '%2'!\n" and stays empty when the
  // model has no such template.
  void CreateFromModel(const IDENT &idName, CModelRenderable *pmr);
  // For a model without a template of the wanted name: cleared, then one
  // part with an empty name whose hull is the renderable's model itself (a
  // model hull of its stretch), placed where the renderable is, the
  // renderable hanging from it. With a body, the hull and the renderable
  // hang from a kinematic body of the part. Empty without a renderable.
  void CreateFromModelHull(CModelRenderable *pmr, BOOL bWithBody);
  // Deletes the parts with their joints, bodies, hulls and parameters, the
  // motion handler, the links to other mechanisms and the tables.
  void Clear(void);
  // Index of the named template in the renderable's model's holder; -1.
  static INDEX FindTemplate(const IDENT &idName, CModelRenderable *pmr);

  // ---- placement
  // Moves the whole mechanism (the renderable alone when there are no
  // parts); with MSP_TESTMOVE nothing moves and the result is 0 when a part
  // cannot move all the way. 1 when moved.
  BOOL SetPlacement(const QuatVect &qvNew, ULONG ulFlags = 0);
  // The renderable's absolute placement; the identity without one.
  QuatVect GetPlacement(void) const;
  // Every part whose name is a bone of the model goes to that bone.
  void PlacePartsOnBones(void);
  // A new part's placement: the template's relative placement (position
  // stretched) inside the parent's.
  QuatVect GetPartPlacement(const CMechanismPartTemplate &mpt, const QuatVect &qvParent) const;
  // The fraction of a part's move to a new part placement that its aspect
  // may make; 3e38 when nothing blocks it or the part has no aspect.
  FLOAT TestPartMove(INDEX iPart, const QuatVect &qvNewPart);

  // ---- part set-up
  // Mass, centre of mass and the sphere estimate of the inertia of the
  // record's part template.
  void ComputePartMassProperties(CMechanismPartMassProperties &mpmp, const Vector3f &vStretch) const;
  // The inertia summed over the part's shapes (replaces the sphere estimate).
  void ComputePartInertia(const CMechanismPartTemplate &mpt, const Vector3f &vStretch,
                          CMechanismPartMassProperties &mpmp) const;
  // The part's body from the template's body template; without one the mass
  // goes to the parent body.
  void CreatePartBody(const CMechanismPartTemplate &mpt, INDEX iPart, CAspect *pasParent, const QuatVect &qvPart,
                      FLOAT fMass, const Vector3f &vInertia);
  void SetQuickSleep(void);
  void SetDamping(void);
  // Puts every part's body and joint to sleep.
  void Sleep(void);
  // Whether it still moves: any part's body is awake (ASF_ACTIVE). Joints
  // are no aspects here and bodiless parts never count; FALSE without parts.
  BOOL IsMoving(void) const;
  BOOL HasActiveBody(void) const { return IsMoving(); }

  // ---- queries
  INDEX GetPartCount(void) const { return mch_aptMechanismParts.Count(); }
  // The first part of the name; -1.
  INDEX GetPartIndex(const IDENT &idPart) const;
  // The first part's body; null without parts.
  CBody *GetRootAspect(void) const;
  // The part's body, else its main hull (a valid index).
  CAspect *GetPartAspect(INDEX iPart) const;
  // The body of the first part of the name; null without such a part or
  // for a bodiless one.
  CBody *GetPartBody(const IDENT &idPart) const;
  // Appends each part's aspect in part order.
  void CollectPartAspects(CDynamicContainer<CAspect> &cas) const;
  // The box of all hulls in the renderable's space; empty (3e38 / -3e38)
  // without hulls.
  void GetBoundingBox(Box3f &box) const;
  // The category on every hull of every part.
  void SetCollisionType(const IDENT &idType);
  // ASF_FALLPROTECTION on every part's aspect: its contacts hold it back
  // from ledges.
  void SetFallProtection(void);
  // Stored, and given to every part's body.
  void SetLinearVelocity(const Vector3f &v);
  // The gravity multiplier of every part's body.
  void SetGravityMultiplier(FLOAT fMultiplier);
  // Links the two mechanisms so that they never meet: each is appended to
  // the other's ignore list (once; nothing for null or for itself).
  void AddIgnoredMechanism(CMechanism *pmchOther);
  // Wakes what lies around every part's body and hull, in part order, so
  // that nothing keeps resting on a place the mechanism leaves.
  void WakeUpPartSurroundings(void);
  // Stops the parts whose bodies are kinematic (doors, cannons, portals):
  // their linear, then angular velocity becomes zero.
  void ClearPartVelocities(void);
  // The first part's body's (or its main hull's body's) velocity; zero.
  Vector3f GetVelocity(void) const;

  // The sum of the parts' body masses.
  FLOAT GetMass(void) const;
  // The velocity of the centre of mass (momentum over mass); zero without mass.
  Vector3f GetLinearVelocity(void) const;
  // Related: one is the other's parent, or one lists the other as linked
  // (only the shorter of the two ignore lists is searched). Related
  // mechanisms never collide, and rays that ignore a mechanism skip the
  // hulls of related ones.
  BOOL IsRelatedTo(const CMechanism *pmchOther) const;
  // Whether the intercollision table keeps the two parts' hulls apart; never
  // for a part index of -1, and not for a pair beyond the table.
  BOOL ArePartsExcluded(INDEX iPartA, INDEX iPartB) const;

private:
  // One part and its children, recursively.
  void CreatePart(const CMechanismPartTemplate &mpt, const QuatVect &qvParent, CAspect *pasCollisionParent,
                  INDEX iParent, INDEX iDepth);
  // The part's joint from the template's joint template, attached between
  // the part's body and the collision parent's (the world without one), in
  // the joint frame relative to the part placement.
  void CreatePartJoint(const CMechanismPartTemplate &mpt, CMechanismPart &mp, const QuatVect &qvPart,
                       CAspect *pasCollisionParent);
  // The working values of the mass distribution from the whole template.
  void PrepareMasses(const Vector3f &vStretch);
};

// Whether the hulls' mechanisms keep them from colliding: hulls of one
// mechanism on the same part or on parts its intercollision table excludes,
// or hulls of two related mechanisms. Hulls without a mechanism are never
// kept apart here.
BOOL phyMechanismsExcludeHulls(const CHull &huA, const CHull &huB);
// Whether files leave the mechanism out: its owner keeps it only in members
// that are never written (and builds it anew when it starts). Not for a
// mechanism without an owner, or one its owner does not hold itself.
BOOL phyIsMechanismLeftOutOfFiles(const CMechanism *pmch);
// Whether files leave the object (of its most derived type) out: such a
// mechanism, its parts' hulls and bodies, and joints of its bodies alone
// (or with the world). A file's pointers to them are written as null.
BOOL phyIsLeftOutOfFiles(CDataType *pdt, const void *pvObject);
