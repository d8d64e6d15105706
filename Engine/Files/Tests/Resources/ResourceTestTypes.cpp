/*
 * Describes the two test types to reflection, so that code working from type records can follow
 * their pointers and tell owned ones from references. The live count rises in both constructors
 * and falls in the destructor. SetUp runs for each test but declares a module only when it isn't
 * found yet.
 */
#include "Engine/Files/Tests/Resources/ResourceTestTypes.h"
#include "Engine/Base/Memory/MemoryObjects.h"

INDEX CRtResource::ctLive = 0;

CRtResource::~CRtResource() {
  obDeleteObject(rt_pnOwned);
  ctLive--;
}

// mdByIndex(0) means the record numbered 0 in the block below, "Ptr<CRtResource>".
static constexpr SDeclMember _admRtResource[] = {
  MD_MEMBER(CRtResource, rt_pOther, mdByIndex(0)),
  MD_MEMBER(CRtResource, rt_pnOwned, mdByIndex(1)).Flags(MDF_OWNS),
  MD_MEMBER(CRtResource, rt_iValue, "INDEX"),
};
static constexpr SDeclMember _admRtNode[] = {
  MD_MEMBER(CRtNode, rn_pRes, mdByIndex(0)),
  MD_MEMBER(CRtNode, rn_pnChild, mdByIndex(1)).Flags(MDF_OWNS),
};
static constexpr SDeclRecord _adrResourceTest[] = {
  mdSmartPointerType(0, "Ptr<CRtResource>", "CRtResource"),
  mdPointerType(1, "CRtNode*", "CRtNode"),
  mdStruct<CRtResource>("CRtResource").Base("CResource").Members(_admRtResource),
  mdStruct<CRtNode>("CRtNode").Base("CObject").Members(_admRtNode),
};
MD_DECLARE_BLOCK("ResourceTest", "Types", _adrResourceTest);

void ResourceTest::SetUp() {
  mdDeclareBuiltinTypes();
  if (modFindModule("Core") == nullptr) modDeclareCoreModule("Core");
  if (modFindModule("ResourceTest") == nullptr) mdDeclareModule("ResourceTest");
}
