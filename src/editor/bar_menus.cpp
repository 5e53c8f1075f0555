/*
 * Holds the fixed data of the editor's bar menus; no code runs here beyond setting it up. The
 * leading number of a menu matches its filled entries, so adding or removing an entry means
 * changing both.
 */
#include "editor/bar_menus.h"

namespace olvarine::editor {

const screen::BarMenu kFileMenu = {
    3,
    {{{16, "Add", "Press <ENTER> to add an Acrostic. Arrow keys to move"},
      {36, "View", "Press <ENTER> to view an Acrostic. Arrow keys to move"},
      {56, "Quit", "Press <ENTER> to Quit. Arrow keys to move"},
      {}}}};

const screen::BarMenu kPuzzleMenu = {
    3,
    {{{16, "Edit", "Press <ENTER> to edit this Acrostic. Arrow keys to move"},
      {36, "Delete", "Press <ENTER> to delete this Acrostic. Arrow keys to move"},
      {56, "Quit", "Press <ENTER> to Quit. Arrow keys to move"},
      {}}}};

// Two entries are filled, so two of the four places stay empty.
const screen::BarMenu kSaveMenu = {
    2,
    {{{25, "Save", "Press <ENTER> to save this Acrostic. Arrow keys to move"},
      {46, "Abandon", "Press <ENTER> to exit without saving. Arrow keys to move"},
      {},
      {}}}};

}  // namespace olvarine::editor
