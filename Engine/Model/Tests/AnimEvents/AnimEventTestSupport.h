#pragma once
// For the animation event tests: an event kind that writes what happens to
// it into a shared list, and a fixture with an anim set, its host, a queue
// that plays from it and a handler.

#include "Engine/Model/Tests/AnimTestSupport.h"
#include "Engine/Model/AnimEvents/AnimEvent.h"
#include "Engine/Model/AnimEvents/AnimEventEvaluation.h"
#include "Engine/Model/AnimEvents/AnimEventHandler.h"
#include "Engine/Model/AnimEvents/AnimEventHolder.h"
#include <functional>
#include <string>
#include <vector>

// What the test events did, oldest first: "start:<name>" or "end:<name>".
struct SAetHappening {
  std::string aeth_strWhat;
  ULONG aeth_ulSerial = 0;
  ULONG aeth_ulPlayedAnim = 0;
  CAnimEventHandler *aeth_paeh = nullptr;
};
inline std::vector<SAetHappening> _aeth_aHappened;

class CAetEvent : public CAnimEvent {
public:
  std::string ate_strName;
  BOOL ate_bActive = FALSE;               // what Start answers
  std::function<void(CAnimQueue *)> ate_pfOnStart;

  BOOL Start(CAnimEventHandler *paeh, CAnimQueue *paq, ULONG ulEventSerial, ULONG ulPlayedAnim) override {
    _aeth_aHappened.push_back({"start:" + ate_strName, ulEventSerial, ulPlayedAnim, paeh});
    if (ate_pfOnStart) ate_pfOnStart(paq);
    return ate_bActive;
  }
  void Terminate(CAnimEventHandler *paeh, ULONG ulEventSerial) override {
    _aeth_aHappened.push_back({"end:" + ate_strName, ulEventSerial, 0, paeh});
  }
};

class CAnimEventTestFixture : public CAnimTestFixture {
protected:
  Ptr<CAnimSet> aetf_pas;
  Ptr<CAnimHost> aetf_pah;
  CAnimTestQueue aetf_aq;
  CJorrAnimEventHandler aetf_aeh;

  void SetUp() override {
    CAnimTestFixture::SetUp();
    _aeth_aHappened.clear();
    aetf_pas = mdlNewAnimSet();
    aetf_pah = mdlNewAnimHost();
    aetf_pah->AddAnimSet(aetf_pas);
    aetf_aq.atq_pah = aetf_pah;
    SetNow(0.0);
  }
  void TearDown() override {
    _aeth_aHappened.clear();
    CAnimTestFixture::TearDown();
  }

  // An animation of frames 0..iLast at 10 frames a second.
  CAnimation *NewAnimation(const char *strName, INDEX iLast) { return atsAddAnimation(aetf_pas, strName, 0, iLast, 10.0f); }
  CAetEvent *AddEvent(CAnimation *pan, const char *strName, FLOAT fFrame, ULONG ulFlags = 0, BOOL bActive = FALSE) {
    if (pan->an_paehHolder == nullptr) pan->an_paehHolder = new (mdTypeOf<CAnimEventHolder>()) CAnimEventHolder;
    CAetEvent *pae = new (mdTypeOf<CAnimEvent>()) CAetEvent;
    pae->ate_strName = strName;
    pae->ae_fFrame = fFrame;
    pae->ae_ulFlags = ulFlags;
    pae->ate_bActive = bActive;
    pan->an_paehHolder->aeh_caeEvents.Add(pae);
    return pae;
  }
  // Opens a clear state at the current time and plays the animation in it.
  ULONG Play(const char *strName, ULONG ulFlags = 0, FLOAT fSpeed = 1.0f, INDEX iGroup = 0) {
    if (aetf_aq.GetNewestState() == nullptr) CAnimQueue::NewClearState(&aetf_aq, 0.0f);
    return CAnimQueue::AddAnim(&aetf_aq, IDENT(strName), ulFlags, fSpeed, 1.0f, iGroup)->pai_ulIdent;
  }
  void Evaluate(DOUBLE dLast, DOUBLE dNow) {
    mdlEvaluateAnimEvents(&aetf_aq, &aetf_aeh, atsSeconds(dNow), atsSeconds(dLast));
  }
  // What happened since the last call, as texts.
  std::vector<std::string> Happened(void) {
    std::vector<std::string> astr;
    for (const SAetHappening &h : _aeth_aHappened) astr.push_back(h.aeth_strWhat);
    _aeth_aHappened.clear();
    return astr;
  }
  CStaticStackArray<ActiveAnimEvent> &Active(void) { return aetf_aq.aq_paqi->aq_aaaeActiveEvents; }
};
