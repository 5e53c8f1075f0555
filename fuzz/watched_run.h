// What the command-line and F9 fuzz targets watch around the code they run: a folder of their own,
// whose files are compared before and after each step, and what the step wrote to the standard
// output and the error stream (file descriptors 1 and 2), which must never carry a control
// character to a terminal. A fault is reported on the fuzzer's own error stream, then the process
// aborts, so that libFuzzer keeps the input.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

namespace olvarine::fuzzing {

// From LLVMFuzzerInitialize: makes the run's folder (in memory where the system has a place for
// it), with the folder "work" inside it as the current folder, and removes it at exit or on a
// fault; the folders that crashed runs of the same target left are removed first. The inputs and
// the files that the fuzzer's flags name (-artifact_prefix, -exact_artifact_path, -dict) are
// given to the fuzzer by their whole paths, so that they are found where the run started. The
// fuzzer is asked to keep its own reports off file descriptor 2 (-close_fd_mask=2), since the
// steps' error stream is taken there; the flag is added to the arguments unless they give one.
void set_up_watched_runs(int* argc, char*** argv, const char* name);

// The run's folder, which holds "work"; the files of a target's own, such as a word list, go here.
const std::string& run_folder();

// Empties the work folder.
void clear_work_folder();

// Every file under the work folder by its path there, with its bytes ("/" after a folder's name,
// and no bytes).
using FolderContents = std::map<std::string, std::string>;
FolderContents work_folder_contents();

// The files that one step added to the work folder, by name, when it changed or removed none of
// those it found; otherwise fails, naming what changed.
FolderContents files_added(const FolderContents& before, const FolderContents& after,
                           std::string_view step);

struct Streams {
  std::string out;
  std::string errors;
};

// While it lives, file descriptors 1 and 2 write to files of the run's folder, emptied first;
// take() gives back the descriptors and what was written to them.
class CapturedStreams {
 public:
  CapturedStreams();
  ~CapturedStreams();
  CapturedStreams(const CapturedStreams&) = delete;
  CapturedStreams& operator=(const CapturedStreams&) = delete;
  Streams take();

 private:
  void restore();

  int kept_out_ = -1;
  int kept_errors_ = -1;
};

// The first control character in the text: C0 but tab and newline (and, with page breaks, a form
// feed that follows a newline), DEL, a C1 control as a raw byte (one that is not part of a UTF-8
// sequence) or as UTF-8 (U+0080..U+009F), a bidi control (U+061C, U+200E, U+200F,
// U+202A..U+202E, U+2066..U+2069); std::string_view::npos when there is none.
std::size_t find_control_character(std::string_view text, bool page_breaks = false);

// Fails when either stream holds a control character.
void require_visible(const Streams& streams, std::string_view step, bool page_breaks = false);

// Reports the fault, with the step and what is wrong, on the fuzzer's error stream, removes the
// run's folder and aborts.
[[noreturn]] void fail(std::string_view step, std::string_view what);
inline void require(bool condition, std::string_view step, std::string_view what) {
  if (!condition) fail(step, what);
}

}  // namespace olvarine::fuzzing
