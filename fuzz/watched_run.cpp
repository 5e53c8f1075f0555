#include "watched_run.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <system_error>
#include <vector>

namespace olvarine::fuzzing {
namespace {

namespace fs = std::filesystem;

// The fuzzer's error stream, kept before the fuzzer moves its own reports off descriptor 2.
int report_descriptor = 2;
int out_file = -1;
int errors_file = -1;

std::string folder;
fs::path starting_folder;

// A run that crashed left its folder behind: the folders named by a process that is gone go.
void remove_folders_of_ended_runs(const fs::path& base, const std::string& prefix) {
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(base, error)) {
    const std::string name = entry.path().filename().string();
    if (!name.starts_with(prefix)) continue;
    const pid_t pid = static_cast<pid_t>(std::atol(name.c_str() + prefix.size()));
    if (pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH) fs::remove_all(entry.path(), error);
  }
}

void remove_run_folder() {
  std::error_code ignored;
  fs::current_path(starting_folder, ignored);
  fs::remove_all(folder, ignored);
}

// The fuzzer's arguments for a run that leaves the folder it started in: the inputs and the files
// the flags name by their whole paths, and the fuzzer's own reports kept off descriptor 2 unless
// the arguments say otherwise.
void adjust_fuzzer_arguments(int* argc, char*** argv) {
  static std::vector<std::string> texts;
  static std::vector<char*> arguments;
  constexpr std::string_view kPathFlags[] = {
      "-artifact_prefix=", "-exact_artifact_path=", "-dict="};
  bool close_mask_given = false;
  texts.assign(*argv + 1, *argv + *argc);
  for (std::string& text : texts) {
    close_mask_given = close_mask_given || text.starts_with("-close_fd_mask=");
    if (!text.starts_with("-")) {
      text = fs::absolute(text).lexically_normal().string();
      continue;
    }
    for (std::string_view flag : kPathFlags) {
      if (!text.starts_with(flag) || text.size() == flag.size()) continue;
      // A prefix keeps what follows its folder: "./" stays a folder, "out/crash-" a name's start.
      text = std::string(flag) + fs::absolute(text.substr(flag.size())).lexically_normal().string();
    }
  }
  if (!close_mask_given) texts.insert(texts.begin(), "-close_fd_mask=2");
  arguments = {(*argv)[0]};
  for (std::string& text : texts) arguments.push_back(text.data());
  *argc = static_cast<int>(arguments.size());
  arguments.push_back(nullptr);
  *argv = arguments.data();
}

int open_capture_file(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) std::abort();
  return fd;
}

std::string file_bytes(int fd) {
  struct stat status {};
  if (::fstat(fd, &status) != 0) std::abort();
  std::string bytes(static_cast<std::size_t>(status.st_size), '\0');
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t got = ::pread(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (got <= 0) break;
    done += static_cast<std::size_t>(got);
  }
  bytes.resize(done);
  return bytes;
}

std::string read_whole_file(const fs::path& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return "<unreadable>";
  std::string bytes = file_bytes(fd);
  ::close(fd);
  return bytes;
}

void flush_streams() {
  std::cout.flush();
  std::cerr.flush();
  std::fflush(stdout);
  std::fflush(stderr);
}

// Puts `from` in the place of descriptor `to`, or closes `to` when there is nothing to put.
void put_back(int from, int to) {
  if (from < 0) {
    ::close(to);
    return;
  }
  ::dup2(from, to);
  ::close(from);
}

// The text with every byte outside printable ASCII written as \xNN, for the report.
std::string shown(std::string_view text) {
  std::string result;
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F && byte != '\\') {
      result += c;
    } else {
      char code[8];
      std::snprintf(code, sizeof code, "\\x%02X", byte);
      result += code;
    }
  }
  return result;
}

bool is_bidi_control(char32_t c) {
  return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
         (c >= 0x2066 && c <= 0x2069);
}

// The character a well-formed UTF-8 sequence at `at` stands for, and its length; a length of 0
// when the byte there begins no such sequence.
char32_t decode_utf8(std::string_view text, std::size_t at, std::size_t& length) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char first = byte(at);
  length = first >= 0xC2 && first <= 0xDF   ? 2
           : first >= 0xE0 && first <= 0xEF ? 3
           : first >= 0xF0 && first <= 0xF4 ? 4
                                            : 0;
  if (length == 0 || at + length > text.size()) {
    length = 0;
    return 0;
  }
  char32_t c = first & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(at + k) & 0xC0) != 0x80) {
      length = 0;
      return 0;
    }
    c = (c << 6) | (byte(at + k) & 0x3F);
  }
  const bool overlong = (length == 3 && c < 0x800) || (length == 4 && c < 0x10000);
  if (overlong || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) length = 0;
  return c;
}

}  // namespace

