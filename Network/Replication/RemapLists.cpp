/*
 * Gathers the handles of static entities and cuts the list into messages of bounded size, keeping
 * its order.
 */
#include "Network/Replication/RemapLists.h"
#include "Engine/World/Entities/Entity.h"

void CRemapListIterator::Visit(CEntity *pen) {
  if (pen == nullptr || pen->en_ulEntityID == 0xFFFFFFFFUL || pen->GetNetBehavior() != NEB_STATIC) return;
  SRemapEntry re;
  re.re_iStaticID = (INDEX)pen->en_ulEntityID;
  re.re_ulServerHandle = pen->GetHandle().GetValue();
  rli_areEntries.push_back(re);
}

std::vector<std::unique_ptr<CNMRemapList>> netMakeRemapLists(const std::vector<SRemapEntry> &areEntries) {
  std::vector<std::unique_ptr<CNMRemapList>> apnmrl;
  for (size_t i = 0; i < areEntries.size(); i++) {
    // A new message starts at every multiple of the limit: at 50 per message, 120 entries give 50,
    // 50 and 20.
    if (i % NMRL_MAX_ENTRIES == 0) {
      apnmrl.emplace_back(new CNMRemapList);
      if (apnmrl.back() == nullptr) {
        apnmrl.pop_back();
        break;
      }
    }
    CNMRemapList &nmrl = *apnmrl.back();
    nmrl.nmrl_areEntries[nmrl.nmrl_ctEntries++] = areEntries[i];
  }
  return apnmrl;
}
