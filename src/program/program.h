// What the program owns for its whole run, passed by reference to every part that needs it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "files/play_file.h"
#include "files/source_file.h"
#include "layout/start_index_generator.h"
#include "platform/console.h"
#include "platform/printer.h"
#include "screen/screen.h"

namespace olvarine::program {

struct Program {
  Program(platform::Console& console, std::vector<std::string> command_line_arguments)
      : screen(console), arguments(std::move(command_line_arguments)) {}

  screen::Screen screen;
  std::vector<std::string> arguments;  // the parameters after the program's name
  files::PlayFile play_file;
  // Whether F9 has said in this run where the positions of read-only play files are saved.
  bool told_where_positions_are_saved = false;
  files::SourceFile source_file;
  // The printer the request form goes to; none unless start-up chooses this machine's.
  std::unique_ptr<platform::Printer> printer = std::make_unique<platform::NoPrinter>();
  layout::StartIndexGenerator start_index_generator;  // fresh in every run, never reseeded
};

}  // namespace olvarine::program
