// Inputs the content loader's fuzz target once broke, replayed as it feeds them: the text of
// missions/mission01.json, or game.json and the mission file split at a NUL byte, beside the
// shipped content. Each must be refused or accepted with reasons, one line a problem.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "ContentTestFolder.h"
#include "core/content/ContentLoader.h"

using namespace Korvel;

namespace {
std::filesystem::path Findings() {
  return std::filesystem::path(KORVEL_SOURCE_DIR) / "tests/core/content/fuzz_findings";
}

// Binary mode keeps the bytes as stored. Replay looks for a NUL byte in them, and a text-mode
// stream may translate line endings on some platforms.
std::string Text(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Starts from the shipped files and swaps in the input. "A\0B" makes game.json "A" and
// mission01.json "B"; without a NUL the shipped game.json stays and the whole input is the
// mission. Only the first NUL splits, so later ones stay in the mission text.
ContentProblems Replay(const std::string& input) {
  ContentProblems readProblems;
  ContentFiles files = ContentLoader::ReadFolder(ContentTestFolder::Shipped(), readProblems);
  // Kept in a list of its own, so a problem in reading the shipped folder can't pass for one the
  // input caused.
  EXPECT_TRUE(readProblems.empty());
  const size_t nul = input.find('\0');
  if (nul != std::string::npos) files[ContentLoader::kGameFile] = input.substr(0, nul);
  files["missions/mission01.json"] = nul == std::string::npos ? input : input.substr(nul + 1);
  Content content;
  ContentProblems problems;
  const bool ok = ContentLoader::LoadFiles(files, content, problems);
  // The return value and the list must agree: a refusal without a reason fails here, and so does
  // an acceptance that still lists problems.
  EXPECT_EQ(ok, problems.empty());
  return problems;
}
}  // namespace

TEST(FuzzFindingsTest, EveryKeptInputGivesOneLineAProblem) {
  int replayed = 0;
  for (const auto& entry : std::filesystem::directory_iterator(Findings())) {
    SCOPED_TRACE(entry.path().filename().string());
    const ContentProblems problems = Replay(Text(entry.path()));
    for (const std::string& line : problems.Lines()) {
      EXPECT_EQ(line.find('\n'), std::string::npos) << line;
      EXPECT_LT(line.size(), 8192u) << line.substr(0, 400);
    }
    ++replayed;
  }
  // Without this count an empty findings folder would pass, as the loop would check nothing.
  EXPECT_GT(replayed, 0);
}

TEST(FuzzFindingsTest, ControlCharactersInKeysAreEscaped) {
  const ContentProblems problems = Replay(Text(Findings() / "key-with-newline.json"));
  EXPECT_TRUE(problems.Contains("missions/mission01.json: \\n: unknown key")) << problems.Lines()[0];
  // The doubled backslashes leave JSON escapes in the input, so the parsed key holds a real
  // newline and escape character. The message must show them as visible escapes again, or the key
  // could start a line of its own.
  const ContentProblems forged = Replay("{\"x\\ncontent ok\\u001b[2J\": 1}");
  EXPECT_TRUE(forged.Contains("missions/mission01.json: x\\ncontent ok\\u001b[2J: unknown key"));
}

TEST(FuzzFindingsTest, AnUnterminatedStringIsQuotedOnlyByItsEnd) {
  const ContentProblems problems = Replay(Text(Findings() / "long-string-key.json"));
  // Stops the test here on a wrong count, since the checks below index the first line.
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_TRUE(problems.Contains("'\\u' must be followed by 4 hex digits; last read: '...")) << problems.Lines()[0];
  EXPECT_LT(problems.Lines()[0].size(), 400u);
}
