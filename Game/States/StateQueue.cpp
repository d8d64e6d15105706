#include "Game/States/StateQueue.h"
#include "Engine/Base/Log/CodeGuard.h"

CApplicationStateQueue::~CApplicationStateQueue() { Clear(); }

void CApplicationStateQueue::Append(CApplicationState *pas) {
  if (CODEGUARD_CHECK(pas == nullptr)) return;
  asq_apas.Push() = pas;
}

void CApplicationStateQueue::Step(void) {
  if (asq_apas.Count() == 0) return;
  CApplicationState *pas = asq_apas[0];
  if (pas->Step()) return;
  // The state may have appended states while it stepped: find it again.
  for (INDEX i = 0; i < asq_apas.Count(); i++) {
    if (asq_apas[i] != pas) continue;
    asq_apas.RemoveAtKeepOrder(i);
    break;
  }
  delete pas;
}

void CApplicationStateQueue::Clear(void) {
  while (asq_apas.Count() > 0) delete asq_apas.Pop();
}
