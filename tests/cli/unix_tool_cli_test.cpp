// tarnel-cli as a Unix tool: exit statuses, per-command help, '-' for standard streams, options
// read as users type them, and a configuration folder that readers never create.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/run_cli.h"
#include "support/temp_dir.h"

namespace tnl::test {
namespace {

using Args = std::vector<std::string>;

// Every command whose output cannot be written ends with status 1 and one line saying why.
TEST(UnixToolCli, FullOutputExitsWithOne) {
  TempDir dir;
  dir.Write("in.txt", "http://h/a.jpg\n");
  const Args cases[] = {
      {"--help"},
      {"--version"},
      {"expand", "--help"},
      {"expand", "http://h/[1-3].jpg"},
      {"expand", "--unique", "--shuffle", "http://h/[1-3].jpg"},
      {"split", "http://h/a1.jpg"},
      {"convert", "--to", "upper"},
      {"export", "--format", "list"},
      {"export", "--format", "list", "-o", "-"},
      {"export", "--format", "list", "-o", "/dev/full"},
      {"settings", "--show"},
  };
  for (const Args& args : cases) {
    // --config-dir points at the temporary folder, so settings --show and export read its empty
    // state rather than the user's.
    Args full = {"--config-dir", dir.Path()};
    full.insert(full.end(), args.begin(), args.end());
    // Standard output goes to /dev/full, where every write fails with ENOSPC; in the "-o
    // /dev/full" case the export file itself is that device.
    const CliResult r = RunCliTo("/dev/full", full, "http://h/a.jpg\n");
    SCOPED_TRACE(args.back());
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("No space left on device"), std::string::npos) << r.err;
    // Exactly one newline in the error stream: one message, not one per failed write.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
}

TEST(UnixToolCli, HelpAfterEveryCommandPrintsItsUsage) {
  const std::pair<std::string, std::string> cases[] = {
      {"expand", "tarnel-cli expand [options] [TEXT...]"},
      {"export", "tarnel-cli export --format FORMAT"},
      {"convert", "tarnel-cli convert --to CONVERSION"},
      {"settings", "tarnel-cli settings [--show]"},
      {"split", "tarnel-cli split [--first-number N] TEXT"},
  };
  for (const auto& [command, usage] : cases) {
    // --unique comes before --help, so help still wins over an earlier option, exits 0 and starts
    // standard output with the usage line.
    const CliResult r = RunCli({command, "--unique", "--help"});
    EXPECT_EQ(r.status, 0) << command << r.err;
    EXPECT_EQ(r.out.rfind(usage, 0), 0u) << r.out;
    // Each command's usage line also appears in the top-level help.
    const CliResult all = RunCli({"--help"});
    EXPECT_NE(all.out.find(usage), std::string::npos) << command;
  }
  // After "--" it is a text like any other.
  EXPECT_EQ(RunCli({"expand", "--", "--help"}).out, "");
}

TEST(UnixToolCli, DashIsStandardInputAndOutput) {
  TempDir dir;
  const struct {
    Args args;
    std::string out;
  } cases[] = {
      {{"expand", "-i", "-"}, "http://h/1.jpg\nhttp://h/2.jpg\n"},
      {{"export", "--format", "list", "-i", "-", "-o", "-"}, "http://h/1.jpg\nhttp://h/2.jpg\n"},
  };
  for (const auto& c : cases) {
    Args args = {"--config-dir", dir.Path()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    // The input template expands to two addresses; "-" stands for standard input after -i and
    // standard output after -o.
    const CliResult r = RunCli(args, "http://h/[1-2].jpg\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, c.out);
  }
  // "-" is never taken as a file name in the current folder.
  EXPECT_FALSE(dir.Exists("-"));
}

TEST(UnixToolCli, OptionsReadAsTyped) {
  TempDir dir;
  // Profile Pics has its own save method and folder; --folder replaces /p, but its method still
  // puts files under the host, giving /x/s/a.jpg.
  dir.Write("dlset.ini", "[Pics]\nSaveMethod=4\nSaveFolder=/p\n");
  // Three extensions, so the filter cases show that spaces, commas and semicolons all separate,
  // and "*." or "." prefixes are dropped.
  const std::string input = "http://s/a.jpg http://s/b.png http://s/c.gif\n";
  const struct {
    Args args;
    std::string out;
  } cases[] = {
      {{"expand", "--filter", "jpg png"}, "http://s/a.jpg\nhttp://s/b.png\n"},
      {{"expand", "--filter", "*.jpg"}, "http://s/a.jpg\n"},
      {{"expand", "--filter", "*.jpg, .png"}, "http://s/a.jpg\nhttp://s/b.png\n"},
      {{"expand", "--exclude", "jpg;*.png"}, "http://s/c.gif\n"},
      // The built-in setting, in any case; --folder alone saves in the folder as given.
      {{"export", "--format", "getright", "--profile", "Default", "--folder", "/x"},
       "URL: http://s/a.jpg\r\nFile: /x/a.jpg\r\n\r\nURL: http://s/b.png\r\nFile: /x/b.png\r\n\r\n"
       "URL: http://s/c.gif\r\nFile: /x/c.gif\r\n\r\n"},
      {{"export", "--format", "getright", "--profile", "dEFAULT", "--folder", "/x"},
       "URL: http://s/a.jpg\r\nFile: /x/a.jpg\r\n\r\nURL: http://s/b.png\r\nFile: /x/b.png\r\n\r\n"
       "URL: http://s/c.gif\r\nFile: /x/c.gif\r\n\r\n"},
      // A setting's own method stays.
      {{"export", "--format", "getright", "--profile", "Pics", "--folder", "/x"},
       "URL: http://s/a.jpg\r\nFile: /x/s/a.jpg\r\n\r\nURL: http://s/b.png\r\nFile: /x/s/b.png"
       "\r\n\r\nURL: http://s/c.gif\r\nFile: /x/s/c.gif\r\n\r\n"},
  };
  for (const auto& c : cases) {
    Args args = {"--config-dir", dir.Path()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const CliResult r = RunCli(args, input);
    // Labels the case by option and value, e.g. "--filter jpg png" or "--format getright".
    SCOPED_TRACE(c.args[1] + " " + c.args[2]);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, c.out);
  }
  // 0 and 1 are the guessed first values.
  for (const char* n : {"0", "1"}) {
    const CliResult r = RunCli({"split", "--first-number", n, "http://h/a7.jpg"});
    EXPECT_EQ(r.out, std::string("http://h/a\t") + n + "\t7\t.jpg\n");
  }
}

// What --shuffle, --unique and export keep is limited by the memory left: a clear error with the
// counts, never an abort. (AddressSanitizer reserves more address space than the limit allows.)
TEST(UnixToolCli, KeepingTooManyAddressesIsAClearError) {
#if defined(__SANITIZE_ADDRESS__)
  // Skipped under AddressSanitizer.
  GTEST_SKIP() << "a limit on the address space stops AddressSanitizer";
#endif
  const std::string cases[] = {
      "expand --shuffle 'http://h/[1-100000000].jpg'",
      "expand --unique 'http://h/[1-100000000].jpg'",
      "export --format list --config-dir /nonexistent/x",
  };
  for (const std::string& command : cases) {
    const CliResult r =
        RunProgram("/bin/sh", {"-c", std::string("ulimit -v 150000; exec ") + TARNEL_CLI + " " + command},
                   "http://h/[1-100000000].jpg\n");
    // Status 2 with a message, rather than a crash or abort signal.
    EXPECT_EQ(r.status, 2) << command;
    EXPECT_NE(r.err.find("too many addresses to keep: "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("fit (the memory left)"), std::string::npos) << r.err;
  }
}

TEST(UnixToolCli, ConvertListsTheConversionsOnError) {
  // An unknown name gives status 2 and the full list of accepted names in the error.
  const CliResult r = RunCli({"convert", "--to", "bogus"}, "x");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("unknown conversion 'bogus' (half, lower, upper, readings, aliases, kana, "
                       "escape, hex-encode, hex-decode)"),
            std::string::npos)
      << r.err;
}

// Commands that only read the configuration never create its folder.
TEST(UnixToolCli, ReadersNeverCreateTheConfigurationFolder) {
  TempDir dir;
  // A path inside the temporary folder that does not exist yet.
  const std::string config = dir / "config";
  const Args cases[] = {
      {"expand", "http://h/a.jpg"},
      {"export", "--format", "list"},
      {"convert", "--to", "readings"},
      {"settings", "--show"},
  };
  for (const Args& args : cases) {
    Args full = {"--config-dir", config};
    full.insert(full.end(), args.begin(), args.end());
    const CliResult r = RunCli(full, "http://h/a.jpg\n");
    EXPECT_EQ(r.status, 0) << args[0] << ": " << r.err;
    // Checked after every command, so any one reader creating the folder fails the test.
    EXPECT_FALSE(dir.Exists("config")) << args[0];
  }
  // Only the writing command creates the folder and Tarnel.ini.
  EXPECT_EQ(RunCli({"--config-dir", config, "settings"}).status, 0);
  EXPECT_TRUE(dir.Exists("config/Tarnel.ini"));
}

// A FIFO or a folder in place of a configuration file is reported and never waited on.
TEST(UnixToolCli, SpecialFilesInTheConfigurationFolderAreReported) {
  const struct {
    const char* name;
    Args args;
    int status;
    const char* err;
  } cases[] = {
      {"Alias.txt", {"expand", "http://h/a.jpg"}, 0, "Alias.txt: not a regular file"},
      {"Tarnel.ini", {"settings", "--show"}, 2, "Tarnel.ini: not a regular file"},
      {"dlset.ini", {"export", "--format", "list"}, 2, "dlset.ini: not a regular file"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    // A FIFO with no writer would block a plain open for reading, so the run returning at all
    // shows the file type is checked first. Alias.txt is only reported (status 0); the other two
    // fail with 2.
    ASSERT_EQ(mkfifo((dir / c.name).c_str(), 0600), 0);
    Args args = {"--config-dir", dir.Path()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const CliResult r = RunCli(args, "http://h/a.jpg\n");
    EXPECT_EQ(r.status, c.status) << c.name << ": " << r.err;
    EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
  }
}

TEST(UnixToolCli, SettingsFromWindowsNotepadAndBrokenFiles) {
  TempDir dir;
  // "[General]\nShuffleList=0\n" as UTF-16 LE with a byte-order mark.
  std::string utf16 = "\xFF\xFE";
  // Pairing each ASCII byte with a zero byte builds the UTF-16 LE text, with CRLF line ends as
  // Notepad writes them.
  for (char c : std::string("[General]\r\nShuffleList=0\r\n")) utf16 += std::string{c, '\0'};
  dir.Write("Tarnel.ini", utf16);
  CliResult r = RunCli({"--config-dir", dir.Path(), "settings", "--show"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("General.ShuffleList=0\n"), std::string::npos) << r.out;
  // Saving rewrites the file; finding the plain ASCII line with "\n" shows it is no longer UTF-16.
  r = RunCli({"--config-dir", dir.Path(), "settings"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(dir.Read("Tarnel.ini").find("ShuffleList=0\n"), std::string::npos);

  // 300 bytes of 0x01 cannot be read as settings, yet the save still succeeds, reports "set aside"
  // with the path and writes a new dlset.ini.
  const std::string garbled(300, '\x01');
  dir.Write("dlset.ini", garbled);
  r = RunCli({"--config-dir", dir.Path(), "settings"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("set aside " + dir / "dlset.ini"), std::string::npos) << r.err;
  bool kept = false;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
    const std::string name = entry.path().filename();
    // The suffix after "broken-" is not fixed, so the folder is scanned; kept is true only if that
    // copy holds the original bytes.
    if (name.rfind("dlset.ini.broken-", 0) == 0) kept = dir.Read(name) == garbled;
  }
  EXPECT_TRUE(kept) << dir.Listing();
}

}  // namespace
}  // namespace tnl::test
