#include "Game/WorldObjects/Joints/ExternalJointEntity.h"
#include "Engine/Physics/Joints/Joint.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "ScriptLua/Interface/ScriptInterface.h"

CDataType *CExternalJointProperties::mdGetDataType(void) const { return mdTypeOf<CExternalJointProperties>(); }
CDataType *CExternalJointEntity::mdGetDataType(void) const { return mdTypeOf<CExternalJointEntity>(); }

CExternalJointEntity::~CExternalJointEntity() { DeleteJoint(); }

void CExternalJointEntity::DeleteJoint(void) {
  if (en_pjoJoint == nullptr) return;
  // Deleting a joint wakes its bodies and unlinks it.
  CJoint *pjo = en_pjoJoint;
  en_pjoJoint = nullptr;
  memDeleteTypedObject(pjo, pjo->mdGetDataType());
}

void CExternalJointEntity::SetJoint(CJoint *pjo) {
  if (pjo == en_pjoJoint) return;
  DeleteJoint();
  en_pjoJoint = pjo;
}

void CExternalJointEntity::OnDelete(void) {
  DeleteJoint();
  SBaseEntity::OnDelete();
}

void CExternalJointEntity::OnJointOverload(CJoint *pjo, FLOAT) {
  if (pjo == nullptr || pjo != en_pjoJoint) return;
  pjo->Detach();
  // Without a script interface nobody can listen.
  if (conGetCurrentConsole() != nullptr) scrPostEntityEvent(this, IDENT("Broken"));
}

namespace {
constexpr SDeclRecord _adrExternalJointEntity[] = {
  mdStruct<CExternalJointProperties>("CExternalJointProperties").Base("SBaseProperties"),
  mdStruct<CExternalJointEntity>("CExternalJointEntity").Base("SBaseEntity"),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/WorldObjects/ExternalJointEntity", _adrExternalJointEntity);
