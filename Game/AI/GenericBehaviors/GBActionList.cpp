// The action-list behaviour: runs its own copy of a list, waiting for each
// action that starts a generic behaviour, which becomes its child.
#include "Game/AI/GenericBehaviors/GenericBehaviorKinds.h"
#include "Game/AI/Behaviors/Actions/BAFlow.h"
#include "Game/AI/Behaviors/ValidityTerm.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Engine/Files/Metadata/ObjectGraph.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Reflection/Values/ValueOperations.h"

namespace {
// Shared by all action lists. It goes above one when an action runs another list before the outer
// ExecuteNextAction has returned.
INDEX _ctRunningLists = 0;

// Counts a running list for as long as its run lasts.
class CRunningList {
public:
  CRunningList() { _ctRunningLists++; }
  ~CRunningList() { _ctRunningLists--; }
  // A copy would lower the count a second time when it is destroyed.
  CRunningList(const CRunningList &) = delete;
  CRunningList &operator=(const CRunningList &) = delete;
};

// The caller owns the returned copy. The result is null for a null list, a failed duplication or a
// copy that is no SBAList.
SBAList *CopyList(SBAList *pbal) {
  if (pbal == nullptr) return nullptr;
  ULONG *pulDuplicating = mdGetDuplicatingFlag();
  // The former value is put back afterwards instead of zero, so a copy made during another
  // duplication leaves that one's flag as it was.
  const ULONG ulWasDuplicating = *pulDuplicating;
  *pulDuplicating = 1;
  const CMetaPointer mpCopy = mdDuplicateObject(CMetaPointer(), pbal->mdGetDataType(), pbal);
  *pulDuplicating = ulWasDuplicating;
  if (!mpCopy.IsValid()) return nullptr;
  CDataType *pdtList = mdTypeOf<SBAList>();
  if (mpCopy.mp_pdtDataType != pdtList && !mdIsDerivedFrom(mpCopy.mp_pdtDataType, pdtList)) {
    mdDeleteObject(mpCopy.mp_pdtDataType, mpCopy.mp_pvObject);
    return nullptr;
  }
  return static_cast<SBAList *>(static_cast<CObject *>(mpCopy.mp_pvObject));
}
}  // namespace

INDEX aiRunningActionListDepth(void) { return _ctRunningLists; }

CGBActionListBehaviorEntity::~CGBActionListBehaviorEntity() {
  if (en_pbalActionList != nullptr) obDeleteObject(en_pbalActionList);
}

void CGBActionListBehaviorEntity::OnCreate(CEntityProperties *pep) {
  CBaseGenericBehaviorEntity::OnCreate(pep);
  if (CGBActionListBehaviorProperties *pepList = dynamic_cast<CGBActionListBehaviorProperties *>(pep)) {
    en_pbalActionList = CopyList(pepList->ep_pbalActionList);
  }
}

void CGBActionListBehaviorEntity::ExecuteNextAction(void) {
  const CRunningList rl;
  while (en_pbalActionList != nullptr && en_iCurrentAction >= 0 &&
         en_iCurrentAction < en_pbalActionList->bal_abaActions.Count()) {
    // An action may end the puppet and its brain with it.
    CBrainEntity *pbr = GetBrain();
    if (pbr == nullptr) return;
    // The index moves on before the action runs, so the next call carries on behind it: if action
    // 2 starts a behaviour, the list resumes at 3.
    CBehaviorAction *pba = en_pbalActionList->bal_abaActions[en_iCurrentAction++];
    if (pba == nullptr) continue;
    if (pba->ba_pcValidityTerm != nullptr && !pba->ba_pcValidityTerm->IsTrue(pbr->en_asd)) continue;
    // The list waits only if the action reports success and is of the kind that starts a
    // behaviour; otherwise the loop goes straight on to the next one.
    if (pba->Execute(pbr) != 0 && pba->StartsGenericBehavior()) return;
  }
  // Asked again because the last action may have ended the brain.
  CBrainEntity *pbr = GetBrain();
  if (pbr == nullptr) return;
  pbr->MarkActionTime();
  BehaviorFinished();
}

void CGBActionListBehaviorEntity::AddChildBehavior(const Handle<CEntity> &henChild) {
  SetChildBehavior(dynamic_cast<CBehaviorEntity *>(henChild.Get()));
}
