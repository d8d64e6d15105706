// An item made from a thrown tool: its first model child lands where the
// tool was, and it goes away when picked instead of respawning.
#include "Game/Weapons/ToolEntityCreators.h"
#include "Game/Items/BaseItemEntity.h"
#include "Engine/Base/Math/Algebra/Inverse.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"

void CBaseItemToolEntityCreator::CreateToolEntity(const CToolEntityRequest &ter) {
  Handle<CEntity> hen;
  CBaseProperties *pbp = dynamic_cast<CBaseProperties *>(bitec_pepBaseItemProperties);
  if (pbp != nullptr) {
    CEntity *pen = pbp->CreateEntity();
    CBaseItemEntity *penItem = dynamic_cast<CBaseItemEntity *>(pen);
    // Another class behind the properties would stay in the world for good.
    if (penItem == nullptr && pen != nullptr) pen->Delete();
    if (penItem != nullptr) {
      const Matrix34f mChild = penItem->GetFirstChildRelativeMatrix();
      const QuatVect qvItem = mthMatrixToPlacement(ter.ter_qvPlacement.ToMatrix() * mthInvertAffineMatrix(mChild));
      // The template keeps its own placement for the next throw.
      const QuatVect qvTemplate = pbp->ep_qvPlacement;
      pbp->SetPlacement(qvItem);
      penItem->SetPlacement(qvItem);
      pbp->ep_qvPlacement = qvTemplate;
      if (CModelRenderable *pmr = penItem->GetModelRenderable()) pmr->SetStretch(ter.ter_vStretch);
      const Vector3f &vL = ter.ter_vLinearVelocity, &vA = ter.ter_vAngularVelocity;
      penItem->SetLinearVelocity(vL.x, vL.y, vL.z);
      penItem->SetAngularVelocity(vA.x, vA.y, vA.z);
      penItem->en_bDynamicallyCreated = TRUE;
      hen = Handle<CEntity>(penItem);
    }
  }
  if (ter.ter_phenResult != nullptr) *ter.ter_phenResult = hen;
}

Handle<CEntity> CBaseItemToolEntityCreator::CreateEntity(CPuppetEntity *, const Ptr<CModelConfiguration> &pmcModel,
                                                         const QuatVect &qvPlacement, const Vector3f &vLinear,
                                                         const Vector3f &vAngular, const Vector3f &vStretch) {
  Handle<CEntity> hen;
  CToolEntityRequest ter;
  ter.ter_phenResult = &hen;
  ter.ter_pmcModel = pmcModel;
  ter.ter_qvPlacement = qvPlacement;
  ter.ter_vLinearVelocity = vLinear;
  ter.ter_vAngularVelocity = vAngular;
  ter.ter_vStretch = vStretch;
  CreateToolEntity(ter);
  return hen;
}
