#pragma once
// `korvel save …`: inspect and create save files.
//   save dump FILE [--meta]   the record as JSON (--meta adds each list's capacity)
//   save new-player FILE      writes a fresh player record
//   save new-shop FILE        writes a fresh shop record
//   save soak DIR             saves the three files in DIR over and over (to try interrupted saves)
// Exit 0 on success, 1 when a file cannot be read or written, 2 for a wrong command line.
int RunSaveTool(int argc, char** argv);  // argv[0] is "save"
