/*
 * Sets up the state shared by the whole run; the file objects are made first, since the public
 * references bind to them.
 */
#include "program/program.h"

#include <utility>

#include "files/play_file.h"
#include "files/source_file.h"

namespace olvarine::program {

Program::Program(platform::Console& console, std::vector<std::string> command_line_arguments)
    : owned_play_file_(std::make_unique<files::PlayFile>()),
      owned_source_file_(std::make_unique<files::SourceFile>()),
      screen(console),
      arguments(std::move(command_line_arguments)),
      play_file(*owned_play_file_),
      source_file(*owned_source_file_) {}

// Defaulted here, where both file classes are complete, as unique_ptr needs to delete them.
Program::~Program() = default;

}  // namespace olvarine::program
