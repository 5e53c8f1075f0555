// A printer for tests: ready or not as the test says, keeping every document it is given, and
// failing like a printer that stops part-way when asked to.
#pragma once

#include <cerrno>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/printer.h"
#include "platform/run_time_error.h"

namespace olvarine::shell {

class ScriptedPrinter : public platform::Printer {
 public:
  bool is_ready = true;
  bool fails = false;  // prints the first half of a document, then fails
  int ready_tests = 0;
  std::vector<std::string> documents;

  bool ready() override {
    ++ready_tests;
    return is_ready;
  }
  // When set, what every document meets instead of being printed (a spooler's refusal, say).
  std::optional<platform::PrintOutcome> outcome;

  platform::PrintOutcome print(std::string_view document) override {
    if (outcome) return *outcome;
    if (fails) {
      documents.emplace_back(document.substr(0, document.size() / 2));
      throw platform::RunTimeError(EIO, "write to", "the scripted printer");
    }
    documents.emplace_back(document);
    return {};
  }
};

}  // namespace olvarine::shell
