#pragma once
// The player list under test: a network game of three players (Ann in slot
// 0, Bob in slot 1 whose HUD shows the list, Cid in slot 2), a game
// environment that answers what the test sets and notes the voice and card
// requests, and a recording 640 x 480 device that keeps every draw with its
// glyphs, so that a test can tell which text was drawn where. The built-in
// font is every font. Everything is put back afterwards.

#include "Game/Tests/Rules/GameInfoSupport.h"
#include "Game/Tests/Hud/Elements/HudDrawingSupport.h"
#include "Game/Hud/Elements/PlayerList/PlayerListHudElement.h"
#include "Game/Input/ProjectInputCvars.h"
#include "Network/GameEnv/GameEnvInterface.h"
#include "Network/Params/ConnectionQualityParams.h"
#include "Engine/Rendering/Text/TextDrawing.h"
#include <map>
#include <string>
#include <vector>

// A draw of quads with its texture coordinates: the glyphs of a text are
// told apart by them.
struct SListDraw {
  SHudDraw ld_hd;
  std::vector<UBYTE> ld_aubTex;    // the texture stream as set
  std::vector<Vector3f> ld_avTex;  // the same as coordinates
  std::vector<Vector3f> ld_avPos;
  std::vector<COLOR> ld_acol;
};

class CListDevice : public CHudQuadDevice {
public:
  std::vector<SListDraw> ld_ald;
  std::vector<std::pair<Vector3f, Vector3f>> ld_aLines;
  std::vector<UBYTE> ld_aubTex;
  INDEX ld_ctTexFloats = 0;
  void SetStreamFromMemory(INDEX iStream, const void *pv, GfxUsageType gut, SLONG slSize, INDEX iStride) override {
    CHudQuadDevice::SetStreamFromMemory(iStream, pv, gut, slSize, iStride);
    if (iStream == GFU_SSI_TEX) {
      ld_aubTex.assign((const UBYTE *)pv, (const UBYTE *)pv + slSize);
      ld_ctTexFloats = gut == GFX_FLOAT3 ? 3 : gut == GFX_FLOAT2 ? 2 : 0;
    }
  }
  void DrawPrimitives(GfxPrimitive gp, INDEX ct, INDEX iFirst) override {
    CHudQuadDevice::DrawPrimitives(gp, ct, iFirst);
    if (gp == GFX_LINES) {
      for (INDEX i = 0; 2 * i + 1 < (INDEX)hqd_avPos.size() && i < ct; i++) {
        ld_aLines.emplace_back(hqd_avPos[2 * i], hqd_avPos[2 * i + 1]);
      }
      return;
    }
    if (gp != GFX_QUADS) return;
    SListDraw ld;
    ld.ld_hd = hqd_ahd.back();
    ld.ld_aubTex = ld_aubTex;
    const size_t ctFloats = (size_t)ld_ctTexFloats;
    for (size_t i = 0; ctFloats > 0 && i < (size_t)(4 * ct) && (i + 1) * ctFloats * 4 <= ld_aubTex.size(); i++) {
      const FLOAT *pf = (const FLOAT *)(ld_aubTex.data() + i * ctFloats * 4);
      ld.ld_avTex.push_back(Vector3f(pf[0], pf[1], ctFloats == 3 ? pf[2] : 0.0f));
    }
    ld.ld_avPos.assign(hqd_avPos.begin(), hqd_avPos.begin() + std::min((size_t)(4 * ct), hqd_avPos.size()));
    ld.ld_acol.assign(hqd_acol.begin(), hqd_acol.begin() + std::min((size_t)(4 * ct), hqd_acol.size()));
    ld_ald.push_back(ld);
  }
  void Forget(void) {
    ld_ald.clear();
    ld_aLines.clear();
    hqd_ahq.clear();
    hqd_ahd.clear();
    hqd_ctTextDraws = 0;
  }
};

