/*
 * Runs the file functions on a real Windows file system and looks at the results through both the
 * platform layer and the Win32 API. Names are passed as byte strings and widened by
 * platform::Wide, so much depends on one file being reached by each of its spellings. The tests
 * also fix what must hold around a write: others can use a file that is open for reading,
 * attributes survive a replacement, and a failed or dropped write leaves no trace.
 */
#include <windows.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "../../core/test_support.h"
#include "platform/file_io.h"
#include "platform/file_system.h"
#include "platform/read_only_file.h"
#include "platform/win32/wide_text.h"

namespace {

using testing_support::ReadFile;
using testing_support::TempTree;

// The order of a listing depends on the file system, so the tests compare sorted names.
std::vector<std::string> Sorted(std::vector<std::string> names) {
  std::sort(names.begin(), names.end());
  return names;
}

// Names of any script, and names in the system code page as programs of that code page write
// them (settings files and packages made on Windows), open the same files.
TEST(Files, NamesOfAnyScriptAndOfTheCodePageOpen) {
  TempTree tree;
  const std::string folder = tree.Path("Фото ☃/");
  // A write does not create missing folders; it fails.
  ASSERT_TRUE(platform::WriteFileAtomically(folder + "x.jpg", "none", platform::FileReaders::Everyone) ==
              false);  // no such folder yet
  std::filesystem::create_directories(testing_support::FsPath(folder));
  const std::string name = folder + "Ünïcode ☃.ini";
  ASSERT_TRUE(platform::WriteFileAtomically(name, "[Set]\n", platform::FileReaders::Everyone));
  EXPECT_TRUE(platform::FileExists(name));
  EXPECT_TRUE(platform::FolderExists(folder));
  EXPECT_EQ(platform::ReadWholeFile(name).text, "[Set]\n");
  EXPECT_EQ(platform::ListFolderFiles(folder, "*.*"), (std::vector<std::string>{"Ünïcode ☃.ini"}));

  // "café" as a program of the code page spells it: the same file as the UTF-8 spelling.
  char codePage[8];
  const wchar_t eAcute[] = L"\u00e9";
  BOOL lost = FALSE;
  // lost is set when the code page has no such character and a substitute was written, in which
  // case the bytes would spell another name.
  const int length = WideCharToMultiByte(CP_ACP, 0, eAcute, 1, codePage, sizeof codePage, nullptr, &lost);
  ASSERT_GT(length, 0);
  if (lost) GTEST_SKIP() << "the system code page has no é";
  // The folder part is UTF-8 and the file name is in the code page, so a single path mixes the two
  // and cannot be converted as a whole from either.
  const std::string ansi = folder + "caf" + std::string(codePage, static_cast<std::size_t>(length)) + ".txt";
  ASSERT_TRUE(platform::WriteFileAtomically(ansi, "bytes", platform::FileReaders::Everyone));
  EXPECT_EQ(ReadFile(folder + "café.txt"), "bytes");
  EXPECT_EQ(platform::Wide(ansi), platform::Wide(folder + "café.txt"));
  EXPECT_TRUE(platform::RemoveFile(folder + "café.txt"));
  EXPECT_FALSE(platform::FileExists(ansi));
}

TEST(Files, ListingTakesMasksAndHiddenFilesAndSkipsFolders) {
  TempTree tree;
  // The names include one without a dot, which "*.*" must still match, and a file in a subfolder,
  // which must not be listed.
  for (const char* name : {"f/a.b.c", "f/plain", "f/b.jpg", "f/C.JPG", "f/abc.png", "f/sub/inner.jpg"})
    tree.Write(name, "x");
  const std::string hidden = tree.Write("f/secret.jpg", "x");
  SetFileAttributesW(platform::Wide(hidden).c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
  const std::string folder = tree.Path("f");  // without its separator: it is added
  // Capitals sort before small letters by byte value, hence "C.JPG" first.
  EXPECT_EQ(Sorted(platform::ListFolderFiles(folder, "*.*")),
            (std::vector<std::string>{"C.JPG", "a.b.c", "abc.png", "b.jpg", "plain", "secret.jpg"}));
  EXPECT_EQ(Sorted(platform::ListFolderFiles(folder, "*.jpg")),
            (std::vector<std::string>{"C.JPG", "b.jpg", "secret.jpg"}));
  // "a.b.c" does not match: "?" takes the first dot, but then "b" stands where the mask has "c".
  EXPECT_EQ(platform::ListFolderFiles(folder, "a?c.*"), (std::vector<std::string>{"abc.png"}));
  EXPECT_TRUE(platform::ListFolderFiles(tree.Path("missing"), "*.*").empty());
  // An empty folder name lists nothing, rather than some default folder.
  EXPECT_TRUE(platform::ListFolderFiles("", "*.*").empty());
}

TEST(Files, ThePackageStreamReadsAtAnyOffsetWhileOthersWrite) {
  TempTree tree;
  std::string bytes(300000, '\0');
  // Neighbouring bytes differ and the pattern repeats only every 256 bytes, so a read that is off
  // by a few bytes shows. All byte values occur, line ends included, so a translation of text
  // would show too.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
  const std::string file = tree.Write("Сохранение.scr", bytes);
  platform::ReadOnlyFile stream;
  ASSERT_TRUE(stream.Open(file));
  EXPECT_EQ(stream.Size(), 300000);
  std::string part;
  ASSERT_TRUE(stream.ReadAt(150000, 1000, part));
  EXPECT_EQ(part, bytes.substr(150000, 1000));
  ASSERT_TRUE(stream.ReadAt(0, 10, part));
  EXPECT_EQ(part, bytes.substr(0, 10));
  // 299999 + 2 goes one byte past the end of 300000: a read that cannot be filled fails as a
  // whole.
  EXPECT_FALSE(stream.ReadAt(299999, 2, part));
  EXPECT_FALSE(stream.ReadAt(-1, 2, part));
  // Others may write, rename and remove it while it is open.
  EXPECT_TRUE(platform::WriteFileAtomically(tree.Path("other"), "x", platform::FileReaders::Everyone));
  // Windows allows this rename only if the stream was opened with sharing for deletion.
  EXPECT_TRUE(MoveFileExW(platform::Wide(file).c_str(), platform::Wide(tree.Path("moved.scr")).c_str(), 0));
  // The open stream stays with the file under its new name.
  ASSERT_TRUE(stream.ReadAt(299990, 10, part));
  EXPECT_EQ(part, bytes.substr(299990));

  platform::ReadOnlyFile folder;
  EXPECT_FALSE(folder.Open(tree.Path("")));
  EXPECT_FALSE(folder.Open(tree.Path("none")));
}

TEST(Files, ReplacingAFileKeepsItsAttributesAndNoTempFileStays) {
  TempTree tree;
  const std::string file = tree.Write("d/settings.002", "old");
  SetFileAttributesW(platform::Wide(file).c_str(), FILE_ATTRIBUTE_HIDDEN);
  // What a writer killed before its rename left, and one of a process that still runs.
  const std::string dead = tree.Write("d/settings.002.tmp-999999-0", "left");
  // The number after "tmp-" is the writer's process id. This one belongs to the running test, so
  // the file counts as in use and has to survive the cleanup.
  const std::string ours =
      tree.Write("d/settings.002.tmp-" + std::to_string(GetCurrentProcessId()) + "-77", "mine");
  // One call does both: it replaces the file and clears away what the dead writer left.
  ASSERT_TRUE(platform::WriteFileAtomically(file, "new", platform::FileReaders::OwnerOnly));
  EXPECT_EQ(ReadFile(file), "new");
  EXPECT_TRUE(GetFileAttributesW(platform::Wide(file).c_str()) & FILE_ATTRIBUTE_HIDDEN);
  EXPECT_FALSE(platform::FileExists(dead));
  EXPECT_TRUE(platform::FileExists(ours));

  // Read-only: the user's choice, left as it is.
  platform::SetArchivedPermissions(file, 0444);
  // A mode without write bits, 0444, becomes the read-only attribute.
  EXPECT_TRUE(platform::IsReadOnlyFile(file));
  EXPECT_FALSE(platform::WriteFileAtomically(file, "newer", platform::FileReaders::Everyone));
  EXPECT_EQ(ReadFile(file), "new");
  // The refused write has left no temporary file of its own; the mask "*" would list it.
  EXPECT_EQ(Sorted(platform::ListFolderFiles(tree.Path("d"), "*")),
            Sorted({"settings.002", "settings.002.tmp-" + std::to_string(GetCurrentProcessId()) + "-77"}));
  platform::MakeFilePlain(file);
  EXPECT_FALSE(platform::IsReadOnlyFile(file));

  // A writer dropped before Commit leaves nothing.
  {
    // Leaving the block destroys the writer without a Commit, so the target name must never
    // appear.
    platform::AtomicFileWriter writer(tree.Path("d/never"), platform::FileReaders::Everyone);
    writer.Write("x", 1);
  }
  EXPECT_FALSE(platform::FileExists(tree.Path("d/never")));
  EXPECT_EQ(platform::ReadWholeFile(tree.Path("d/never")).status, platform::FileRead::Status::Missing);
  // A folder exists but cannot be read as a file, so callers can tell this from a file that is not
  // there.
  EXPECT_EQ(platform::ReadWholeFile(tree.Path("d")).status, platform::FileRead::Status::Failed);
}

}  // namespace
