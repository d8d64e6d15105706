#pragma once
// Any bytes as a sequence of the text, log, speech and assistant-message
// calls on a test server's local player with a HUD: records of 36 bytes,
// an operation, flags and a text of up to 32 bytes (any bytes, templates
// included). Whatever arrives, queued texts are never empty, the log takes
// at most one line per call and the analysing notice ends within two
// seconds of now. Shared by the fuzz entry point and the tests.

#include "Game/Player/Fuzz/PlayerCallsFuzzing.h"
#include "Game/Hud/Core/HudEntity.h"
#include "Game/Hud/Elements/Messages/MessagesHudElement.h"
#include "Game/Hud/TextEffects/TextEffectConfigs.h"
#include "Game/Player/Inventory/OrvantaMessageData.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Rendering/Text/TextQueue.h"
#include "Engine/Sound/Resources/BaseSound.h"
#include <cstring>

#define PTF_RECORD_BYTES 36

// The fuzz server, or one of its clients.
class CPlayerTextsFuzzNetwork : public CPlayerFuzzServer {
public:
  BOOL ptn_bClient = FALSE;
  BOOL IsClient(void) const override { return ptn_bClient; }
  BOOL IsServer(void) const override { return !ptn_bClient; }
};

// The resources the calls name, made once.
struct SPlayerTextsFuzz {
  Ptr<CTextEffectConfiguration> ptf_ptfxcfg;
  Ptr<COrvantaMessageData> ptf_apnmd[4];
};

inline SPlayerTextsFuzz &plrTextsFuzz(void) {
  static SPlayerTextsFuzz *pptf = nullptr;
  if (pptf != nullptr) return *pptf;
  pptf = new SPlayerTextsFuzz;
  pptf->ptf_ptfxcfg = new (mdTypeOf<CTextEffectConfiguration>()) CTextEffectConfiguration;
  for (INDEX i = 0; i < 4; i++) {
    COrvantaMessageData *pnmd = new (mdTypeOf<COrvantaMessageData>()) COrvantaMessageData;
    // Categories in and out of the known ones; one message has no text.
    pnmd->nmd_nmcCategory = (OrvantaMessageCategory)(i * 3 - 1);
    if (i != 0) {
      pnmd->nmd_ptrText = new (mdTypeOf<CTextResource>()) CTextResource;
      pnmd->nmd_ptrText->tr_str = "Message";
    }
    pptf->ptf_apnmd[i] = pnmd;
  }
  return *pptf;
}

// Runs the records on the first server player; FALSE as soon as something
// that must hold breaks.
inline BOOL plrFuzzTextCalls(const uint8_t *pub, size_t ct) {
  SPlayerFuzzServer &pfs = plrFuzzServer();
  SPlayerTextsFuzz &ptf = plrTextsFuzz();
  CPuppetFuzzScope pfsScope(pupFuzzWorld());
  CPlayerTextsFuzzNetwork net;
  netSetNetworkInterface(&net);
  CPlayerPuppetEntity *ppup = pfs.pfs_appup[0];
  // The calls run on the server's own player while they last.
  CPlayerBrainEntity *pbr = pfs.pfs_apbr[0];
  const INDEX iPlayerSaved = pbr->en_iPlayer;
  pbr->en_iPlayer = PLAYER_INDEX_LOCAL;
  CHUD *phud = ppup->en_hhudHeadUpDisplay.Get();
  if (phud != nullptr) phud->hud_ahllLogLines.PopAll();
  BOOL bSound = phud != nullptr;
  for (size_t i = 0; i + PTF_RECORD_BYTES <= ct && bSound; i += PTF_RECORD_BYTES) {
    const uint8_t *pubRec = pub + i;
    const ULONG ulFlags = pubRec[1];
    CString strText;
    strText.Assign(reinterpret_cast<const char *>(pubRec + 4), pubRec[2] % 33);
    CString strOther;
    strOther.Assign(reinterpret_cast<const char *>(pubRec + 4 + 16), pubRec[3] % 17);
    const Ptr<CTextEffectConfiguration> ptfxcfg = (ulFlags & 0x10) ? ptf.ptf_ptfxcfg : Ptr<CTextEffectConfiguration>();
    const Ptr<COrvantaMessageData> pnmd = (ulFlags & 0x20) ? ptf.ptf_apnmd[ulFlags & 3] : Ptr<COrvantaMessageData>();
    FLOAT fValue = 0.0f;
    memcpy(&fValue, pubRec + 4, sizeof(fValue));
    // Calls sent by the server to a client, or the server's own.
    net.ptn_bClient = (ulFlags & 0x40) != 0;
    netGetFunctionCaller().nfc_bExecutingReceivedCall = (ulFlags & 0x80) != 0;
    const INDEX ctLines = phud->hud_ahllLogLines.Count();
    switch (pubRec[0] % 14) {
      case 0: ppup->SetText(ptfxcfg, strText, ulFlags & 1); break;
      case 1: ppup->SetTextFade(ptfxcfg, strText, ulFlags & 1); break;
      case 2: ppup->ClearText(ptfxcfg); break;
      case 3: ppup->ClearTextFade(ptfxcfg); break;
      case 4: ppup->ClearAllTexts(); break;
      case 5: ppup->ClearAllTextsFade(); break;
      case 6: ppup->SayPlayer(Ptr<CBaseSound>(), strText, fValue); break;
      case 7: ppup->SayPuppet(Handle<CPuppetEntity>(pfs.pfs_appup[1]), Ptr<CBaseSound>(), strText, fValue); break;
      case 8: ppup->ClearConversation(); break;
      case 9: ppup->AddLogMessage(strText); break;
      case 10: ppup->AddLocalLogMessage(strText); break;
      case 11: ppup->AddOrvantaMessage(pnmd); break;
      case 12: ppup->ReceiveOrvantaMessage(pnmd.Get(), ulFlags & 0x0F); break;
      default: ppup->OnCenterMessageReceived(strText, strOther, fValue, ulFlags & 1); break;
    }
    netGetFunctionCaller().nfc_bExecutingReceivedCall = FALSE;
    net.ptn_bClient = FALSE;
    bSound = bSound && phud->hud_ahllLogLines.Count() <= ctLines + 1;
    if (CTextQueue *ptq = ppup->en_htqTextQueue) {
      for (INDEX iText = 0; iText < ptq->tq_cTexts.Count(); iText++) {
        bSound = bSound && !ptq->tq_cTexts[iText]->tiq_strText.IsEmpty();
      }
    }
    if (CVQ1MessagesHudElement *pvq1he = ppup->en_pheVQ1MessagesHudElement) {
      bSound = bSound && pvq1he->he_tmAnalyzeEnd.value <= prjGetCurrentTime().value + 2 * TIM_ONESECOND;
    }
  }
  pbr->en_iPlayer = iPlayerSaved;
  netSetNetworkInterface(nullptr);
  return bSound;
}
