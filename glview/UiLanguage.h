#pragma once
// The UI language stored for the user (the value "language" of the settings store):
// "kor" Korean, "chn" Chinese, "jpn" Japanese, "eng" English.

// Answers 1 for "kor", 2 for "chn", 3 for "jpn", 0 for any other stored text (exact,
// case-sensitive), and -1 when no value is stored.
int ReadLanguageFromRegistry();

// Stores the code of language (0..3; any other index stores "eng"), making the entry when it is
// missing: no installer makes it here, and the first start's picker stores its choice.
void WriteLanguageToRegistry(int language);
