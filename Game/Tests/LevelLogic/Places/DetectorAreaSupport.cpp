/*
 * Backs the detector area tests with two entity types, one that records its activators and one
 * that owns a renderable, and declares both to the reflection system. The renderable is made in
 * OnCreate and given up through one shared method that both OnDelete and the destructor call. The
 * fixture declares the types before a test can create either of them.
 */
#include "Game/Tests/LevelLogic/Places/DetectorAreaSupport.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"

CDataType *CDtaTarget::mdGetDataType(void) const { return mdTypeOf<CDtaTarget>(); }
CDataType *CDtaParent::mdGetDataType(void) const { return mdTypeOf<CDtaParent>(); }

CDtaParent::~CDtaParent() { DeleteRenderable(); }

void CDtaParent::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  CEditorPrimitiveRenderable *pre = new (mdTypeOf<CEditorPrimitiveRenderable>()) CEditorPrimitiveRenderable;
  pre->as_penOwner = this;
  pre->Activate();
  dp_pre = pre;
}

void CDtaParent::OnDelete(void) {
  DeleteRenderable();
  SBaseEntity::OnDelete();
}

void CDtaParent::DeleteRenderable(void) {
  CRenderable *pre = dp_pre;
  // Clearing the member first makes a second call harmless: when the destructor runs after
  // OnDelete it finds null and stops.
  dp_pre = nullptr;
  if (pre != nullptr) {
    pre->DetachForeignChildren();
    pre->DeleteSubtree();
  }
}

CAspect *CDtaParent::GetAspect(const IDENT &) { return dp_pre; }

void CDtaParent::SetPlacement(const QuatVect &qvPlacement) {
  if (dp_pre != nullptr) dp_pre->SetAbsolutePlacement(qvPlacement);
}

namespace {
constexpr SDeclRecord _adrDetectorAreaTest[] = {
  mdStruct<CDtaTarget>("CDtaTarget").Base("SBaseEntity"),
  mdStruct<CDtaParent>("CDtaParent").Base("SBaseEntity"),
};
}  // namespace
MD_DECLARE_BLOCK("DetectorAreaTest", "DetectorAreaTest", _adrDetectorAreaTest);

void dtaDeclareTestTypes(void) {
  // The fixture calls this in every SetUp, so it has to cope with a module that an earlier test
  // already declared.
  if (modFindModule("DetectorAreaTest") == nullptr) mdDeclareModule("DetectorAreaTest");
  else mdDeclareModuleBlocks("DetectorAreaTest");
}
