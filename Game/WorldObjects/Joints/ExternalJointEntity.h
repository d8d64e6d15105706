#pragma once
// The external joint: a level's physical joint between a part's body of a
// source entity and one of a destination entity, built from any joint
// template (a ball joint without one) where the entity stands. Scripts
// link it again to other entities, parts and attachment points, or unlink
// it. When the physics finds the joint overloaded, the joint comes apart
// and the entity tells its script "Broken". Clients hold the same joint,
// linked from the replicated ends and anchors.
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

class CBody;
class CJoint;
class CJointRenderable;
class CJointTemplate;

// What a manipulator joint pulls one attachment onto the other with.
#define EXJ_PULL_LINEAR_SPEED  10.0f
#define EXJ_PULL_ANGULAR_SPEED 6.2831855f

class CExternalJointProperties : public SBaseProperties {
public:
  Handle<CEntityProperties> ep_hepSrc;
  IDENT ep_idSrcPart;
  Handle<CEntityProperties> ep_hepDst;
  IDENT ep_idDstPart;
  CJointTemplate *ep_pjtJoint = nullptr;  // owned; none: a ball joint
  IDENT ep_idParentPart;
  FLOAT ep_fBreakForce = -1.0f;

  CExternalJointProperties() = default;
  CExternalJointProperties(const CExternalJointProperties &) = delete;
  CExternalJointProperties &operator=(const CExternalJointProperties &) = delete;
  ~CExternalJointProperties() override;
  CDataType *mdGetDataType(void) const override;
  // A break force that is not finite takes its default.
  void mdPostRead(void) override;
  // A cube of 0.2 m.
  Box3f GetEditorBox(void) override;
};

class CExternalJointEntity : public SBaseEntity {
public:
  CJoint *en_pjoJoint = nullptr;            // owned
  CJointRenderable *en_preJoint = nullptr;  // owned; the marker
  Handle<CEntity> en_henSrc;                // replicated
  IDENT en_idSrcPart;                       // replicated
  Handle<CEntity> en_henDst;                // replicated
  IDENT en_idDstPart;                       // replicated
  QuatVect en_qvPlacement = QuatVect::Identity();             // replicated
  QuatVect en_qvRelTemplatePlacement = QuatVect::Identity();  // replicated
  CJointTemplate *en_pjtJoint = nullptr;    // owned; the entity's own copy
  IDENT en_idParentPart;                    // replicated
  FLOAT en_fBreakForce = -1.0f;             // replicated
  // The joint's anchors as the server had them (replicated).
  QuatVect en_qvSrc = QuatVect::Identity();
  QuatVect en_qvDst = QuatVect::Identity();

  CExternalJointEntity() = default;
  CExternalJointEntity(const CExternalJointEntity &) = delete;
  CExternalJointEntity &operator=(const CExternalJointEntity &) = delete;
  ~CExternalJointEntity() override;
  CDataType *mdGetDataType(void) const override;
  // Numbers that are not finite take their defaults.
  void mdPostRead(void) override;
  // A copy gets its own template and no ends.
  void mdPostCopy(void) override;

  // The template copy, the marker and the joint (not attached yet).
  void OnCreate(CEntityProperties *pep) override;
  // The ends from the properties, the marker on the parent's part, then the
  // joint linked.
  void OnUpdateProperties(CEntityProperties *pep) override;
  void OnDelete(void) override;
  // Its own joint detaches and "Broken" is posted; other joints are not
  // this entity's business.
  void OnJointOverload(CJoint *pjo, FLOAT fLoad) override;
  // The two linked entities first.
  void OrderForIteration(void) override;
  ENetBehavior GetNetBehavior(void) const override;
  // Higher the nearer a living player is: 5 x (1.01 - d / 200), d within 1
  // to 200 m (0 without a player).
  FLOAT GetNetworkPriority(void) const override;
  // The larger of the two bodies' owners'; 0 without a joint.
  FLOAT GetRelevantDistance(void) const override;
  void PrepareNetSync(void) override;
  void ApplyReceivedState(INDEX iArgument) override;
  // Built when read without a joint, then linked.
  void OnBoot(void) override;
  void OnDestroy(INDEX iReason) override;
  // A restored joint is built and linked again.
  void OnAfterRestore(void) override;
  void GetPlacement(QuatVect &qvPlacement) const override;
  void CollectAspects(CDynamicContainer<CAspect> &caAspects) override;

  // ---- script commands
  // Takes the ends and links the joint at the attachments (empty: at the
  // marker).
  void Link(const Handle<CEntity> &henSrc, const Handle<CEntity> &henDst, const IDENT &idSrcPart,
            const IDENT &idDstPart, const IDENT &idSrcAttachment, const IDENT &idDstAttachment);
  // Detaches the joint from its bodies; it can be linked again.
  void Unlink(void);

  // Takes the joint (owned), deleting the one it had.
  void SetJoint(CJoint *pjo);
  // Links the joint to the stored ends at the attachments.
  void LinkJoint(const IDENT &idSrcAttachment, const IDENT &idDstAttachment);
  // The body of the entity's part; null when that is no body.
  static CBody *FindPartBody(CEntity *pen, const IDENT &idPart);

private:
  // The marker (when missing) and a new joint of the template, a ball
  // joint without one, with the break force.
  void BuildJoint(void);
  void DeleteJoint(void);
};
