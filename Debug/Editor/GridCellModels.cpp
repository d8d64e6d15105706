/*
 * Turns a cell record into a placed and activated model renderable. The kind is first mapped to a
 * slot of the model set, and only when that slot holds a model is the cell's old renderable
 * replaced. The scale of the grid serves both as the model's stretch and as the distance between
 * cells.
 */
#include "Debug/Editor/GridCellModels.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Graphics/Shader/Args/ShaderArgValues.h"
#include "Engine/Graphics/Shader/Args/ShaderModifier.h"
#include "Engine/Graphics/Shader/Modifiers/ConstantShaderModifier.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"

CDataType *CGridCellModelSet::mdGetDataType(void) const { return mdTypeOf<CGridCellModelSet>(); }

CGridCellModelSet::~CGridCellModelSet() {
  for (Ptr<CModelConfiguration> &pmc : gcms_apmcModels) pmc = nullptr;
}

INDEX dbgGridCellModelIndex(INDEX iKind) {
  // Indexed by kind: kind 2 gives slot 3, the fourth model.
  static const INDEX aiModels[4] = {2, 0, 3, 1};
  return (iKind >= 0 && iKind < 4) ? aiModels[iKind] : -1;
}

void CreateGridCellModel(SGridCellSource &gcs, SGridCellRecord &gcr, INDEX iColumn, INDEX iRow) {
  CGridCellModelSet *pgcms = gcs.gcs_pgcmsModels.Get();
  if (pgcms == nullptr) return;
  const INDEX iModel = dbgGridCellModelIndex(gcr.gcr_iKind);
  // Tested before the deletion below, so a cell that can't get a new model keeps its old one.
  if (iModel < 0 || pgcms->gcms_apmcModels[iModel] == nullptr) return;

  obDeleteObject(gcr.gcr_pmrModel);
  CModelRenderable *pmr = new (mdTypeOf<CModelRenderable>()) CModelRenderable;
  gcr.gcr_pmrModel = pmr;
  pmr->SetModelConfiguration(pgcms->gcms_apmcModels[iModel]);
  const FLOAT s = gcs.gcs_fScale;
  pmr->SetStretch(Vector3f(s, s, s));
  // Grid 2 with scale 0.5 puts column 3, row 4 at X = 2 * 0.5 * 128 + 3 * 0.5 = 129.5 and Z = 2.
  const Vector3f vPosition((FLOAT)gcs.gcs_iGridIndex * s * 128.0f + (FLOAT)iColumn * s, 0.0f, (FLOAT)iRow * s);
  pmr->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), vPosition));
  pmr->as_penOwner = gcs.gcs_penOwner;
  pmr->Activate();
  if (gcr.gcr_iKind != 3) return;
  // Kind 3 is drawn in plain white.
  CConstantShaderModifier *psm = memNewTypedObject<CConstantShaderModifier>(mdTypeOf<CConstantShaderModifier>());
  // The modifier writes its constant to the shader argument of this name.
  psm->csm_idDst = IDENT::FromString("base color");
  psm->csm_psav = memNewTypedObject<CShaderArgValCOLOR>(mdTypeOf<CShaderArgValCOLOR>(), 0xFFFFFFFFUL);
  pmr->GetModelInstance()->ObtainModifierList()->Add(psm);
}

namespace {
constexpr SDeclRecord _adrGridCellModels[] = {
  mdStruct<CGridCellModelSet>("CGridCellModelSet").Base("CResource"),
};
}  // namespace

MD_DECLARE_BLOCK("Engine", "Debug/GridCellModels", _adrGridCellModels);