// Answers the voice states, avatars and session the test sets; notes the
// requests.
class CListEnvironment : public CGameEnvInterface {
public:
  BOOL le_bPlatform = FALSE;  // in a platform session, naming its players
  std::map<INDEX, INDEX> le_mVoice;
  std::map<INDEX, CTexture *> le_mAvatars;
  std::map<INDEX, std::string> le_mPlatformOnly;  // slots the platform names without a puppet
  CString le_strCardKey;
  std::vector<std::string> le_astrCalls;

  BOOL UsesPlatformSessions(void) override { return le_bPlatform; }
  BOOL IsInPlatformSession(void) override { return le_bPlatform; }
  void GetPlayerName(CString &strName, INDEX iSlot) override;
  void GetPlayerIDText(CString &strText, INDEX iSlot) override { strText = CString::PrintF("id-%1", iSlot); }
  INDEX GetPlayerVoiceState(INDEX iSlot) override {
    const auto it = le_mVoice.find(iSlot);
    return it != le_mVoice.end() ? it->second : 0;
  }
  CSmartObject *GetPlayerAvatar(INDEX iSlot) override {
    const auto it = le_mAvatars.find(iSlot);
    return it != le_mAvatars.end() ? it->second : nullptr;
  }
  void GetPlatformText(CString &strText, const char *strKey) override {
    strText = CString(strKey) == CString("PlayerCard") ? le_strCardKey : CString();
  }
  void MutePlayer(INDEX iSlot) override { le_astrCalls.push_back("mute " + std::to_string(iSlot)); }
  void UnmutePlayer(INDEX iSlot) override { le_astrCalls.push_back("unmute " + std::to_string(iSlot)); }
  void ShowPlayerCard(const char *strID) override { le_astrCalls.push_back(std::string("card ") + strID); }
};

class PlayerListFixture : public GameInfoFixture {
protected:
  CGfxDevice *plf_pgdWas = nullptr;
  CListDevice plf_ld;
  GfxTestCanvas plf_pcv;
  CFontInstance *plf_pfiWas = nullptr;
  CGameEnvInterface *plf_pgeiWas = nullptr;
  CListEnvironment plf_le;
  CGitNetwork plf_gn;
  Ptr<CFont> plf_pfnt;
  CFontInstance plf_fi;
  FLOAT plf_fScaleWas = 1.0f;
  BOOL plf_bShowInfoWas = TRUE, plf_bSymbolicWas = FALSE;
  FLOAT plf_fSafeXWas = 1.0f, plf_fSafeYWas = 1.0f;
  Ptr<CConnectionQualityParams> plf_pcqpWas;
  std::vector<Ptr<CStaticTexture>> plf_aptx;
  CHudElementsParamsDatabase *plf_phed = nullptr;  // held by the service slot
  CPlayerListHudElementParams *plf_plhep = nullptr;
  CPlayerPuppetEntity *plf_appup[3] = {nullptr, nullptr, nullptr};
  CHUD *plf_phud = nullptr;
  CPlayerListHudElement *plf_pple = nullptr;  // held by the HUD

  void SetUp(void) override;
  void TearDown(void) override;

  CPlayerPuppetEntity *Owner(void) const { return plf_appup[1]; }
  // Holds the detailed list open or closes it.
  void OpenTable(BOOL bOpen);
  // One frame of the element; what was drawn before is forgotten.
  void Frame(void);
  CStaticTexture *NewTexture(PIX pixW, PIX pixH);
  // The quads drawn with the texture, one entry a quad, in order.
  std::vector<SListDraw> DrawsOf(const CStaticTexture *ptx) const;
  // The glyphs' texture coordinates of the text in the built-in font (the
  // same at every place and scale).
  std::vector<UBYTE> GlyphsOf(const char *strText);
  // The draws of the last frame that show the text, in order.
  std::vector<SListDraw> DrawsOfText(const char *strText);
};
