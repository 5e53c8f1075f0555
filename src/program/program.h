// What the program owns for its whole run, passed by reference to every part that needs it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "layout/start_index_generator.h"
#include "platform/console.h"
#include "platform/printer.h"
#include "screen/screen.h"

namespace olvarine::files {
class PlayFile;
class SourceFile;
}  // namespace olvarine::files

namespace olvarine::program {

struct Program {
  Program(platform::Console& console, std::vector<std::string> command_line_arguments);
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

 private:
  // The open files are made in program.cpp and reached through the references below, so that only
  // the files that use them see their headers: most of the program never opens a file, and a
  // change to how files are kept does not compile it again.
  std::unique_ptr<files::PlayFile> owned_play_file_;
  std::unique_ptr<files::SourceFile> owned_source_file_;

 public:
  screen::Screen screen;
  std::vector<std::string> arguments;  // the parameters after the program's name
  files::PlayFile& play_file;
  // Whether F9 has said in this run where the positions of read-only play files are saved.
  bool told_where_positions_are_saved = false;
  files::SourceFile& source_file;
  // The printer the request form goes to; none unless start-up chooses this machine's.
  std::unique_ptr<platform::Printer> printer = std::make_unique<platform::NoPrinter>();
  layout::StartIndexGenerator start_index_generator;  // fresh in every run, never reseeded
};

}  // namespace olvarine::program
