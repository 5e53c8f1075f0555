/*
 * Decides whether a decoded source record may be shown, testing its own fields first and leaving
 * the rest to the rules for play records.
 */
#include "files/source_record_check.h"

#include "files/play_record.h"
#include "files/play_record_check.h"
#include "files/record_conversion.h"

namespace olvarine::files {
namespace {

bool strings_in_capacity(const SourceRecord& record) {
  for (const ShortString<38>& row : record.layout_rows) {
    if (!row.length_in_capacity()) return false;
  }
  return record.quotation_line_1.length_in_capacity() &&
         record.quotation_line_2.length_in_capacity() && record.description.length_in_capacity() &&
         record.completion_line.length_in_capacity() && record.phrase.length_in_capacity();
}

}  // namespace

bool is_sound_source_record(const SourceRecord& record) {
  // The string lengths and the phrase length are tested before play_record_of runs, so the
  // conversion never starts from a record that fails them.
  if (!strings_in_capacity(record)) return false;
  if (record.phrase_length < 0 || record.phrase_length > kPhraseCells) return false;
  return is_playable(play_record_of(record));
}

}  // namespace olvarine::files
