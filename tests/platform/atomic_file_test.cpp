/*
 * Checks WriteOutputFile, which writes the -o output and reports failures as "cannot write <path>:
 * <reason>". A regular file is replaced whole, keeping mode and owner, and a symbolic link is
 * followed to its target. Devices, FIFOs and a file in a read-only folder are written into in
 * place. Each case runs in its own TempDir, and permission cases run through AsUnprivilegedUser so
 * permission bits apply.
 */
#include "platform/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>

#include "support/child_process.h"
#include "support/temp_dir.h"

namespace tnl {
namespace {

using test::TempDir;

// lstat examines a symbolic link itself rather than its target. A failed call is reported, and a
// zeroed stat is answered.
struct stat Stat(const std::string& path) {
  struct stat st{};
  EXPECT_EQ(lstat(path.c_str(), &st), 0) << path;
  return st;
}

// What -o does to each kind of thing already at the path.
TEST(WriteOutputFile, TreatsEachKindOfPathAsCpWould) {
  // Each case pairs a setup that answers the path to write with a check of the folder afterwards.
  struct Case {
    const char* what;
    // Makes what is at dir/out before the write; answers the path to give.
    std::function<std::string(const TempDir&)> make;
    // Checks dir after the write.
    std::function<void(const TempDir&)> check;
  } cases[] = {
      {"a regular file keeps its mode and owner, and is replaced whole",
       [](const TempDir& d) {
         d.Write("out", "old content that is longer");
         chmod((d / "out").c_str(), 0640);
         // Changing the owner to arbitrary ids needs root rights. The check then shows the
         // replacement kept that owner and group.
         EXPECT_EQ(chown((d / "out").c_str(), 1234, 4321), 0);
         return d / "out";
       },
       [](const TempDir& d) {
         EXPECT_EQ(d.Read("out"), "new");
         const struct stat st = Stat(d / "out");
         EXPECT_EQ(st.st_mode & 07777, 0640u);
         EXPECT_EQ(st.st_uid, 1234u);
         EXPECT_EQ(st.st_gid, 4321u);
       }},
      {"a symbolic link stays a link; the file it points to is replaced",
       [](const TempDir& d) {
         d.Write("target", "old");
         chmod((d / "target").c_str(), 0604);
         // The link target is relative, so it resolves inside the same folder.
         std::filesystem::create_symlink("target", d / "out");
         return d / "out";
       },
       [](const TempDir& d) {
         EXPECT_TRUE(S_ISLNK(Stat(d / "out").st_mode));
         EXPECT_EQ(d.Read("target"), "new");
         EXPECT_EQ(Stat(d / "target").st_mode & 07777, 0604u);
       }},
      {"a link to a file not made yet stays a link; the file is made",
       [](const TempDir& d) {
         // The link points to a name that does not exist yet.
         std::filesystem::create_symlink("made", d / "out");
         return d / "out";
       },
       [](const TempDir& d) {
         EXPECT_TRUE(S_ISLNK(Stat(d / "out").st_mode));
         EXPECT_EQ(d.Read("made"), "new");
       }},
      {"a character device is written into, not replaced",
       [](const TempDir& d) {
         // The null device's numbers: writing into it takes anything.
         EXPECT_EQ(mknod((d / "out").c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
         return d / "out";
       },
       [](const TempDir& d) {
         const struct stat st = Stat(d / "out");
         EXPECT_TRUE(S_ISCHR(st.st_mode));
         EXPECT_EQ(st.st_rdev, makedev(1, 3));
       }},
      {"a new file gets the usual mode under the umask",
       [](const TempDir& d) { return d / "out"; },
       [](const TempDir& d) {
         EXPECT_EQ(d.Read("out"), "new");
         EXPECT_EQ(Stat(d / "out").st_mode & 07777, 0644u);  // umask 022 in this test
       }},
  };
  // The umask is fixed so the new-file mode is predictable, and the old one is restored after the
  // loop.
  const mode_t oldMask = umask(022);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const std::string path = c.make(dir);
    const FileResult r = WriteOutputFile(path, "new");
    EXPECT_TRUE(r.ok) << r.error;
    c.check(dir);
    // No temporary file may be left next to the output in any case.
    EXPECT_EQ(dir.Listing().find(".tmp"), std::string::npos) << dir.Listing();
  }
  umask(oldMask);
}

TEST(WriteOutputFile, ListsWithPasswordsAreCreatedForTheOwnerOnly) {
  TempDir dir;
  // The third argument is the mode a new file is created with.
  ASSERT_TRUE(WriteOutputFile(dir / "out", "pass", 0600).ok);
  EXPECT_EQ(Stat(dir / "out").st_mode & 07777, 0600u);
}

TEST(WriteOutputFile, FifoIsWrittenToItsReader) {
  TempDir dir;
  ASSERT_EQ(mkfifo((dir / "out").c_str(), 0600), 0);
  std::string got;
  // Opening a FIFO for writing waits until a reader opens it, so the reader runs on its own
  // thread. It reads until end of file, which comes when the writer closes.
  std::thread reader([&] {
    std::ifstream in(dir / "out", std::ios::binary);
    got.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  });
  const FileResult r = WriteOutputFile(dir / "out", "through the pipe");
  reader.join();
  EXPECT_TRUE(r.ok) << r.error;
  EXPECT_EQ(got, "through the pipe");
  // The FIFO is written through, not replaced by a regular file.
  EXPECT_TRUE(S_ISFIFO(Stat(dir / "out").st_mode));
}

// A writable file in a folder the caller may not write to: rewritten in place, as cp does.
TEST(WriteOutputFile, WritableFileInReadOnlyFolderIsRewrittenInPlace) {
  TempDir dir;
  const std::string folder = dir / "ro";
  std::filesystem::create_directory(folder);
  dir.Write("ro/out", "old content, longer than the new");
  chmod((folder + "/out").c_str(), 0666);
  // The folder is made read-only so no replacement file can be created beside the output.
  chmod(folder.c_str(), 0555);
  chmod(dir.Path().c_str(), 0755);
  // An unchanged inode afterwards shows the file was rewritten rather than replaced.
  const ino_t inode = Stat(folder + "/out").st_ino;
  // The write runs without root rights, which would ignore the folder's permission bits.
  EXPECT_TRUE(test::AsUnprivilegedUser([&] { return WriteOutputFile(folder + "/out", "new").ok; }));
  EXPECT_EQ(dir.Read("ro/out"), "new");
  EXPECT_EQ(Stat(folder + "/out").st_ino, inode);
  // Write permission is restored so TempDir can remove the folder.
  chmod(folder.c_str(), 0755);
}

TEST(WriteOutputFile, FailuresNameThePathAndTheReason) {
  TempDir dir;
  std::filesystem::create_directory(dir / "folder");
  const std::pair<std::string, std::string> cases[] = {
      {dir / "folder", ": Is a directory"},
      {dir / "missing/out", ": No such file or directory"},
  };
  for (const auto& [path, reason] : cases) {
    const FileResult r = WriteOutputFile(path, "x");
    EXPECT_FALSE(r.ok);
    // The reason after the path is the system's text for the error.
    EXPECT_EQ(r.error, "cannot write " + path + reason);
  }
  // A file the caller may write neither in its folder nor in place is left as it was.
  dir.Write("kept", "old");
  chmod((dir / "kept").c_str(), 0444);
  // Neither the file nor its folder is writable, so neither replacement nor an in-place rewrite is
  // possible.
  chmod(dir.Path().c_str(), 0555);
  EXPECT_TRUE(test::AsUnprivilegedUser([&] {
    const FileResult r = WriteOutputFile(dir / "kept", "new");
    return !r.ok && r.error == "cannot write " + dir / "kept" + ": Permission denied";
  }));
  // Permission is restored so the file can be read back and the folder removed.
  chmod(dir.Path().c_str(), 0700);
  EXPECT_EQ(dir.Read("kept"), "old");
}

}  // namespace
}  // namespace tnl
