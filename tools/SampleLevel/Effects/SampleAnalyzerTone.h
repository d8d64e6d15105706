#pragma once
// The analyser's sound in the sample content: a short rising tone, written
// by the sample writer as a plain 16-bit PCM WAV file. The HUD's record
// names it through a stand-in of that file, which lives until the tone is
// written (after the databases that name it).
//
//   paop->aop_pbsAnalyze = smpAnalyzerToneSound();   // while the HUD is dressed
//   ...
//   smpWriteAnalyzerTone(pathRoot);                  // below the content root

#include "Engine/Base/Types.h"
#include <filesystem>
#include <string>

class CBaseSound;

// Where the sample archive keeps the tone.
#define SMP_ANALYZER_TONE_FILE "Content/BrovikVimo/Sounds/Sample/Analyze.wav"

// The sound of the tone's stand-in file, made the first time.
CBaseSound *smpAnalyzerToneSound(void);
// The WAV file's bytes: mono, 22050 Hz, 16 bits, the same in every build.
std::string smpAnalyzerToneBytes(void);
// Writes the tone at its place below the content root and lets its stand-in
// go; FALSE, with a line on stderr, when the file cannot be written.
bool smpWriteAnalyzerTone(const std::filesystem::path &pathRoot);
