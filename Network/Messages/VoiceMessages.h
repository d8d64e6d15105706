#pragma once
// The store platform's voice chat: muting, the compressed voice of a
// player, and whether a player is talking.

#include "Network/Messages/NetworkMessage.h"

template<class T, ULONG TYPE> class CNMVoiceMuteOf : public CNetworkMessageOf<T, TYPE, TRUE, FALSE> {
public:
  UQUAD nmvm_uqMuting = 0;    // the store identity of the user who mutes
  UQUAD nmvm_uqMuted = 0;

  void SetUsers(UQUAD uqMuting, UQUAD uqMuted) {
    nmvm_uqMuting = uqMuting;
    nmvm_uqMuted = uqMuted;
  }
  void Reset(void) override {
    CNetworkMessage::Reset();
    this->nm_ulType = TYPE;
    nmvm_uqMuting = nmvm_uqMuted = 0;
  }
  template<class A> void Fields(A &a) {
    a.Number(nmvm_uqMuting, 8);
    a.Number(nmvm_uqMuted, 8);
  }
};

class CNMVoiceMute : public CNMVoiceMuteOf<CNMVoiceMute, NMT_VOICE_MUTE> {
protected:
  void DumpHeader(void) const override;
};

class CNMVoiceUnmute : public CNMVoiceMuteOf<CNMVoiceUnmute, NMT_VOICE_UNMUTE> {
protected:
  void DumpHeader(void) const override;
};

// The compressed voice a message holds at most; a message that claims more
// is corrupt.
#define NMVD_MAX_BYTES 253

// One block of a player's compressed voice.
class CNMVoiceData : public CNetworkMessageOf<CNMVoiceData, NMT_VOICE_DATA, FALSE, FALSE> {
public:
  INDEX nmvd_iPlayer = 255;
  UBYTE nmvd_ubSize = 0;
  UBYTE nmvd_aubData[NMVD_MAX_BYTES] = {};

  // Lengths up to NMVD_MAX_BYTES; a longer one trips the code guard and
  // changes nothing.
  void SetVoiceData(INDEX iPlayer, INDEX ctBytes, const void *pvData);
  void Reset(void) override;
  template<class A> void Fields(A &a) {
    a.Number(nmvd_iPlayer, 1);
    INDEX ctBytes = nmvd_ubSize;
    a.Count(ctBytes, 1, NMVD_MAX_BYTES);
    if (a.Failed()) return;
    a.Bytes(nmvd_aubData, ctBytes);
    if constexpr (A::IsReading()) nmvd_ubSize = a.Failed() ? 0 : (UBYTE)ctBytes;
  }

protected:
  void DumpHeader(void) const override;
  void DumpFields(void) const override;
};

class CNMUsingVoice : public CNetworkMessageOf<CNMUsingVoice, NMT_USING_VOICE, TRUE, FALSE> {
public:
  INDEX nmuv_iPlayer = -1;
  UQUAD nmuv_uqUser = 0;
  BOOL nmuv_bUsingVoice = FALSE;

  void Set(INDEX iPlayer, UQUAD uqUser, BOOL bUsingVoice) {
    nmuv_iPlayer = iPlayer;
    nmuv_uqUser = uqUser;
    nmuv_bUsingVoice = bUsingVoice;
  }
  void Reset(void) override;
  template<class A> void Fields(A &a) {
    a.Number(nmuv_iPlayer, 4, TRUE);
    a.Number(nmuv_uqUser, 8);
    a.Number(nmuv_bUsingVoice, 4, TRUE);
  }

protected:
  void DumpHeader(void) const override;
};
