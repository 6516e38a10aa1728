#pragma once
// `korvel content check [DIR] [--fix-scores]`: reads and validates the content folder (DIR, or
// --content DIR, or the source tree's content/), checks the mission scores against the obstacle
// kinds' kill scores, and prints "content ok" or one line per problem.
//   --fix-scores  writes the computed waveScore and levelScore values into the mission files
// Exit 0 when the content is sound, 1 on problems, 2 for a wrong command line.
int RunContentTool(int argc, char** argv);  // argv[0] is "content"