void set_up_watched_runs(int* argc, char*** argv, const char* name) {
  report_descriptor = ::fcntl(2, F_DUPFD_CLOEXEC, 3);
  if (report_descriptor < 0) report_descriptor = 2;
  adjust_fuzzer_arguments(argc, argv);
  // In memory where the system has a place for it: the build and F9 flush what they write.
  std::error_code error;
  const fs::path base =
      fs::is_directory("/dev/shm", error) ? fs::path("/dev/shm") : fs::temp_directory_path();
  const std::string prefix = std::string("olvarine-") + name + "-";
  remove_folders_of_ended_runs(base, prefix);
  folder = (base / (prefix + std::to_string(::getpid()) + "-XXXXXX")).string();
  if (::mkdtemp(folder.data()) == nullptr) std::abort();
  starting_folder = fs::current_path(error);
  const std::string work = folder + "/work";
  if (::mkdir(work.c_str(), 0700) != 0 || ::chdir(work.c_str()) != 0) std::abort();
  out_file = open_capture_file(folder + "/out");
  errors_file = open_capture_file(folder + "/errors");
  std::atexit(remove_run_folder);
}

const std::string& run_folder() { return folder; }

void clear_work_folder() {
  for (const auto& entry : fs::directory_iterator(".")) fs::remove_all(entry.path());
}

FolderContents work_folder_contents() {
  FolderContents contents;
  for (const auto& entry : fs::recursive_directory_iterator(".")) {
    std::string name = entry.path().lexically_relative(".").string();
    if (entry.is_directory()) {
      contents[name + "/"] = "";
    } else {
      contents[name] = read_whole_file(entry.path());
    }
  }
  return contents;
}

FolderContents files_added(const FolderContents& before, const FolderContents& after,
                           std::string_view step) {
  for (const auto& [name, bytes] : before) {
    auto now = after.find(name);
    require(now != after.end(), step, "removed " + name);
    require(now->second == bytes, step, "changed " + name);
  }
  FolderContents added;
  for (const auto& [name, bytes] : after) {
    if (before.count(name) == 0) added[name] = bytes;
  }
  return added;
}

CapturedStreams::CapturedStreams() {
  flush_streams();
  for (int fd : {out_file, errors_file}) {
    if (::ftruncate(fd, 0) != 0 || ::lseek(fd, 0, SEEK_SET) != 0) std::abort();
  }
  kept_out_ = ::fcntl(1, F_DUPFD_CLOEXEC, 3);
  kept_errors_ = ::fcntl(2, F_DUPFD_CLOEXEC, 3);
  if (::dup2(out_file, 1) < 0 || ::dup2(errors_file, 2) < 0) std::abort();
}

CapturedStreams::~CapturedStreams() { restore(); }

void CapturedStreams::restore() {
  if (kept_out_ == -2) return;
  flush_streams();
  put_back(kept_out_, 1);
  put_back(kept_errors_, 2);
  kept_out_ = kept_errors_ = -2;
}

Streams CapturedStreams::take() {
  restore();
  return {file_bytes(out_file), file_bytes(errors_file)};
}

std::size_t find_control_character(std::string_view text, bool page_breaks) {
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80) {
      const bool page_break = page_breaks && byte == '\f' && i > 0 && text[i - 1] == '\n';
      if ((byte < 0x20 && byte != '\t' && byte != '\n' && !page_break) || byte == 0x7F) return i;
      ++i;
      continue;
    }
    std::size_t length = 0;
    const char32_t c = decode_utf8(text, i, length);
    if (length == 0) {
      // A byte outside any UTF-8 sequence: a terminal that reads bytes takes 0x80..0x9F as C1.
      if (byte <= 0x9F) return i;
      ++i;
      continue;
    }
    if ((c >= 0x80 && c <= 0x9F) || is_bidi_control(c)) return i;
    i += length;
  }
  return std::string_view::npos;
}

void require_visible(const Streams& streams, std::string_view step, bool page_breaks) {
  const std::pair<std::string_view, const std::string*> checked[] = {
      {"standard output", &streams.out}, {"error stream", &streams.errors}};
  for (const auto& [stream, text] : checked) {
    const std::size_t at =
        find_control_character(*text, page_breaks && stream == "standard output");
    if (at == std::string_view::npos) continue;
    const std::size_t line = text->rfind('\n', at) == std::string::npos ? 0 : text->rfind('\n', at);
    fail(step, "a control character on the " + std::string(stream) + " at byte " +
                   std::to_string(at) + ": " + shown(std::string_view(*text).substr(line, 160)));
  }
}

void fail(std::string_view step, std::string_view what) {
  std::string report = "olvarine fuzzing: " + std::string(step) + ": " + std::string(what) + "\n";
  [[maybe_unused]] ssize_t written = ::write(report_descriptor, report.data(), report.size());
  // Back in the folder the run started in, so that the fuzzer writes the input where it is told.
  remove_run_folder();
  std::abort();
}

}  // namespace olvarine::fuzzing
