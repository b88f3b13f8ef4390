// Acts as a user's list program in the hand-over tests: it takes the list file as its last
// argument, copies it and ends.
//
//   fake_list_program [options] [args...] LISTFILE
//   --args-to FILE    write every argument it got (after the program name), one a line
//   --report-to FILE  write "pid N", "session-leader 0|1", "stdio PATH PATH PATH" (what its
//                     descriptors 0, 1 and 2 are) and "fds ..." (its open descriptors as it starts)
//   --copy-to FILE    copy LISTFILE there
//   --delay MS        wait this long before opening LISTFILE
//   --stay MS         stay this long after the copy
//   --no-open         do not open LISTFILE
// Every output file is written under another name and renamed, so a reader never sees half of
// it.
#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace {

void WriteWhole(const std::string& path, const std::string& bytes) {
  std::string temp = path + ".part";
  std::ofstream(temp, std::ios::binary) << bytes;
  std::rename(temp.c_str(), path.c_str());
}

std::string OpenDescriptors() {
  std::string fds;
  DIR* dir = opendir("/proc/self/fd");
  if (!dir) return fds;
  std::vector<int> numbers;
  int own = dirfd(dir);
  while (dirent* entry = readdir(dir)) {
    if (entry->d_name[0] == '.') continue;
    int fd = std::atoi(entry->d_name);
    if (fd != own) numbers.push_back(fd);
  }
  closedir(dir);
  std::sort(numbers.begin(), numbers.end());
  for (int fd : numbers) fds += " " + std::to_string(fd);
  return fds;
}

void Pause(const std::string& ms) {
  std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(ms.c_str())));
}

}  // namespace

int main(int argc, char** argv) {
  std::string fds = OpenDescriptors();
  std::string argsTo, reportTo, copyTo, delay, stay;
  bool open = true;
  std::string listFile;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    std::string* value = a == "--args-to"     ? &argsTo
                         : a == "--report-to" ? &reportTo
                         : a == "--copy-to"   ? &copyTo
                         : a == "--delay"     ? &delay
                         : a == "--stay"      ? &stay
                                              : nullptr;
    if (value && i + 1 < argc) {
      *value = argv[++i];
    } else if (a == "--no-open") {
      open = false;
    } else if (i == argc - 1) {
      listFile = a;
    }
  }

  if (!argsTo.empty()) {
    std::string lines;
    for (int i = 1; i < argc; ++i) lines += std::string(argv[i]) + "\n";
    WriteWhole(argsTo, lines);
  }
  if (!reportTo.empty()) {
    std::string stdio;
    for (int fd = 0; fd < 3; ++fd) {
      char target[4096] = {};
      std::string link = "/proc/self/fd/" + std::to_string(fd);
      if (readlink(link.c_str(), target, sizeof target - 1) < 0) std::strcpy(target, "(none)");
      stdio += std::string(" ") + target;
    }
    WriteWhole(reportTo, "pid " + std::to_string(getpid()) + "\nsession-leader " +
                             (getsid(0) == getpid() ? "1" : "0") + "\nstdio" + stdio + "\nfds" +
                             fds + "\n");
  }
  if (!delay.empty()) Pause(delay);
  if (open && !listFile.empty()) {
    std::ifstream in(listFile, std::ios::binary);
    if (!in) return 1;
    // Give the starter time to delete the file: an opened file stays readable.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!copyTo.empty()) WriteWhole(copyTo, bytes);
  }
  if (!stay.empty()) Pause(stay);
  return 0;
}
