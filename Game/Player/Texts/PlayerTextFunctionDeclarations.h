/*
 * Describes the player's text functions to the reflection system as data: argument tables, method
 * records built on them, and lists that refer to the records by index. A record joins a fixed
 * index, a method, its flags and, if it takes arguments, one of the tables. The declaration block
 * that uses the macros needs the records and both link lists together, since a link names nothing
 * but a number. Indices 50 to 67 are in use, so a new function needs a free one, a record and a
 * link.
 */
#pragma once
// The script functions of the player's texts, speech, log and assistant
// messages, as records of the player's declaration block (indices 50 to
// 69). Level scripts may call the plain forms; the authority runs the
// network forms and sends them to every client.

#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Hud/TextEffects/TextEffectConfigs.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Sound/Resources/BaseSound.h"

namespace player_text_decl {
// Shared by the seven records that are sent to clients, so a change here alters how all of them
// are delivered.
inline constexpr ULONG ulToClients = DTF_REMOTECALL | DTF_RELIABLE | DTF_SERVERSIDE;
// Each entry is a type and a name, in the order of the method's parameters; a changed signature
// has to be repeated here by hand.
inline constexpr SDeclArgument adaCenterMessage[] = {
  {"CString", "strMessage"}, {"CString", "strAppendix"}, {"FLOAT", "fLength"}, {"BOOL", "bPlayInfoSound"}};
inline constexpr SDeclArgument adaSay[] = {
  {"Ptr<CBaseSound>", "pbsSound"}, {"CString", "strText"}, {"FLOAT", "fStayPeriod"}};
// The arguments of adaSay with the speaking puppet put first; the plain and the network form share
// the table, so they must keep the same parameters.
inline constexpr SDeclArgument adaSayPuppet[] = {
  {"Handle<CPuppetEntity>", "henPuppet"}, {"Ptr<CBaseSound>", "pbsSound"}, {"CString", "strText"},
  {"FLOAT", "fStayPeriod"}};
// Serves both SetText and SetTextFade. bStayForever is declared as an INDEX here, while
// bPlayInfoSound above is a BOOL.
inline constexpr SDeclArgument adaSetText[] = {
  {"Ptr<CTextEffectConfiguration>", "ptfxcfg"}, {"CString", "strText"}, {"INDEX", "bStayForever"}};
inline constexpr SDeclArgument adaClearText[] = {{"Ptr<CTextEffectConfiguration>", "ptfxcfg"}};
inline constexpr SDeclArgument adaOrvanta[] = {{"Ptr<COrvantaMessageData>", "pnmd"}};
// The network form carries flags that the plain AddOrvantaMessage does not take, so the two cannot
// share a table.
inline constexpr SDeclArgument adaOrvantaNet[] = {{"Ptr<COrvantaMessageData>", "pnmd"}, {"ULONG", "ulFlags"}};
inline constexpr SDeclArgument adaLog[] = {{"CString", "strMessage"}};
// Same types as adaSay but other argument names, and the names are part of the record.
inline constexpr SDeclArgument adaVoiceMessage[] = {
  {"Ptr<CBaseSound>", "pbsSound"}, {"CString", "strSubtitle"}, {"FLOAT", "fDuration"}};
}  // namespace player_text_decl

// Expands to a comma-separated list without a comma at the end, so the block using it supplies the
// one before its next record. Functions without arguments, such as ClearConversation, leave the
// table out. A // comment must not be put inside: the backslash joins the lines first, and the
// comment would swallow the remaining records.
#define PLAYER_TEXT_FUNCTION_RECORDS                                                                              \
  MD_METHOD_FLAGGED(player_text_decl::ulToClients, 50, CPlayerPuppetEntity, OnCenterMessageReceived, "void",      \
                    player_text_decl::adaCenterMessage),                                                          \
  MD_METHOD_FLAGGED(player_text_decl::ulToClients, 51, CPlayerPuppetEntity, SayPlayerNet, "void",                 \
                    player_text_decl::adaSay),                                                                    \
  MD_METHOD_FLAGGED(player_text_decl::ulToClients, 52, CPlayerPuppetEntity, SayPuppetNet, "void",                 \
                    player_text_decl::adaSayPuppet),                                                              \
  MD_METHOD_FLAGGED(player_text_decl::ulToClients, 53, CPlayerPuppetEntity, ClearConversationNet, "void"),        \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 54, CPlayerPuppetEntity, SetText, "void", player_text_decl::adaSetText),       \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 55, CPlayerPuppetEntity, SetTextFade, "void", player_text_decl::adaSetText),   \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 56, CPlayerPuppetEntity, ClearAllTexts, "void"),                               \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 57, CPlayerPuppetEntity, ClearAllTextsFade, "void"),                           \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 58, CPlayerPuppetEntity, ClearText, "void", player_text_decl::adaClearText),   \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 59, CPlayerPuppetEntity, ClearTextFade, "void", player_text_decl::adaClearText), \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 60, CPlayerPuppetEntity, SayPlayer, "void", player_text_decl::adaSay),         \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 61, CPlayerPuppetEntity, SayPuppet, "void", player_text_decl::adaSayPuppet),   \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 62, CPlayerPuppetEntity, ClearConversation, "void"),                           \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 63, CPlayerPuppetEntity, AddOrvantaMessage, "void", player_text_decl::adaOrvanta), \
  MD_METHOD_FLAGGED(player_text_decl::ulToClients, 64, CPlayerPuppetEntity, AddOrvantaMessage_net, "void",        \
                    player_text_decl::adaOrvantaNet),                                                             \
  MD_METHOD_FLAGGED(player_text_decl::ulToClients, 65, CPlayerPuppetEntity, AddLogMessage_net, "void",            \
                    player_text_decl::adaLog),                                                                    \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 66, CPlayerPuppetEntity, AddLogMessage, "void", player_text_decl::adaLog),     \
  MD_METHOD_FLAGGED(player_text_decl::ulToClients, 67, CPlayerPuppetEntity, PlayVoiceMessage, "void",             \
                    player_text_decl::adaVoiceMessage)

// Before and after the selection of a weapon by name, as the functions are listed.
#define PLAYER_TEXT_FUNCTION_LINKS_FIRST                                                                          \
  mdByIndex(50), mdByIndex(51), mdByIndex(52), mdByIndex(53), mdByIndex(54), mdByIndex(55), mdByIndex(56),        \
  mdByIndex(57), mdByIndex(58), mdByIndex(59), mdByIndex(60), mdByIndex(61), mdByIndex(62)
// Continues at 63, right after the first list's 62. Together the lists link the 18 records once
// each, so a record that is added, removed or renumbered must be changed in one of them as well.
#define PLAYER_TEXT_FUNCTION_LINKS_LATER mdByIndex(63), mdByIndex(64), mdByIndex(65), mdByIndex(66), mdByIndex(67)
